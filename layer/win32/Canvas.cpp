// The canvas of the painted controls on GDI: the shapes with a pen inside their frame, the captions with
// DrawText, the pictures of Picture.h, the focus mark with DrawFocusRect; the measure of a caption on the
// measuring DC, and the redraws through the container's window.

#include <algorithm>

#include "Native.h"
#include "Painting.h"
#include "Picture.h"

namespace {

constexpr UINT kTextFormat = DT_LEFT | DT_TOP | DT_NOPREFIX | DT_EXPANDTABS;

int PenWidth() { return std::max(1, Scaled(3) / 2); }

RECT ScaledRect(const TRect& area) {
  return {::Scaled(area.Left), ::Scaled(area.Top), ::Scaled(area.Left + area.Width),
          ::Scaled(area.Top + area.Height)};
}

// Draws on dc from its origin as it is when made, which it restores when done.
class GdiCanvas : public TCanvas {
 public:
  explicit GdiCanvas(HDC dc) : dc_(dc) { GetViewportOrgEx(dc, &origin_); }
  ~GdiCanvas() override {
    if (moved_) SetViewportOrgEx(dc_, origin_.x, origin_.y, nullptr);
  }
  GdiCanvas(const GdiCanvas&) = delete;
  GdiCanvas& operator=(const GdiCanvas&) = delete;

  void MoveOrigin(int left, int top) override {
    moved_ = true;
    shift_ = {::Scaled(left), ::Scaled(top)};
    SetViewportOrgEx(dc_, origin_.x + shift_.x, origin_.y + shift_.y, nullptr);
  }

  // Against the region to be painted itself, not its bounding box: of the board's views only those whose
  // places were asked to be drawn again are drawn.
  bool Exposed(const TRect& area) const override {
    RECT place = ScaledRect(area);
    OffsetRect(&place, -shift_.x, -shift_.y);
    return RectVisible(dc_, &place) != FALSE;
  }

  void Rectangle(const TRect& area, const TColor* fill, const TColor* outline) override {
    Shape(false, area, fill, outline);
  }

  void Ellipse(const TRect& area, const TColor* fill, const TColor* outline) override {
    Shape(true, area, fill, outline);
  }

  void FocusFrame(const TRect& area) override {
    const RECT mark = ScaledRect(area);
    SetTextColor(dc_, RGB(0, 0, 0));
    SetBkColor(dc_, RGB(255, 255, 255));
    DrawFocusRect(dc_, &mark);
  }

  void Text(const TRect& area, const std::string& text, const TFont& font, TColor colour,
            bool enabled) override {
    const std::wstring wide = Wide(text);
    RECT place = ScaledRect(area);
    HGDIOBJ old = SelectObject(dc_, GdiFont(font));
    SetBkMode(dc_, TRANSPARENT);
    SetTextColor(dc_, enabled ? colour : GetSysColor(COLOR_GRAYTEXT));
    DrawTextW(dc_, wide.c_str(), static_cast<int>(wide.size()), &place, kTextFormat);
    SelectObject(dc_, old);
  }

  void Picture(const TImage& view) override {
    if (TPicture* picture = NativeOf<TImage::Native>(view).Picture()) DrawPicture(*picture, dc_);
  }

 private:
  // Without a pen the figure's right and bottom edges are one pixel in.
  void Shape(bool ellipse, const TRect& area, const TColor* fill, const TColor* outline) {
    const RECT place = ScaledRect(area);
    HBRUSH brush = fill != nullptr ? BrushFor(*fill) : static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    HPEN pen = outline != nullptr ? CreatePen(PS_INSIDEFRAME, PenWidth(), *outline) : nullptr;
    HGDIOBJ oldBrush = SelectObject(dc_, brush);
    HGDIOBJ oldPen = SelectObject(dc_, pen != nullptr ? static_cast<HGDIOBJ>(pen) : GetStockObject(NULL_PEN));
    const int edge = pen != nullptr ? 0 : 1;
    if (ellipse)
      ::Ellipse(dc_, place.left, place.top, place.right + edge, place.bottom + edge);
    else
      ::Rectangle(dc_, place.left, place.top, place.right + edge, place.bottom + edge);
    SelectObject(dc_, oldBrush);
    SelectObject(dc_, oldPen);
    if (pen != nullptr) DeleteObject(pen);
  }

  HDC dc_;
  POINT origin_{};
  POINT shift_{};  // the origin's move from where it was, in the DC's pixels
  bool moved_ = false;
};

}  // namespace

// Without a font of its own anywhere up to the form: the system's dialog font.
HFONT GdiFont(const TFont& font) {
  return FontFor(font.name.empty() ? L"Tahoma" : Wide(font.name),
                 ::Scaled(font.height != 0 ? font.height : -11), font.bold);
}

void PaintOn(HDC dc, const TControl& control) {
  GdiCanvas canvas(dc);
  PaintControl(control, canvas);
}

void PaintChildrenOn(HDC dc, const TControl& container) {
  GdiCanvas canvas(dc);
  PaintChildren(container, canvas);
}

// Measured in the screen's pixels, rounded up to whole layout pixels.
TSize TextExtent(const std::string& text, const TFont& font) {
  HDC dc = MeasuringDC();
  HGDIOBJ old = SelectObject(dc, GdiFont(font));
  const std::wstring wide = Wide(text);
  RECT size{0, 0, 0, 0};
  if (wide.empty()) {
    TEXTMETRICW metrics;
    GetTextMetricsW(dc, &metrics);
    size.bottom = metrics.tmHeight;
  } else {
    DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &size, kTextFormat | DT_CALCRECT);
  }
  SelectObject(dc, old);
  return {Unscaled(size.right + ::Scaled(1) - 1), Unscaled(size.bottom + ::Scaled(1) - 1)};
}

// Until its form is first shown a label is measured once, after the layout has set its caption and font.
bool MeasuresNow(const TControl& control) {
  const TForm* form = control.Form();
  return form == nullptr || form->Showing() || IsWindowVisible(form->native().handle);
}

bool HasWindow(const TControl& control) { return control.native().handle != nullptr; }

void Invalidate(const TControl& control) { control.native().Invalidate(); }
