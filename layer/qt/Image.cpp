#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QTextDocument>
#include <QToolTip>
#include <map>
#include <string>

#include "Native.h"

TImage::Native::Native(TImage& control)
    : TControl::Native(control, new View(control, ParentView(control.Parent()))), image(control) {}

// A tooltip that looks like markup would be read as markup; such a hint is shown escaped, as written.
void TImage::Native::UpdateToolTip() {
  const QString hint = ToQString(image.hint_);
  if (!image.showHint_)
    view->setToolTip(QString());
  else if (Qt::mightBeRichText(hint))
    view->setToolTip(Qt::convertFromPlainText(hint, Qt::WhiteSpaceNoWrap));
  else
    view->setToolTip(hint);
}

const QPixmap& Picture(const TImage& image) { return NativeOf<TImage::Native>(image).Shown(); }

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

void TImage::Native::ShowFile() {
  const auto own = OwnPictures().find(image.pictureFile_);
  file = own != OwnPictures().end() ? QString() : ResourcePath(image.pictureFile_);
  picture = own != OwnPictures().end() ? own->second : QPixmap();
  view->update();
}

void TImage::Native::Apply(frontend::Aspect aspect) {
  switch (aspect) {
    case frontend::Aspect::kPicture:
      ShowFile();
      break;
    case frontend::Aspect::kHint:
      UpdateToolTip();
      break;
    case frontend::Aspect::kHintShown:
      // Where a hover's tooltip would come: at the view's middle, gone when the mouse leaves the view.
      if (TImage::HintPoppedUp() == &image)
        QToolTip::showText(view->mapToGlobal(view->rect().center()), view->toolTip(), view, view->rect());
      else
        QToolTip::hideText();
      break;
    case frontend::Aspect::kTabStop:
      view->setFocusPolicy(image.tabStop_ ? Qt::TabFocus : Qt::NoFocus);
      break;
    default:
      TControl::Native::Apply(aspect);
  }
}

// Chosen for the screen that the view is on when it is drawn, so that a window moved to a screen of
// another scale shows the pictures made for that one.
const QPixmap& TImage::Native::Shown() {
  if (!file.isEmpty()) {
    const QPixmap chosen = PictureOf(file, view->devicePixelRatioF() > 1.0);
    if (chosen.cacheKey() != picture.cacheKey()) picture = chosen;
  }
  return picture;
}

void TImage::SetPictureFile(const std::string& file) {
  pictureFile_ = file;
  NativeOf<Native>(*this).ShowFile();
}

namespace {

// The focus mark of the Windows build (DrawFocusRect's): every other pixel of the edge inverted, so that
// it shows at full contrast on the white of the window and on a picture alike.
void DrawDottedFrame(QPainter& painter, const QRect& area) {
  painter.save();
  painter.setCompositionMode(QPainter::RasterOp_NotDestination);
  const int right = area.right();
  const int bottom = area.bottom();
  for (int x = area.left(); x <= right; x += 2) {
    painter.fillRect(x, area.top(), 1, 1, Qt::black);
    painter.fillRect(x, bottom, 1, 1, Qt::black);
  }
  for (int y = area.top() + 2; y < bottom; y += 2) {
    painter.fillRect(area.left(), y, 1, 1, Qt::black);
    painter.fillRect(right, y, 1, 1, Qt::black);
  }
  painter.restore();
}

}  // namespace

TImage::Native::View::View(TImage& image, QWidget* parent) : ControlView(image, parent), image_(image) {}

void TImage::Native::View::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPixmap& picture = NativeOf<Native>(image_).Shown();
  if (!picture.isNull()) {
    // At a scale that is not the picture's own (1.25, 1.5), filtered rather than with stair-stepped edges.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(0, 0, picture);
  }
  if (hasFocus()) DrawDottedFrame(painter, rect());
}

void TImage::Native::View::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (event->isAutoRepeat()) return;
      image_.Click();
      return;
    default:
      // The form has the other keys.
      event->ignore();
  }
}

void TImage::Native::View::focusInEvent(QFocusEvent* event) {
  update();
  QWidget::focusInEvent(event);
}

void TImage::Native::View::focusOutEvent(QFocusEvent* event) {
  update();
  QWidget::focusOutEvent(event);
}

void TImage::Native::View::mousePressEvent(QMouseEvent* event) { click_.Press(event); }

void TImage::Native::View::mouseReleaseEvent(QMouseEvent* event) {
  if (click_.Release(event, this)) image_.Click();
}
