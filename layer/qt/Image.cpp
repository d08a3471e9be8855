#include "Image.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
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
  QPainter painter(this);
  if (!picture_.isNull()) {
    // At a scale that is not the picture's own (1.25, 1.5), filtered rather than with stair-stepped edges.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(0, 0, picture_);
  }
  if (hasFocus()) {
    QStyleOptionFocusRect mark;
    mark.initFrom(this);
    mark.backgroundColor = palette().color(QPalette::Window);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &mark, &painter, this);
  }
}

void TImage::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (event->isAutoRepeat()) return;
      Click();
      return;
    default:
      // The form has the other keys.
      event->ignore();
  }
}

void TImage::focusInEvent(QFocusEvent* event) {
  update();
  QWidget::focusInEvent(event);
}

void TImage::focusOutEvent(QFocusEvent* event) {
  update();
  QWidget::focusOutEvent(event);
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
