/*
 * Answers screen readers through MSAA: each control a reader asks about gets one COM object, made
 * on demand and found again by control or by number. AnswerGetObject hands out the first object
 * for a window's request, and from there the reader walks to parents, children, names, roles and
 * places, all worked out from the live control tree at each question. Changes go the other way, as
 * WinEvents carrying a control's negated number, which the reader brings back to get_accChild. A
 * press is posted to the form's window as that number and carried out later by
 * RunAccessibleAction. ForgetAccessible has to run for a control before its memory is reused,
 * since the registry is keyed by address.
 */
#include "AccessibleObjects.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "Accessibility.h"
#include "Native.h"
// After windows.h, which Native.h brings.
#include <oleacc.h>

namespace {

// The accessibility and COM DLLs are loaded when a reader first asks, not at the start.
LRESULT ObjectResult(REFIID iid, WPARAM wParam, IUnknown* object) {
  // The lookup runs once and its result is kept, a null one too; without the function the answer
  // is 0, so the window message counts as not handled.
  static const auto function =
      SystemFunction<decltype(&LresultFromObject)>(L"oleacc.dll", "LresultFromObject");
  return function != nullptr ? function(iid, wParam, object) : 0;
}

HRESULT WindowObject(HWND window, DWORD id, REFIID iid, void** out) {
  static const auto function =
      SystemFunction<decltype(&AccessibleObjectFromWindow)>(L"oleacc.dll", "AccessibleObjectFromWindow");
  return function != nullptr ? function(window, id, iid, out) : E_NOTIMPL;
}

// The length is passed along, so the copy does not stop at a null character inside the text. The
// caller owns the string; null means that the function or the memory was not there.
BSTR NewString(const std::wstring& text) {
  static const auto function =
      SystemFunction<decltype(&SysAllocStringLen)>(L"oleaut32.dll", "SysAllocStringLen");
  return function != nullptr ? function(text.data(), static_cast<UINT>(text.size())) : nullptr;
}

bool ServeObjects() {
  // Both statics are settled at the first call, so COM is set up once, on the thread that calls
  // first, and a failure is remembered as well. A thread that already had a single-threaded
  // apartment gives S_FALSE, which still counts as success.
  static const auto function = SystemFunction<decltype(&CoInitializeEx)>(L"ole32.dll", "CoInitializeEx");
  // The objects are served from this thread's apartment, as the windows are.
  static const bool served = function != nullptr && SUCCEEDED(function(nullptr, COINIT_APARTMENTTHREADED));
  return served;
}

// The default action's name, as Windows' own Polish buttons say it.
constexpr wchar_t kPress[] = L"Naciśnij";

class Accessible;

// Every control's object, made when a reader first asks, by control and by unique id.
std::unordered_map<const TControl*, Accessible*> objects;
// The numbers start at 1 and are not reused when a control goes. Outside they travel negated,
// which keeps them apart from CHILDID_SELF (0) and from the positive child positions.
std::unordered_map<LONG, Accessible*> byId;
LONG lastId = 0;
// Set by SetAccessibleFocus and cleared by ForgetAccessible. There is one for the whole program,
// so FocusedIn checks that it lies in the form asked about.
TControl* accessibleFocus = nullptr;

Accessible* ObjectOf(TControl& control);

// The control with the system's keyboard in the control's form, else the one that the window's own focus
// is on.
TControl* FocusedIn(TControl& control) {
  TForm* form = control.Form();
  if (form == nullptr) return nullptr;
  // An active control settles the answer: if it is no TControl the result is null, and
  // accessibleFocus is not tried.
  if (TObject* active = form->ActiveControl()) return dynamic_cast<TControl*>(active);
  return accessibleFocus != nullptr && accessibleFocus->Form() == form ? accessibleFocus : nullptr;
}

// Images and labels count only with a click handler, a button does without one. RoleOf and
// Pressable both rest on this.
bool Clickable(const TControl& control) {
  if (const auto* image = dynamic_cast<const TImage*>(&control)) return image->HasClickHandler();
  if (const auto* label = dynamic_cast<const TLabel*>(&control)) return label->HasClickHandler();
  return dynamic_cast<const TButton*>(&control) != nullptr;
}

// The label whose buddy the control is, if any.
const TLabel* LabelFor(const TControl& control) {
  // Climbs to the root and searches the whole tree from there, because a label may lie in another
  // container than its buddy. The last child is taken from the stack first, so of two labels with
  // the same buddy the later sibling wins.
  const TControl* top = &control;
  while (top->Parent() != nullptr) top = top->Parent();
  std::vector<const TControl*> todo = {top};
  while (!todo.empty()) {
    const TControl* at = todo.back();
    todo.pop_back();
    if (const auto* label = dynamic_cast<const TLabel*>(at); label != nullptr && label->Buddy() == &control)
      return label;
    // No child is null: the analyser takes the failed cast to a label above for a null control.
    // NOLINTNEXTLINE(clang-analyzer-core.CallAndMessage)
    for (const TControl* child : at->Children()) todo.push_back(child);
  }
  return nullptr;
}

// Whether the control has an object of its own in the tree; a container that has none still gives
// its controls.
bool Included(const TControl& control) {
  // Hidden comes first and overrules everything below, an accessible name too.
  if (control.AccessibleHidden()) return false;
  if (const auto* label = dynamic_cast<const TLabel*>(&control)) {
    const TControl* buddy = label->Buddy();
    // A label without a buddy fails both casts and stays in the tree. So does one whose buddy is
    // an edit field: it is read by itself and also names the field.
    if (dynamic_cast<const TImage*>(buddy) != nullptr) return false;  // the view's caption
    if (dynamic_cast<const TLabel*>(buddy) != nullptr) return false;  // the title in the other's name
    return true;
  }
  // Shapes and panels are mere decoration or layout until they are given a name; an unnamed
  // panel's children then move up to the next object above.
  if (dynamic_cast<const TShape*>(&control) != nullptr || dynamic_cast<const TPanel*>(&control) != nullptr)
    return !control.AccessibleName().empty();
  if (const auto* image = dynamic_cast<const TImage*>(&control))
    return image->HasClickHandler() || !image->SpokenName().empty();
  return true;
}

// The objects below a control, in its children's order, through the containers without one; a hidden
// control is left out with everything inside it.
void Kids(const TControl& control, std::vector<TControl*>& out) {
  // For a form holding an unnamed panel with buttons A and B, then an edit field, the result is A,
  // B, edit. Were the panel hidden instead, only the edit field would be left.
  for (TControl* child : control.Children()) {
    if (child->AccessibleHidden()) continue;
    if (Included(*child))
      out.push_back(child);
    else
      Kids(*child, out);
  }
}

// The way up that matches Kids: containers without an object are skipped. The root is returned
// even when Included would refuse it, so null comes back only for a control without a parent.
TControl* AccessibleParent(const TControl& control) {
  for (TControl* at = control.Parent(); at != nullptr; at = at->Parent())
    if (Included(*at) || at->Parent() == nullptr) return at;
  return nullptr;
}

std::wstring NameOf(const TControl& control) {
  if (const auto* form = dynamic_cast<const TForm*>(&control)) return Wide(form->Caption());
  if (const auto* image = dynamic_cast<const TImage*>(&control)) {
    // The spoken name comes first; the caption of a label whose buddy is the image is only the
    // fallback. Such a label has no object of its own, so its text is not read twice.
    std::string name = image->SpokenName();
    if (name.empty())
      if (const TLabel* caption = LabelFor(control)) name = caption->Caption();
    return Wide(name);
  }
  // From here on an explicit accessible name beats the control's own text and the label that
  // points to it.
  if (!control.AccessibleName().empty()) return Wide(control.AccessibleName());
  if (const auto* label = dynamic_cast<const TLabel*>(&control)) {
    // A title labels it: MSAA has no relation for that, so the title goes before its text ("Twój
    // wynik: 242").
    if (const TLabel* title = LabelFor(control)) return Wide(title->Caption() + " " + label->Caption());
    return Wide(label->Caption());
  }
  if (const auto* button = dynamic_cast<const TButton*>(&control)) return Wide(button->Caption());
  if (const TLabel* label = LabelFor(control)) return Wide(label->Caption());
  return {};
}

// The order decides: Clickable is asked before the label test, so a label with a click handler is
// a push button and one without is static text. What is left, shapes and images without a handler,
// is a graphic.
LONG RoleOf(const TControl& control) {
  if (const auto* form = dynamic_cast<const TForm*>(&control))
    return form->BorderStyle() == TForm::bsDialog ? ROLE_SYSTEM_DIALOG : ROLE_SYSTEM_CLIENT;
  if (dynamic_cast<const TPanel*>(&control) != nullptr) return ROLE_SYSTEM_GROUPING;
  if (dynamic_cast<const TEdit*>(&control) != nullptr || dynamic_cast<const TMemo*>(&control) != nullptr)
    return ROLE_SYSTEM_TEXT;
  if (Clickable(control)) return ROLE_SYSTEM_PUSHBUTTON;
  if (dynamic_cast<const TLabel*>(&control) != nullptr) return ROLE_SYSTEM_STATICTEXT;
  return ROLE_SYSTEM_GRAPHIC;
}

// The control's place on the screen, in the screen's pixels.
RECT ScreenRect(TControl& control) {
  // Places are relative to the parent, so they are added up to the form, which is left out. A
  // control at 10,20 in a panel at 100,50 gives 110,70; only this sum is scaled and then moved
  // from the client area to the screen.
  TForm* form = control.Form();
  if (form == nullptr) return {};
  int left = 0;
  int top = 0;
  for (const TControl* at = &control; at != nullptr && at != form; at = at->Parent()) {
    left += at->BoundsRect().Left;
    top += at->BoundsRect().Top;
  }
  const TRect bounds = control.BoundsRect();
  POINT origin{Scaled(left), Scaled(top)};
  if (&control == form) origin = {0, 0};
  ClientToScreen(Handle(*form), &origin);
  return {origin.x, origin.y, origin.x + Scaled(bounds.Width), origin.y + Scaled(bounds.Height)};
}

void Empty(VARIANT* value) { value->vt = VT_EMPTY; }

// An empty text is reported as S_FALSE with a null string, MSAA's way of saying that there is
// nothing to tell. Otherwise the caller gets a string that it must free.
HRESULT Text(const std::wstring& text, BSTR* out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  if (text.empty()) return S_FALSE;
  *out = NewString(text);
  return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

// A control's object. It holds no reference to the control beyond its life: once the control is freed
// every question is answered with "gone".
class Accessible final : public IAccessible {
 public:
  // The object starts with one reference, which belongs to the registry and is given up in
  // ForgetAccessible.
  explicit Accessible(TControl& control) : control_(&control), id_(++lastId) {}

  LONG Id() const { return id_; }
  // A reader may hold the object long after its control has gone. With the pointer null, the
  // questions about the control are refused instead of reading freed memory.
  void Forget() { control_ = nullptr; }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    // IAccessible derives from IDispatch and that from IUnknown, so one pointer serves all three.
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == __uuidof(IAccessible)) {
      *out = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    // The count is copied first, as the member no longer exists after the delete.
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  // IDispatch: readers use the interface's own methods.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (count != nullptr) *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    return E_NOTIMPL;
  }

  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    if (parent == nullptr) return E_POINTER;
    *parent = nullptr;
    if (control_ == nullptr) return RPC_E_DISCONNECTED;
    // QueryInterface adds the reference that the caller will release; the registry's own stays
    // untouched.
    if (TControl* up = AccessibleParent(*control_))
      return ObjectOf(*up)->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(parent));
    // A form's client object lies in its window's object.
    return WindowObject(Handle(*control_), static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
                        reinterpret_cast<void**>(parent));
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
    if (count == nullptr) return E_POINTER;
    *count = 0;
    if (control_ == nullptr) return RPC_E_DISCONNECTED;
    *count = static_cast<LONG>(KidsOf().size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (control_ == nullptr) return RPC_E_DISCONNECTED;
    if (child.vt != VT_I4) return E_INVALIDARG;
    Accessible* found = nullptr;
    // Positive numbers are positions counted from 1 among the current kids, so 3 means kids[2].
    // Negative ones are unique numbers, so -7 looks up 7 in byId.
    if (child.lVal > 0) {
      const std::vector<TControl*> kids = KidsOf();
      if (static_cast<std::size_t>(child.lVal) > kids.size()) return E_INVALIDARG;
      found = ObjectOf(*kids[static_cast<std::size_t>(child.lVal - 1)]);
    } else if (child.lVal < 0) {
      // A unique id, from an event: any control of the form.
      const auto at = byId.find(-child.lVal);
      // The number must belong to a living control of the same form; one from another window is
      // refused.
      if (at == byId.end() || at->second->control_ == nullptr ||
          at->second->control_->Form() != control_->Form())
        return E_INVALIDARG;
      found = at->second;
    } else {
      // Zero is CHILDID_SELF, which names this object and not a child.
      return E_INVALIDARG;
    }
    return found->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(out));
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    // S_OK is zero, so only a failure leaves here. Past this line control_ is not null, which the
    // calls below depend on.
    if (const HRESULT bad = Check(child)) return bad;
    return Text(NameOf(*control_), name);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    if (const HRESULT bad = Check(child)) return bad;
    if (const auto* edit = dynamic_cast<const TEdit*>(control_)) return Text(Wide(edit->Text()), value);
    if (const auto* memo = dynamic_cast<const TMemo*>(control_)) return Text(Wide(memo->Text()), value);
    return Text({}, value);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    if (const HRESULT bad = Check(child)) return bad;
    if (const auto* image = dynamic_cast<const TImage*>(control_))
      return Text(Wide(image->SpokenDescription()), description);
    return Text({}, description);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (role == nullptr) return E_POINTER;
    if (const HRESULT bad = Check(child)) return bad;
    role->vt = VT_I4;
    role->lVal = RoleOf(*control_);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    if (state == nullptr) return E_POINTER;
    if (const HRESULT bad = Check(child)) return bad;
    LONG flags = 0;
    // Both states take the parents into account: a control in a hidden or disabled container is
    // reported as hidden or disabled itself.
    if (!control_->VisibleWithParents()) flags |= STATE_SYSTEM_INVISIBLE;
    if (!control_->EnabledWithParents()) flags |= STATE_SYSTEM_UNAVAILABLE;
    // An emptied place, hidden, takes no focus.
    if (dynamic_cast<const TForm*>(control_) == nullptr && RoleOf(*control_) != ROLE_SYSTEM_STATICTEXT &&
        RoleOf(*control_) != ROLE_SYSTEM_GROUPING && control_->VisibleWithParents())
      flags |= STATE_SYSTEM_FOCUSABLE;
    if (Focused()) flags |= STATE_SYSTEM_FOCUSED;
    state->vt = VT_I4;
    state->lVal = flags;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* help) override { return Text({}, help); }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR*, VARIANT, long*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    if (const HRESULT bad = Check(child)) return bad;
    return Text(Wide(control_->AccessibleShortcut()), shortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
    if (focus == nullptr) return E_POINTER;
    Empty(focus);
    if (control_ == nullptr) return RPC_E_DISCONNECTED;
    // Three answers are possible: CHILDID_SELF when the focus is on this control, the focused
    // object when it lies somewhere inside, and S_FALSE with an empty value when it is elsewhere
    // or nowhere.
    TControl* focused = FocusedIn(*control_);
    if (focused == control_) {
      focus->vt = VT_I4;
      focus->lVal = CHILDID_SELF;
      return S_OK;
    }
    // The focused object itself, however deep inside this one, as the system's own objects answer.
    for (const TControl* at = focused != nullptr ? focused->Parent() : nullptr; at != nullptr;
         at = at->Parent()) {
      // Climbing from the focused control, meeting this one proves that the focus is inside it.
      if (at != control_) continue;
      focus->vt = VT_DISPATCH;
      return ObjectOf(*focused)->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&focus->pdispVal));
    }
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    if (selection != nullptr) Empty(selection);
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    if (const HRESULT bad = Check(child)) return bad;
    return Text(Pressable() ? kPress : L"", action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(long, VARIANT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                        VARIANT child) override {
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr) return E_POINTER;
    if (const HRESULT bad = Check(child)) return bad;
    // MSAA wants a width and a height where RECT holds the far edges, hence the subtractions
    // below.
    const RECT place = ScreenRect(*control_);
    *left = place.left;
    *top = place.top;
    *width = place.right - place.left;
    *height = place.bottom - place.top;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long, VARIANT, VARIANT* end) override {
    if (end != nullptr) Empty(end);
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* found) override {
    if (found == nullptr) return E_POINTER;
    Empty(found);
    if (control_ == nullptr) return RPC_E_DISCONNECTED;
    const POINT point{x, y};
    const std::vector<TControl*> kids = KidsOf();
    // The topmost first: later controls lie above.
    for (auto kid = kids.rbegin(); kid != kids.rend(); ++kid) {
      // Both the point and this rectangle are in screen pixels, so they compare directly. Only the
      // next level of objects is tested; a deeper one is found by asking the returned object
      // again.
      const RECT place = ScreenRect(**kid);
      if (!(*kid)->VisibleWithParents() || PtInRect(&place, point) == 0) continue;
      found->vt = VT_DISPATCH;
      return ObjectOf(**kid)->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&found->pdispVal));
    }
    // No kid was hit: the point is on this object itself, or outside it, which gives S_FALSE.
    const RECT place = ScreenRect(*control_);
    if (PtInRect(&place, point) == 0) return S_FALSE;
    found->vt = VT_I4;
    found->lVal = CHILDID_SELF;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    // The press is checked here so that the reader gets an error at once, and again in
    // RunAccessibleAction. The number is posted, not a pointer, so a control freed before the
    // message arrives is simply not found.
    if (const HRESULT bad = Check(child)) return bad;
    // Only where a click at its place would reach it: not on an emptied place, nor under another control.
    if (!Pressable()) return DISP_E_MEMBERNOTFOUND;
    TForm* form = control_->Form();
    // Clicked once the reader has its answer: the click may open a modal window.
    PostMessageW(Handle(*form), kAccessibleAction, static_cast<WPARAM>(id_), 0);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

  TControl* Control() const { return control_; }

 private:
  // Private, so that an object can end only through Release and not while a reader still holds a
  // reference.
  ~Accessible() = default;

  // The objects have no simple child elements: each kid is a full object, so only CHILDID_SELF is
  // accepted.
  HRESULT Check(VARIANT child) const {
    if (control_ == nullptr) return RPC_E_DISCONNECTED;
    if (child.vt != VT_I4 || child.lVal != CHILDID_SELF) return E_INVALIDARG;
    return S_OK;
  }
  // Built anew at each call, so a child's position may change between two questions when controls
  // are added, removed or hidden. Needs a living control_.
  std::vector<TControl*> KidsOf() const {
    std::vector<TControl*> kids;
    Kids(*control_, kids);
    return kids;
  }
  bool Focused() const { return control_ != nullptr && FocusedIn(*control_) == control_; }
  // Reads control_ without a test, so callers go through Check first.
  bool Pressable() const { return Clickable(*control_) && PressReaches(*control_); }

  ULONG references_ = 1;  // the registry's
  // Null once the control has been freed; not owned.
  TControl* control_;
  LONG id_;
};

