#include "Accessibility.h"

#include "Image.h"
#include "Window.h"

// A view without a window has nothing of its own that a screen reader follows.
void NotifyAccessibleNameChanged(TImage& image) {
  if (image.Handle() != nullptr)
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, image.Handle(), OBJID_CLIENT, CHILDID_SELF);
}

void NotifyAccessibleDescriptionChanged(TImage& image) {
  if (image.Handle() != nullptr)
    NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, image.Handle(), OBJID_CLIENT, CHILDID_SELF);
}
