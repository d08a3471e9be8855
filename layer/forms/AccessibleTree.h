#pragma once
// The accessible tree of the layer's controls, the same on every front end, as Accessibility.h
// describes it: each bridge (frontend/AccessBridge.h) serves these answers through its platform's
// screen-reader objects and names nothing of its own. Nodes are the controls themselves.
//
// Where a platform's API has no relation by which one control labels another (MSAA), the tree is read
// with Relations::kFolded: a label whose buddy is a label is left out, and its caption goes before
// that label's text in its name ("Twój wynik: 242"), so that the title is heard once, with its text.

#include <string>
#include <vector>

#include "Events.h"

class TControl;
class TForm;

namespace a11y {

enum class Role { kWindow, kDialog, kGroup, kPushButton, kStaticText, kEditableText, kGraphic };
enum class Relations { kKept, kFolded };

struct States {
  bool focusable = false;
  bool focused = false;
  bool invisible = false;
  bool unavailable = false;
};

// Whether the control is a node of the tree. A form always is; a control inside one left out is too.
bool InTree(const TControl& control, Relations relations = Relations::kKept);
Role RoleOf(const TControl& control);
std::string NameOf(const TControl& control, Relations relations = Relations::kKept);
std::string DescriptionOf(const TControl& control);
// The text of an edit field or a memo, else "".
std::string ValueOf(const TControl& control);
States StatesOf(TControl& control);
// The key that gives the control's command, as readers announce it, or "".
std::string ShortcutOf(const TControl& control);

// Whether the control offers the press action now: a button, or an image view or label with a click
// handler, where a click at its place would reach it (PressReaches).
bool Pressable(TControl& control);
// The press: false when the control offers none; else the click runs later (a11y::RunLater), if the
// control is still there and a click would still reach it then.
bool Press(TControl& control);

// The nodes below the node in reading order (its controls bottom to top, as they were made, through
// the containers that are no nodes), and the node above it (null for a form).
std::vector<TControl*> ChildrenOf(const TControl& control, Relations relations = Relations::kKept);
TControl* ParentOf(const TControl& control, Relations relations = Relations::kKept);
// The label that names the control (its buddy is the control; not an image's captions, which are part
// of the image's name), or null; the control that a label names, or null. Both are nodes, or null.
TControl* LabelledBy(const TControl& control);
TControl* LabelFor(const TControl& control);
// The control's place on the screen, in the screen's pixels (its place in its form's client area, through
// OnScreen); empty while it is in no form or the form has no window.
TRect ScreenRect(TControl& control);
// The node at a point of the screen among the node's children, the topmost shown one first; the node
// itself where none of them is there but it is; null outside it.
TControl* NodeAt(TControl& control, int screenX, int screenY, Relations relations = Relations::kKept);

// The node that has the keyboard for readers in the form: the form's focused control, else the one
// that the window's own focus is on (NotifyAccessibleFocus), else the form; null while the form's
// window does not have the keyboard.
TControl* FocusedIn(TForm& form);

// A number for the node that stays its own for as long as it lives (never 0), and the node it stands
// for, or null once that is freed.
long IdOf(TControl& control);
TControl* NodeById(long id);
// From the control's destructor: it leaves the tree, and the bridge forgets it.
void LeaveTree(TControl& control);

}  // namespace a11y
