#pragma once
// The standard controls: a memo (word-wrapped, editable, no scroll bars), a button and an edit field,
// on the system's EDIT and BUTTON.

#include <cstddef>
#include <string>

#include "Control.h"

// The memo is a container with the edit control filling it, so that a button can lie inside it.
class TMemo : public TControl {
 public:
  explicit TMemo(TControl* parent);

  std::string Text() const;
  void SetText(const std::string& text);

  std::intptr_t Message(unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
                        bool& handled) override;
  TColor BackColor() const override;

 protected:
  void FontChanged() override;
  void BoundsChanged() override;

 private:
  HWND__* editor_ = nullptr;
};

class TButton : public TControl {
 public:
  explicit TButton(TControl* parent);

  std::string Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  // Moves the button inside the memo; its place then counts from the memo's corner.
  void SetParent(TMemo* memo);

  // Raises OnClick as a mouse click does.
  void Click();
  TNotifyEvent OnClick;

  std::intptr_t Message(unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
                        bool& handled) override;

 protected:
  std::wstring WindowText() const override;

 private:
  std::string caption_;
};

class TEdit : public TControl {
 public:
  explicit TEdit(TControl* parent);

  // UTF-8.
  std::string Text() const;
  // Limits the text to what takes at most bytes in the ANSI code page (a character that it lacks counts
  // as its one '?'): typing stops there, and a paste keeps only its part that fits.
  void SetMaxAnsiBytes(std::size_t bytes) { maxAnsiBytes_ = bytes; }

  std::intptr_t Message(unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
                        bool& handled) override;

 protected:
  std::wstring WindowText() const override { return text_; }

 private:
  void KeepFitting();

  std::size_t maxAnsiBytes_ = static_cast<std::size_t>(-1);
  std::wstring text_;
  bool fitting_ = false;
};
