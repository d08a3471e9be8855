#pragma once
// What screen readers see of the layer's controls.
// - Forms are windows (dialogs when their border is bsDialog), panels are groups.
// - Image views and labels with a click handler are buttons whose press action clicks them; the click
//   runs once the reader's request has been answered, so a handler that opens a window never holds it.
// - A label whose buddy is an image view is that image's caption: it is part of the image's button and
//   names it when the image has no accessible name of its own. Any other buddy is labelled by it.
// - Left out of the tree: a control whose property kAccessibleHidden is true (settable in a layout
//   with stdset="0"), a nameless image view without a click handler or caption, and a nameless shape
//   or panel with nothing inside; all of them only draw.

class QWidget;

inline constexpr char kAccessibleHidden[] = "AccessibleHidden";

void InstallClickableAccessibility();

// Tells screen readers that the name, or the description, that the control gives them has changed;
// for names worked out when asked. Costs nothing while no screen reader listens.
void NotifyAccessibleNameChanged(QWidget& widget);
void NotifyAccessibleDescriptionChanged(QWidget& widget);
