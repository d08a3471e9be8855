#include "Native.h"
#include "frontend/Widgets.h"

// Nobody types into a memo without a screen.
std::string frontend::MemoText(const TMemo& memo) { return memo.text_; }
