#pragma once
// What a front end gives for the state that every control shares and for the windowed controls (memo,
// button, edit field, panel). The setters in forms/ store the state and then tell the front end, in one
// call of Apply, which side of it changed; the front end shows that side on its native control, reading
// the control's state, and never writes that state itself.
//
// A front end defines Make, Apply and MemoText, and hands the shared code what the player does:
// a button's press (TButton::Click), the text that typing or a paste would leave in an edit field
// (Entered), the keys (through its form).

#include <string>

#include "AnsiText.h"
#include "Control.h"

class TEdit;
class TMemo;

namespace frontend {

// Makes the native part of a control as its constructor runs (a TLabel::Native for a TLabel, and so
// on), which the control frees: for a windowed control its native control, a child of its parent's,
// which the front end may leave until it is first to be seen; for a form its own window, owned by its
// owner's window when it has one (TForm::Owner()). A front end may write it as
// MakeNative<TForm, TMemo, ...>(control).
NativePart* Make(TControl& control);

// The native part of the first of the classes that the control is, or null when it is none of them.
template <class Control, class... Others>
NativePart* MakeNative(TControl& control) {
  if (auto* made = dynamic_cast<Control*>(&control)) return new typename Control::Native(*made);
  if constexpr (sizeof...(Others) > 0) return MakeNative<Others...>(control);
  return nullptr;
}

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
  kToBack,     // now first among its siblings: below them
  kToFront,    // now last: above them
  kDrawNow,    // draw now what is waiting to be drawn of it and the controls in it
  kText,       // a memo's or an edit field's Text(), a button's Caption()
  kLooks,      // a panel's Color() or BorderStyle()
  kParent,     // moved into another container (a button into a memo), on top of what is there
  kPicture,    // an image view's PictureFile()
  kHint,       // an image view's Hint() or ShowHint()
  kHintShown,  // an image view's hint popped up or gone: TImage::HintPoppedUp()
  kTabStop,    // an image view's TabStop()
  // The control is being freed and leaves its form: it no longer has the keyboard nor waits for release.
  kLeavesForm,
  // A form's:
  kCaption,      // Caption()
  kBorderStyle,  // BorderStyle()
  kColor,        // Color()
  kClientSize,   // the size inside the frame: BoundsRect()'s width and height
  kKeyPreview,   // KeyPreview()
  kTabOrder,     // TabOrder(): each of its controls can take the keyboard by Tab
  kFreeing,      // the form is being freed: no event of it runs any more, nor of its controls
};

// Shows the changed side of the control on its native part. Never called before the native part is
// attached to its control.
void Apply(TControl& control, Aspect aspect);

// The memo's text as the player has left it: UTF-8, lines ending in "\n".
std::string MemoText(const TMemo& memo);

// What the front end hands the shared code, which forms/ defines.

// The text that the player's typing or paste would leave in the edit field, all of it in UTF-16; the
// field takes the answer's text in its place, its caret where the answer says, whenever the two differ.
FittedEntry Entered(TEdit& edit, const std::u16string& text);

}  // namespace frontend
