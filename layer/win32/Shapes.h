#pragma once
// A shape (a rectangle or a circle, filled or not, with or without an outline), a graphic control
// painted by its parent, and a panel (a container with a colour and an optional single border).

#include "Control.h"

class TShape : public TControl {
 public:
  enum TPenStyle { psSolid, psClear };
  enum TShapeType { stRectangle, stCircle };
  enum TBrushStyle { bsSolid, bsClear };

  explicit TShape(TControl* parent);

  void SetBrushColor(TColor color);
  void SetBrushStyle(TBrushStyle style);
  void SetPenStyle(TPenStyle style);
  void SetPenColor(TColor color);
  void SetShape(TShapeType shape);
  // Off: the mouse goes through to what is below.
  void SetHitTest(bool hitTest) { hitTest_ = hitTest; }
  bool HitTest() const override { return hitTest_; }

  void PaintContent(HDC__* dc) const override;
  bool DrawnByLayer() const override { return true; }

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

  explicit TPanel(TControl* parent);

  TColor Color() const { return color_; }
  void SetColor(TColor color);
  void SetBorderStyle(TBorderStyle style);

  std::intptr_t Message(unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
                        bool& handled) override;
  bool Opaque() const override { return true; }
  TColor BackColor() const override { return color_; }
  void PaintBackground(HDC__* dc) const override;

 private:
  TColor color_;
  TBorderStyle border_ = bsNone;
};
