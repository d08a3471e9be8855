/*
 * Draws the children that have no window and turns their container's mouse into clicks.
 * PaintChildren walks the children forwards and PaintedAt backwards, so the one drawn last is hit
 * first. PressPainted remembers the child and its container in two pointers shared by all
 * containers; ReleasePainted clears them and returns the child only if it is still the one hit,
 * for the caller to pass to ClickPainted. The pointers own nothing, so a painted control has to
 * call ForgetPainted as it is freed.
 */
#include "Painting.h"

#include "Form.h"
#include "Image.h"
#include "Label.h"
#include "Shapes.h"

namespace {

// One mouse: the painted control that the left button went down on, and its container.
const TControl* pressed = nullptr;
// Set and cleared together with pressed; a release that arrives through another container is not
// matched to this press.
const TControl* pressedIn = nullptr;

int Same(int layout) { return layout; }

// The left and top edges belong to the place, the right and bottom ones do not: Left 10 and Width
// 20 take x from 10 to 29. The far edge is scaled as a sum, not as a scaled width, so that
// neighbours sharing an edge neither overlap nor leave a gap after rounding.
bool Contains(const TRect& place, int x, int y, TScaling scaled) {
  if (scaled == nullptr) scaled = Same;
  return x >= scaled(place.Left) && x < scaled(place.Left + place.Width) && y >= scaled(place.Top) &&
         y < scaled(place.Top + place.Height);
}

// Null when the topmost parent is not a form; PaintView then draws no focus mark.
const TForm* FormOf(const TControl& control) {
  const TControl* top = &control;
  while (top->Parent() != nullptr) top = top->Parent();
  return dynamic_cast<const TForm*>(top);
}

TRect Whole(const TControl& control) {
  const TRect bounds = control.BoundsRect();
  return {0, 0, bounds.Width, bounds.Height};
}

void PaintLabel(const TLabel& label, TCanvas& canvas) {
  if (label.Caption().empty()) return;
  canvas.Text(Whole(label), label.Caption(), FontOf(label), label.FontColor(), label.Enabled());
}

void PaintView(const TImage& view, TCanvas& canvas) {
  canvas.Picture(view);
  const TForm* form = FormOf(view);
  if (view.TabStop() && form != nullptr && form->ActiveControl() == &view) canvas.FocusFrame(Whole(view));
}

void PaintShape(const TShape& shape, TCanvas& canvas) {
  const TColor brush = shape.BrushColor();
  const TColor pen = shape.PenColor();
  const TColor* fill = shape.BrushStyle() == TShape::bsSolid ? &brush : nullptr;
  const TColor* outline = shape.PenStyle() == TShape::psSolid ? &pen : nullptr;
  if (shape.Shape() == TShape::stCircle)
    canvas.Ellipse(Whole(shape), fill, outline);
  else
    canvas.Rectangle(Whole(shape), fill, outline);
}

}  // namespace

// A press on a painted control that is freed clicks nothing.
TLabel::~TLabel() { ForgetPainted(*this); }
TShape::~TShape() { ForgetPainted(*this); }

TFont FontOf(const TControl& control) {
  return {control.FontName(), control.FontHeight(), control.FontBold()};
}

// The type alone does not decide: one of these controls that has a window is left out of painting
// and hit testing here.
bool IsPainted(const TControl& control) {
  return (dynamic_cast<const TLabel*>(&control) != nullptr ||
          dynamic_cast<const TImage*>(&control) != nullptr ||
          dynamic_cast<const TShape*>(&control) != nullptr) &&
         !HasWindow(control);
}

bool HitTested(const TControl& control) {
  if (const auto* label = dynamic_cast<const TLabel*>(&control)) return label->HasClickHandler();
  if (const auto* shape = dynamic_cast<const TShape*>(&control)) return shape->HitTest();
  return true;
}

void PaintControl(const TControl& control, TCanvas& canvas) {
  if (const auto* label = dynamic_cast<const TLabel*>(&control))
    PaintLabel(*label, canvas);
  else if (const auto* view = dynamic_cast<const TImage*>(&control))
    PaintView(*view, canvas);
  else if (const auto* shape = dynamic_cast<const TShape*>(&control))
    PaintShape(*shape, canvas);
}

void PaintChildren(const TControl& container, TCanvas& canvas) {
  bool moved = false;
  for (const TControl* child : container.Children()) {
    if (!child->Visible() || !IsPainted(*child) || !canvas.Exposed(child->BoundsRect())) continue;
    // The origin counts from the container's corner, not from the previous child: after one at 10,
    // 20, a child at 30, 5 is drawn at 30, 5.
    canvas.MoveOrigin(child->BoundsRect().Left, child->BoundsRect().Top);
    moved = true;
    PaintControl(*child, canvas);
  }
  if (moved) canvas.MoveOrigin(0, 0);
}

TControl* PaintedAt(const TControl& container, int x, int y, TScaling scaled) {
  const auto& children = container.Children();
  for (auto child = children.rbegin(); child != children.rend(); ++child)
    if ((*child)->Visible() && IsPainted(**child) && HitTested(**child) &&
        Contains((*child)->BoundsRect(), x, y, scaled))
      return *child;
  return nullptr;
}

bool PressPainted(const TControl& container, int x, int y, TScaling scaled) {
  // A press that hits nothing also drops an earlier one still held.
  pressed = PaintedAt(container, x, y, scaled);
  pressedIn = pressed != nullptr ? &container : nullptr;
  return pressed != nullptr;
}

bool PressHeldIn(const TControl& container) { return pressed != nullptr && pressedIn == &container; }

TControl* ReleasePainted(const TControl& container, int x, int y, TScaling scaled) {
  if (!PressHeldIn(container)) return nullptr;
  const TControl* pressedOne = pressed;
  // The press ends here wherever the release falls, so a second release cannot click again.
  CancelPress();
  TControl* under = PaintedAt(container, x, y, scaled);
  return under == pressedOne ? under : nullptr;
}

void CancelPress() {
  pressed = nullptr;
  pressedIn = nullptr;
}

// A shape can take a press, but it has no click, so nothing happens for it.
void ClickPainted(TControl& control) {
  if (auto* label = dynamic_cast<TLabel*>(&control))
    label->Click();
  else if (auto* view = dynamic_cast<TImage*>(&control))
    view->Click();
}

void ForgetPainted(const TControl& control) {
  if (pressed == &control || pressedIn == &control) CancelPress();
}

TImage* HintViewAt(const TControl& container, int x, int y, TScaling scaled) {
  // A label with a click handler on top of a view hides the view's hint, since only the topmost
  // hit counts.
  auto* view = dynamic_cast<TImage*>(PaintedAt(container, x, y, scaled));
  return view != nullptr && view->ShowHint() ? view : nullptr;
}
