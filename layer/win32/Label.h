#pragma once
// A label: a static text in a font and font colour, without a background of its own, with a click
// event. With AutoSize on (the default) it sizes itself to its caption, keeping its top left corner.
// Its window text is the caption, or the accessible name when it has one.

#include <string>

#include "Control.h"

class TLabel : public TControl {
 public:
  explicit TLabel(TControl* parent);

  std::string Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);
  TColor FontColor() const { return fontColor_; }
  void SetFontColor(TColor color);
  // The control that the label names.
  void SetBuddy(TControl* buddy);

  // Raises OnClick as a mouse click does.
  void Click();
  TNotifyEvent OnClick;

  std::intptr_t Message(unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
                        bool& handled) override;
  void PaintContent(HDC__* dc) const override;
  bool DrawnByLayer() const override { return true; }

 protected:
  std::wstring WindowText() const override;
  void FontChanged() override { FitCaption(); }
  void Settle() override;

 private:
  void FitCaption();
  void Fit();

  std::string caption_;
  bool autoSize_ = true;
  bool unfitted_ = false;
  TColor fontColor_;
};
