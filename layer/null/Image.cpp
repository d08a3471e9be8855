#include "Driving.h"
#include "Native.h"

std::string HintShown(const TImage& image) { return image.ShowHint() ? image.Hint() : std::string(); }

// The text of the hint that PopUpHint shows, as a tooltip would show it.
std::string PoppedUpHint() {
  const TImage* image = TImage::HintPoppedUp();
  return image != nullptr ? image->Hint() : std::string();
}
