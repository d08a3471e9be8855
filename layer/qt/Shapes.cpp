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

void TShape::SetShape(TShapeType shape) {
  shape_ = shape;
  update();
}

void TShape::SetBrushStyle(TBrushStyle style) {
  brushStyle_ = style;
  update();
}

void TShape::SetPenColor(TColor color) {
  penColour_ = QColor(RedOf(color), GreenOf(color), BlueOf(color));
  update();
}

void TShape::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (shape_ == stCircle) {
    // A thin smooth outline inside the shape's square.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(pen_ == psSolid ? QPen(penColour_, 1.5) : QPen(Qt::NoPen));
    painter.setBrush(brushStyle_ == bsSolid ? QBrush(brush_) : QBrush(Qt::NoBrush));
    painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    return;
  }
  if (brushStyle_ == bsSolid) painter.fillRect(rect(), brush_);
  if (pen_ == psSolid) {
    painter.setPen(penColour_);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

TPanel::TPanel(QWidget* parent) : TControl<QFrame>(parent) { setAutoFillBackground(true); }

void TPanel::setColor(const QColor& color) {
  QPalette colours = palette();
  colours.setColor(QPalette::Window, color);
  setPalette(colours);
}

void TPanel::setBorderStyle(TBorderStyle style) {
  setFrameStyle(style == bsSingle ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
  setLineWidth(1);
}
