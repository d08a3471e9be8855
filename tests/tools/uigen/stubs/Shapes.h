/*
 * Keeps the colours and line styles given to shapes and panels, and draws nothing.
 */
#pragma once
#include "Control.h"

class TShape : public TControl {
 public:
  enum TPenStyle { psSolid, psClear };
  using TControl::TControl;
  void SetBrushColor(TColor color) { brushColor = color; }
  void SetPenStyle(TPenStyle style) { penStyle = style; }
  TColor brushColor = 0;
  TPenStyle penStyle = psSolid;
};

class TPanel : public TControl {
 public:
  /* Nested in the class, so its bsSingle does not clash with TForm's. */
  enum TBorderStyle { bsNone, bsSingle };
  using TControl::TControl;
  void SetColor(TColor value) { color = value; }
  void SetBorderStyle(TBorderStyle style) { borderStyle = style; }
  TColor color = 0;
  TBorderStyle borderStyle = bsNone;
};
