#include "Shapes.h"

#include <algorithm>

#include "Window.h"

namespace {

int PenWidth() { return std::max(1, Scaled(3) / 2); }

}  // namespace

TShape::TShape(TControl* parent) : TControl(parent) { CreateHandle(LayerWindowClass(), 0, 0, L""); }

void TShape::Changed() {
  Reshape();
  InvalidateRect(Handle(), nullptr, FALSE);
}

void TShape::SetBrushColor(TColor color) {
  brush_ = color;
  Changed();
}

void TShape::SetBrushStyle(TBrushStyle style) {
  brushStyle_ = style;
  Changed();
}

void TShape::SetPenStyle(TPenStyle style) {
  penStyle_ = style;
  Changed();
}

void TShape::SetPenColor(TColor color) {
  pen_ = color;
  Changed();
}

void TShape::SetShape(TShapeType shape) {
  shape_ = shape;
  Changed();
}

void TShape::Reshape() {
  if (Handle() == nullptr) return;
  if (shape_ == stRectangle) {
    SetWindowRgn(Handle(), nullptr, TRUE);
    return;
  }
  const int width = Scaled(bounds_.Width);
  const int height = Scaled(bounds_.Height);
  HRGN region = CreateEllipticRgn(0, 0, width + 1, height + 1);
  if (brushStyle_ == bsClear) {
    const int pen = penStyle_ == psSolid ? PenWidth() : 0;
    HRGN inner = CreateEllipticRgn(pen, pen, width + 1 - pen, height + 1 - pen);
    CombineRgn(region, region, inner, RGN_DIFF);
    DeleteObject(inner);
  }
  SetWindowRgn(Handle(), region, TRUE);  // the window owns the region now
}

void TShape::PaintContent(HDC__* dc) const {
  const int width = Scaled(bounds_.Width);
  const int height = Scaled(bounds_.Height);
  HBRUSH brush = brushStyle_ == bsSolid ? CreateSolidBrush(brush_) : nullptr;
  HPEN pen = penStyle_ == psSolid ? CreatePen(PS_INSIDEFRAME, PenWidth(), pen_) : nullptr;
  HGDIOBJ oldBrush =
      SelectObject(dc, brush != nullptr ? static_cast<HGDIOBJ>(brush) : GetStockObject(NULL_BRUSH));
  HGDIOBJ oldPen = SelectObject(dc, pen != nullptr ? static_cast<HGDIOBJ>(pen) : GetStockObject(NULL_PEN));
  // Without a pen the figure's right and bottom edges are one pixel in.
  const int edge = pen != nullptr ? 0 : 1;
  if (shape_ == stCircle) {
    if (brush == nullptr && pen != nullptr) {
      // The ring is the window's region: filled with the pen's colour it is the outline.
      HBRUSH fill = CreateSolidBrush(pen_);
      RECT all{0, 0, width, height};
      FillRect(dc, &all, fill);
      DeleteObject(fill);
    } else {
      Ellipse(dc, 0, 0, width + edge, height + edge);
    }
  } else {
    Rectangle(dc, 0, 0, width + edge, height + edge);
  }
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  if (brush != nullptr) DeleteObject(brush);
  if (pen != nullptr) DeleteObject(pen);
}

std::intptr_t TShape::Message(unsigned message, std::uintptr_t wParam, std::intptr_t lParam, bool& handled) {
  switch (message) {
    case WM_NCHITTEST:
      if (!hitTest_) {
        handled = true;
        return HTTRANSPARENT;
      }
      break;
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
