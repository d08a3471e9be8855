#pragma once
// A form of the null front end: a top-level container with a caption, a client size, a colour and a
// placement, "shown" as a flag. Showing one modally runs the modal hook instead of a message loop; the
// other forms are disabled meanwhile. A test or a tool sends the form the mouse (ClickAt) and the keys
// (PressKey) as the system would deliver them.

#include <functional>
#include <string>
#include <vector>

#include "Control.h"

// The virtual key code of Tab, which the game itself never needs.
inline constexpr int vkTab = 0x09;

class TForm : public TControl {
 public:
  enum TBorderStyle { bsSizeable, bsSingle, bsDialog };
  enum TPosition { poDesigned, poDesktopCenter, poMainFormCenter };
  // Runs in ShowModal with the modal form, in place of the loop that waits for the player; it must
  // close the form.
  using ModalHook = std::function<void(TForm& form)>;

  explicit TForm(TForm* Owner = nullptr);
  ~TForm() override;

  TForm* Owner() const { return owner_; }
  std::string Caption() const { return caption_; }
  void SetCaption(const std::string& caption) { caption_ = caption; }
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle style) { borderStyle_ = style; }
  TPosition Position() const { return position_; }
  void SetPosition(TPosition position) { position_ = position; }
  TColor Color() const { return color_; }
  void SetColor(TColor color) { color_ = color; }
  void SetClientSize(int width, int height);
  bool KeyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool preview) { keyPreview_ = preview; }
  // Tab and Shift+Tab move the keyboard through these, in this order. A form without KeyPreview gives
  // the first one the keyboard when it is shown; one with KeyPreview keeps it itself until Tab.
  void SetTabOrder(const std::vector<TControl*>& order) { tabOrder_ = order; }
  const std::vector<TControl*>& TabOrder() const { return tabOrder_; }
  // The control with the keyboard, or null while the form has it itself.
  TObject* ActiveControl() const { return focus_; }
  void SetActiveControl(TControl* control) { focus_ = control; }
  // The form takes the keyboard back from its controls.
  void FocusForm() { focus_ = nullptr; }

  void Show();
  // Shows the form, disables the other forms, runs the modal hook and returns once the hook is done.
  // A hook that leaves the form open (or none at all) is a fault of the caller: the form is closed and
  // ShowModal throws.
  int ShowModal();
  static void SetModalHook(ModalHook hook);
  // Raises OnClose, then hides the form; the main form's closing ends the program.
  void Close();
  // What a modal form does when the system asks the program to stop: by default what its close box does.
  virtual void StopRequested() { Close(); }
  bool Showing() const { return showing_; }

  TNotifyEvent OnClose;
  TKeyEvent OnKeyDown;
  TNotifyEvent OnPointerDown;

  // The left button pressed and released at a point of the client area: OnPointerDown, then the click
  // of the control that the mouse finds there (ControlAt) when it is enabled. Returns that control, or
  // null. Nothing happens on a disabled form (one below a modal form).
  TControl* ClickAt(int x, int y);
  // A key pressed where the form's keyboard is: the control with the keyboard takes the keys it uses;
  // OnKeyDown hears the others when the form has KeyPreview or the keyboard itself; then a Tab that it
  // left walks the tab order (Shift+Tab with back).
  void PressKey(int key, bool back = false);
  void PointerDown();
  // Runs a control's event: controls released meanwhile are freed once the outermost event is over.
  void Deliver(const std::function<void()>& event);
  // True when the form has a tab order and moved the keyboard along it.
  bool TabKey(bool back);
  // Frees the control once the event that runs now is over: it may be the one whose handler runs.
  void ReleaseLater(TControl* control);
  // From a control that is being freed: it leaves the keyboard and the release list.
  void Forgotten(TControl* control);

 private:
  // Counts the events that run, so that released controls are freed once the outermost is over.
  class Event {
   public:
    explicit Event(TForm& form) : form_(form) { ++form_.events_; }
    ~Event();
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

   private:
    TForm& form_;
  };
  void FocusFirst();

  TForm* owner_;
  std::string caption_;
  TBorderStyle borderStyle_ = bsSizeable;
  TPosition position_ = poDesigned;
  TColor color_ = clWhite;
  bool keyPreview_ = false;
  bool showing_ = false;
  bool closing_ = false;
  int events_ = 0;
  std::vector<TControl*> tabOrder_;
  std::vector<TControl*> releasing_;
  TControl* focus_ = nullptr;
};
