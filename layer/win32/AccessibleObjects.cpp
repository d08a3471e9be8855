#include "AccessibleObjects.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "AccessibleTree.h"
#include "Native.h"
#include "frontend/AccessBridge.h"
// After windows.h, which Native.h brings.
#include <oleacc.h>

namespace {

// The accessibility and COM DLLs are loaded when a reader first asks, not at the start.
LRESULT ObjectResult(REFIID iid, WPARAM wParam, IUnknown* object) {
  static const auto function =
      SystemFunction<decltype(&LresultFromObject)>(L"oleacc.dll", "LresultFromObject");
  return function != nullptr ? function(iid, wParam, object) : 0;
}

HRESULT WindowObject(HWND window, DWORD id, REFIID iid, void** out) {
  static const auto function =
      SystemFunction<decltype(&AccessibleObjectFromWindow)>(L"oleacc.dll", "AccessibleObjectFromWindow");
  return function != nullptr ? function(window, id, iid, out) : E_NOTIMPL;
}

BSTR NewString(const std::wstring& text) {
  static const auto function =
      SystemFunction<decltype(&SysAllocStringLen)>(L"oleaut32.dll", "SysAllocStringLen");
  return function != nullptr ? function(text.data(), static_cast<UINT>(text.size())) : nullptr;
}

bool ServeObjects() {
  static const auto function = SystemFunction<decltype(&CoInitializeEx)>(L"ole32.dll", "CoInitializeEx");
  // The objects are served from this thread's apartment, as the windows are.
  static const bool served = function != nullptr && SUCCEEDED(function(nullptr, COINIT_APARTMENTTHREADED));
  return served;
}

// The default action's name, as Windows' own Polish buttons say it.
constexpr wchar_t kPress[] = L"Naciśnij";

class Accessible;

// Every control's object, made when a reader first asks. The tree's own id of the control is the child
// id that events name.
std::unordered_map<const TControl*, Accessible*> objects;

Accessible* ObjectOf(TControl& control);

// MSAA has no relation by which one control labels another: the tree folds a title into its text.
constexpr a11y::Relations kFolded = a11y::Relations::kFolded;

LONG MsaaRole(a11y::Role role) {
  switch (role) {
    case a11y::Role::kWindow:
      return ROLE_SYSTEM_CLIENT;  // the form's client object, inside its window's
    case a11y::Role::kDialog:
      return ROLE_SYSTEM_DIALOG;
    case a11y::Role::kGroup:
      return ROLE_SYSTEM_GROUPING;
    case a11y::Role::kPushButton:
      return ROLE_SYSTEM_PUSHBUTTON;
    case a11y::Role::kStaticText:
      return ROLE_SYSTEM_STATICTEXT;
    case a11y::Role::kEditableText:
      return ROLE_SYSTEM_TEXT;
    case a11y::Role::kGraphic:
      break;
  }
  return ROLE_SYSTEM_GRAPHIC;
}

LONG MsaaState(TControl& control) {
  const a11y::States states = a11y::StatesOf(control);
  LONG flags = 0;
  if (states.invisible) flags |= STATE_SYSTEM_INVISIBLE;
  if (states.unavailable) flags |= STATE_SYSTEM_UNAVAILABLE;
  if (states.focusable) flags |= STATE_SYSTEM_FOCUSABLE;
  if (states.focused) flags |= STATE_SYSTEM_FOCUSED;
  return flags;
}

void Empty(VARIANT* value) { value->vt = VT_EMPTY; }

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
  explicit Accessible(TControl& control) : control_(&control) {}

