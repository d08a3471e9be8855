#pragma once
// What a front end gives for the state that every control shares and for the windowed controls (memo,
// button, edit field, panel). The setters in forms/ store the state and then tell the front end, in one
// call of Apply, which side of it changed; the front end shows that side on its native control, reading
// the control's state, and never writes that state itself.

#include <string>

#include "AnsiText.h"
#include "Control.h"

class TEdit;

namespace frontend {

// The side of a control's state that changed, for Apply.
enum class Aspect {
  kBounds,            // placed anew: BoundsRect(), in layout pixels, at the screen's scale
  kVisible,           // shown or hidden: Visible()
  kEnabled,           // Enabled()
  kName,              // Name()
  kAccessibleName,    // AccessibleName()
  kAccessibleHidden,  // AccessibleHidden()
  kFontName,          // the control's own font name, height or weight (not its parent's)
  kFontBold,
  kFontHeight,
  kToBack,   // now first among its siblings: below them
  kToFront,  // now last: above them
  kDrawNow,  // draw now what is waiting to be drawn of it and the controls in it
  kText,     // an edit field's Text()
};

// Shows the changed side of the control on its native part. Never called before the native part is
// attached to its control.
void Apply(TControl& control, Aspect aspect);

// What the front end hands the shared code, which forms/ defines.

// The text that the player's typing or paste would leave in the edit field, all of it in UTF-16; the
// field takes the answer's text in its place, its caret where the answer says, whenever the two differ.
FittedEntry Entered(TEdit& edit, const std::u16string& text);

}  // namespace frontend
