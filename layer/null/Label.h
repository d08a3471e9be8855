#pragma once
// A label: a caption in a font colour, with a click event. With AutoSize on (the default) it sizes
// itself to its caption, keeping its top left corner: kCharWidth pixels a character, kLineHeight a line.
// With it off it keeps its bounds.

#include <string>

#include "Control.h"

class TLabel : public TControl {
 public:
  static constexpr int kCharWidth = 7;
  static constexpr int kLineHeight = 16;

  explicit TLabel(TControl* parent) : TControl(parent) {}

  std::string Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);
  TColor FontColor() const { return fontColor_; }
  void SetFontColor(TColor color) { fontColor_ = color; }
  // The control that the label names.
  void SetBuddy(TControl* buddy) { buddy_ = buddy; }
  TControl* Buddy() const { return buddy_; }

  // Raises OnClick as a mouse click does.
  void Click() override;
  bool HasClickHandler() const override { return static_cast<bool>(OnClick); }
  TNotifyEvent OnClick;

 protected:
  void BoundsChanged() override { Fit(); }

 private:
  void Fit();

  std::string caption_;
  bool autoSize_ = true;
  bool fitting_ = false;
  TColor fontColor_ = clBlack;
  TControl* buddy_ = nullptr;
};
