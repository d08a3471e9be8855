#include <algorithm>
#include <optional>
#include <utility>

#include "AccessibleObjects.h"
#include "Native.h"
#include "frontend/FormWindow.h"

namespace {

DWORD StyleOf(TForm::TBorderStyle style) {
  switch (style) {
    case TForm::bsSingle:
      return WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CLIPCHILDREN;
    case TForm::bsDialog:
      return WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    default:
      return WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  }
}

DWORD ExStyleOf(TForm::TBorderStyle style) { return style == TForm::bsDialog ? WS_EX_DLGMODALFRAME : 0; }

}  // namespace

TForm::Native::Native(TForm& form) : TControl::Native(form), owner(form) {
  CreateHandle(LayerWindowClass(), StyleOf(form.borderStyle_), ExStyleOf(form.borderStyle_), L"",
               form.owner_ != nullptr ? form.owner_->native().handle : nullptr);
}

void TForm::Native::Apply(frontend::Aspect aspect) {
  switch (aspect) {
    case frontend::Aspect::kCaption:
      UpdateWindowText();
      break;
    case frontend::Aspect::kBorderStyle:
    case frontend::Aspect::kClientSize:
      ApplyStyle();
      break;
    case frontend::Aspect::kColor:
      InvalidateRect(handle, nullptr, TRUE);
      break;
    default:
      TControl::Native::Apply(aspect);
      break;
  }
}

std::wstring TForm::Native::WindowText() const { return Wide(owner.caption_); }

void TForm::Native::Forget(TControl& control) {
  if (focus != nullptr && focus == control.native().handle) focus = nullptr;
}

