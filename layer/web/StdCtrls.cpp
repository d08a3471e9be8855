// The web front end's windowed controls: a panel a box with its canvas, a memo an editable text area
// (with room for a button inside), a button and a one-line text input of the page.

#include <cstdlib>

#include "Native.h"
#include "Page.h"
#include "frontend/Widgets.h"

TPanel::Native::Native(TPanel& control) : TControl::Native(control, kPanelElement) {}
TMemo::Native::Native(TMemo& control) : TControl::Native(control, kMemoElement), memo(control) {}

void TMemo::Native::ShowText() { zw_text(id, memo.text_.c_str()); }
TButton::Native::Native(TButton& control) : TControl::Native(control, kButtonElement) {}
TEdit::Native::Native(TEdit& control) : TControl::Native(control, kEditElement) {}

TControl::Native* frontend::MakeWidget(TMemo& memo) { return new TMemo::Native(memo); }
TControl::Native* frontend::MakeWidget(TButton& button) { return new TButton::Native(button); }
TControl::Native* frontend::MakeWidget(TEdit& edit) { return new TEdit::Native(edit); }
TControl::Native* frontend::MakeWidget(TPanel& panel) { return new TPanel::Native(panel); }

std::string frontend::MemoText(const TMemo& memo) {
  char* text = zw_memo_text(memo.native().id);
  std::string result = text != nullptr ? text : "";
  std::free(text);
  return result;
}
