#pragma once
// What tests and tools do with the null front end in place of a player and a screen: the mouse and the
// keys as the system would deliver them, the hooks that stand in for the loops that wait for the player,
// and what the mouse would show.

#include <functional>
#include <string>
#include <vector>

#include "Events.h"

class TControl;
class TForm;
class TImage;

// The virtual key code of Tab, which the game itself never needs.
inline constexpr int vkTab = 0x09;
// A label with AutoSize on is as wide as kCharWidth pixels a character of its longest line, and
// kLineHeight pixels a line high.
inline constexpr int kCharWidth = 7;
inline constexpr int kLineHeight = 16;

// The left button pressed and released at a point of the form's client area: OnPointerDown, then the
// click of the control that the mouse finds there (ControlAt) when it is enabled. Returns that control,
// or null. Nothing happens on a disabled form (one below a modal form).
TControl* ClickAt(TForm& form, int x, int y);
// The control, among the container's children and theirs, that a mouse click at a point of its client
// area reaches, or null: the topmost visible one with a click handler, unless a control that takes the
// mouse itself (a container, a button, an edit field) lies above it.
TControl* ControlAt(const TControl& container, int x, int y);
// A key pressed where the form's keyboard is: the control with the keyboard takes the keys it uses;
// OnKeyDown hears the others when the form has KeyPreview or the keyboard itself; then a Tab that it
// left walks the tab order (Shift+Tab with back).
void PressKey(TForm& form, int key, bool back = false);
// What the mouse shows over the view: its hint while ShowHint is on, else nothing.
std::string HintShown(const TImage& image);
// What a hint popped up without the mouse (TImage::PopUpHint) shows now, or "" while none is up.
std::string PoppedUpHint();

// Runs in ShowModal with the modal form, in place of the loop that waits for the player; it must close
// the form. A hook that leaves the form open (or none at all) is a fault of the caller: the form is
// closed and ShowModal throws.
using ModalHook = std::function<void(TForm& form)>;
void SetModalHook(ModalHook hook);
// Runs once, in TApplication::Run, after the main form is shown, in place of the message loop.
void SetSession(std::function<void()> session);
// Ends the session with this status (the main form's closing ends it with 0).
void Quit(int status);
bool Terminated();

// What the shared painting draws on the null front end's canvas: each call as it came, its area in the
// client area of the container that paints (the control's own corner for PaintedAlone).
struct PaintCall {
  enum Kind { Rectangle, Ellipse, FocusFrame, Text, Picture };
  Kind kind = Rectangle;
  TRect area;
  // A shape's fill and outline, where it has them; a text's colour is fill.
  bool filled = false;
  bool outlined = false;
  TColor fill = 0;
  TColor outline = 0;
  // A text, or the picture's file.
  std::string text;
  std::string fontName;
  int fontHeight = 0;
  bool fontBold = false;
  bool enabled = true;
  bool operator==(const PaintCall&) const = default;
};
// What the container's window would paint of its painted children now, bottom to top.
std::vector<PaintCall> PaintedIn(const TControl& container);
// What the control paints alone at its corner.
std::vector<PaintCall> PaintedAlone(const TControl& control);
// The controls whose redraw was asked for since the last call, in the order asked.
std::vector<const TControl*> TakeRedraws();
