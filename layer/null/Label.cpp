#include <algorithm>

#include "Driving.h"
#include "Native.h"

TLabel::TLabel(TControl* parent) : TControl(parent) { Attach(new Native(*this)); }

TLabel::Native& TLabel::native() const { return static_cast<Native&>(TControl::native()); }

void TLabel::SetCaption(const std::string& caption) {
  caption_ = caption;
  native().Fit();
}

void TLabel::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  native().Fit();
}

void TLabel::SetFontColor(TColor color) { fontColor_ = color; }
void TLabel::SetBuddy(TControl* buddy) { buddy_ = buddy; }
void TLabel::Click() { native().RaiseClick(OnClick); }

void TLabel::Native::Fit() {
  if (!label.AutoSize() || fitting) return;
  // Characters, not bytes: a UTF-8 continuation byte starts none.
  int longest = 0;
  int line = 0;
  int lines = 1;
  const std::string caption = label.Caption();
  for (const char c : caption) {
    if (c == '\n') {
      ++lines;
      line = 0;
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      longest = std::max(longest, ++line);
    }
  }
  fitting = true;
  const TRect place = label.BoundsRect();
  label.SetBounds(place.Left, place.Top, longest * kCharWidth, caption.empty() ? 0 : lines * kLineHeight);
  fitting = false;
}
