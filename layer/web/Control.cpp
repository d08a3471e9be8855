// The web front end's controls: each windowed one an element of the page, each painted one drawn on its
// container's canvas (Canvas.cpp); Apply shows a changed side of the state there.

#include <algorithm>
#include <map>
#include <utility>

#include "Native.h"
#include "Page.h"
#include "Painting.h"
#include "frontend/Widgets.h"

using frontend::Aspect;

namespace {

// The last element id given out. Ids start at 1 and are not used again, so 0 is free to mean a
// painted control, or no parent.
int lastId = 0;
// The controls that have an element, by id. The constructor of Native adds an entry and the
// destructor removes it. The map is made at its first use, so it is there however early a control
// is created.
std::map<int, TControl*>& Elements() {
  static std::map<int, TControl*> elements;
  return elements;
}
std::vector<TControl*> waiting;  // containers with a part to paint
std::vector<std::function<void()>> later;

int ParentId(const TControl& control) {
  return control.Parent() != nullptr ? control.Parent()->native().id : 0;
}

// The whole of a painted control's container is painted again: its old place is not known.
void DirtyContainer(const TControl& control) {
  if (control.Parent() != nullptr) control.Parent()->native().Dirty();
}

void ApplyFont(TControl& control) {
  const TFont font = FontOf(control);
  const std::string face = FaceOf(font);
  zw_font(control.native().id, face.c_str(), PixelsOf(font), font.bold ? 1 : 0);
}

}  // namespace

// Kind 0 makes a painted control: it keeps id 0, gets no element and is not found by
// ControlOfElement. For the others the parent's native must exist already, because its id is
// passed to the page.
TControl::Native::Native(TControl& control, int kind) : owner(control), id(kind != 0 ? ++lastId : 0) {
  if (id == 0) return;
  Elements()[id] = &control;
  zw_make(id, kind, ParentId(control));
}

TControl::Native::~Native() {
  // A container freed while it waits to be painted must leave the list, or PaintWaiting would call
  // a control that is gone.
  std::erase(waiting, &owner);
  if (id == 0) return;
  Elements().erase(id);
  zw_remove(id);
}

void TControl::NativeDeleter::operator()(Native* native) const { delete native; }

// Null for an id not in the map: 0, or an element whose control was freed before its event was
// handled.
TControl* ControlOfElement(int id) {
  const auto found = Elements().find(id);
  return found != Elements().end() ? found->second : nullptr;
}

// Adds an area to the part to repaint, kept as one rectangle around all of them. A container
// enters the waiting list only when its part was empty, so it is listed once. With 10,10 sized
// 20x20 waiting, adding 40,5 sized 10x10 gives 10,5 sized 40x25.
void TControl::Native::Dirty(const TRect& area) {
  if (id == 0 || area.Width <= 0 || area.Height <= 0) return;
  if (dirty.Width <= 0 || dirty.Height <= 0) {
    dirty = area;
    waiting.push_back(&owner);
    return;
  }
  // The far edges are worked out first, while Left and Top still hold the old corner.
  const int right = std::max(dirty.Left + dirty.Width, area.Left + area.Width);
  const int bottom = std::max(dirty.Top + dirty.Height, area.Top + area.Height);
  dirty.Left = std::min(dirty.Left, area.Left);
  dirty.Top = std::min(dirty.Top, area.Top);
  dirty.Width = right - dirty.Left;
  dirty.Height = bottom - dirty.Top;
}

void PaintWaiting() {
  // The list is taken out before the loop, so a container made dirty during painting joins a new
  // list for the next call and the one being walked does not change.
  for (TControl* container : std::exchange(waiting, {})) container->native().Paint();
}

void DirtyAll() {
  for (const auto& [id, control] : Elements()) control->native().Dirty();
}

void AddLaterAction(std::function<void()> action) { later.push_back(std::move(action)); }

// Runs actions in the order they were added, and goes on until none is left, including those added
// by the actions themselves. Each batch is taken out first, so an action that runs a loop of its
// own, as a modal form does, does not start the same batch again.
void RunLaterActions() {
  while (!later.empty())
    for (const auto& action : std::exchange(later, {})) action();
}

