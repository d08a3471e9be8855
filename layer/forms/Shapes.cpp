#include "Shapes.h"

#include <QPainter>

void TShape::setBrushColor(const QColor& color) {
  brush_ = color;
  update();
}

void TShape::setPenStyle(TPenStyle style) {
  pen_ = style;
  update();
}

void TShape::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), brush_);
  if (pen_ == psSolid) {
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

TPanel::TPanel(QWidget* parent) : QFrame(parent) { setAutoFillBackground(true); }

void TPanel::setColor(const QColor& color) {
  QPalette colours = palette();
  colours.setColor(QPalette::Window, color);
  setPalette(colours);
}

void TPanel::setBorderStyle(TBorderStyle style) {
  setFrameStyle(style == bsSingle ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
  setLineWidth(1);
}
