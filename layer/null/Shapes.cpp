#include "Native.h"

TShape::TShape(TControl* parent) : TControl(parent) { Attach(new Native(*this)); }

TShape::Native& TShape::native() const { return static_cast<Native&>(TControl::native()); }

void TShape::SetBrushColor(TColor color) { brush_ = color; }
void TShape::SetBrushStyle(TBrushStyle style) { brushStyle_ = style; }
void TShape::SetPenStyle(TPenStyle style) { penStyle_ = style; }
void TShape::SetPenColor(TColor color) { pen_ = color; }
void TShape::SetShape(TShapeType shape) { shape_ = shape; }
void TShape::SetHitTest(bool hitTest) { hitTest_ = hitTest; }

TPanel::TPanel(TControl* parent) : TControl(parent) { Attach(new Native(*this)); }

TPanel::Native& TPanel::native() const { return static_cast<Native&>(TControl::native()); }

void TPanel::SetColor(TColor color) { color_ = color; }
void TPanel::SetBorderStyle(TBorderStyle style) { border_ = style; }
