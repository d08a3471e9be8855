// The pictures of the image views: read from the program's Qt resources once and shared.

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmapCache>
#include <map>
#include <string>

#include "Native.h"

// Read by the format its name gives: asking every image plugin to guess would load them all.
QImage ReadPicture(const QString& file) {
  QImageReader reader(file, QFileInfo(file).suffix().toLatin1());
  reader.setAutoDetectImageFormat(false);
  return reader.read();
}

namespace {

// The layer's picture name ("pictures/k1.bmp") as the path of the program's Qt resources
// (":/pictures/k1.bmp").
QString ResourcePath(const std::string& name) { return name.empty() ? QString() : ":/" + ToQString(name); }

// A JPEG of the layouts is in the resources as the bitmap decoded from it when the game is built, of
// the same name but for the suffix, so that showing it loads no decoder.
QString StoredPicture(const QString& file) {
  if (!file.endsWith(QLatin1String(".jpg"))) return file;
  const QString decoded = file.chopped(4) + QStringLiteral(".bmp");
  return QFile::exists(decoded) ? decoded : file;
}

// The picture of a file, read once and shared by every view that shows it: on a screen of more than one
// pixel per layout pixel its twice-as-large "@2x" variant when there is one, drawn at the same size in
// the window but with every screen pixel of its own.
QPixmap PictureOf(const QString& file, bool sharp) {
  const QString key = (sharp ? QStringLiteral("zelbrin@2x:") : QStringLiteral("zelbrin:")) + file;
  QPixmap picture;
  if (QPixmapCache::find(key, &picture)) return picture;
  QString chosen = StoredPicture(file);
  if (sharp) {
    const qsizetype dot = chosen.lastIndexOf('.');
    const QString larger = chosen.left(dot) + "@2x" + chosen.mid(dot);
    if (QFile::exists(larger)) chosen = larger;  // its reader marks it as twice the density
  }
  picture = QPixmap::fromImage(ReadPicture(chosen));
  QPixmapCache::insert(key, picture);
  return picture;
}

// The pictures given by SetPicture, by the name that the views showing them have for their file: no
// resource has a name of that kind.
std::map<std::string, QPixmap>& OwnPictures() {
  static std::map<std::string, QPixmap> pictures;
  return pictures;
}

}  // namespace

// A view that is assigned the picture shows the same pixmap.
void SetPicture(TImage& image, const QPixmap& picture) {
  const std::string name = "?pixmap/" + std::to_string(picture.cacheKey());
  OwnPictures()[name] = picture;
  image.SetPictureFile(name);
}

const QPixmap& Picture(const TImage& image) { return NativeOf<TImage::Native>(image).Shown(); }

// Chosen for the screen that the view's form is on when it is drawn, so that a window moved to a screen
// of another scale shows the pictures made for that one.
const QPixmap& TImage::Native::Shown() {
  const std::string file = image.PictureFile();
  if (const auto own = OwnPictures().find(file); own != OwnPictures().end()) {
    picture = own->second;
  } else if (file.empty()) {
    picture = QPixmap();
  } else {
    const TForm* form = image.Form();
    const QWidget* window = form != nullptr ? form->native().view : nullptr;
    const qreal ratio = window != nullptr ? window->devicePixelRatioF() : qApp->devicePixelRatio();
    const QPixmap chosen = PictureOf(ResourcePath(file), ratio > 1.0);
    if (chosen.cacheKey() != picture.cacheKey()) picture = chosen;
  }
  return picture;
}
