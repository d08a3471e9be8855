#pragma once
// A label: a caption in a font and font colour, without a background of its own, with a click event.
// With AutoSize on (the default) it sizes itself to its caption, keeping its top left corner; off, it
// keeps its designed bounds, which are also where it takes the clicks. It has no window: its container
// paints it (Painting.h).

#include <string>

#include "Control.h"

class TLabel : public TControl {
 public:
  struct Native;

  explicit TLabel(TControl* parent);
  ~TLabel() override;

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

  // Fits an AutoSize label to its caption again (its font changed): now where the front end measures
  // now, else as its form is first shown.
  void Refit();
  // From the front end as the label's form is shown: a fitting that waited for it is done now.
  void Settle();

 private:
  std::string caption_;
  bool autoSize_ = true;
  TColor fontColor_ = clBlack;
  void Fit();

  TControl* buddy_ = nullptr;
  // Fitted to its empty caption as its form is first shown, unless it is fitted before.
  bool unfitted_ = true;
};
