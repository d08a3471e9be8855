#pragma once
// The standard controls: a memo (word-wrapped, editable, no scroll bars; a container too, so that a
// button can lie inside it), a button and an edit field. Each takes the clicks over it.
//
// The edit field holds one line: it takes no control character (Tab, a line break, Escape, DEL and the
// like, IsControlCharacter in AnsiText.h), whether typed, pasted or set; such characters are left out.

#include <cstddef>
#include <string>

#include "AnsiText.h"
#include "Control.h"

class TEdit;
class TMemo;
namespace frontend {
FittedEntry Entered(TEdit& edit, const std::u16string& text);
std::string MemoText(const TMemo& memo);
}  // namespace frontend

class TMemo : public TControl {
 public:
  struct Native;

  explicit TMemo(TControl* parent);

  // UTF-8, lines ending in "\n"; what the player has typed into it too.
  std::string Text() const;
  void SetText(const std::string& text);

 private:
  friend std::string frontend::MemoText(const TMemo& memo);

  std::string text_;  // as the program set it
};

class TButton : public TControl {
 public:
  struct Native;

  explicit TButton(TControl* parent);

  std::string Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  // Moves the button inside the memo; its place then counts from the memo's corner.
  void SetParent(TMemo* memo);

  // Raises OnClick as a mouse click does.
  void Click();
  TNotifyEvent OnClick;

 private:
  std::string caption_;
};

class TEdit : public TControl {
 public:
  struct Native;

  explicit TEdit(TControl* parent);

  // UTF-8; what the player has typed.
  std::string Text() const;
  // Sets the text as a paste into an empty field would: only its part that fits the limit is kept.
  void SetText(const std::string& text);
  // Limits the text to what takes at most bytes in the ANSI code page (a character that it lacks
  // counts as its one '?'): typing stops there, and a paste keeps only its part that fits.
  void SetMaxAnsiBytes(std::size_t bytes);
  std::size_t MaxAnsiBytes() const { return maxAnsiBytes_; }

 private:
  friend FittedEntry frontend::Entered(TEdit& edit, const std::u16string& text);

  std::size_t maxAnsiBytes_ = static_cast<std::size_t>(-1);
  std::u16string text_;
};
