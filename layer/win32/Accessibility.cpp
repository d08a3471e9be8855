#include "Accessibility.h"

#include "Native.h"

// A control without a window has nothing of its own that a screen reader follows.
void NotifyAccessibleNameChanged(TControl& control) {
  if (HWND window = Handle(control); window != nullptr)
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window, OBJID_CLIENT, CHILDID_SELF);
}

void NotifyAccessibleDescriptionChanged(TControl& control) {
  if (HWND window = Handle(control); window != nullptr)
    NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, window, OBJID_CLIENT, CHILDID_SELF);
}
