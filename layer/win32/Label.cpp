#include "Guarded.h"
#include "Native.h"

namespace {

constexpr UINT kTextFormat = DT_LEFT | DT_TOP | DT_NOPREFIX | DT_EXPANDTABS;

}  // namespace

TLabel::TLabel(TControl* parent) : TControl(parent), fontColor_(GetSysColor(COLOR_WINDOWTEXT)) {
  Attach(new Native(*this));
}

TLabel::Native::Native(TLabel& label) : TControl::Native(label), owner(label) {
  CreateHandle(L"STATIC", SS_OWNERDRAW | SS_NOTIFY, 0, L"");
}

TLabel::Native& TLabel::native() const { return static_cast<Native&>(TControl::native()); }

void TLabel::SetCaption(const std::string& caption) {
  caption_ = caption;
  native().UpdateWindowText();
  native().FitCaption();
  InvalidateRect(native().handle, nullptr, FALSE);
}

std::wstring TLabel::Native::WindowText() const {
  if (owner.AccessibleHidden()) return L"";
  return Wide(owner.AccessibleName().empty() ? owner.caption_ : owner.AccessibleName());
}

// Off, the label keeps its designed size; a fitting left for the form's showing is dropped too.
void TLabel::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  if (!autoSize_) native().unfitted = false;
  native().FitCaption();
}

void TLabel::SetFontColor(TColor color) {
  if (color == fontColor_) return;
  fontColor_ = color;
  InvalidateRect(native().handle, nullptr, FALSE);
}

void TLabel::SetBuddy(TControl* buddy) {
  buddy_ = buddy;
  // Screen readers name a field by the static text just above it in the windows' order.
  if (buddy == nullptr || buddy->native().DrawnByLayer() || buddy->Parent() != Parent()) return;
  HWND above = GetWindow(buddy->native().handle, GW_HWNDPREV);
  if (above != native().handle)
    SetWindowPos(native().handle, above != nullptr ? above : HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Until its form is first shown a label is fitted once, after the layout has set its caption and font.
void TLabel::Native::FitCaption() {
  if (!owner.autoSize_ || handle == nullptr) return;
  TForm* form = owner.Form();
  if (form != nullptr && !form->Showing() && !IsWindowVisible(form->native().handle)) {
    unfitted = true;
    return;
  }
  Fit();
}

void TLabel::Native::Fit() {
  unfitted = false;
  HDC dc = GetDC(handle);
  HGDIOBJ old = SelectObject(dc, Font());
  const std::wstring text = Wide(owner.caption_);
  RECT size{0, 0, 0, 0};
  if (text.empty()) {
    TEXTMETRICW metrics;
    GetTextMetricsW(dc, &metrics);
    size.bottom = metrics.tmHeight;
  } else {
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &size, kTextFormat | DT_CALCRECT);
  }
  SelectObject(dc, old);
  ReleaseDC(handle, dc);
  const TRect bounds = owner.BoundsRect();
  SetBounds(
      {bounds.Left, bounds.Top, Unscaled(size.right + Scaled(1) - 1), Unscaled(size.bottom + Scaled(1) - 1)});
}

void TLabel::Native::Settle() {
  if (unfitted && owner.autoSize_) Fit();
}

void TLabel::Native::PaintContent(HDC dc) const {
  const std::wstring text = Wide(owner.caption_);
  const TRect bounds = owner.BoundsRect();
  RECT area{0, 0, Scaled(bounds.Width), Scaled(bounds.Height)};
  HGDIOBJ old = SelectObject(dc, Font());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, owner.Enabled() ? owner.fontColor_ : GetSysColor(COLOR_GRAYTEXT));
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area, kTextFormat);
  SelectObject(dc, old);
}

void TLabel::Click() {
  Guarded([this] {
    if (OnClick) OnClick(this);
  });
}

LRESULT TLabel::Native::Message(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  if (TrackClick(message, lParam)) owner.Click();
  switch (message) {
    case kReflected + WM_DRAWITEM: {
      handled = true;
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      PaintInto(item->hDC, item->rcItem.right - item->rcItem.left, item->rcItem.bottom - item->rcItem.top);
      return TRUE;
    }
    case WM_NCHITTEST:
      // A label that nobody clicks lets the mouse through to what is below.
      if (!owner.OnClick) {
        handled = true;
        return HTTRANSPARENT;
      }
      break;
    default:
      break;
  }
  return TControl::Native::Message(message, wParam, lParam, handled);
}
