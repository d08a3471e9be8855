#include "Shapes.h"

#include <algorithm>

#include "Window.h"

namespace {

int PenWidth() { return std::max(1, Scaled(3) / 2); }

}  // namespace

TShape::TShape(TControl* parent) : TControl(parent) {}

void TShape::SetBrushColor(TColor color) {
  brush_ = color;
  Invalidate();
}

void TShape::SetBrushStyle(TBrushStyle style) {
  brushStyle_ = style;
  Invalidate();
}

void TShape::SetPenStyle(TPenStyle style) {
  penStyle_ = style;
  Invalidate();
}

void TShape::SetPenColor(TColor color) {
  pen_ = color;
  Invalidate();
}

void TShape::SetShape(TShapeType shape) {
  shape_ = shape;
  Invalidate();
}

void TShape::PaintContent(HDC__* dc) const {
  const int width = Scaled(bounds_.Width);
  const int height = Scaled(bounds_.Height);
  HBRUSH brush = brushStyle_ == bsSolid ? BrushFor(brush_) : static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  HPEN pen = penStyle_ == psSolid ? CreatePen(PS_INSIDEFRAME, PenWidth(), pen_) : nullptr;
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  HGDIOBJ oldPen = SelectObject(dc, pen != nullptr ? static_cast<HGDIOBJ>(pen) : GetStockObject(NULL_PEN));
  // Without a pen the figure's right and bottom edges are one pixel in.
  const int edge = pen != nullptr ? 0 : 1;
  if (shape_ == stCircle)
    Ellipse(dc, 0, 0, width + edge, height + edge);
  else
    Rectangle(dc, 0, 0, width + edge, height + edge);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  if (pen != nullptr) DeleteObject(pen);
}

TPanel::TPanel(TControl* parent) : TControl(parent), color_(GetSysColor(COLOR_BTNFACE)) {
  CreateHandle(LayerWindowClass(), WS_CLIPCHILDREN, 0, L"");
}

void TPanel::SetColor(TColor color) {
  color_ = color;
  InvalidateRect(Handle(), nullptr, TRUE);
}

void TPanel::SetBorderStyle(TBorderStyle style) {
  border_ = style;
  InvalidateRect(Handle(), nullptr, TRUE);
}

// The border is drawn inside the panel, so that what lies in it keeps its place.
void TPanel::PaintBackground(HDC__* dc) const {
  RECT client;
  GetClientRect(Handle(), &client);
  HBRUSH brush = CreateSolidBrush(color_);
  FillRect(dc, &client, brush);
  DeleteObject(brush);
  if (border_ != bsSingle) return;
  for (int line = 0; line < Scaled(1); ++line) {
    FrameRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    InflateRect(&client, -1, -1);
  }
}

std::intptr_t TPanel::Message(unsigned message, std::uintptr_t wParam, std::intptr_t lParam, bool& handled) {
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
  return TControl::Message(message, wParam, lParam, handled);
}
