#pragma once
// What the conformance suite needs of a front end beyond the calls that both share: making the controls
// (their constructors differ), the mouse and the keyboard as the system delivers them, a control drawn
// off the screen, and the scale the layer draws at. QtDriver.cpp, Win32Driver.cpp and NullDriver.cpp
// give it; the suite itself names no toolkit.

#include <functional>
#include <string>
#include <vector>

#include "Events.h"

class TForm;
class TImage;
class TLabel;
class TPanel;

namespace driver {

constexpr int kTab = 0x09;  // the virtual key code, which the game itself never needs

// Every front end draws, the null one on its recording canvas, which its driver lays down in pixels.
// Whether it has a screen: real fonts, and windowed controls drawn with the painted ones. The
// null one (its build defines ZELBRIN_CONFORMANCE_NO_SCREEN) has neither, so the cases that need them
// skip there.
#ifdef ZELBRIN_CONFORMANCE_NO_SCREEN
inline constexpr bool kScreen = false;
#else
inline constexpr bool kScreen = true;
#endif

// A white form of that client size, not shown yet; the caller frees it.
TForm* NewForm(int width, int height);
TLabel* NewLabel(TForm& form);
TImage* NewImage(TForm& form);
// The suite's picture: 30 by 20 layout pixels, plain blue; its "@2x" variant 60 by 40, columns of red
// and green one pixel wide, so that a drawing shows which one it came from and how it was scaled.
void LoadProbePicture(TImage& image);

// Shows the form and returns once it is on the screen with the keyboard.
void Show(TForm& form);
// The left button pressed and released at a point of the form's client area (layout pixels), delivered
// to whatever the system finds there; returns once it has been handled.
void ClickAt(TForm& form, int x, int y);
// A key (virtual key code) pressed and released where the form's keyboard is; returns once handled,
// or, inside WhileMessageBoxOpen, leaves it to the box's loop.
void PressKey(TForm& form, int key);
// Characters typed where the form's keyboard is, one key each, as the keyboard gives them (a control
// character too, as Ctrl with a letter or Escape gives one); returns once handled. False where the front
// end has no typing (the null one).
bool Type(TForm& form, const std::u16string& text);
// The text pasted where the form's keyboard is from the system's clipboard, as Ctrl+V does; returns once
// handled. False where the front end has no clipboard (the null one).
bool Paste(TForm& form, const std::u16string& text);
// Whether a paste into an edit field keeps only the text's first line, as the system's own one-line edit
// control does on Windows; elsewhere the field gets the whole text.
bool PastesFirstLineOnly();
// The hint that the system shows for the image once the mouse has come over it, or "" for none.
std::string HintShown(TForm& form, TImage& image);
// Whether the hint that TImage::PopUpHint shows is on the screen with this text, once the system has
// shown it; and whether none is, once the system has taken it away.
bool HintPoppedUp(TForm& form, const std::string& text);
bool NoHintPoppedUp(TForm& form);
// Opens a message box of the layer (Dialogs.h) as a click handler of the form would, runs during()
// inside the box's own loop once the box is on the screen, then closes the box; returns after that.
void WhileMessageBoxOpen(TForm& form, const std::function<void()>& during);
// Ends the next message loop that the application runs (Run) with this status.
void EndLoopWith(int status);

// The scale the layer draws the forms made from now on at: 1 is 96 dots per inch. False when this
// process cannot draw at it (the Qt build's scale is the process's, set by QT_SCALE_FACTOR).
bool SetScale(double scale);
void ResetScale();
// Tells the shown form that its screen's scale is now this one, as the system does when the window
// moves to a monitor of another scale; returns once the form has been laid out again. False when the
// front end's scale is the process's (Qt) or there is no screen.
bool ChangeScale(TForm& form, double scale);

// A control drawn alone on white, in the screen's pixels (its layout size times the scale).
struct Drawing {
  int width = 0;
  int height = 0;
  std::vector<TColor> pixels;  // row by row
  TColor At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};
Drawing Drawn(TImage& image);
Drawing Drawn(TLabel& label);

// ---- for the shapes, the stacking of controls, the fonts and the change of scale with a place

// The form's client area as it is on the screen once what waits to be drawn is drawn, in the screen's
// pixels: every control in it, windowed or painted, where it lies; empty where there is no screen.
Drawing DrawnForm(TForm& form);
// The shown form's window on the screen, frame and all, in the screen's pixels; empty where there is
// no screen.
TRect WindowPlace(TForm& form);
// As ChangeScale, with the place that the system suggests for the window at the new scale (the window
// moved to another monitor): its frame around its client area of the layout size times the scale, at
// its top left corner moved by dx, dy screen pixels. The suggested place, or an empty one where
// ChangeScale does nothing.
TRect ChangeScaleSuggesting(TForm& form, double scale, int dx, int dy);
// ---- screen readers
// A node as a screen reader reads it: its depth below the form (0 for the form), its role ("window",
// "dialog", "group", "button", "text", "editable", "graphic"), name, states, whether it offers the press
// action, and its shortcut.
struct HeardNode {
  int depth = 0;
  std::string role;
  std::string name;
  bool focusable = false;
  bool focused = false;
  bool invisible = false;
  bool unavailable = false;
  bool press = false;
  std::string key;
};
// The form's nodes, depth first in reading order, read through the platform's own API (Qt's
// QAccessible, MSAA's client object of the form's window, the shared accessible tree itself on null).
std::vector<HeardNode> HeardTree(TForm& form);
// Whether the platform's API has no relation for a label of a label (MSAA): the tree then folds the
// title into the text that it labels.
bool FoldsTitles();
// A panel drawn alone: its colour and border, without the controls inside it.
Drawing Drawn(TPanel& panel);
// For the form's own rules (FormCases.cpp): shows the form with ShowModal and runs during() inside its
// loop once it is on the screen; returns when ShowModal does. during() closes the form.
void WhileShownModally(TForm& form, const std::function<void()>& during);

}  // namespace driver
