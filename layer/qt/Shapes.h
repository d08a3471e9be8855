#pragma once
// A shape (a filled rectangle or a circle, with or without an outline) and a panel (a container with a
// colour and an optional single border).

#include <QColor>
#include <QFrame>
#include <QWidget>

#include "Control.h"

class TShape : public TControl<QWidget> {
  Q_OBJECT
  Q_PROPERTY(QColor BrushColor READ BrushColor WRITE setBrushColor)
  Q_PROPERTY(TPenStyle PenStyle READ PenStyle WRITE setPenStyle)

 public:
  enum TPenStyle { psSolid, psClear };
  Q_ENUM(TPenStyle)
  enum TShapeType { stRectangle, stCircle };
  enum TBrushStyle { bsSolid, bsClear };

  explicit TShape(QWidget* parent = nullptr) : TControl<QWidget>(parent) {}

  QColor BrushColor() const { return brush_; }
  void setBrushColor(const QColor& color);
  TPenStyle PenStyle() const { return pen_; }
  void setPenStyle(TPenStyle style);
  void SetShape(TShapeType shape);
  void SetBrushStyle(TBrushStyle style);
  void SetPenColor(TColor color);
  // Off, the mouse goes through the shape to what lies below it.
  void SetHitTest(bool hit) { setAttribute(Qt::WA_TransparentForMouseEvents, !hit); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor brush_ = Qt::white;
  TPenStyle pen_ = psSolid;
  TShapeType shape_ = stRectangle;
  TBrushStyle brushStyle_ = bsSolid;
  QColor penColour_ = Qt::black;
};

class TPanel : public TControl<QFrame> {
  Q_OBJECT
  Q_PROPERTY(QColor Color READ Color WRITE setColor)
  Q_PROPERTY(TBorderStyle BorderStyle READ BorderStyle WRITE setBorderStyle)

 public:
  enum TBorderStyle { bsNone, bsSingle };
  Q_ENUM(TBorderStyle)

  explicit TPanel(QWidget* parent = nullptr);

  QColor Color() const { return palette().color(QPalette::Window); }
  void setColor(const QColor& color);
  TBorderStyle BorderStyle() const { return frameShape() == QFrame::Box ? bsSingle : bsNone; }
  void setBorderStyle(TBorderStyle style);
};
