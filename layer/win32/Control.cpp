#include "Control.h"

#include <algorithm>
#include <utility>

#include "Form.h"
#include "Guarded.h"
#include "Window.h"

TControl::TControl(TControl* parent) : parent_(parent) {
  if (parent_ != nullptr) parent_->Adopt(this);
}

TControl::~TControl() {
  // The children first, so that each frees its own window.
  while (!children_.empty()) delete children_.back();
  if (handle_ != nullptr) {
    // No message of the closing window reaches the control any more.
    Register(handle_, nullptr);
    Unsubclass(handle_);
    SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
    DestroyWindow(handle_);
  } else if (visible_) {
    Invalidate();
  }
  if (parent_ != nullptr) parent_->Forget(this);
}

void TControl::Adopt(TControl* child) { children_.push_back(child); }

void TControl::Forget(TControl* child) {
  std::erase(children_, child);
  if (pressedGraphic_ == child) pressedGraphic_ = nullptr;
}

void TControl::CreateHandle(const wchar_t* windowClass, unsigned long style, unsigned long exStyle,
                            const std::wstring& text, HWND__* owner) {
  HWND parent = owner;
  if (parent_ != nullptr) {
    parent = parent_->Handle();
    style |= WS_CHILD | WS_CLIPSIBLINGS | (visible_ ? WS_VISIBLE : 0);
  }
  handle_ =
      CreateWindowExW(exStyle, windowClass, text.c_str(), style, Scaled(bounds_.Left), Scaled(bounds_.Top),
                      Scaled(bounds_.Width), Scaled(bounds_.Height), parent, nullptr, Instance(), this);
  if (handle_ == nullptr) throw Exception("CreateWindowEx");
  Register(handle_, this);
  if (windowClass != LayerWindowClass()) Subclass(handle_, this);
  if (parent_ != nullptr) {
    // A new child window goes below its siblings; the layout puts later controls above earlier ones,
    // also when the window is made later than the controls after it.
    const auto& siblings = parent_->children_;
    const auto next =
        std::find_if(std::find(siblings.begin(), siblings.end(), this), siblings.end(),
                     [this](const TControl* sibling) { return sibling != this && sibling->handle_; });
    SetWindowPos(handle_, next != siblings.end() ? (*next)->handle_ : HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ApplyFont();
  }
}

void TControl::Reparent(TControl* parent) {
  if (parent_ != nullptr) parent_->Forget(this);
  parent_ = parent;
  parent_->Adopt(this);
  ::SetParent(handle_, parent_->Handle());
  SetWindowPos(handle_, HWND_TOP, Scaled(bounds_.Left), Scaled(bounds_.Top), 0, 0,
               SWP_NOSIZE | SWP_NOACTIVATE);
  ApplyFont();
}

TForm* TControl::Form() {
  TControl* top = this;
  while (top->parent_ != nullptr) top = top->parent_;
  return dynamic_cast<TForm*>(top);
}

void TControl::SetBounds(int left, int top, int width, int height) {
  if (handle_ == nullptr && visible_) Invalidate();
  bounds_ = {left, top, width, height};
  if (handle_ == nullptr && visible_) Invalidate();
  if (handle_ != nullptr && parent_ != nullptr)
    SetWindowPos(handle_, nullptr, Scaled(left), Scaled(top), Scaled(width), Scaled(height),
                 SWP_NOZORDER | SWP_NOACTIVATE);
  BoundsChanged();
}

void TControl::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  VisibilityChanged();
  if (handle_ == nullptr) {
    Invalidate();
    return;
  }
  if (parent_ == nullptr) return;
  if (!visible) KeepKeyboard();
  ShowWindow(handle_, visible ? SW_SHOWNA : SW_HIDE);
}

// A control that goes away gives the keyboard back to its form.
void TControl::KeepKeyboard() {
  HWND focus = GetFocus();
  if (focus != nullptr && (focus == handle_ || IsChild(handle_, focus)))
    if (TForm* form = Form()) SetFocus(form->Handle());
}

void TControl::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (handle_ == nullptr) return;
  if (!enabled && parent_ != nullptr) KeepKeyboard();
  EnableWindow(handle_, enabled);
}

