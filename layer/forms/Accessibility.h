#pragma once
// What screen readers see of the layer's controls, on every front end (AccessibleTree.h answers it,
// each front end's bridge serves it):
// - forms are windows (dialogs when their border is bsDialog), named panels are groups, edit fields
//   and memos editable texts;
// - buttons, and image views and labels with a click handler, are push buttons whose press action
//   clicks them, offered only where a click at the control's place would reach it (PressReaches): a
//   hidden control, or one that another covers, offers none; the click runs once the reader's call has
//   been answered;
// - a shown push button or text is focusable; the focused object is the form's focused control, else
//   the one that the window's own keyboard focus is on (NotifyAccessibleFocus), while the form's window
//   has the keyboard;
// - a label whose buddy is an image view is that image's caption (the captions read one after another
//   are its name where it has none); any other buddy is labelled by it;
// - a control's accessible shortcut is the key that gives its command;
// - hidden controls are there, invisible; left out: a control with AccessibleHidden with everything
//   inside it, and nameless shapes, panels and images that only draw (a nameless panel's controls are
//   its parent's).

class TControl;

// Tells screen readers that the name, or the description, that the control gives them has changed;
// for names worked out when asked. Costs nothing while no screen reader listens.
void NotifyAccessibleNameChanged(TControl& control);
void NotifyAccessibleDescriptionChanged(TControl& control);
// Tells screen readers that the keyboard is on the control now, for a keyboard focus that the window
// keeps itself (a ring over the board's positions): readers speak the control, as they do on a focus
// that the system moves, and find it focused until the form's focus moves to one of its controls.
void NotifyAccessibleFocus(TControl& control);

// What a click at a point of the container's client area (layout pixels) reaches: the topmost shown
// control there, through the shapes that let the mouse through; null where no control is.
TControl* ClickTargetAt(TControl& container, int x, int y);
// Whether a click at the centre of the control reaches it, or a caption of it (a label whose buddy it
// is), and it is enabled: only then may a reader's press act, as the player's click would.
bool PressReaches(TControl& control);
