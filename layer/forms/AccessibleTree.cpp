/*
 * Answers a screen reader's questions about the controls by walking the live control tree at each
 * call, so names, roles and states are not cached. Own decides whether a control is a node by
 * itself; ChildrenOf, ParentOf and InTree build on it, and names draw on the labels found by
 * LabelsOf. What is kept between calls is the focus told by NotifyAccessibleFocus and the numbers
 * given by IdOf. LeaveTree must run for a control being destroyed, since both hold plain pointers.
 */
#include "AccessibleTree.h"

#include <unordered_map>
#include <utility>

#include "Accessibility.h"
#include "Form.h"
#include "Image.h"
#include "Label.h"
#include "Shapes.h"
#include "StdCtrls.h"
#include "frontend/AccessBridge.h"

namespace a11y {

namespace {

// The control that the window's own keyboard focus is on (the board's ring), told by NotifyAccessibleFocus.
TControl* windowFocus = nullptr;

// The two maps mirror each other: IdOf fills both and LeaveTree empties both. A stale entry would
// give a new control at the same address the old one's number.
std::unordered_map<const TControl*, long> ids;
std::unordered_map<long, TControl*> byId;
// Raised before use, so the first number is 1 and 0 can mean "none yet" in IdOf. Numbers are not
// given out again.
long lastId = 0;

// Clickable whether or not a click would reach it now; asked each time, since a layout may bind the
// click handler after a reader has seen the control.
bool Clickable(const TControl& control) {
  if (const auto* image = dynamic_cast<const TImage*>(&control)) return image->HasClickHandler();
  if (const auto* label = dynamic_cast<const TLabel*>(&control)) return label->HasClickHandler();
  return dynamic_cast<const TButton*>(&control) != nullptr;
}

void Click(TControl& control) {
  if (auto* image = dynamic_cast<TImage*>(&control))
    image->Click();
  else if (auto* label = dynamic_cast<TLabel*>(&control))
    label->Click();
  else if (auto* button = dynamic_cast<TButton*>(&control))
    button->Click();
}

// A control without a parent is its own top. The top need not be a form, which is why InTree tests
// it.
const TControl* Top(const TControl& control) {
  const TControl* top = &control;
  while (top->Parent() != nullptr) top = top->Parent();
  return top;
}

// The labels of the control's window whose buddy it is, in the window's order.
void LabelsOf(const TControl& control, const TControl& at, std::vector<const TLabel*>& out) {
  if (const auto* label = dynamic_cast<const TLabel*>(&at); label != nullptr && label->Buddy() == &control)
    out.push_back(label);
  for (const TControl* child : at.Children()) LabelsOf(control, *child, out);
}

std::vector<const TLabel*> LabelsOf(const TControl& control) {
  std::vector<const TLabel*> labels;
  // The walk starts at the top because a label may lie in another container than its buddy.
  LabelsOf(control, *Top(control), labels);
  return labels;
}

// An image view is named by its spoken name, else by its captions (the labels whose buddy it is) read
// one after another ("Nowa gra").
std::string ImageName(const TImage& image) {
  std::string name = image.SpokenName();
  if (!name.empty()) return name;
  for (const TLabel* caption : LabelsOf(image)) {
    if (caption->AccessibleHidden()) continue;
    if (!name.empty()) name += ' ';
    name += caption->Caption();
  }
  return name;
}

// Whether the control is a node by itself, whatever its containers are; a container that is none still
// gives its controls.
bool Own(const TControl& control, Relations relations) {
  // Tested before the hidden flag, so a form stays a node even when it is marked hidden.
  if (dynamic_cast<const TForm*>(&control) != nullptr) return true;
  if (control.AccessibleHidden()) return false;
  if (const auto* label = dynamic_cast<const TLabel*>(&control)) {
    const TControl* buddy = label->Buddy();
    // The cast of a null buddy gives null, so a label without one passes on to the next test and
    // is kept in both modes.
    if (dynamic_cast<const TImage*>(buddy) != nullptr) return false;  // part of the view's name
    return relations == Relations::kKept || dynamic_cast<const TLabel*>(buddy) == nullptr;
  }
  // Nameless, they only draw or hold.
  if (dynamic_cast<const TShape*>(&control) != nullptr || dynamic_cast<const TPanel*>(&control) != nullptr)
    return !control.AccessibleName().empty();
  // A picture with neither a click handler nor a name is left out as mere drawing.
  if (const auto* image = dynamic_cast<const TImage*>(&control))
    return image->HasClickHandler() || !ImageName(*image).empty();
  return true;
}

// The right and bottom edges are outside: Left 10 and Width 5 cover 10 to 14. Neighbours that
// touch never both claim a point, and an empty rectangle contains none.
bool Contains(const TRect& place, int x, int y) {
  return x >= place.Left && y >= place.Top && x < place.Left + place.Width && y < place.Top + place.Height;
}

}  // namespace

bool InTree(const TControl& control, Relations relations) {
  if (!Own(control, relations)) return false;
  // Own looks at the control alone, so hidden containers are checked here. A container that is
  // merely no node does not exclude what it holds.
  for (const TControl* at = control.Parent(); at != nullptr; at = at->Parent())
    if (at->AccessibleHidden()) return false;
  return dynamic_cast<const TForm*>(Top(control)) != nullptr;
}

Role RoleOf(const TControl& control) {
  if (const auto* form = dynamic_cast<const TForm*>(&control))
    return form->BorderStyle() == TForm::bsDialog ? Role::kDialog : Role::kWindow;
  if (dynamic_cast<const TPanel*>(&control) != nullptr) return Role::kGroup;
  if (dynamic_cast<const TEdit*>(&control) != nullptr || dynamic_cast<const TMemo*>(&control) != nullptr)
    return Role::kEditableText;
  // Asked before the label test, so a label with a click handler is announced as a button and not
  // as static text.
  if (Clickable(control)) return Role::kPushButton;
  if (dynamic_cast<const TLabel*>(&control) != nullptr) return Role::kStaticText;
  return Role::kGraphic;
}

std::string NameOf(const TControl& control, Relations relations) {
  if (const auto* form = dynamic_cast<const TForm*>(&control)) return form->Caption();
  if (const auto* image = dynamic_cast<const TImage*>(&control)) return ImageName(*image);
  // A name set explicitly wins over the caption, and in folded mode over the title too. Images
  // have returned above with their own rule.
  if (!control.AccessibleName().empty()) return control.AccessibleName();
  if (const auto* label = dynamic_cast<const TLabel*>(&control)) {
    // LabelledBy searches with kKept, so it still finds the title label that the folded tree
    // leaves out. A title "Twój wynik:" and a text "242" give "Twój wynik: 242".
    if (relations == Relations::kFolded)
      if (const TControl* title = LabelledBy(control); title != nullptr)
        return static_cast<const TLabel*>(title)->Caption() + " " + label->Caption();
    return label->Caption();
  }
  if (const auto* button = dynamic_cast<const TButton*>(&control)) return button->Caption();
  if (const TControl* label = LabelledBy(control)) return static_cast<const TLabel*>(label)->Caption();
  return {};
}

std::string DescriptionOf(const TControl& control) {
  const auto* image = dynamic_cast<const TImage*>(&control);
  return image != nullptr ? image->SpokenDescription() : std::string();
}

std::string ValueOf(const TControl& control) {
  if (const auto* edit = dynamic_cast<const TEdit*>(&control)) return edit->Text();
  if (const auto* memo = dynamic_cast<const TMemo*>(&control)) return memo->Text();
  return {};
}

States StatesOf(TControl& control) {
  States states;
  states.invisible = !control.VisibleWithParents();
  states.unavailable = !control.EnabledWithParents();
  const Role role = RoleOf(control);
  const auto* image = dynamic_cast<const TImage*>(&control);
  // What the keyboard or a press can reach; an emptied place, hidden, or a disabled button takes no focus.
  states.focusable =
      !states.invisible && !states.unavailable &&
      (role == Role::kPushButton || role == Role::kEditableText || (image != nullptr && image->TabStop()));
  TForm* form = control.Form();
  // The form itself counts as focused when FocusedIn finds nothing more exact inside it.
  states.focused = form != nullptr && FocusedIn(*form) == &control;
  return states;
}

std::string ShortcutOf(const TControl& control) { return control.AccessibleShortcut(); }

bool Pressable(TControl& control) { return Clickable(control) && PressReaches(control); }

bool Press(TControl& control) {
  if (!Pressable(control)) return false;
  // The number is captured instead of the pointer, because the control may be freed before the
  // click runs; NodeById then gives null.
  const long id = IdOf(control);
  RunLater(control, [id] {
    // The reader's press acts as the player's click would then: not on a control gone or covered since.
    if (TControl* pressed = NodeById(id); pressed != nullptr && PressReaches(*pressed)) Click(*pressed);
  });
  return true;
}

// A container that is no node is replaced, in its place, by the nodes inside it: A, a nameless
// panel holding B and C, then D give A, B, C, D. Invisible controls stay in the list, and StatesOf
// marks them.
std::vector<TControl*> ChildrenOf(const TControl& control, Relations relations) {
  std::vector<TControl*> nodes;
  for (TControl* child : control.Children()) {
    if (child->AccessibleHidden()) continue;  // with everything inside it
    if (Own(*child, relations)) {
      nodes.push_back(child);
    } else {
      const std::vector<TControl*> inner = ChildrenOf(*child, relations);
      nodes.insert(nodes.end(), inner.begin(), inner.end());
    }
  }
  return nodes;
}

TControl* ParentOf(const TControl& control, Relations relations) {
  // Skips the same containers that ChildrenOf looks through, so the two directions agree.
  for (TControl* at = control.Parent(); at != nullptr; at = at->Parent())
    if (Own(*at, relations)) return at;
  return nullptr;
}

TControl* LabelledBy(const TControl& control) {
  if (dynamic_cast<const TImage*>(&control) != nullptr) return nullptr;
  // With several labels for one control, the first in the window's order that is a node names it.
  for (const TLabel* label : LabelsOf(control))
    if (InTree(*label)) return const_cast<TLabel*>(label);
  return nullptr;
}

// The reverse of LabelledBy, but not strictly one to one: two labels may share a buddy, and both
// lead to it here while LabelledBy returns just one.
TControl* LabelFor(const TControl& control) {
  const auto* label = dynamic_cast<const TLabel*>(&control);
  TControl* buddy = label != nullptr ? label->Buddy() : nullptr;
  if (buddy == nullptr || dynamic_cast<const TImage*>(buddy) != nullptr || !InTree(*buddy)) return nullptr;
  return buddy;
}

TRect ScreenRect(TControl& control) {
  TForm* form = control.Form();
  if (form == nullptr) return {};
  TRect place{0, 0, control.BoundsRect().Width, control.BoundsRect().Height};
  // Stops before the form, whose own position is left to OnScreen. A button at 10, 20 in a panel
  // at 100, 50 gets 110, 70; a form asked about itself keeps 0, 0.
  for (const TControl* at = &control; at != form; at = at->Parent()) {
    place.Left += at->BoundsRect().Left;
    place.Top += at->BoundsRect().Top;
  }
  return OnScreen(*form, place);
}

// Goes down one level only: the result is a direct child node, or the control itself. Children are
// tried first, so one that reaches beyond the control's edge is still found.
TControl* NodeAt(TControl& control, int screenX, int screenY, Relations relations) {
  const std::vector<TControl*> children = ChildrenOf(control, relations);
  // The topmost first: later controls lie above.
  for (auto child = children.rbegin(); child != children.rend(); ++child)
    if ((*child)->VisibleWithParents() && Contains(ScreenRect(**child), screenX, screenY)) return *child;
  return Contains(ScreenRect(control), screenX, screenY) ? &control : nullptr;
}

TControl* FocusedIn(TForm& form) {
  if (!HasKeyboard(form)) return nullptr;
  if (auto* active = dynamic_cast<TControl*>(form.ActiveControl())) return active;
  // The remembered control may lie in another form or have been hidden since, so both are checked
  // before it is returned; otherwise the form stands in.
  if (windowFocus != nullptr && windowFocus->Form() == &form && InTree(*windowFocus)) return windowFocus;
  return &form;
}

long IdOf(TControl& control) {
  // The lookup adds a 0 for a control not seen before, and the reference lets the new number be
  // stored in that same entry.
  long& id = ids[&control];
  if (id == 0) {
    id = ++lastId;
    byId[id] = &control;
  }
  return id;
}

TControl* NodeById(long id) {
  // Uses find because indexing would add an empty entry for each unknown number.
  const auto found = byId.find(id);
  return found != byId.end() ? found->second : nullptr;
}

// Runs from the base destructor, when the derived parts are already gone, so the control serves
// here only as an address and must not be asked for its role or name.
void LeaveTree(TControl& control) {
  if (windowFocus == &control) windowFocus = nullptr;
  if (const auto found = ids.find(&control); found != ids.end()) {
    // The number is read from the first map's entry, so that entry has to be erased last.
    byId.erase(found->second);
    ids.erase(found);
  }
  a11y::Forget(control);
}

}  // namespace a11y

void NotifyAccessibleNameChanged(TControl& control) { a11y::Raise(control, a11y::Event::kNameChanged); }

void NotifyAccessibleDescriptionChanged(TControl& control) {
  a11y::Raise(control, a11y::Event::kDescriptionChanged);
}

void NotifyAccessibleFocus(TControl& control) {
  // Stored before the event is raised, so that a FocusedIn call made in answer to it already sees
  // the new control.
  a11y::windowFocus = &control;
  a11y::Raise(control, a11y::Event::kFocus);
}
