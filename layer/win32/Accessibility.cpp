#include "Accessibility.h"

#include "AccessibleObjects.h"
#include "Native.h"

void NotifyAccessibleNameChanged(TControl& control) {
  RaiseAccessibleEvent(control, EVENT_OBJECT_NAMECHANGE);
}

void NotifyAccessibleDescriptionChanged(TControl& control) {
  RaiseAccessibleEvent(control, EVENT_OBJECT_DESCRIPTIONCHANGE);
}

void NotifyAccessibleFocus(TControl& control) { SetAccessibleFocus(&control); }
