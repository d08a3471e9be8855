#pragma once
// The web front end's native parts. A form, a panel, a memo, a button and an edit field are elements of
// the page (made and changed by page.js through Page.h); a form and a panel also have a canvas on which
// their painted controls are drawn. Painted controls have no element: their container repaints the part
// that changed, once the event that changed it is over.

#include <functional>
#include <string>
#include <vector>

#include "Application.h"
#include "Control.h"
#include "Form.h"
#include "Image.h"
#include "Label.h"
#include "Shapes.h"
#include "StdCtrls.h"
#include "frontend/Canvas.h"

struct TControl::Native {
  // kind: the element made for the control (Page.h ElementKind), or 0 for none.
  Native(TControl& control, int kind);
  virtual ~Native();
  Native(const Native&) = delete;
  Native& operator=(const Native&) = delete;

  // Whether the control with the keyboard uses the key itself (a view given it by Tab its Space and
  // Enter), and what it does with it.
  virtual bool UsesKey(int) const { return false; }
  virtual void KeyPressed(int) {}
  // A container's part to be painted again, in its client area; the whole of it without an area.
  void Dirty(const TRect& area);
  void Dirty() { Dirty({0, 0, owner.BoundsRect().Width, owner.BoundsRect().Height}); }
  // Paints the part waiting to be painted: its background and its painted controls.
  void Paint();

  TControl& owner;
  const int id;  // the element's number in the page; 0 for a painted control
  TRect dirty{};
};

// The front end's own native part of a form or a windowed control.
template <class Control>
typename Control::Native& NativeOf(const Control& control) {
  return static_cast<typename Control::Native&>(control.TControl::native());
}

struct TLabel::Native : TControl::Native {
  explicit Native(TLabel& control) : TControl::Native(control, 0) {}
};

struct TImage::Native : TControl::Native {
  explicit Native(TImage& control) : TControl::Native(control, 0), image(control) {}
  bool UsesKey(int key) const override { return image.TabStop() && (key == vkSpace || key == vkReturn); }
  void KeyPressed(int) override { image.Click(); }

  TImage& image;
};

struct TShape::Native : TControl::Native {
  explicit Native(TControl& control) : TControl::Native(control, 0) {}
};

struct TPanel::Native : TControl::Native {
  explicit Native(TPanel& control);
};

struct TMemo::Native : TControl::Native {
  explicit Native(TMemo& control);
  // The text as the program set it, into the text area.
  void ShowText();

  TMemo& memo;
};

struct TButton::Native : TControl::Native {
  explicit Native(TButton& control);
};

struct TEdit::Native : TControl::Native {
  explicit Native(TEdit& control);
};

struct TForm::Native : TControl::Native {
  explicit Native(TForm& control);

  // Gives the keyboard to the control, or back to the form with null; OnFocusChange hears a move. The
  // page's focus follows: onto a windowed control's element, else the form's own.
  void MoveFocus(TControl* control);
  // The player's key where the form has the keyboard (fromWidget: a windowed control's element had it).
  void KeyDown(int key, bool back, TControl* fromWidget);
  void PointerDown();
  // A control of the form is being freed (frontend::Aspect::kLeavesForm).
  void Forget(TControl& control);

  TForm& form;
  TControl* focus = nullptr;
  bool freeing = false;
  bool modalLoop = false;
};

struct TApplication::Native {
  bool quit = false;
  int exitCode = 0;
};

// The face that draws a font (its stand-in where it has one) and its character height in pixels.
std::string FaceOf(const TFont& font);
int PixelsOf(const TFont& font);

// The control of the page's element number, or null when it has gone.
TControl* ControlOfElement(int id);
// Every container is to be painted again, whole.
void DirtyAll();
// Paints every container's part that waits to be painted.
void PaintWaiting();
// Runs the actions left for after the event (a11y::RunLater).
void RunLaterActions();
void AddLaterAction(std::function<void()> action);
