#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTextDocument>

#include "Guarded.h"
#include "Native.h"

TImage::TImage(TControl* parent) : TControl(parent) { Attach(new Native(*this)); }

TImage::Native& TImage::native() const { return static_cast<Native&>(TControl::native()); }

TImage::Native::Native(TImage& control)
    : TControl::Native(control, new View(control, ParentView(control.Parent()))), image(control) {}

void TImage::Native::SetPicture(const QPixmap& shown) {
  if (shown.cacheKey() == picture.cacheKey()) return;
  picture = shown;
  view->update();
}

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

const QPixmap& Picture(const TImage& image) { return image.native().picture; }

void SetPicture(TImage& image, const QPixmap& picture) { image.native().SetPicture(picture); }

// On a high-density screen the picture comes from its twice-as-large "@2x" variant when there is one,
// drawn at the same size in the window but with every screen pixel of its own.
void TImage::SetPictureFile(const std::string& file) {
  pictureFile_ = file;
  const QString named = ToQString(file);
  QString chosen = named;
  if (qApp->devicePixelRatio() > 1.0) {
    const qsizetype dot = named.lastIndexOf('.');
    const QString sharp = named.left(dot) + "@2x" + named.mid(dot);
    if (QFile::exists(sharp)) chosen = sharp;  // its reader marks it as twice the density
  }
  // Read by the format its name gives: asking every image plugin to guess would load them all.
  QImageReader reader(chosen, QFileInfo(chosen).suffix().toLatin1());
  reader.setAutoDetectImageFormat(false);
  native().SetPicture(QPixmap::fromImage(reader.read()));
}

void TImage::AssignPicture(const TImage& source) { native().SetPicture(source.native().picture); }

void TImage::SetHint(const std::string& hint) {
  if (hint == hint_) return;
  hint_ = hint;
  native().UpdateToolTip();
}

void TImage::SetShowHint(bool show) {
  showHint_ = show;
  native().UpdateToolTip();
}

void TImage::SetTabStop(bool tabStop) {
  tabStop_ = tabStop;
  native().view->setFocusPolicy(tabStop ? Qt::TabFocus : Qt::NoFocus);
}

void TImage::Click() {
  if (OnClick) Guarded([this] { OnClick(this); });
}

namespace {

// Frees an image view when Qt deletes it, as deleteLater does: once the event that runs now is over,
// never inside a loop that the event runs. A child of the view's container, so that it goes with it
// when the container frees the view first.
class Reaper : public QObject {
 public:
  Reaper(TImage& image, QObject* parent) : QObject(parent), image_(image), alive_(Widget(image)) {}
  Reaper(const Reaper&) = delete;
  Reaper& operator=(const Reaper&) = delete;
  ~Reaper() override {
    if (alive_ != nullptr) delete &image_;
  }

 private:
  TImage& image_;
  QPointer<QWidget> alive_;
};

}  // namespace

void TImage::Release() {
  SetVisible(false);
  (new Reaper(*this, native().view->parentWidget()))->deleteLater();
}

TImage::Native::View::View(TImage& image, QWidget* parent) : ControlView(image, parent), image_(image) {}

void TImage::Native::View::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPixmap& picture = image_.native().picture;
  if (!picture.isNull()) {
    // At a scale that is not the picture's own (1.25, 1.5), filtered rather than with stair-stepped edges.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(0, 0, picture);
  }
  if (hasFocus()) {
    QStyleOptionFocusRect mark;
    mark.initFrom(this);
    mark.backgroundColor = palette().color(QPalette::Window);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &mark, &painter, this);
  }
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
