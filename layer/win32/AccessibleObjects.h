#pragma once
// What Windows screen readers (MSAA, which Narrator, NVDA and JAWS read) get of the layer's forms: an
// accessible object of the layer's own for every control, since the graphic controls have no window
// and the system's objects of our windows know neither their roles nor their actions.
// - A form's client object holds its controls in their order (bottom to top, as they were made), a
//   panel's its own; a nameless panel or shape adds nothing but its controls. A dialog's is a dialog.
// - Image views and labels with a click handler are push buttons whose default action clicks them,
//   offered only where a click at the control's place would reach it (DISP_E_MEMBERNOTFOUND else); the
//   click runs once the reader's call has been answered, so that a handler that opens a window never
//   holds the reader. The focused object is the form's focused control, else SetAccessibleFocus's.
// - A label whose buddy is an image view is that view's caption and is left out (the view is named by
//   it when it has no accessible name); a title whose buddy is a label is left out too, and goes before
//   that label's text in its name, as MSAA has no relation to label it; an edit field is named by the
//   label whose buddy it is.
// - Left out: a control with AccessibleHidden. Hidden controls are there, with the state invisible.
// - Events go to the form's window with the control's unique id as the child (negative, as the
//   system's own web views do); the form's object finds any of its controls by that id.

#include <cstdint>

class TControl;
class TForm;

// The answer to WM_GETOBJECT in a window of the control (a form's or a control's own window): its
// client object, or 0 to leave the message to the system.
std::intptr_t AnswerGetObject(TControl& control, std::uintptr_t wParam, std::intptr_t lParam);
// Tells the readers that listen of a change of the control (EVENT_OBJECT_NAMECHANGE, ..._FOCUS...).
void RaiseAccessibleEvent(TControl& control, unsigned event);
// The control whose object has the keyboard for readers (the board's ring, say), or null for the
// control that has the system's keyboard.
void SetAccessibleFocus(TControl* control);
// Posted to a form's window by a default action, with the control's unique id as wParam: the form
// hands it to RunAccessibleAction, which clicks the control if it is still there.
constexpr unsigned kAccessibleAction = 0x8000 + 2;  // WM_APP + 2
void RunAccessibleAction(std::uintptr_t id);
// The control is being freed: its object, which a reader may still hold, answers that it is gone.
void ForgetAccessible(TControl& control);
