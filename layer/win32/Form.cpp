#include "Form.h"

#include <algorithm>
#include <utility>

#include "Application.h"
#include "Guarded.h"
#include "Window.h"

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

TForm::TForm(TForm* Owner) : TControl(nullptr), color_(GetSysColor(COLOR_BTNFACE)) {
  CreateHandle(LayerWindowClass(), StyleOf(borderStyle_), ExStyleOf(borderStyle_), L"",
               Owner != nullptr ? Owner->Handle() : nullptr);
  if (Application != nullptr) Application->Adopt(this);
}

TForm::~TForm() {
  if (Application != nullptr) Application->Forget(this);
  if (showing_) {
    showing_ = false;
    if (Application != nullptr) Application->EndModal(this);
  }
}

void TForm::SetCaption(const std::string& caption) {
  caption_ = caption;
  UpdateWindowText();
}

std::wstring TForm::WindowText() const { return Wide(caption_); }

void TForm::SetBorderStyle(TBorderStyle style) {
  borderStyle_ = style;
  ApplyStyle();
}

void TForm::SetColor(TColor color) {
  color_ = color;
  InvalidateRect(Handle(), nullptr, TRUE);
}

void TForm::SetClientSize(int width, int height) {
  clientWidth_ = width;
  clientHeight_ = height;
  ApplyStyle();
}

