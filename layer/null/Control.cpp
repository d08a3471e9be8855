#include "Driving.h"
#include "Guarded.h"
#include "Native.h"
#include "Painting.h"

void TControl::NativeDeleter::operator()(Native* native) const { delete native; }

void TControl::SetBounds(int left, int top, int width, int height) {
  bounds_ = {left, top, width, height};
  native_->BoundsChanged();
}

void TControl::SetVisible(bool visible) { visible_ = visible; }
void TControl::SetEnabled(bool enabled) { enabled_ = enabled; }
void TControl::SetName(const std::string& name) { name_ = name; }
void TControl::SetAccessibleName(const std::string& name) { accessibleName_ = name; }
void TControl::SetAccessibleHidden(bool hidden) { accessibleHidden_ = hidden; }
void TControl::SetFontName(const std::string& name) { fontName_ = name; }
void TControl::SetFontBold(bool bold) { fontBold_ = bold; }

void TControl::SetFontHeight(int height) {
  fontHeight_ = height;
  native_->FontChanged();
}

void TControl::SendToBack() { MoveToBottom(); }
void TControl::BringToFront() { MoveToTop(); }

// Nothing is drawn without a screen.
void TControl::Update() {}

void TControl::Native::RaiseClick(const TNotifyEvent& handler) {
  const auto raise = [this, &handler] {
    Guarded([this, &handler] {
      if (handler) handler(&owner);
    });
  };
  if (TForm* form = owner.Form())
    form->native().Deliver(raise);
  else
    raise();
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
