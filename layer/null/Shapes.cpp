#include "Native.h"

TShape::TShape(TControl* parent) : TControl(parent) { Attach(new Native(*this)); }

TShape::Native& TShape::native() const { return static_cast<Native&>(TControl::native()); }

void TShape::SetBrushColor(TColor color) { brush_ = color; }
void TShape::SetBrushStyle(TBrushStyle style) { brushStyle_ = style; }
void TShape::SetPenStyle(TPenStyle style) { penStyle_ = style; }
void TShape::SetPenColor(TColor color) { pen_ = color; }
void TShape::SetShape(TShapeType shape) { shape_ = shape; }
void TShape::SetHitTest(bool hitTest) { hitTest_ = hitTest; }

TPanel::Native& TPanel::native() const { return static_cast<Native&>(TControl::native()); }
