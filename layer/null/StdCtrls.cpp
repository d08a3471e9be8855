#include "Native.h"
#include "frontend/Widgets.h"

TControl::Native* frontend::MakeWidget(TMemo& memo) { return new TMemo::Native(memo); }
TControl::Native* frontend::MakeWidget(TButton& button) { return new TButton::Native(button); }
TControl::Native* frontend::MakeWidget(TEdit& edit) { return new TEdit::Native(edit); }
TControl::Native* frontend::MakeWidget(TPanel& panel) { return new TPanel::Native(panel); }

// Nobody types into a memo without a screen.
std::string frontend::MemoText(const TMemo& memo) { return memo.text_; }
