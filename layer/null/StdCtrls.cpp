#include "StdCtrls.h"

#include <utility>

#include "AnsiText.h"
#include "Form.h"

void TButton::Click() { RaiseClick(OnClick); }

void TEdit::SetText(const std::string& text) {
  text_ = text;
  const std::u16string wide = FromUtf8(text_);
  if (ToAnsi(wide).size() <= maxAnsiBytes_) return;
  // Character by character, a surrogate pair whole, so that no character is cut in two.
  std::u16string kept;
  for (std::size_t i = 0; i < wide.size();) {
    const bool pair = wide[i] >= 0xD800 && wide[i] < 0xDC00 && i + 1 < wide.size();
    std::u16string longer = kept + wide.substr(i, pair ? 2 : 1);
    if (ToAnsi(longer).size() > maxAnsiBytes_) break;
    kept = std::move(longer);
    i += pair ? 2 : 1;
  }
  text_ = ToUtf8(kept);
}

void TEdit::SetMaxAnsiBytes(std::size_t bytes) {
  maxAnsiBytes_ = bytes;
  SetText(text_);
}
