#pragma once
// What a front end gives the shared accessible tree (AccessibleTree.h) to hand it to its platform's
// screen-reader API. The tree decides what readers see: which controls are there, their roles, names,
// states, actions, order and relations, and which control has the keyboard. A front end serves those
// answers through the platform's objects (Qt's QAccessibleInterface, MSAA's IAccessible) and defines
// these functions: an event raised for a node, where a form's client area is on the screen, whether a form's
// window has the keyboard, an action run once the reader's call has been answered, and a node forgotten.

#include <functional>

#include "Events.h"

class TControl;
class TForm;

namespace a11y {

// What readers are told of a node. The Notify functions of Accessibility.h raise the name, description
// and focus events; the shared code that shows or hides a control without a window of its own, or gives
// it the keyboard, raises kShown, kHidden or kFocus for it (a widget's own are raised by its toolkit).
enum class Event { kNameChanged, kDescriptionChanged, kFocus, kShown, kHidden };

// Tells the readers that listen of a change of the node; nothing while none listens.
void Raise(TControl& control, Event event);
// Where an area of the form's client area, in layout pixels, lies on the screen, in the screen's pixels;
// empty while the form has no window.
TRect OnScreen(TForm& form, const TRect& area);
// Whether the form's window has the system's keyboard: only there is a control focused for readers.
bool HasKeyboard(TForm& form);
// Runs the action once the reader's call that asked for it has been answered and the event that runs
// now is over, so that an action that opens a modal window never holds the reader; the control's form
// is the window to run it from.
void RunLater(TControl& control, std::function<void()> action);
// The control is being freed: its node, which a reader may still hold, answers that it is gone.
void Forget(TControl& control);

}  // namespace a11y
