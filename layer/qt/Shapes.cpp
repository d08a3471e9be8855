#include <QPainter>

#include "Native.h"

TShape::Native::Native(TShape& control)
    : TControl::Native(control, new View(control, ParentView(control.Parent()))), shape(control) {}

void TShape::SetBrushColor(TColor color) {
  brush_ = color;
  Widget(*this)->update();
}

void TShape::SetBrushStyle(TBrushStyle style) {
  brushStyle_ = style;
  Widget(*this)->update();
}

void TShape::SetPenStyle(TPenStyle style) {
  penStyle_ = style;
  Widget(*this)->update();
}

void TShape::SetPenColor(TColor color) {
  pen_ = color;
  Widget(*this)->update();
}

void TShape::SetShape(TShapeType shape) {
  shape_ = shape;
  Widget(*this)->update();
}

void TShape::SetHitTest(bool hitTest) {
  hitTest_ = hitTest;
  Widget(*this)->setAttribute(Qt::WA_TransparentForMouseEvents, !hitTest);
}

void TShape::Native::View::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QColor brush = ToQColor(shape_.BrushColor());
  const bool filled = shape_.BrushStyle() == bsSolid;
  const bool outlined = shape_.PenStyle() == psSolid;
  if (shape_.Shape() == stCircle) {
    // A thin smooth outline inside the shape's square.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(outlined ? QPen(ToQColor(shape_.PenColor()), 1.5) : QPen(Qt::NoPen));
    painter.setBrush(filled ? QBrush(brush) : QBrush(Qt::NoBrush));
    painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    return;
  }
  if (filled) painter.fillRect(rect(), brush);
  if (outlined) {
    painter.setPen(ToQColor(shape_.PenColor()));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

TPanel::Native::Native(TPanel& control)
    : TControl::Native(control, new ControlView<QFrame>(control, ParentView(control.Parent()))),
      panel(control) {
  Frame().setAutoFillBackground(true);
}

void TPanel::Native::Apply(frontend::Aspect aspect) {
  if (aspect != frontend::Aspect::kLooks) {
    TControl::Native::Apply(aspect);
    return;
  }
  QPalette colours = Frame().palette();
  colours.setColor(QPalette::Window, ToQColor(panel.Color()));
  Frame().setPalette(colours);
  Frame().setFrameStyle(panel.BorderStyle() == bsSingle ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
  Frame().setLineWidth(1);
}
