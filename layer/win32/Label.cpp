#include "Label.h"

#include "Form.h"
#include "Guarded.h"
#include "Window.h"

namespace {

constexpr UINT kTextFormat = DT_LEFT | DT_TOP | DT_NOPREFIX | DT_EXPANDTABS;

}  // namespace

// Drawn by the layer (an owner-drawn static), so that it shows what lies below it, and so that its
// window text is free for what screen readers hear.
TLabel::TLabel(TControl* parent) : TControl(parent), fontColor_(GetSysColor(COLOR_WINDOWTEXT)) {
  CreateHandle(L"STATIC", SS_OWNERDRAW | SS_NOTIFY, 0, L"");
}

void TLabel::SetCaption(const std::string& caption) {
  caption_ = caption;
  UpdateWindowText();
  FitCaption();
  InvalidateRect(Handle(), nullptr, FALSE);
}

std::wstring TLabel::WindowText() const {
  if (AccessibleHidden()) return L"";
  return Wide(AccessibleName().empty() ? caption_ : AccessibleName());
}

// Off, the label keeps its designed size; a fitting left for the form's showing is dropped too.
void TLabel::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  if (!autoSize_) unfitted_ = false;
  FitCaption();
}

void TLabel::SetFontColor(TColor color) {
  if (color == fontColor_) return;
  fontColor_ = color;
  InvalidateRect(Handle(), nullptr, FALSE);
}

void TLabel::SetBuddy(TControl* buddy) {
  // Screen readers name a field by the static text just above it in the windows' order.
  if (buddy == nullptr || buddy->DrawnByLayer() || buddy->Parent() != Parent()) return;
  HWND above = GetWindow(buddy->Handle(), GW_HWNDPREV);
  if (above != Handle())
    SetWindowPos(Handle(), above != nullptr ? above : HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Until its form is first shown a label is fitted once, after the layout has set its caption and font.
void TLabel::FitCaption() {
  if (!autoSize_ || Handle() == nullptr) return;
  TForm* form = Form();
  if (form != nullptr && !form->Showing() && !IsWindowVisible(form->Handle())) {
    unfitted_ = true;
    return;
  }
  Fit();
}

void TLabel::Fit() {
  unfitted_ = false;
  HDC dc = GetDC(Handle());
  HGDIOBJ old = SelectObject(dc, Font());
  const std::wstring text = Wide(caption_);
  RECT size{0, 0, 0, 0};
  if (text.empty()) {
    TEXTMETRICW metrics;
    GetTextMetricsW(dc, &metrics);
    size.bottom = metrics.tmHeight;
  } else {
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &size, kTextFormat | DT_CALCRECT);
  }
  SelectObject(dc, old);
  ReleaseDC(Handle(), dc);
  SetBounds(bounds_.Left, bounds_.Top, Unscaled(size.right + Scaled(1) - 1),
            Unscaled(size.bottom + Scaled(1) - 1));
}

void TLabel::Settle() {
  if (unfitted_ && autoSize_) Fit();
}

void TLabel::PaintContent(HDC__* dc) const {
  const std::wstring text = Wide(caption_);
  RECT area{0, 0, Scaled(bounds_.Width), Scaled(bounds_.Height)};
  HGDIOBJ old = SelectObject(dc, Font());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, Enabled() ? fontColor_ : GetSysColor(COLOR_GRAYTEXT));
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area, kTextFormat);
  SelectObject(dc, old);
}

void TLabel::Click() {
  Guarded([this] {
    if (OnClick) OnClick(this);
  });
}

std::intptr_t TLabel::Message(unsigned message, std::uintptr_t wParam, std::intptr_t lParam, bool& handled) {
  if (TrackClick(message, lParam)) Click();
  switch (message) {
    case kReflected + WM_DRAWITEM: {
      handled = true;
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      PaintInto(item->hDC, item->rcItem.right - item->rcItem.left, item->rcItem.bottom - item->rcItem.top);
      return TRUE;
    }
    case WM_NCHITTEST:
      // A label that nobody clicks lets the mouse through to what is below.
      if (!OnClick) {
        handled = true;
        return HTTRANSPARENT;
      }
      break;
    default:
      break;
  }
  return TControl::Message(message, wParam, lParam, handled);
}
