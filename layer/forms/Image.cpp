#include "Image.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QTextDocument>

#include "Guarded.h"

TImage::TImage(QWidget* parent) : QWidget(parent) {}

void TImage::setPicture(const QPixmap& picture) {
  if (picture.cacheKey() == picture_.cacheKey()) return;
  picture_ = picture;
  update();
}

void TImage::setPictureFile(const QString& file) {
  QString chosen = file;
  if (qApp->devicePixelRatio() > 1.0) {
    const qsizetype dot = file.lastIndexOf('.');
    const QString sharp = file.left(dot) + "@2x" + file.mid(dot);
    if (QFile::exists(sharp)) chosen = sharp;  // its reader marks it as twice the density
  }
  // Read by the format its name gives: asking every image plugin to guess would load them all.
  QImageReader reader(chosen, QFileInfo(chosen).suffix().toLatin1());
  reader.setAutoDetectImageFormat(false);
  setPicture(QPixmap::fromImage(reader.read()));
}

void TImage::setHint(const QString& hint) {
  if (hint == hint_) return;
  hint_ = hint;
  UpdateToolTip();
}

void TImage::setShowHint(bool show) {
  showHint_ = show;
  UpdateToolTip();
}

// A tooltip that looks like markup would be read as markup; such a hint is shown escaped, as written.
void TImage::UpdateToolTip() {
  if (!showHint_)
    setToolTip(QString());
  else if (Qt::mightBeRichText(hint_))
    setToolTip(Qt::convertFromPlainText(hint_, Qt::WhiteSpaceNoWrap));
  else
    setToolTip(hint_);
}

void TImage::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  QPainter painter(this);
  painter.drawPixmap(0, 0, picture_);
}

void TImage::mousePressEvent(QMouseEvent* event) { click_.Press(event); }

void TImage::Click() {
  Guarded([this] { emit OnClick(this); });
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
  if (click_.Release(event, this)) Click();
}
