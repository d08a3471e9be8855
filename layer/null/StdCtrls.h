#pragma once
// The standard controls: a memo (a text, and a container so that a button can lie inside it), a button
// and an edit field. Each takes the clicks over it.

#include <cstddef>
#include <string>

#include "Control.h"

class TMemo : public TControl {
 public:
  explicit TMemo(TControl* parent) : TControl(parent) {}

  std::string Text() const { return text_; }
  void SetText(const std::string& text) { text_ = text; }
  bool TakesMouse() const override { return true; }
  // It types what it is given, Tab included.
  bool UsesKey(int key) const override { return key != vkEscape; }

 private:
  std::string text_;
};

class TButton : public TControl {
 public:
  explicit TButton(TControl* parent) : TControl(parent) {}

  std::string Caption() const { return caption_; }
  void SetCaption(const std::string& caption) { caption_ = caption; }
  // Moves the button inside the memo; its place then counts from the memo's corner.
  void SetParent(TMemo* memo) { Reparent(memo); }

  // Raises OnClick as a mouse click does.
  void Click() override;
  bool HasClickHandler() const override { return static_cast<bool>(OnClick); }
  bool TakesMouse() const override { return true; }
  bool UsesKey(int key) const override { return key == vkSpace || key == vkReturn; }
  void KeyPressed(int) override { Click(); }
  TNotifyEvent OnClick;

 private:
  std::string caption_;
};

class TEdit : public TControl {
 public:
  explicit TEdit(TControl* parent) : TControl(parent) {}

  // UTF-8.
  std::string Text() const { return text_; }
  // What the player types (or pastes): only its part that fits the limit is kept.
  void SetText(const std::string& text);
  // Limits the text to what takes at most bytes in the ANSI code page (a character that it lacks counts
  // as its one '?').
  void SetMaxAnsiBytes(std::size_t bytes);
  bool TakesMouse() const override { return true; }
  // Typing: letters, digits and Space.
  bool UsesKey(int key) const override {
    return key == vkSpace || (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z');
  }

 private:
  std::size_t maxAnsiBytes_ = static_cast<std::size_t>(-1);
  std::string text_;
};