// The window's frame around the client area of the designed size. A layout sets the size and the style
// one after the other, and each change of a top-level window costs a round with the windowing system
// (under Wine, with the X server): until the form is first shown they are only kept, and made then
// together with its place.
void TForm::Native::ApplyStyle() {
  if (!placed) return;
  ApplyBorderStyles();
  const SIZE frame = FrameSize();
  SetWindowPos(handle, nullptr, 0, 0, frame.cx, frame.cy,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// The window's styles where they differ from those of the form's border; the styles that the system
// adds (visible, clipping its siblings) stay.
void TForm::Native::ApplyBorderStyles() {
  const DWORD style = StyleOf(owner.borderStyle_);
  const DWORD exStyle = ExStyleOf(owner.borderStyle_);
  constexpr DWORD kOwnStyles = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  const auto current = static_cast<DWORD>(GetWindowLongPtrW(handle, GWL_STYLE));
  if ((current & kOwnStyles) != style)
    SetWindowLongPtrW(handle, GWL_STYLE, static_cast<LONG_PTR>((current & ~kOwnStyles) | style));
  if (static_cast<DWORD>(GetWindowLongPtrW(handle, GWL_EXSTYLE)) != exStyle)
    SetWindowLongPtrW(handle, GWL_EXSTYLE, static_cast<LONG_PTR>(exStyle));
}

// The size of the frame around the client area of the designed size.
SIZE TForm::Native::FrameSize() const {
  RECT frame{0, 0, Scaled(owner.bounds_.Width), Scaled(owner.bounds_.Height)};
  AdjustWindowRectEx(&frame, StyleOf(owner.borderStyle_), FALSE, ExStyleOf(owner.borderStyle_));
  return {frame.right - frame.left, frame.bottom - frame.top};
}

void TForm::Native::DpiChanged(int dpi, const RECT* suggested) {
  if (dpi <= 0) return;
  // The dialog and the boxes stand on the main window's monitor: every window follows its scale.
  SetDpi(dpi);
  if (Application == nullptr) {
    Rescale(suggested);
    return;
  }
  for (TForm* form : Application->Forms()) NativeOf(*form).Rescale(form == &owner ? suggested : nullptr);
}

void TForm::Native::Rescale(const RECT* place) {
  ScaleChanged();
  ApplyFont();
  ApplyStyle();
  SetWindowIcons(handle);
  if (place != nullptr)
    SetWindowPos(handle, nullptr, place->left, place->top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  RedrawWindow(handle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// The first showing makes the frame and puts the window in its place, with one change of the window.
void TForm::Native::Place() {
  ApplyBorderStyles();
  const SIZE frame = FrameSize();
  const std::optional<POINT> at = Centred(frame);
  SetWindowPos(handle, nullptr, at ? at->x : 0, at ? at->y : 0, frame.cx, frame.cy,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | (at ? 0 : SWP_NOMOVE));
}

// Where a window of this frame stands for the form's position; none where it keeps the system's place.
std::optional<POINT> TForm::Native::Centred(SIZE frame) const {
  const std::optional<TRect> place = owner.FirstPlace(frame.cx, frame.cy);
  if (!place) return std::nullopt;
  return POINT{place->Left, place->Top};
}

namespace {

TRect ToTRect(const RECT& rect) {
  return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

}  // namespace

TRect ScreenWorkArea(const TForm&) {
  RECT area;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  return ToTRect(area);
}

TRect FrameRect(const TForm& form) {
  RECT frame;
  GetWindowRect(form.native().handle, &frame);
  return ToTRect(frame);
}

void ShowFormWindow(TForm& owner, bool) {
  TForm::Native& form = NativeOf(owner);
  if (!form.placed) {
    form.placed = true;
    GetCursorPos(&form.shownAt);
    // The window class has the icons of the system's scale; a form on a screen of another takes its own.
    if (Scaled(16) != GetSystemMetrics(SM_CXSMICON) || Scaled(32) != GetSystemMetrics(SM_CXICON))
      SetWindowIcons(form.handle);
    form.Place();
  }
  form.SettleAll();
  ShowWindow(form.handle, SW_SHOW);
  SetForegroundWindow(form.handle);
}

void HideFormWindow(TForm& form) { ShowWindow(form.native().handle, SW_HIDE); }

void EnableFormWindow(TForm& form, bool enabled) {
  EnableWindow(form.native().handle, enabled ? TRUE : FALSE);
}

// Also for a window that is not active yet: its activation then gives the keyboard to the form too.
void FocusInForm(TForm& form, TControl* control) {
  if (control == nullptr) {
    NativeOf(form).focus = nullptr;
    SetFocus(form.native().handle);
    return;
  }
  control->native().NeedWindow();
  SetFocus(control->native().handle);
}

TForm* ActiveForm() {
  auto* form = dynamic_cast<TForm::Native*>(NativeOf(GetActiveWindow()));
  return form != nullptr ? &form->owner : nullptr;
}

void ActivateForm(TForm& form) { SetActiveWindow(form.native().handle); }

void RunModalLoop(TForm& form) {
  Application->native().Pump([&form] { return !form.Showing(); });
}

// The loop of RunModalLoop ends by itself once the form no longer shows.
void EndModalLoop(TForm&) {}

// A message box's own loop ends with the program's: nothing to close first.
void CloseMessageBoxes() {}

TControl* FocusedControl(const TForm& owner) {
  HWND form = owner.native().handle;
  HWND focus = GetFocus();
  if (focus == nullptr || focus == form || !IsChild(form, focus)) return nullptr;
  // A window inside a control (a memo's editor) stands for the control.
  for (HWND window = focus; window != nullptr && window != form; window = GetParent(window))
    if (TControl::Native* control = NativeOf(window)) return &control->owner;
  return nullptr;
}

namespace {

// Whether the control with the keyboard uses the key itself: a memo takes its typing, Enter and arrows,
// a button its Space. Escape is nobody's but the form's.
bool FocusUses(HWND focus, int key) {
  if (key == VK_ESCAPE) return false;
  const auto code = SendMessageW(focus, WM_GETDLGCODE, static_cast<WPARAM>(key), 0);
  if (code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) return true;
  if ((code & DLGC_WANTARROWS) && key >= VK_LEFT && key <= VK_DOWN) return true;
  const bool typed = key == VK_SPACE || (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z');
  if ((code & DLGC_WANTCHARS) && typed) return true;
  return (code & DLGC_BUTTON) && key == VK_SPACE;
}

}  // namespace

bool TForm::Native::PreviewKey(int key) {
  HWND focused = GetFocus();
  const bool used =
      focused != nullptr && focused != handle && IsChild(handle, focused) && FocusUses(focused, key);
  return owner.PreviewKey(key, FocusedControl(owner), used);
}

bool TForm::Native::TabKey(bool back) {
  const std::vector<TControl*>& order = owner.tabOrder_;
  if (order.empty()) return false;
  // A control that types Tab (a memo's editor) keeps it, as in the Qt build.
  HWND focused = GetFocus();
  if (focused != nullptr && focused != handle && IsChild(handle, focused) &&
      (SendMessageW(focused, WM_GETDLGCODE, VK_TAB, 0) & (DLGC_WANTTAB | DLGC_WANTALLKEYS)))
    return false;
  TControl* next = owner.NextTabStop(static_cast<const TControl*>(owner.ActiveControl()), back);
  if (next == nullptr) return true;
  next->native().NeedWindow();
  HWND window = next->native().handle;
  SetFocus(window);
  // As in dialogs, a field reached by Tab has its text selected.
  if (SendMessageW(window, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessageW(window, EM_SETSEL, 0, -1);
  return true;
}

bool TForm::Native::PointerMovedTo(POINT at) {
  pointerMoved = pointerMoved || !placed || at.x != shownAt.x || at.y != shownAt.y;
  return pointerMoved;
}

HWND TForm::Native::ToolTip() {
  if (toolTip == nullptr) {
    LoadCommonControls();
    toolTip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                              WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, handle, nullptr, Instance(), nullptr);
  }
  return toolTip;
}

void TForm::Native::PaintBackground(HDC dc) const {
  RECT client;
  GetClientRect(handle, &client);
  FillRect(dc, &client, BrushFor(owner.color_));
}

LRESULT TForm::Native::Message(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  switch (message) {
    case WM_CLOSE:
      handled = true;
      owner.Close();
      return 0;
    case WM_ERASEBKGND:
      handled = true;
      return 1;
    case WM_PAINT:
      // The background and the graphic controls on it.
      handled = true;
      PaintWindow();
      return 0;
    case WM_COMMAND:
      // Enter and Escape outside a control ask for the default and the cancel button: there are none.
      if (lParam == 0) {
        handled = true;
        return 0;
      }
      break;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focused = GetFocus();
        focus = focused != nullptr && IsChild(handle, focused) ? focused : nullptr;
      } else if (focus != nullptr && IsWindow(focus)) {
        SetFocus(focus);
        handled = true;
        return 0;
      }
      break;
    case WM_QUERYENDSESSION:
      handled = true;
      return TRUE;
    case WM_ENDSESSION:
      // The session ends once this returns: the table is saved by then.
      if (wParam != 0 && Application != nullptr && Application->MainForm() == &owner)
        Application->CloseForSystem();
      handled = true;
      return 0;
    case WM_DPICHANGED:
      handled = true;
      DpiChanged(LOWORD(wParam), reinterpret_cast<const RECT*>(lParam));
      return 0;
    case kAccessibleAction:
      handled = true;
      RunAccessibleAction(wParam);
      return 0;
    default:
      break;
  }
  return TControl::Native::Message(message, wParam, lParam, handled);
}