// The window's frame around the client area of the designed size.
void TForm::ApplyStyle() {
  SetWindowLongPtrW(Handle(), GWL_STYLE, static_cast<LONG_PTR>(StyleOf(borderStyle_)));
  SetWindowLongPtrW(Handle(), GWL_EXSTYLE, static_cast<LONG_PTR>(ExStyleOf(borderStyle_)));
  RECT frame{0, 0, Scaled(clientWidth_), Scaled(clientHeight_)};
  AdjustWindowRectEx(&frame, StyleOf(borderStyle_), FALSE, ExStyleOf(borderStyle_));
  SetWindowPos(Handle(), nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void TForm::Place() {
  RECT bounds;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &bounds, 0);
  RECT area{};
  if (position_ == poDesktopCenter) {
    area = bounds;
  } else if (position_ == poMainFormCenter && Application != nullptr && Application->MainForm() != nullptr &&
             Application->MainForm() != this) {
    GetWindowRect(Application->MainForm()->Handle(), &area);
  } else {
    return;
  }
  RECT frame;
  GetWindowRect(Handle(), &frame);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  int x = area.left + (area.right - area.left - width) / 2;
  int y = area.top + (area.bottom - area.top - height) / 2;
  // The right and bottom limits first, so that a window too large for the screen ends at its top left.
  x = std::max<int>(bounds.left, std::min<int>(x, bounds.right - width));
  y = std::max<int>(bounds.top, std::min<int>(y, bounds.bottom - height));
  SetWindowPos(Handle(), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::Show() {
  if (!placed_) {
    placed_ = true;
    Place();
  }
  SettleAll();
  showing_ = true;
  closing_ = false;
  ShowWindow(Handle(), SW_SHOW);
  SetForegroundWindow(Handle());
  FocusFirst();
}

void TForm::FocusFirst() {
  if (keyPreview_) {
    SetFocus(Handle());
    return;
  }
  for (TControl* control : tabOrder_) {
    if (control->Visible() && control->Enabled()) {
      SetFocus(control->Handle());
      return;
    }
  }
  SetFocus(Handle());
}

TObject* TForm::ActiveControl() const {
  HWND focus = GetFocus();
  if (focus == nullptr || focus == Handle() || !IsChild(Handle(), focus)) return nullptr;
  // A window inside a control (a memo's editor) stands for the control.
  for (HWND window = focus; window != nullptr && window != Handle(); window = GetParent(window))
    if (TControl* control = ControlOf(window)) return control;
  return nullptr;
}

void TForm::FocusForm() { SetFocus(Handle()); }

int TForm::ShowModal() {
  HWND before = GetActiveWindow();
  Application->BeginModal(this);
  Show();
  Application->Pump([this] { return !showing_; });
  if (showing_) Close();
  if (before != nullptr && IsWindowVisible(before)) SetActiveWindow(before);
  return 0;
}

void TForm::Close() {
  if (!showing_ && closing_) return;
  closing_ = true;
  Guarded([this] {
    if (OnClose) OnClose(this);
  });
  const bool wasShowing = showing_;
  showing_ = false;
  // The other forms come back before this one goes, so that the keyboard returns to its owner.
  if (Application != nullptr) Application->EndModal(this);
  if (wasShowing) ShowWindow(Handle(), SW_HIDE);
  if (Application != nullptr && Application->MainForm() == this) Application->Terminate();
}

void TForm::PointerDown() {
  if (OnPointerDown) Guarded([this] { OnPointerDown(this); });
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

bool TForm::PreviewKey(int key) {
  if (!keyPreview_ || !OnKeyDown) return false;
  // The form has the keys that its focused control leaves, as a widget's parent does.
  HWND focus = GetFocus();
  if (focus != nullptr && focus != Handle() && IsChild(Handle(), focus) && FocusUses(focus, key))
    return false;
  int code = key;
  Guarded([&] { OnKeyDown(this, code); });
  return code == 0;
}

bool TForm::TabKey(bool back) {
  if (tabOrder_.empty()) return false;
  // A control that types Tab (a memo's editor) keeps it, as in the Qt build.
  HWND focus = GetFocus();
  if (focus != nullptr && focus != Handle() && IsChild(Handle(), focus) &&
      (SendMessageW(focus, WM_GETDLGCODE, VK_TAB, 0) & (DLGC_WANTTAB | DLGC_WANTALLKEYS)))
    return false;
  const auto count = static_cast<std::ptrdiff_t>(tabOrder_.size());
  const auto current = std::find_if(tabOrder_.begin(), tabOrder_.end(),
                                    [](TControl* control) { return control->Handle() == GetFocus(); });
  std::ptrdiff_t index = current == tabOrder_.end() ? (back ? 0 : -1) : current - tabOrder_.begin();
  for (std::ptrdiff_t step = 0; step < count; ++step) {
    index = (index + (back ? count - 1 : 1)) % count;
    TControl* next = tabOrder_[static_cast<std::size_t>(index)];
    if (next->Visible() && next->Enabled()) {
      SetFocus(next->Handle());
      // As in dialogs, a field reached by Tab has its text selected.
      if (SendMessageW(next->Handle(), WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
        SendMessageW(next->Handle(), EM_SETSEL, 0, -1);
      return true;
    }
  }
  return true;
}

void TForm::ReleaseLater(TControl* control) {
  releasing_.push_back(control);
  PostMessageW(Handle(), kRelease, 0, 0);
}

HWND__* TForm::ToolTip() {
  if (toolTip_ == nullptr) {
    toolTip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                               WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, Handle(), nullptr, Instance(), nullptr);
  }
  return toolTip_;
}

void TForm::PaintBackground(HDC__* dc) const {
  RECT client;
  GetClientRect(Handle(), &client);
  HBRUSH brush = CreateSolidBrush(color_);
  FillRect(dc, &client, brush);
  DeleteObject(brush);
}

std::intptr_t TForm::Message(unsigned message, std::uintptr_t wParam, std::intptr_t lParam, bool& handled) {
  switch (message) {
    case WM_CLOSE:
      handled = true;
      Close();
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
        HWND focus = GetFocus();
        focus_ = focus != nullptr && IsChild(Handle(), focus) ? focus : nullptr;
      } else if (focus_ != nullptr && IsWindow(focus_)) {
        SetFocus(focus_);
        handled = true;
        return 0;
      }
      break;
    case WM_QUERYENDSESSION:
      handled = true;
      return TRUE;
    case WM_ENDSESSION:
      // The session ends once this returns: the table is saved by then.
      if (wParam != 0 && Application != nullptr && Application->MainForm() == this)
        Application->CloseForSystem();
      handled = true;
      return 0;
    case kRelease:
      handled = true;
      for (TControl* control : std::exchange(releasing_, {})) delete control;
      return 0;
    default:
      break;
  }
  return TControl::Message(message, wParam, lParam, handled);
}
