#include "Image.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QTextDocument>

#include "Guarded.h"

TImage::TImage(QWidget* parent) : TControl<QWidget>(parent) {}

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

void TImage::SetHint(const std::string& hint) {
  if (hint == hint_) return;
  hint_ = hint;
  UpdateToolTip();
}

void TImage::SetShowHint(bool show) {
  showHint_ = show;
  UpdateToolTip();
}

// A tooltip that looks like markup would be read as markup; such a hint is shown escaped, as written.
void TImage::UpdateToolTip() {
  const QString hint = ToQString(hint_);
  if (!showHint_)
    setToolTip(QString());
  else if (Qt::mightBeRichText(hint))
    setToolTip(Qt::convertFromPlainText(hint, Qt::WhiteSpaceNoWrap));
  else
    setToolTip(hint);
}

void TImage::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  QPainter painter(this);
  painter.drawPixmap(0, 0, picture_);
}

void TImage::mousePressEvent(QMouseEvent* event) { click_.Press(event); }

void TImage::Click() {
  if (OnClick) Guarded([this] { OnClick(this); });
}

void TImage::Release() {
  hide();
  deleteLater();
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
  if (click_.Release(event, this)) Click();
}