void TControl::SendToBack() {
  if (parent_ != nullptr) {
    auto& siblings = parent_->children_;
    std::erase(siblings, this);
    siblings.insert(siblings.begin(), this);
  }
  if (handle_ != nullptr)
    SetWindowPos(handle_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  else if (visible_)
    Invalidate();
}

RECT TControl::Area() const {
  return {Scaled(bounds_.Left), Scaled(bounds_.Top), Scaled(bounds_.Left + bounds_.Width),
          Scaled(bounds_.Top + bounds_.Height)};
}

void TControl::SettleAll() {
  Settle();
  for (TControl* child : children_) child->SettleAll();
}

void TControl::Invalidate() {
  if (handle_ != nullptr) {
    if (IsWindowVisible(handle_)) InvalidateRect(handle_, nullptr, FALSE);
  } else if (parent_ != nullptr && parent_->handle_ != nullptr && IsWindowVisible(parent_->handle_)) {
    // The windowed controls over it draw what lies below them: they are redrawn too. A window not on
    // the screen is painted whole when it comes.
    const RECT area = Area();
    RedrawWindow(parent_->handle_, &area, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
  }
}

TControl* TControl::GraphicAt(int x, int y) const {
  const POINT point{x, y};
  for (auto child = children_.rbegin(); child != children_.rend(); ++child) {
    if ((*child)->handle_ != nullptr || !(*child)->visible_ || !(*child)->HitTest()) continue;
    const RECT area = (*child)->Area();
    if (PtInRect(&area, point)) return *child;
  }
  return nullptr;
}

void TControl::PaintGraphics(HDC__* dc) const {
  RECT clip;
  const int kind = GetClipBox(dc, &clip);
  if (kind == NULLREGION) return;
  const bool clipped = kind != ERROR;
  for (const TControl* child : children_) {
    if (child->handle_ != nullptr || !child->visible_) continue;
    const RECT area = child->Area();
    RECT common;
    if (clipped && !IntersectRect(&common, &area, &clip)) continue;
    POINT origin;
    OffsetViewportOrgEx(dc, area.left, area.top, &origin);
    child->PaintContent(dc);
    SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
  }
}

void TControl::GraphicMouseMove(unsigned, std::uintptr_t, std::intptr_t) {}

void TControl::GraphicMouse(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
  const int x = static_cast<short>(LOWORD(lParam));
  const int y = static_cast<short>(HIWORD(lParam));
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      pressedGraphic_ = GraphicAt(x, y);
      if (pressedGraphic_ != nullptr) SetCapture(handle_);
      break;
    case WM_LBUTTONUP:
      if (TControl* pressed = std::exchange(pressedGraphic_, nullptr)) {
        ReleaseCapture();
        if (GraphicAt(x, y) == pressed) pressed->GraphicClick();
      }
      break;
    case WM_CAPTURECHANGED:
      pressedGraphic_ = nullptr;
      break;
    case WM_MOUSEMOVE:
      if (TControl* under = GraphicAt(x, y)) under->GraphicMouseMove(message, wParam, lParam);
      break;
    default:
      break;
  }
}

void TControl::SetAccessibleName(const std::string& name) {
  accessibleName_ = name;
  AccessibleNameChanged();
  UpdateWindowText();
}

void TControl::SetAccessibleHidden(bool hidden) {
  accessibleHidden_ = hidden;
  UpdateWindowText();
}

std::wstring TControl::WindowText() const { return accessibleHidden_ ? L"" : Wide(accessibleName_); }

void TControl::UpdateWindowText() {
  if (handle_ != nullptr) SetWindowTextW(handle_, WindowText().c_str());
}

void TControl::SetFontName(const std::string& name) {
  fontName_ = name;
  ApplyFont();
}

void TControl::SetFontBold(bool bold) {
  fontBold_ = bold;
  ApplyFont();
}

void TControl::SetFontHeight(int height) {
  fontHeight_ = height;
  ApplyFont();
}

std::wstring TControl::FontName() const {
  if (!fontName_.empty()) return Wide(fontName_);
  return parent_ != nullptr ? parent_->FontName() : L"Tahoma";
}

int TControl::FontHeight() const {
  if (fontHeight_ != 0) return fontHeight_;
  return parent_ != nullptr ? parent_->FontHeight() : -11;
}

HFONT__* TControl::Font() const { return FontFor(FontName(), Scaled(FontHeight()), fontBold_); }

void TControl::ApplyFont() {
  if (handle_ == nullptr) return;
  SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(Font()), FALSE);
  FontChanged();
  for (TControl* child : children_) child->ApplyFont();
  if (IsWindowVisible(handle_)) InvalidateRect(handle_, nullptr, TRUE);
}

