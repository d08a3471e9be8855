#pragma once
// The null front end's native parts: no windowing system, only what a click or a key needs to find its
// control. A native asks its owner for the shared state; the mouse and the keys come from Driving.h.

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

struct TControl::Native : NativePart {
  explicit Native(TControl& control) : owner(control) {}
  ~Native() override = default;
  Native(const Native&) = delete;
  Native& operator=(const Native&) = delete;

  // A control of its own that takes every click over it, with a handler or not.
  virtual bool TakesMouse() const { return false; }
  virtual bool HasClickHandler() const { return false; }
  // Raises the control's click event, as the mouse does.
  virtual void Click() {}
  // Whether the control with the keyboard uses the key itself (a button its Space and Enter), and what
  // it does with it.
  virtual bool UsesKey(int) const { return false; }
  virtual void KeyPressed(int) {}
  virtual void BoundsChanged() {}
  virtual void FontChanged() {}

  TControl& owner;
};

// The front end's own native part of a form or a windowed control, which the shared code never needs.
template <class Control>
typename Control::Native& NativeOf(const Control& control) {
  return static_cast<typename Control::Native&>(control.TControl::native());
}

struct TLabel::Native : TControl::Native {
  explicit Native(TLabel& control) : TControl::Native(control), label(control) {}
  bool HasClickHandler() const override { return label.HasClickHandler(); }
  void Click() override { label.Click(); }
  void FontChanged() override { label.Refit(); }

  TLabel& label;
};

struct TImage::Native : TControl::Native {
  explicit Native(TImage& control) : TControl::Native(control), image(control) {}
  bool HasClickHandler() const override { return image.HasClickHandler(); }
  void Click() override { image.Click(); }
  bool UsesKey(int key) const override { return image.TabStop() && (key == vkSpace || key == vkReturn); }
  void KeyPressed(int) override { image.Click(); }

  TImage& image;
};

struct TShape::Native : TControl::Native {
  using TControl::Native::Native;
};

struct TPanel::Native : TControl::Native {
  using TControl::Native::Native;
  bool TakesMouse() const override { return true; }
};

struct TMemo::Native : TControl::Native {
  using TControl::Native::Native;
  bool TakesMouse() const override { return true; }
  // It types what it is given, Tab included.
  bool UsesKey(int key) const override { return key != vkEscape; }
};

struct TButton::Native : TControl::Native {
  explicit Native(TButton& control) : TControl::Native(control), button(control) {}
  bool HasClickHandler() const override { return static_cast<bool>(button.OnClick); }
  void Click() override { button.Click(); }
  bool TakesMouse() const override { return true; }
  bool UsesKey(int key) const override { return key == vkSpace || key == vkReturn; }
  void KeyPressed(int) override { button.Click(); }

  TButton& button;
};

struct TEdit::Native : TControl::Native {
  using TControl::Native::Native;
  bool TakesMouse() const override { return true; }
  // Typing: letters, digits and Space.
  bool UsesKey(int key) const override {
    return key == vkSpace || (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z');
  }
};

struct TForm::Native : TControl::Native {
  explicit Native(TForm& control) : TControl::Native(control), form(control) {}
  bool TakesMouse() const override { return true; }

  // Runs a control's event: controls released meanwhile are freed once the outermost event is over.
  void Deliver(const std::function<void()>& event);
  // Gives the keyboard to the control, or back to the form with null; OnFocusChange hears a move.
  void MoveFocus(TControl* control);
  // True when the form has a tab order and moved the keyboard along it.
  bool TabKey(bool back);
  // A control of the form is being freed (frontend::Aspect::kLeavesForm).
  void Forget(TControl& control);
  // The form is being freed (frontend::Aspect::kFreeing).
  void Freeing();

  TForm& form;
  TControl* focus = nullptr;
};

struct TApplication::Native : NativePart {
  std::function<void()> session;
  bool quit = false;
  int exitCode = 0;
};
