/*
 * A panel's colour and border style are stored, then announced under one shared aspect, kLooks.
 */
#include "Shapes.h"
#include "frontend/Widgets.h"

using frontend::Aspect;

TPanel::TPanel(TControl* parent) : TControl(parent) { Attach(frontend::Make(*this)); }

void TPanel::SetColor(TColor color) {
  color_ = color;
  Tell(Aspect::kLooks);
}

void TPanel::SetBorderStyle(TBorderStyle style) {
  border_ = style;
  Tell(Aspect::kLooks);
}
