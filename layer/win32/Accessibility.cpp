#include "Accessibility.h"

#include "Image.h"
#include "Window.h"

void NotifyAccessibleNameChanged(TImage& image) {
  NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, image.Handle(), OBJID_CLIENT, CHILDID_SELF);
}

void NotifyAccessibleDescriptionChanged(TImage& image) {
  NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, image.Handle(), OBJID_CLIENT, CHILDID_SELF);
}
