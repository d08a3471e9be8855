#include <utility>

#include "Driving.h"
#include "Native.h"

namespace {

std::string poppedUp;  // the text of the hint that PopUpHint shows, as a tooltip would show it

}  // namespace

TImage::TImage(TControl* parent) : TControl(parent) { Attach(new Native(*this)); }

TImage::Native& TImage::native() const { return static_cast<Native&>(TControl::native()); }

void TImage::SetHint(const std::string& hint) {
  const std::string before = std::exchange(hint_, hint);
  HintChanged(before);
}
void TImage::SetShowHint(bool show) { showHint_ = show; }
void TImage::SetTabStop(bool tabStop) { tabStop_ = tabStop; }
void TImage::Click() { native().RaiseClick(OnClick); }

std::string HintShown(const TImage& image) { return image.ShowHint() ? image.Hint() : std::string(); }

void TImage::ShowHintNatively(bool shown) { poppedUp = shown ? hint_ : std::string(); }

std::string PoppedUpHint() { return poppedUp; }
