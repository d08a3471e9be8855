// The null front end's bridge to screen readers: there are none, so events go nowhere and a press runs
// at once; a control's place on the "screen" is its place in its form's client area. Tests read the
// shared tree (AccessibleTree.h) itself.

#include "frontend/AccessBridge.h"

#include <utility>

#include "Form.h"

namespace a11y {

void Raise(TControl&, Event) {}

TRect ScreenRect(TControl& control) {
  TRect place = control.BoundsRect();
  if (&control == control.Form()) return {0, 0, place.Width, place.Height};
  for (const TControl* at = control.Parent(); at != nullptr && at->Parent() != nullptr; at = at->Parent()) {
    place.Left += at->BoundsRect().Left;
    place.Top += at->BoundsRect().Top;
  }
  return place;
}

bool HasKeyboard(TForm& form) { return form.Showing(); }

void RunLater(TControl&, std::function<void()> action) {
  const std::function<void()> run = std::move(action);
  run();
}

void Forget(TControl&) {}

}  // namespace a11y
