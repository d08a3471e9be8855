// The Win32 front end's bridge to screen readers: the shared tree's events as WinEvents of the form's
// window, a control's place from its form's client area, and a reader's action run from a message
// posted to the form's window.

#include "frontend/AccessBridge.h"

#include <unordered_map>
#include <utility>

#include "AccessibleObjects.h"
#include "Native.h"

namespace {

// The actions waiting for their message, by number.
std::unordered_map<std::uintptr_t, std::function<void()>> pending;
std::uintptr_t lastAction = 0;

}  // namespace

void RunAccessibleAction(std::uintptr_t id) {
  const auto found = pending.find(id);
  if (found == pending.end()) return;
  const std::function<void()> action = std::move(found->second);
  pending.erase(found);
  action();
}

namespace a11y {

void Raise(TControl& control, Event event) {
  switch (event) {
    case Event::kNameChanged:
      RaiseAccessibleEvent(control, EVENT_OBJECT_NAMECHANGE);
      break;
    case Event::kDescriptionChanged:
      RaiseAccessibleEvent(control, EVENT_OBJECT_DESCRIPTIONCHANGE);
      break;
    case Event::kFocus:
      RaiseAccessibleEvent(control, EVENT_OBJECT_FOCUS);
      break;
    case Event::kShown:
      RaiseAccessibleEvent(control, EVENT_OBJECT_SHOW);
      break;
    case Event::kHidden:
      RaiseAccessibleEvent(control, EVENT_OBJECT_HIDE);
      break;
  }
}

TRect OnScreen(TForm& form, const TRect& area) {
  if (Handle(form) == nullptr) return {};
  POINT corner{Scaled(area.Left), Scaled(area.Top)};
  ClientToScreen(Handle(form), &corner);
  return {corner.x, corner.y, Scaled(area.Width), Scaled(area.Height)};
}

bool HasKeyboard(TForm& form) { return Handle(form) != nullptr && GetActiveWindow() == Handle(form); }

void RunLater(TControl& control, std::function<void()> action) {
  TForm* form = control.Form();
  if (form == nullptr || Handle(*form) == nullptr) return;
  pending[++lastAction] = std::move(action);
  if (PostMessageW(Handle(*form), kAccessibleAction, static_cast<WPARAM>(lastAction), 0) == 0)
    pending.erase(lastAction);
}

void Forget(TControl& control) { ForgetAccessible(control); }

}  // namespace a11y
