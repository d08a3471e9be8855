/*
 * Passes the board rules' picture, visibility and hint calls on to the image and notifies
 * accessibility only when the stored state differs, since settling and hint writing go over all
 * 121 views each time.
 */
#include "BallImage.h"

#include "Accessibility.h"
#include "SysUtils.h"

namespace {

const char* const kColourNames[kColours + 1] = {"", "niebieska", "zielona", "fioletowa", "czerwona", "żółta"};

}  // namespace

void TBallImage::SetPicture(int source) {
  AssignPicture(*sources_[static_cast<std::size_t>(source)]);
  const bool marked = source == kMarkedPicture;
  // Source 0 carries no colour, so a marked ball keeps its last one for SpokenName.
  const int colour = marked ? colour_ : source;
  if (marked == marked_ && colour == colour_) return;
  marked_ = marked;
  colour_ = colour;
  NotifyAccessibleNameChanged(*this);
}

void TBallImage::SetVisible(bool visible) {
  if (visible == Visible()) return;
  TImage::SetVisible(visible);
  NotifyAccessibleNameChanged(*this);
}

void TBallImage::SetHint(const std::string& hint) {
  if (hint == Hint()) return;
  TImage::SetHint(hint);
  NotifyAccessibleDescriptionChanged(*this);
}

std::string TBallImage::SpokenName() const {
  const int tag = TImage::Tag();
  // Tag 13 gives row 12 / 11 = 1 and column 12 % 11 = 1, spoken as 2 and 2.
  const std::string place =
      "wiersz " + IntToStr(RowOfTag(tag) + 1) + ", kolumna " + IntToStr(ColOfTag(tag) + 1);
  if (!Visible()) return "puste pole, " + place;
  std::string name = std::string(kColourNames[colour_]) + " kulka, " + place;
  if (marked_) name += ", zaznaczona";
  return name;
}
