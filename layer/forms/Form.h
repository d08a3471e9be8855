#pragma once
// A form: a top-level window with a caption, an exact client size, a colour and a placement, shown
// normally or modally. Its close event is OnClose; with KeyPreview it hears the keys that its focused
// control leaves, and Tab moves the keyboard along its tab order.

#include <optional>
#include <string>
#include <vector>

#include "Control.h"

class TForm : public TControl {
 public:
  struct Native;
  enum TBorderStyle { bsSizeable, bsSingle, bsDialog };
  enum TPosition { poDesigned, poDesktopCenter, poMainFormCenter };

  // A form owned by another is a window of its own that stays above its owner.
  explicit TForm(TForm* Owner = nullptr);
  ~TForm() override;

  TForm* Owner() const { return owner_; }
  std::string Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle style);
  // Where the form is placed when it is first shown.
  TPosition Position() const { return position_; }
  void SetPosition(TPosition position) { position_ = position; }
  // The screen rectangle of its window, of this frame size, when it is first shown; none where it keeps
  // the place that the system gives it.
  std::optional<TRect> FirstPlace(int frameWidth, int frameHeight) const;
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  // The size inside the frame, in layout pixels; the form's bounds.
  void SetClientSize(int width, int height);
  bool KeyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool preview);
  // Tab and Shift+Tab move the keyboard through these, in this order. A form without KeyPreview gives
  // the first one the keyboard when it is shown; one with KeyPreview keeps it itself until Tab.
  void SetTabOrder(const std::vector<TControl*>& order);
  const std::vector<TControl*>& TabOrder() const { return tabOrder_; }
  // Whether the control can take the keyboard: visible and enabled, and so are its containers (a hidden
  // panel's controls cannot).
  static bool TakesKeyboard(const TControl& control);
  // Where Tab (back: Shift+Tab) moves the keyboard from `from` (null: the form itself): the next control
  // along the tab order that can take it, round past the end; null when none can.
  TControl* NextTabStop(const TControl* from, bool back) const;
  // The control that gets the keyboard when the form is shown, or null when the form keeps it itself.
  TControl* FirstFocus() const;
  // The control with the keyboard, or null while the form has it itself.
  TObject* ActiveControl() const;
  // The form takes the keyboard back from its controls.
  void FocusForm();

  void Show();
  // Shows the form modal to the whole application and returns when it closes; the window that had the
  // keyboard before gets it back.
  int ShowModal();
  // Raises OnClose, then hides the form; the main form's closing ends the program.
  void Close();
  // What a modal form does when the system asks the program to stop: by default what its close box does.
  virtual void StopRequested() { Close(); }
  bool Showing() const { return showing_; }

  TNotifyEvent OnClose;
  TKeyEvent OnKeyDown;
  // A mouse button pressed anywhere in the form, its controls too; raised as the press reaches them.
  TNotifyEvent OnPointerDown;
  // The keyboard moved within the form: to one of its controls, or back to the form (ActiveControl).
  TNotifyEvent OnFocusChange;

  // From a control of the form that is being freed: it leaves the tab order and the keyboard.
  void Forgotten(TControl* control);
  // From the front end, a key pressed in the form's window before the control with the keyboard
  // (focused; null: the form itself) handles it; usedByFocus: that control uses this key itself (a memo
  // its typing, a command its Space). OnKeyDown hears the key with KeyPreview, or while the form has the
  // keyboard itself, unless its focused control uses it. True when the handler took the key (set it to
  // 0): nobody else sees it then.
  bool PreviewKey(int key, const TControl* focused, bool usedByFocus);
  // From the front end: a mouse button pressed anywhere in the form's window, before the press reaches
  // its control (the hint goes, and OnPointerDown hears it); the keyboard moved within the form
  // (OnFocusChange hears it).
  void PointerPressed();
  void FocusMoved();

 private:
  // Shows the window, modal or not, and gives the keyboard to the first control that takes it.
  void Open(bool modal);

  TForm* owner_;
  std::string caption_;
  TBorderStyle borderStyle_ = bsSizeable;
  TPosition position_ = poDesigned;
  TColor color_ = clWhite;
  bool keyPreview_ = false;
  std::vector<TControl*> tabOrder_;
  bool showing_ = false;
  // From Close until the next Show: a Close meanwhile does nothing.
  bool closing_ = false;
};

// A window of this frame size centred in the area (the screen's work area, or another window), moved to
// lie inside bounds (the work area); one larger than bounds either way starts at their top left corner.
// Bounds without a size leave it where it is centred.
TRect CentredFrame(const TRect& area, int width, int height, const TRect& bounds);
