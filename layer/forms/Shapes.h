#pragma once
// A shape (a filled rectangle, with or without an outline) and a panel (a container with a colour and
// an optional single border).

#include <QColor>
#include <QFrame>
#include <QWidget>

class TShape : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QColor BrushColor READ BrushColor WRITE setBrushColor)
  Q_PROPERTY(TPenStyle PenStyle READ PenStyle WRITE setPenStyle)

 public:
  enum TPenStyle { psSolid, psClear };
  Q_ENUM(TPenStyle)

  explicit TShape(QWidget* parent = nullptr) : QWidget(parent) {}

  QColor BrushColor() const { return brush_; }
  void setBrushColor(const QColor& color);
  TPenStyle PenStyle() const { return pen_; }
  void setPenStyle(TPenStyle style);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor brush_ = Qt::white;
  TPenStyle pen_ = psSolid;
};

class TPanel : public QFrame {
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
