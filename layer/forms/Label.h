#pragma once
// A label: a caption in a font and font colour, without a background of its own, with a click event.
// With AutoSize on (the default) it sizes itself to its caption, keeping its top left corner; off, it
// keeps its designed bounds, which are also where it takes the clicks.

#include <string>

#include "Control.h"

class TLabel : public TControl {
 public:
  struct Native;

  explicit TLabel(TControl* parent);

  std::string Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);
  TColor FontColor() const { return fontColor_; }
  void SetFontColor(TColor color);
  // The control that the label names: screen readers hear the label as its name.
  void SetBuddy(TControl* buddy);
  TControl* Buddy() const { return buddy_; }

  // Raises OnClick as a mouse click does.
  void Click();
  bool HasClickHandler() const { return static_cast<bool>(OnClick); }
  TNotifyEvent OnClick;

  Native& native() const;

 private:
  std::string caption_;
  bool autoSize_ = true;
  TColor fontColor_ = clBlack;
  TControl* buddy_ = nullptr;
};
