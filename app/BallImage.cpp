#include "BallImage.h"

#include "Accessibility.h"

namespace {

const char* const kColourNames[kColours + 1] = {"", "niebieska", "zielona", "fioletowa", "czerwona", "żółta"};

}  // namespace

void TBallImage::SetPicture(int source) {
  AssignPicture(*sources_[static_cast<std::size_t>(source)]);
  const bool marked = source == kMarkedPicture;
  const int colour = marked ? colour_ : source;
  if (marked == marked_ && colour == colour_) return;
  marked_ = marked;
  colour_ = colour;
  NotifyAccessibleNameChanged(*this);
}

void TBallImage::SetHint(const std::string& hint) {
  const QString text = QString::fromStdString(hint);
  if (text == Hint()) return;
  setHint(text);
  NotifyAccessibleDescriptionChanged(*this);
}

QString TBallImage::SpokenName() const {
  const int row = (TImage::Tag() - 1) / kCols + 1;
  const int col = (TImage::Tag() - 1) % kCols + 1;
  QString name = QString::fromUtf8("%1 kulka, wiersz %2, kolumna %3")
                     .arg(QString::fromUtf8(kColourNames[colour_]))
                     .arg(row)
                     .arg(col);
  if (marked_) name += ", zaznaczona";
  return name;
}