void TControl::PaintContent(HDC__*) const {}

void TControl::PaintBackground(HDC__*) const {}

void TControl::PaintBelow(HDC__* dc) const {
  if (parent_ == nullptr) return;
  const int left = Scaled(bounds_.Left);
  const int top = Scaled(bounds_.Top);
  POINT origin;
  OffsetViewportOrgEx(dc, -left, -top, &origin);
  parent_->PaintBackground(dc);
  bool above = false;
  for (const TControl* sibling : parent_->children_) {
    // The graphic siblings lie below every windowed one; the windowed ones below it come before it.
    if (sibling == this) above = true;
    if (sibling == this || (above && sibling->handle_ != nullptr)) continue;
    if (!sibling->visible_ || !sibling->DrawnByLayer() || !sibling->bounds_.Intersects(bounds_)) continue;
    OffsetViewportOrgEx(dc, Scaled(sibling->bounds_.Left), Scaled(sibling->bounds_.Top), nullptr);
    sibling->PaintContent(dc);
    SetViewportOrgEx(dc, origin.x - left, origin.y - top, nullptr);
  }
  SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
}

void TControl::PaintInto(HDC__* target, int width, int height) const {
  // Drawn off the screen first, so that what lies below never shows alone.
  HDC dc = CreateCompatibleDC(target);
  HBITMAP bitmap = CreateCompatibleBitmap(target, std::max(width, 1), std::max(height, 1));
  HGDIOBJ old = SelectObject(dc, bitmap);
  if (!Opaque()) PaintBelow(dc);
  PaintBackground(dc);
  PaintContent(dc);
  PaintGraphics(dc);
  BitBlt(target, 0, 0, width, height, dc, 0, 0, SRCCOPY);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

void TControl::PaintWindow() {
  PAINTSTRUCT paint;
  HDC screen = BeginPaint(handle_, &paint);
  RECT client;
  GetClientRect(handle_, &client);
  // What covers itself whole cannot flicker: no picture off the screen is needed.
  if (Opaque()) {
    PaintBackground(screen);
    PaintContent(screen);
    PaintGraphics(screen);
  } else {
    PaintInto(screen, client.right, client.bottom);
  }
  EndPaint(handle_, &paint);
}

TColor TControl::BackColor() const {
  return parent_ != nullptr ? parent_->BackColor() : GetSysColor(COLOR_BTNFACE);
}

bool TControl::TrackClick(unsigned message, std::intptr_t lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      pressed_ = true;
      SetCapture(handle_);
      return false;
    case WM_LBUTTONUP: {
      if (!pressed_) return false;
      pressed_ = false;
      RECT client;
      GetClientRect(handle_, &client);
      const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      ReleaseCapture();
      return PtInRect(&client, point) != FALSE;
    }
    case WM_CAPTURECHANGED:
      pressed_ = false;
      return false;
    default:
      return false;
  }
}

std::intptr_t TControl::Message(unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
                                bool& handled) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
    case WM_MOUSEMOVE:
      GraphicMouse(message, wParam, lParam);
      break;
    case WM_COMMAND:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
      // A child's notification goes to the child's control.
      if (lParam != 0) {
        if (TControl* child = ControlOf(reinterpret_cast<HWND>(lParam)); child != nullptr && child != this)
          return child->Message(message + kReflected, wParam, lParam, handled);
      }
      break;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (TControl* child = ControlOf(item->hwndItem); child != nullptr && child != this)
        return child->Message(message + kReflected, wParam, lParam, handled);
      break;
    }
    default:
      break;
  }
  return 0;
}
