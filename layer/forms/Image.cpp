#include "Image.h"

#include <QPainter>

#include "Guarded.h"

TImage::TImage(QWidget* parent) : QWidget(parent) {}

void TImage::setPicture(const QPixmap& picture) {
  if (picture.cacheKey() == picture_.cacheKey()) return;
  picture_ = picture;
  update();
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

void TImage::UpdateToolTip() { setToolTip(showHint_ ? hint_ : QString()); }

void TImage::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  QPainter painter(this);
  painter.drawPixmap(0, 0, picture_);
}

void TImage::mousePressEvent(QMouseEvent* event) { click_.Press(event); }

void TImage::mouseReleaseEvent(QMouseEvent* event) {
  if (click_.Release(event, this)) Guarded([this] { emit OnClick(this); });
}
