// The null front end's bridge to screen readers: there are none, so events go nowhere and a press runs
// at once; a control's place on the "screen" is its place in its form's client area. Tests read the
// shared tree (AccessibleTree.h) itself.

#include "frontend/AccessBridge.h"

#include <utility>

#include "Form.h"

namespace a11y {

void Raise(TControl&, Event) {}

// Every form's client area lies at the screen's corner.
TRect OnScreen(TForm&, const TRect& area) { return area; }

bool HasKeyboard(TForm& form) { return form.Showing(); }

void RunLater(TControl&, std::function<void()> action) {
  const std::function<void()> run = std::move(action);
  run();
}

void Forget(TControl&) {}

}  // namespace a11y
