#include "Driving.h"
#include "Native.h"
#include "frontend/Widgets.h"

using frontend::Aspect;
#include "Painting.h"

NativePart* frontend::Make(TControl& control) {
  return frontend::MakeNative<TForm, TMemo, TButton, TEdit, TPanel, TLabel, TImage, TShape>(control);
}

// Nothing is drawn without a screen: only a label fits itself to its place and font.
void frontend::Apply(TControl& control, Aspect aspect) {
  switch (aspect) {
    case Aspect::kBounds:
      control.native().BoundsChanged();
      break;
    case Aspect::kFontName:
    case Aspect::kFontBold:
    case Aspect::kFontHeight:
      control.native().FontChanged();
      break;
    case Aspect::kPicture:
      Invalidate(control);
      break;
    case Aspect::kLeavesForm:
      if (TForm* form = control.Form()) NativeOf(*form).Forget(control);
      break;
    case Aspect::kFreeing:
      NativeOf(static_cast<TForm&>(control)).Freeing();
      break;
    default:
      break;
  }
}

// A painted control (a label, an image view, a shape) takes the mouse as on every front end
// (HitTested); a windowed one takes what its own controls leave.
TControl* ControlAt(const TControl& container, int x, int y) {
  const auto& children = container.Children();
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    TControl* control = *child;
    const TRect place = control->BoundsRect();
    if (!control->Visible() || x < place.Left || y < place.Top || x >= place.Left + place.Width ||
        y >= place.Top + place.Height)
      continue;
    if (IsPainted(*control)) {
      if (HitTested(*control)) return control;
      continue;
    }
    if (TControl* inner = ControlAt(*control, x - place.Left, y - place.Top)) return inner;
    if (control->native().TakesMouse() || control->native().HasClickHandler()) return control;
  }
  return nullptr;
}
