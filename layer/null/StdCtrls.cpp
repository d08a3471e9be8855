#include <utility>

#include "AnsiText.h"
#include "Native.h"

TMemo::TMemo(TControl* parent) : TControl(parent) { Attach(new Native(*this)); }

TMemo::Native& TMemo::native() const { return static_cast<Native&>(TControl::native()); }

std::string TMemo::Text() const { return native().text; }
void TMemo::SetText(const std::string& text) { native().text = text; }

TButton::TButton(TControl* parent) : TControl(parent) { Attach(new Native(*this)); }

TButton::Native& TButton::native() const { return static_cast<Native&>(TControl::native()); }

void TButton::SetCaption(const std::string& caption) { caption_ = caption; }
void TButton::SetParent(TMemo* memo) { MoveTo(memo); }
void TButton::Click() { native().RaiseClick(OnClick); }

TEdit::TEdit(TControl* parent) : TControl(parent) { Attach(new Native(*this)); }

TEdit::Native& TEdit::native() const { return static_cast<Native&>(TControl::native()); }

std::string TEdit::Text() const { return native().text; }

void TEdit::SetText(const std::string& text) {
  const std::u16string wide = WithoutControlCharacters(FromUtf8(text));
  if (ToAnsi(wide).size() <= maxAnsiBytes_) {
    native().text = ToUtf8(wide);
    return;
  }
  // Character by character, a surrogate pair whole, so that no character is cut in two.
  std::u16string kept;
  for (std::size_t i = 0; i < wide.size();) {
    const bool pair = wide[i] >= 0xD800 && wide[i] < 0xDC00 && i + 1 < wide.size();
    std::u16string longer = kept + wide.substr(i, pair ? 2 : 1);
    if (ToAnsi(longer).size() > maxAnsiBytes_) break;
    kept = std::move(longer);
    i += pair ? 2 : 1;
  }
  native().text = ToUtf8(kept);
}

void TEdit::SetMaxAnsiBytes(std::size_t bytes) {
  maxAnsiBytes_ = bytes;
  SetText(Text());
}