// Marks the control's present bounds in its container; without a parent there is nothing to
// repaint.
void Invalidate(const TControl& control) {
  if (control.Parent() != nullptr) control.Parent()->native().Dirty(control.BoundsRect());
}

void frontend::Apply(TControl& control, Aspect aspect) {
  TControl::Native& native = control.native();
  // A painted control has no element to change, so for it most aspects come down to repainting its
  // place in the container.
  const bool painted = native.id == 0;
  switch (aspect) {
    case Aspect::kBounds: {
      const TRect place = control.BoundsRect();
      if (painted) {
        DirtyContainer(control);
      } else {
        zw_bounds(native.id, place.Left, place.Top, place.Width, place.Height);
        native.Dirty();
      }
      break;
    }
    case Aspect::kVisible:
      if (painted)
        Invalidate(control);
      else
        zw_visible(native.id, control.Visible() ? 1 : 0);
      break;
    case Aspect::kEnabled:
      if (painted)
        Invalidate(control);
      else
        zw_enabled(native.id, control.Enabled() ? 1 : 0);
      break;
    case Aspect::kFontName:
    case Aspect::kFontBold:
    case Aspect::kFontHeight:
      if (auto* label = dynamic_cast<TLabel*>(&control)) {
        // Refitted first, so that Invalidate reads the bounds the label has with its new font.
        label->Refit();
        Invalidate(control);
      } else if (!painted) {
        ApplyFont(control);
      }
      break;
    case Aspect::kToBack:
    case Aspect::kToFront:
      if (painted)
        Invalidate(control);
      else
        zw_order(native.id, aspect == Aspect::kToFront ? 1 : 0);
      break;
    case Aspect::kName:
      if (!painted) zw_name(native.id, control.Name().c_str());
      break;
    case Aspect::kDrawNow:
      PaintWaiting();
      break;
    // A memo shows its text through its own native; controls other than these three kinds are left
    // alone here.
    case Aspect::kText:
      if (auto* edit = dynamic_cast<TEdit*>(&control))
        zw_text(native.id, edit->Text().c_str());
      else if (auto* memo = dynamic_cast<TMemo*>(&control))
        NativeOf(*memo).ShowText();
      else if (auto* button = dynamic_cast<TButton*>(&control))
        zw_text(native.id, button->Caption().c_str());
      break;
    case Aspect::kLooks:
      native.Dirty();
      break;
    case Aspect::kParent:
      zw_reparent(native.id, ParentId(control));
      break;
    case Aspect::kPicture:
      Invalidate(control);
      break;
    case Aspect::kHintShown: {
      // The view whose hint is up is asked for from TImage, not taken from control. Its place is
      // relative to its parent, whose element is therefore passed along; with no view or no parent
      // the hint is hidden.
      const TImage* popped = TImage::HintPoppedUp();
      if (popped == nullptr || popped->Parent() == nullptr) {
        zw_hint_hide();
        break;
      }
      const TRect place = popped->BoundsRect();
      zw_hint_show(popped->Parent()->native().id, place.Left, place.Top, place.Width, place.Height,
                   popped->Hint().c_str());
      break;
    }
    case Aspect::kLeavesForm:
      if (TForm* form = control.Form()) NativeOf(*form).Forget(control);
      break;
    case Aspect::kCaption:
      // The cast is unchecked: this aspect, like kFreeing below, may be applied to forms only.
      zw_caption(native.id, static_cast<TForm&>(control).Caption().c_str());
      break;
    case Aspect::kColor:
      native.Dirty();
      break;
    case Aspect::kClientSize: {
      const TRect place = control.BoundsRect();
      // Only the size is taken from the bounds; the position passed is 0,0.
      zw_bounds(native.id, 0, 0, place.Width, place.Height);
      native.Dirty();
      break;
    }
    case Aspect::kFreeing:
      NativeOf(static_cast<TForm&>(control)).freeing = true;
      // Cleared so that later focus events do not reach a control through a pointer the form no
      // longer vouches for.
      NativeOf(static_cast<TForm&>(control)).focus = nullptr;
      break;
    default:
      break;
  }
}
