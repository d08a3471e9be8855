// The accessible mirror: the shared accessible tree (AccessibleTree.h) as elements of the page over the
// canvases, for screen readers. A node that is a windowed control is its own element, named there; the
// others get an element of their own in their container's, over their place, which the pointer passes
// through. A group whose controls lie in rows of equal cells is a grid. Each turn of the loop sends only
// the nodes whose answers changed, and moves the page's focus to the node that has the keyboard.

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "AccessibleTree.h"
#include "Native.h"
#include "Page.h"

namespace {

struct Sent {
  std::string state;
  bool seen = false;
};
std::map<long, Sent> sent;
std::map<int, long> focused;  // form element -> the node last given the page's focus

// The place of the control in the client area of the container whose element holds it.
TRect PlaceIn(const TControl& control, const TControl& holder) {
  TRect place = control.BoundsRect();
  for (const TControl* up = control.Parent(); up != nullptr && up != &holder; up = up->Parent()) {
    place.Left += up->BoundsRect().Left;
    place.Top += up->BoundsRect().Top;
  }
  return place;
}

const TControl& Holder(const TControl& control) {
  const TControl* up = control.Parent();
  while (up->Parent() != nullptr && up->native().id == 0) up = up->Parent();
  return *up;
}

// The rows of a group's painted controls when they are equal cells in rows (its windowed controls, a
// memo over them, are no cells), each cell's row number; empty when they are no grid.
std::map<const TControl*, int> GridRows(const std::vector<TControl*>& children) {
  std::vector<const TControl*> cells;
  for (const TControl* child : children)
    if (child->native().id == 0) cells.push_back(child);
  if (cells.size() < 4) return {};
  std::set<int> tops;
  const TRect first = cells.front()->BoundsRect();
  for (const TControl* cell : cells) {
    const TRect place = cell->BoundsRect();
    if (place.Width != first.Width || place.Height != first.Height) return {};
    tops.insert(place.Top);
  }
  if (tops.size() < 2) return {};
  std::map<const TControl*, int> rows;
  for (const TControl* cell : cells)
    rows[cell] = static_cast<int>(std::distance(tops.begin(), tops.find(cell->BoundsRect().Top)));
  return rows;
}

const char* RoleName(a11y::Role role) {
  switch (role) {
    case a11y::Role::kPushButton:
      return "button";
    case a11y::Role::kStaticText:
      return "text";
    case a11y::Role::kGroup:
      return "group";
    case a11y::Role::kEditableText:
      return "textbox";
    case a11y::Role::kGraphic:
      return "img";
    default:
      return "window";
  }
}

void Send(TControl& control, const TControl* parent, int order, int row, bool grid) {
  const long id = a11y::IdOf(control);
  const a11y::States states = a11y::StatesOf(control);
  const bool own = control.native().id != 0;
  const std::string role = row >= 0 ? "gridcell" : grid ? "grid" : RoleName(a11y::RoleOf(control));
  const TControl& holder = own ? control : Holder(control);
  const TRect place = own ? TRect{} : PlaceIn(control, holder);
  const std::string name = a11y::NameOf(control);
  const std::string description = a11y::DescriptionOf(control);
  const std::string shortcut = a11y::ShortcutOf(control);
  // What the page shows of the node, to tell whether it changed.
  std::string state =
      role + '\n' + name + '\n' + description + '\n' + shortcut + '\n' + std::to_string(states.invisible) +
      std::to_string(states.unavailable) + std::to_string(states.focusable) + '\n' +
      std::to_string(place.Left) + ',' + std::to_string(place.Top) + ',' + std::to_string(place.Width) + ',' +
      std::to_string(place.Height) + ',' + std::to_string(order) + ',' + std::to_string(row) + ',' +
      std::to_string(parent != nullptr ? a11y::IdOf(const_cast<TControl&>(*parent)) : 0);
  Sent& entry = sent[id];
  entry.seen = true;
  if (entry.state == state) return;
  entry.state = std::move(state);
  zw_mirror_node(id, own ? control.native().id : 0, holder.native().id, order, row, role.c_str(),
                 name.c_str(), description.c_str(), shortcut.c_str(), states.invisible ? 1 : 0,
                 states.unavailable ? 1 : 0, states.focusable ? 1 : 0, place.Left, place.Top, place.Width,
                 place.Height);
}

std::map<const TControl*, int> RowsOf(const TControl& node) {
  if (a11y::RoleOf(node) != a11y::Role::kGroup) return {};
  return GridRows(a11y::ChildrenOf(node));
}

void Walk(TControl& node, int& order) {
  const std::map<const TControl*, int> rows = RowsOf(node);
  for (TControl* child : a11y::ChildrenOf(node)) {
    const auto row = rows.find(child);
    Send(*child, &node, ++order, row != rows.end() ? row->second : -1, !RowsOf(*child).empty());
    Walk(*child, order);
  }
}

}  // namespace

void MirrorWaiting() {
  if (Application == nullptr) return;
  for (auto& [id, entry] : sent) entry.seen = false;
  for (TForm* form : Application->Forms()) {
    if (!form->Showing()) continue;
    int order = 0;
    Walk(*form, order);
    TControl* focus = a11y::FocusedIn(*form);
    const long focusId =
        focus != nullptr && focus != form && focus->native().id == 0 ? a11y::IdOf(*focus) : 0;
    long& last = focused[form->native().id];
    if (focusId != last && focusId != 0) zw_mirror_focus(focusId);
    last = focusId;
  }
  for (auto entry = sent.begin(); entry != sent.end();) {
    if (entry->second.seen) {
      ++entry;
      continue;
    }
    zw_mirror_remove(entry->first);
    entry = sent.erase(entry);
  }
}

// A reader's press on a node's element: what a click there would do, once the event is over.
void MirrorPress(long id) {
  if (TControl* control = a11y::NodeById(id)) a11y::Press(*control);
}