  void Forget() { control_ = nullptr; }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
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
    if (TControl* up = a11y::ParentOf(*control_, kFolded))
      return ObjectOf(*up)->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(parent));
    // A form's client object lies in its window's object.
    return WindowObject(Handle(*control_), static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
                        reinterpret_cast<void**>(parent));
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
    if (count == nullptr) return E_POINTER;
    *count = 0;
    if (control_ == nullptr) return RPC_E_DISCONNECTED;
    *count = static_cast<LONG>(a11y::ChildrenOf(*control_, kFolded).size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (control_ == nullptr) return RPC_E_DISCONNECTED;
    if (child.vt != VT_I4) return E_INVALIDARG;
    Accessible* found = nullptr;
    if (child.lVal > 0) {
      const std::vector<TControl*> kids = a11y::ChildrenOf(*control_, kFolded);
      if (static_cast<std::size_t>(child.lVal) > kids.size()) return E_INVALIDARG;
      found = ObjectOf(*kids[static_cast<std::size_t>(child.lVal - 1)]);
    } else if (child.lVal < 0) {
      // A unique id, from an event: any control of the form.
      TControl* node = a11y::NodeById(-child.lVal);
      if (node == nullptr || node->Form() != control_->Form()) return E_INVALIDARG;
      found = ObjectOf(*node);
    } else {
      return E_INVALIDARG;
    }
    return found->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(out));
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (const HRESULT bad = Check(child)) return bad;
    return Text(Wide(a11y::NameOf(*control_, kFolded)), name);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    if (const HRESULT bad = Check(child)) return bad;
    return Text(Wide(a11y::ValueOf(*control_)), value);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    if (const HRESULT bad = Check(child)) return bad;
    return Text(Wide(a11y::DescriptionOf(*control_)), description);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (role == nullptr) return E_POINTER;
    if (const HRESULT bad = Check(child)) return bad;
    role->vt = VT_I4;
    role->lVal = MsaaRole(a11y::RoleOf(*control_));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    if (state == nullptr) return E_POINTER;
    if (const HRESULT bad = Check(child)) return bad;
    state->vt = VT_I4;
    state->lVal = MsaaState(*control_);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* help) override { return Text({}, help); }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR*, VARIANT, long*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    if (const HRESULT bad = Check(child)) return bad;
    return Text(Wide(a11y::ShortcutOf(*control_)), shortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
    if (focus == nullptr) return E_POINTER;
    Empty(focus);
    if (control_ == nullptr) return RPC_E_DISCONNECTED;
    TForm* form = control_->Form();
    TControl* focused = form != nullptr ? a11y::FocusedIn(*form) : nullptr;
    if (focused == control_) {
      focus->vt = VT_I4;
      focus->lVal = CHILDID_SELF;
      return S_OK;
    }
    // The focused object itself, however deep inside this one, as the system's own objects answer.
    for (const TControl* at = focused != nullptr ? focused->Parent() : nullptr; at != nullptr;
         at = at->Parent()) {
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
    return Text(a11y::Pressable(*control_) ? kPress : L"", action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(long, VARIANT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                        VARIANT child) override {
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr) return E_POINTER;
    if (const HRESULT bad = Check(child)) return bad;
    const TRect place = a11y::ScreenRect(*control_);
    *left = place.Left;
    *top = place.Top;
    *width = place.Width;
    *height = place.Height;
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
    TControl* at = a11y::NodeAt(*control_, static_cast<int>(x), static_cast<int>(y), kFolded);
    if (at == nullptr) return S_FALSE;
    if (at == control_) {
      found->vt = VT_I4;
      found->lVal = CHILDID_SELF;
      return S_OK;
    }
    found->vt = VT_DISPATCH;
    return ObjectOf(*at)->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&found->pdispVal));
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    if (const HRESULT bad = Check(child)) return bad;
    // Only where a click at its place would reach it: not on an emptied place, nor under another
    // control; clicked once the reader has its answer, as the click may open a modal window.
    return a11y::Press(*control_) ? S_OK : DISP_E_MEMBERNOTFOUND;
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 private:
  ~Accessible() = default;

  HRESULT Check(VARIANT child) const {
    if (control_ == nullptr) return RPC_E_DISCONNECTED;
    if (child.vt != VT_I4 || child.lVal != CHILDID_SELF) return E_INVALIDARG;
    return S_OK;
  }

  ULONG references_ = 1;  // the registry's
  TControl* control_;
};

Accessible* ObjectOf(TControl& control) {
  Accessible*& object = objects[&control];
  if (object == nullptr) object = new Accessible(control);
  return object;
}

}  // namespace

std::intptr_t AnswerGetObject(TControl& control, std::uintptr_t wParam, std::intptr_t lParam) {
  if (static_cast<LONG>(lParam) != OBJID_CLIENT || control.AccessibleHidden() || !ServeObjects()) return 0;
  return ObjectResult(__uuidof(IAccessible), wParam, ObjectOf(control));
}

void RaiseAccessibleEvent(TControl& control, unsigned event) {
  // Nobody has asked for an object yet: no reader listens.
  if (objects.empty()) return;
  TForm* form = control.Form();
  if (form == nullptr || Handle(*form) == nullptr) return;
  const LONG child = &control == form ? CHILDID_SELF : -a11y::IdOf(control);
  NotifyWinEvent(event, Handle(*form), OBJID_CLIENT, child);
}

void ForgetAccessible(TControl& control) {
  const auto at = objects.find(&control);
  if (at == objects.end()) return;
  Accessible* object = at->second;
  objects.erase(at);
  object->Forget();
  object->Release();
}
