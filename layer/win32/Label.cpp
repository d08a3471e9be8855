#include "Guarded.h"
#include "Native.h"

// Fitted to its empty caption like any label, when its form is first shown or now.
TLabel::TLabel(TControl* parent) : TControl(parent), fontColor_(GetSysColor(COLOR_WINDOWTEXT)) {
  Attach(new Native(*this));
  Refit();
}

TLabel::Native& TLabel::native() const { return static_cast<Native&>(TControl::native()); }

void TLabel::Click() {
  Guarded([this] {
    if (OnClick) OnClick(this);
  });
}
