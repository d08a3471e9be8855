#include "Guarded.h"
#include "Native.h"

namespace {

constexpr UINT kTextFormat = DT_LEFT | DT_TOP | DT_NOPREFIX | DT_EXPANDTABS;

}  // namespace

TLabel::TLabel(TControl* parent) : TControl(parent), fontColor_(GetSysColor(COLOR_WINDOWTEXT)) {
  Attach(new Native(*this));
}

// Fitted to its empty caption like any label, when its form is first shown or now.
TLabel::Native::Native(TLabel& label) : TControl::Native(label), owner(label) { FitCaption(); }

TLabel::Native& TLabel::native() const { return static_cast<Native&>(TControl::native()); }

// A fitting that changes the bounds redraws the old place and the new one.
void TLabel::SetCaption(const std::string& caption) {
  caption_ = caption;
  native().FitCaption();
  native().Invalidate();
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
  native().Invalidate();
}

// Screen readers hear the label as its buddy's name through the layer's accessible objects.
void TLabel::SetBuddy(TControl* buddy) { buddy_ = buddy; }

// Until its form is first shown a label is fitted once, after the layout has set its caption and font.
void TLabel::Native::FitCaption() {
  if (!owner.autoSize_) return;
  TForm* form = owner.Form();
  if (form != nullptr && !form->Showing() && !IsWindowVisible(form->native().handle)) {
    unfitted = true;
    return;
  }
  Fit();
}

void TLabel::Native::Fit() {
  unfitted = false;
  HDC dc = MeasuringDC();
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
