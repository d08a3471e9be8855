#include "Native.h"

TLabel::TLabel(TControl* parent) : TControl(parent) { Attach(new Native(*this)); }

TLabel::Native& TLabel::native() const { return static_cast<Native&>(TControl::native()); }

void TLabel::Click() { native().RaiseClick(OnClick); }
