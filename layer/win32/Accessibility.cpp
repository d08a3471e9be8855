// The Win32 front end's bridge to screen readers: the shared tree's events as WinEvents of the form's
// window, a control's place from its form's client area.

#include "frontend/AccessBridge.h"

#include "AccessibleObjects.h"
#include "Native.h"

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
      SetAccessibleFocus(&control);
      break;
    case Event::kShown:
      RaiseAccessibleEvent(control, EVENT_OBJECT_SHOW);
      break;
    case Event::kHidden:
      RaiseAccessibleEvent(control, EVENT_OBJECT_HIDE);
      break;
  }
}

TRect ScreenRect(TControl& control) {
  TForm* form = control.Form();
  if (form == nullptr || Handle(*form) == nullptr) return {};
  POINT corner{0, 0};
  for (const TControl* at = &control; at != form; at = at->Parent()) {
    corner.x += at->BoundsRect().Left;
    corner.y += at->BoundsRect().Top;
  }
  corner = {Scaled(corner.x), Scaled(corner.y)};
  ClientToScreen(Handle(*form), &corner);
  const TRect bounds = control.BoundsRect();
  return {corner.x, corner.y, Scaled(bounds.Width), Scaled(bounds.Height)};
}

bool HasKeyboard(TForm& form) { return Handle(form) != nullptr; }

void RunLater(TControl&, std::function<void()> action) { action(); }

void Forget(TControl&) {}

}  // namespace a11y
