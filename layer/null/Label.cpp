/*
 * Picks the native part for a control painted on its container: label, image view, else shape.
 */
#include "Native.h"
#include "frontend/Canvas.h"

TControl::Native* MakePainted(TControl& control) {
  if (auto* label = dynamic_cast<TLabel*>(&control)) return new TLabel::Native(*label);
  if (auto* image = dynamic_cast<TImage*>(&control)) return new TImage::Native(*image);
  return new TShape::Native(control);
}

TColor TextColour() { return clBlack; }
