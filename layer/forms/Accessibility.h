#pragma once
// What screen readers see of the layer's controls, on every front end:
// - forms are windows (dialogs when their border is bsDialog), panels are groups;
// - image views and labels with a click handler are buttons whose press action clicks them;
// - a label whose buddy is an image view is that image's caption; any other buddy is labelled by it;
// - left out: a control with AccessibleHidden, and nameless controls that only draw.

class TControl;

// Tells screen readers that the name, or the description, that the control gives them has changed;
// for names worked out when asked. Costs nothing while no screen reader listens.
void NotifyAccessibleNameChanged(TControl& control);
void NotifyAccessibleDescriptionChanged(TControl& control);
// Tells screen readers that the keyboard is on the control now, for a keyboard focus that the window
// keeps itself (a ring over the board's positions): readers speak the control, as they do on a focus
// that the system moves.
void NotifyAccessibleFocus(TControl& control);
