#pragma once
// What Windows screen readers (MSAA, which Narrator, NVDA and JAWS read) get of the layer's forms: the
// shared accessible tree (AccessibleTree.h) served through an IAccessible of the layer's own for every
// node, since the graphic controls have no window and the system's objects of our windows know neither
// their roles nor their actions. MSAA has no relation by which one control labels another, so the tree
// is read with its titles folded into the texts they label. A form's client object is the root of its
// tree, inside the system's object of its window.
// Events go to the form's window with the node's id as the child (negative, as the system's own web
// views do); the form's object finds any of its nodes by that id.

#include <cstdint>

class TControl;
class TForm;

// The answer to WM_GETOBJECT in a window of the control (a form's or a control's own window): its
// client object, or 0 to leave the message to the system.
std::intptr_t AnswerGetObject(TControl& control, std::uintptr_t wParam, std::intptr_t lParam);
// Tells the readers that listen of a change of the control (EVENT_OBJECT_NAMECHANGE, ..._FOCUS...).
void RaiseAccessibleEvent(TControl& control, unsigned event);
// Posted to a form's window by a reader's action (a11y::RunLater), with the action's number as wParam:
// the form hands it to RunAccessibleAction, which runs that action.
constexpr unsigned kAccessibleAction = 0x8000 + 2;  // WM_APP + 2
void RunAccessibleAction(std::uintptr_t id);
// The control is being freed: its object, which a reader may still hold, answers that it is gone.
void ForgetAccessible(TControl& control);
