#include "Shapes.h"

#include "Painting.h"

void TShape::SetBrushColor(TColor color) {
  brush_ = color;
  Invalidate(*this);
}

void TShape::SetBrushStyle(TBrushStyle style) {
  brushStyle_ = style;
  Invalidate(*this);
}

void TShape::SetPenStyle(TPenStyle style) {
  penStyle_ = style;
  Invalidate(*this);
}

void TShape::SetPenColor(TColor color) {
  pen_ = color;
  Invalidate(*this);
}

void TShape::SetShape(TShapeType shape) {
  shape_ = shape;
  Invalidate(*this);
}

// What lies below it takes the mouse from the next press on; nothing is drawn otherwise.
void TShape::SetHitTest(bool hitTest) { hitTest_ = hitTest; }
