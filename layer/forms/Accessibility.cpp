/*
 * Works out which control a click would land on, and from that whether a press may act on a
 * control. PressReaches turns the control's centre into form coordinates and lets ClickTargetAt
 * search down from the form.
 */
#include "Accessibility.h"

#include "Form.h"
#include "Label.h"
#include "Shapes.h"

TControl* ClickTargetAt(TControl& container, int x, int y) {
  const auto& children = container.Children();
  // The topmost first: later controls lie above.
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    TControl& control = **child;
    const TRect place = control.BoundsRect();
    if (!control.Visible() || x < place.Left || y < place.Top || x >= place.Left + place.Width ||
        y >= place.Top + place.Height)
      continue;
    if (const auto* shape = dynamic_cast<const TShape*>(&control); shape != nullptr && !shape->HitTest())
      continue;
    // The point is passed on relative to the child: (130, 65) in a child placed at (100, 50)
    // becomes (30, 15).
    if (TControl* inner = ClickTargetAt(control, x - place.Left, y - place.Top)) return inner;
    return &control;
  }
  return nullptr;
}

bool PressReaches(TControl& control) {
  TForm* form = control.Form();
  if (form == nullptr || &control == form || !control.VisibleWithParents() || !control.EnabledWithParents())
    return false;
  int x = control.BoundsRect().Width / 2;
  int y = control.BoundsRect().Height / 2;
  // The form's own position is left out, as the search starts inside it.
  for (const TControl* at = &control; at != form; at = at->Parent()) {
    x += at->BoundsRect().Left;
    y += at->BoundsRect().Top;
  }
  TControl* target = ClickTargetAt(*form, x, y);
  if (target == &control) return true;
  // A null target gives a null caption here, so the answer is false.
  const auto* caption = dynamic_cast<const TLabel*>(target);
  return caption != nullptr && caption->Buddy() == &control;
}
