#pragma once
// A shape (a rectangle or a circle, its brush and pen) and a panel (a container with a colour and an
// optional single border, which takes the clicks over it that its controls do not).

#include "Control.h"

class TShape : public TControl {
 public:
  enum TPenStyle { psSolid, psClear };
  enum TShapeType { stRectangle, stCircle };
  enum TBrushStyle { bsSolid, bsClear };

  explicit TShape(TControl* parent) : TControl(parent) {}

  TColor BrushColor() const { return brush_; }
  void SetBrushColor(TColor color) { brush_ = color; }
  TBrushStyle BrushStyle() const { return brushStyle_; }
  void SetBrushStyle(TBrushStyle style) { brushStyle_ = style; }
  TPenStyle PenStyle() const { return penStyle_; }
  void SetPenStyle(TPenStyle style) { penStyle_ = style; }
  TColor PenColor() const { return pen_; }
  void SetPenColor(TColor color) { pen_ = color; }
  TShapeType Shape() const { return shape_; }
  void SetShape(TShapeType shape) { shape_ = shape; }
  // Off: the mouse goes through to what is below.
  void SetHitTest(bool hitTest) { hitTest_ = hitTest; }
  bool HitTest() const override { return hitTest_; }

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
  enum TBorderStyle { bsNone, bsSingle };

  explicit TPanel(TControl* parent) : TControl(parent) {}

  TColor Color() const { return color_; }
  void SetColor(TColor color) { color_ = color; }
  TBorderStyle BorderStyle() const { return border_; }
  void SetBorderStyle(TBorderStyle style) { border_ = style; }
  bool TakesMouse() const override { return true; }

 private:
  TColor color_ = clWhite;
  TBorderStyle border_ = bsNone;
};
