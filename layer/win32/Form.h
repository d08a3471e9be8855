#pragma once
// A form: a top-level window with a caption, an exact client size, a colour and a placement, shown
// normally or modally. Its close event is OnClose; with KeyPreview it sees its controls' keys first.

#include <string>
#include <vector>

#include "Control.h"

class TForm : public TControl {
 public:
  enum TBorderStyle { bsSizeable, bsSingle, bsDialog };
  enum TPosition { poDesigned, poDesktopCenter, poMainFormCenter };

  // A form owned by another is a window of its own that stays above its owner.
  explicit TForm(TForm* Owner = nullptr);
  ~TForm() override;

  std::string Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  void SetBorderStyle(TBorderStyle style);
  void SetPosition(TPosition position) { position_ = position; }
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  void SetClientSize(int width, int height);
  void SetKeyPreview(bool preview) { keyPreview_ = preview; }
  // Tab and Shift+Tab move the keyboard through these, in this order. A form without KeyPreview gives
  // the first one the keyboard when it is shown; one with KeyPreview keeps it itself until Tab.
  void SetTabOrder(const std::vector<TControl*>& order) { tabOrder_ = order; }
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
  TNotifyEvent OnPointerDown;

  // From the controls' windows and the message loop.
  void PointerDown();
  // True when OnKeyDown took the key; with KeyPreview the form has every key that its focused control
  // does not use.
  bool PreviewKey(int key);
  // True when the form has a tab order and moved the keyboard along it; false also when the control
  // with the keyboard types Tab itself.
  bool TabKey(bool back);
  // Frees the control once the message loop is back: it may be the one whose event runs now.
  void ReleaseLater(TControl* control);
  // The tooltip window of the form's hints, made when first needed.
  HWND__* ToolTip();

  std::intptr_t Message(unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
                        bool& handled) override;
  bool Opaque() const override { return true; }
  TColor BackColor() const override { return color_; }
  void PaintBackground(HDC__* dc) const override;

 protected:
  std::wstring WindowText() const override;

 private:
  void Place();
  void ApplyStyle();
  void FocusFirst();

  std::string caption_;
  TBorderStyle borderStyle_ = bsSizeable;
  TPosition position_ = poDesigned;
  TColor color_;
  int clientWidth_ = 0;
  int clientHeight_ = 0;
  bool keyPreview_ = false;
  bool placed_ = false;
  bool showing_ = false;
  bool closing_ = false;
  std::vector<TControl*> tabOrder_;
  std::vector<TControl*> releasing_;
  HWND__* focus_ = nullptr;
  HWND__* toolTip_ = nullptr;
};
