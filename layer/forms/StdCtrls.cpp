/*
 * Keeps the state of a memo, a button and an edit field. A setter stores the new value first and
 * calls Tell after, because the front end reads the control's state when it is told. The edit
 * field's own text_ is current, as Entered updates it with the player's input.
 */
#include "StdCtrls.h"

#include "Guarded.h"
#include "frontend/Widgets.h"

using frontend::Aspect;

TMemo::TMemo(TControl* parent) : TControl(parent) { Attach(frontend::Make(*this)); }

// Asks the front end, since text_ lacks what the player has typed.
std::string TMemo::Text() const { return frontend::MemoText(*this); }

void TMemo::SetText(const std::string& text) {
  text_ = text;
  Tell(Aspect::kText);
}

TButton::TButton(TControl* parent) : TControl(parent) { Attach(frontend::Make(*this)); }

void TButton::SetCaption(const std::string& caption) {
  caption_ = caption;
  Tell(Aspect::kText);
}

// The same place, counted from the memo's corner.
void TButton::SetParent(TMemo* memo) {
  MoveTo(memo);
  Tell(Aspect::kParent);
}

void TButton::Click() {
  Guarded([this] {
    // With no handler set, the press does nothing.
    if (OnClick) OnClick(this);
  });
}

TEdit::TEdit(TControl* parent) : TControl(parent) { Attach(frontend::Make(*this)); }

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
  // The fit needs the old text, so it runs before text_ is overwritten.
  FittedEntry fitted = FitEntry(edit.text_, text, edit.maxAnsiBytes_);
  edit.text_ = fitted.text;
  return fitted;
}
