#include "StdCtrls.h"

#include "frontend/Widgets.h"

using frontend::Aspect;

std::string TEdit::Text() const { return ToUtf8(text_); }

void TEdit::SetText(const std::string& text) {
  text_ = FitEntry(u"", FromUtf8(text), maxAnsiBytes_).text;
  Tell(Aspect::kText);
}

// A text that no longer fits is cut as it would be set.
void TEdit::SetMaxAnsiBytes(std::size_t bytes) {
  maxAnsiBytes_ = bytes;
  SetText(Text());
}

FittedEntry frontend::Entered(TEdit& edit, const std::u16string& text) {
  FittedEntry fitted = FitEntry(edit.text_, text, edit.maxAnsiBytes_);
  edit.text_ = fitted.text;
  return fitted;
}
