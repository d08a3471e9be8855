#include "Guarded.h"
#include "Label.h"
#include "Shapes.h"
#include "frontend/Canvas.h"
#include "frontend/Widgets.h"

// What every front end shares of making a label or a shape, and of a label's click.
TLabel::TLabel(TControl* parent) : TControl(parent), fontColor_(TextColour()) {
  Attach(frontend::Make(*this));
}

void TLabel::Click() {
  Guarded([this] {
    if (OnClick) OnClick(this);
  });
}

TShape::TShape(TControl* parent) : TControl(parent) { Attach(frontend::Make(*this)); }
