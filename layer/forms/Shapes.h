#pragma once
// A shape (a rectangle or a circle, filled or not, with or without an outline; without a window, painted
// by its container: Painting.h) and a panel (a container
// with a colour and an optional single border, which takes the clicks over it that its controls leave).

#include "Control.h"

class TShape : public TControl {
 public:
  struct Native;
  enum TPenStyle { psSolid, psClear };
  enum TShapeType { stRectangle, stCircle };
  enum TBrushStyle { bsSolid, bsClear };

  explicit TShape(TControl* parent);
  ~TShape() override;

  TColor BrushColor() const { return brush_; }
  void SetBrushColor(TColor color);
  TBrushStyle BrushStyle() const { return brushStyle_; }
  void SetBrushStyle(TBrushStyle style);
  TPenStyle PenStyle() const { return penStyle_; }
  void SetPenStyle(TPenStyle style);
  TColor PenColor() const { return pen_; }
  void SetPenColor(TColor color);
  TShapeType Shape() const { return shape_; }
  void SetShape(TShapeType shape);
  // Off: the mouse goes through the shape to what lies below it.
  void SetHitTest(bool hitTest);
  bool HitTest() const { return hitTest_; }

 private:
  TColor brush_ = clWhite;
  TColor pen_ = clBlack;
  TPenStyle penStyle_ = psSolid;
  TBrushStyle brushStyle_ = bsSolid;
  TShapeType shape_ = stRectangle;
  bool hitTest_ = true;
};

class TPanel : public TControl {
 public:
  struct Native;
  enum TBorderStyle { bsNone, bsSingle };

  explicit TPanel(TControl* parent);

  TColor Color() const { return color_; }
  void SetColor(TColor color);
  TBorderStyle BorderStyle() const { return border_; }
  void SetBorderStyle(TBorderStyle style);

 private:
  TColor color_ = clWhite;
  TBorderStyle border_ = bsNone;
};
