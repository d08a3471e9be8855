#include "Native.h"

TShape::TShape(TControl* parent) : TControl(parent) { Attach(new Native(*this)); }

TShape::Native& TShape::native() const { return static_cast<Native&>(TControl::native()); }

TPanel::TPanel(TControl* parent) : TControl(parent) { Attach(new Native(*this)); }

TPanel::Native& TPanel::native() const { return static_cast<Native&>(TControl::native()); }

void TPanel::SetColor(TColor color) { color_ = color; }
void TPanel::SetBorderStyle(TBorderStyle style) { border_ = style; }
