#pragma once
// The controls without a window of their own (a label, an image view, a shape without one: IsPainted)
// are painted by their container's window, bottom to top in the order of its children, and take the
// mouse through it: the same rules on every front end, which gives the canvas (frontend/Canvas.h) and
// hands over its container's mouse. Points and places are layout pixels of the container's client area;
// where the front end's mouse comes in screen pixels, scaled maps a layout place to them (null: the same).

#include "Control.h"
#include "frontend/Canvas.h"

class TImage;

using TScaling = int (*)(int layout);

// The control's own font name, height and weight, or its parent's where it has none.
TFont FontOf(const TControl& control);
bool IsPainted(const TControl& control);
// Whether a painted control takes the mouse over it rather than letting it through to what lies below:
// a label with a click handler, an image view, a shape with HitTest on (the keyboard's ring over a ball
// never takes the ball's click).
bool HitTested(const TControl& control);

// Paints the control at the canvas's origin (its corner): a label's caption, a view's picture and its
// focus mark while it has the keyboard, a shape.
void PaintControl(const TControl& control, TCanvas& canvas);
// Paints the container's visible painted children that are exposed, bottom to top, each at its place.
void PaintChildren(const TControl& container, TCanvas& canvas);

// The visible painted child on top at a point of the container that takes the mouse there, or null.
TControl* PaintedAt(const TControl& container, int x, int y, TScaling scaled = nullptr);
// A click is a left-button press and a release over the same painted control. A press returns whether
// a painted child took it (the front end keeps the mouse for the release then); a release, the child
// that it clicks, or null; the front end raises the click (ClickPainted) once it has let the mouse go.
bool PressPainted(const TControl& container, int x, int y, TScaling scaled = nullptr);
bool PressHeldIn(const TControl& container);
TControl* ReleasePainted(const TControl& container, int x, int y, TScaling scaled = nullptr);
// The mouse went elsewhere (its capture was taken away): the press clicks nothing.
void CancelPress();
void ClickPainted(TControl& control);
// The painted control is freed: a press on it clicks nothing.
void ForgetPainted(const TControl& control);
// The view whose hint the mouse shows at a point of the container: the painted control on top there,
// when it is a view with ShowHint on; else null.
TImage* HintViewAt(const TControl& container, int x, int y, TScaling scaled = nullptr);
