#include "Driving.h"
#include "Native.h"

void TImage::Release() {
  SetVisible(false);
  if (TForm* form = Form())
    form->native().ReleaseLater(this);
  else
    delete this;
}

std::string HintShown(const TImage& image) { return image.ShowHint() ? image.Hint() : std::string(); }

// The text of the hint that PopUpHint shows, as a tooltip would show it.
std::string PoppedUpHint() {
  const TImage* image = TImage::HintPoppedUp();
  return image != nullptr ? image->Hint() : std::string();
}
