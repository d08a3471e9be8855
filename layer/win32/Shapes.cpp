#include <algorithm>

#include "Native.h"

namespace {

int PenWidth() { return std::max(1, Scaled(3) / 2); }

}  // namespace

TShape::TShape(TControl* parent) : TControl(parent) { Attach(new Native(*this)); }

TShape::Native& TShape::native() const { return static_cast<Native&>(TControl::native()); }

void TShape::SetBrushColor(TColor color) {
  brush_ = color;
  native().Invalidate();
}

void TShape::SetBrushStyle(TBrushStyle style) {
  brushStyle_ = style;
  native().Invalidate();
}

void TShape::SetPenStyle(TPenStyle style) {
  penStyle_ = style;
  native().Invalidate();
}

void TShape::SetPenColor(TColor color) {
  pen_ = color;
  native().Invalidate();
}

void TShape::SetShape(TShapeType shape) {
  shape_ = shape;
  native().Invalidate();
}

void TShape::SetHitTest(bool hitTest) { hitTest_ = hitTest; }

void TShape::Native::PaintContent(HDC dc) const {
  const TRect bounds = owner.BoundsRect();
  const int width = Scaled(bounds.Width);
  const int height = Scaled(bounds.Height);
  HBRUSH brush =
      owner.brushStyle_ == bsSolid ? BrushFor(owner.brush_) : static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  HPEN pen = owner.penStyle_ == psSolid ? CreatePen(PS_INSIDEFRAME, PenWidth(), owner.pen_) : nullptr;
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  HGDIOBJ oldPen = SelectObject(dc, pen != nullptr ? static_cast<HGDIOBJ>(pen) : GetStockObject(NULL_PEN));
  // Without a pen the figure's right and bottom edges are one pixel in.
  const int edge = pen != nullptr ? 0 : 1;
  if (owner.shape_ == stCircle)
    Ellipse(dc, 0, 0, width + edge, height + edge);
  else
    Rectangle(dc, 0, 0, width + edge, height + edge);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  if (pen != nullptr) DeleteObject(pen);
}

TPanel::Native::Native(TPanel& panel) : TControl::Native(panel), owner(panel) {
  CreateHandle(LayerWindowClass(), WS_CLIPCHILDREN, 0, L"");
}

TControl::Native* frontend::MakeWidget(TPanel& panel) { return new TPanel::Native(panel); }

TPanel::Native& TPanel::native() const { return static_cast<Native&>(TControl::native()); }

void TPanel::Native::Apply(frontend::Aspect aspect) {
  if (aspect == frontend::Aspect::kLooks)
    InvalidateRect(handle, nullptr, TRUE);
  else
    TControl::Native::Apply(aspect);
}

void TPanel::Native::PaintBackground(HDC dc) const {
  RECT client;
  GetClientRect(handle, &client);
  HBRUSH brush = CreateSolidBrush(owner.color_);
  FillRect(dc, &client, brush);
  DeleteObject(brush);
  if (owner.border_ != bsSingle) return;
  for (int line = 0; line < Scaled(1); ++line) {
    FrameRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    InflateRect(&client, -1, -1);
  }
}

LRESULT TPanel::Native::Message(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  switch (message) {
    case WM_ERASEBKGND:
      handled = true;
      return 1;
    case WM_PAINT:
      handled = true;
      PaintWindow();
      return 0;
    default:
      break;
  }
  return TControl::Native::Message(message, wParam, lParam, handled);
}
