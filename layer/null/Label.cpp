#include "Label.h"

#include <algorithm>

#include "Form.h"

void TLabel::SetCaption(const std::string& caption) {
  caption_ = caption;
  Fit();
}

void TLabel::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  Fit();
}

void TLabel::Fit() {
  if (!autoSize_ || fitting_) return;
  // Characters, not bytes: a UTF-8 continuation byte starts none.
  int longest = 0;
  int line = 0;
  int lines = 1;
  for (const char c : caption_) {
    if (c == '\n') {
      ++lines;
      line = 0;
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      longest = std::max(longest, ++line);
    }
  }
  fitting_ = true;
  SetBounds(bounds_.Left, bounds_.Top, longest * kCharWidth, caption_.empty() ? 0 : lines * kLineHeight);
  fitting_ = false;
}

void TLabel::Click() { RaiseClick(OnClick); }