Accessible* ObjectOf(TControl& control) {
  // The index operator puts in a null entry for an unknown control, and the reference lets the new
  // object fill that entry without a second lookup.
  Accessible*& object = objects[&control];
  if (object == nullptr) {
    object = new Accessible(control);
    byId[object->Id()] = object;
  }
  return object;
}

}  // namespace

std::intptr_t AnswerGetObject(TControl& control, std::uintptr_t wParam, std::intptr_t lParam) {
  // The cast keeps the low 32 bits, so OBJID_CLIENT, a negative number, matches however it was
  // widened to 64 bits. ServeObjects stands last so that COM starts only for a request that will
  // be answered.
  if (static_cast<LONG>(lParam) != OBJID_CLIENT || control.AccessibleHidden() || !ServeObjects()) return 0;
  // The system takes its own reference for the reader, so the registry's is not given away.
  return ObjectResult(__uuidof(IAccessible), wParam, ObjectOf(control));
}

void RaiseAccessibleEvent(TControl& control, unsigned event) {
  // Nobody has asked for an object yet: no reader listens.
  if (objects.empty()) return;
  TForm* form = control.Form();
  if (form == nullptr || Handle(*form) == nullptr) return;
  // The form's own event needs no number. Any other control gets an object here if it has none
  // yet: number 7 is sent as -7, and the reader fetches the object with it through get_accChild.
  const LONG child = &control == form ? CHILDID_SELF : -ObjectOf(control)->Id();
  NotifyWinEvent(event, Handle(*form), OBJID_CLIENT, child);
}

