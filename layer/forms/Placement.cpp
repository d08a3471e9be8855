// Where a form's window stands when it is first shown, the same on every front end; the front end gives
// the screen's work area and the windows' frames (frontend/FormWindow.h) and moves the window.

#include <algorithm>

#include "Application.h"
#include "Form.h"
#include "frontend/FormWindow.h"

TRect CentredFrame(const TRect& area, int width, int height, const TRect& bounds) {
  const int x = area.Left + (area.Width - width) / 2;
  const int y = area.Top + (area.Height - height) / 2;
  if (bounds.Width <= 0 || bounds.Height <= 0) return {x, y, width, height};
  // A window larger than the screen either way starts at its top left corner, where the commands are.
  if (width > bounds.Width || height > bounds.Height) return {bounds.Left, bounds.Top, width, height};
  return {std::clamp(x, bounds.Left, bounds.Left + bounds.Width - width),
          std::clamp(y, bounds.Top, bounds.Top + bounds.Height - height), width, height};
}

std::optional<TRect> TForm::FirstPlace(int frameWidth, int frameHeight) const {
  const TForm* main = Application != nullptr ? Application->MainForm() : nullptr;
  const TRect bounds = ScreenWorkArea(*this);
  if (position_ == poDesktopCenter) return CentredFrame(bounds, frameWidth, frameHeight, bounds);
  if (position_ == poMainFormCenter && main != nullptr && main != this)
    return CentredFrame(FrameRect(*main), frameWidth, frameHeight, bounds);
  return std::nullopt;
}
