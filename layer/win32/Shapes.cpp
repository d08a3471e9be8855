/*
 * Runs the window of a panel: it is made with the layer's own class, and its colour and optional
 * single border are drawn on WM_PAINT alone.
 */
#include "Native.h"

TPanel::Native::Native(TPanel& panel) : TControl::Native(panel), owner(panel) {
  CreateHandle(LayerWindowClass(), WS_CLIPCHILDREN, 0, L"");
}

void TPanel::Native::Apply(frontend::Aspect aspect) {
  // New looks touch nothing but the panel's own drawing, so the whole client area is invalidated;
  // other aspects go to the base.
  if (aspect == frontend::Aspect::kLooks)
    InvalidateRect(handle, nullptr, TRUE);
  else
    TControl::Native::Apply(aspect);
}

void TPanel::Native::PaintBackground(HDC dc) const {
  RECT client;
  GetClientRect(handle, &client);
  FillRect(dc, &client, BrushFor(owner.color_));
  if (owner.border_ != bsSingle) return;
  // One black frame per physical pixel of a layout pixel, each inside the last: at 144 dots per
  // inch Scaled(1) is 1.5 rounded to 2, so two frames.
  for (int line = 0; line < Scaled(1); ++line) {
    FrameRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    InflateRect(&client, -1, -1);
  }
}

LRESULT TPanel::Native::Message(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  switch (message) {
    case WM_ERASEBKGND:
      handled = true;
      // Nonzero tells the system that the background is done, so nothing is filled before WM_PAINT
      // and the panel does not flicker.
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