void SetAccessibleFocus(TControl* control) {
  // Stored before the event is raised, so a reader that asks for the focus in response already
  // gets the new control. Null clears the focus without an event.
  accessibleFocus = control;
  if (control != nullptr) RaiseAccessibleEvent(*control, EVENT_OBJECT_FOCUS);
}

void RunAccessibleAction(std::uintptr_t id) {
  const auto at = byId.find(static_cast<LONG>(id));
  if (at == byId.end() || at->second->Control() == nullptr) return;
  TControl& control = *at->second->Control();
  // Asked again because the control may have been hidden or covered between the post and this
  // message.
  if (!PressReaches(control)) return;
  if (auto* image = dynamic_cast<TImage*>(&control))
    image->Click();
  else if (auto* label = dynamic_cast<TLabel*>(&control))
    label->Click();
  else if (auto* button = dynamic_cast<TButton*>(&control))
    button->Click();
}

void ForgetAccessible(TControl& control) {
  // This comes before the early return below, since a control can have the focus without ever
  // having had an object.
  if (accessibleFocus == &control) accessibleFocus = nullptr;
  const auto at = objects.find(&control);
  if (at == objects.end()) return;
  // Taken out of the entry first, as the erase makes the iterator invalid.
  Accessible* object = at->second;
  objects.erase(at);
  byId.erase(object->Id());
  object->Forget();
  // Last of all, because it deletes the object when no reader holds it. By now both maps have
  // dropped it, so a new control at the same address gets an object of its own.
  object->Release();
}
