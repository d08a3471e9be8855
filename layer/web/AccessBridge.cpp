// The web front end's bridge to screen readers: the shared tree is mirrored into elements of the page
// over the canvas (Mirror.cpp); a press runs once the event is over.

#include "frontend/AccessBridge.h"

#include <utility>

#include "Form.h"
#include "Native.h"
#include "Page.h"
#include "frontend/FormWindow.h"

namespace a11y {

void Raise(TControl&, Event) {}

TRect OnScreen(TForm& form, const TRect& area) {
  std::int32_t rect[4] = {};
  zw_client_rect(form.native().id, rect);
  return {rect[0] + area.Left, rect[1] + area.Top, area.Width, area.Height};
}

bool HasKeyboard(TForm& form) { return form.Showing() && ActiveForm() == &form; }

void RunLater(TControl&, std::function<void()> action) { AddLaterAction(std::move(action)); }

void Forget(TControl&) {}

}  // namespace a11y
