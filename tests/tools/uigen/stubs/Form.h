/*
 * Records the window's own settings on top of the caption and font it inherits, and serves as the
 * root of the control tree.
 */
#pragma once
#include "Control.h"

class TForm : public TTextControl {
 public:
  enum TBorderStyle { bsSizeable, bsSingle, bsDialog };
  enum TPosition { poDesigned, poDesktopCenter, poMainFormCenter };
  /* A null parent means no other control owns the form. */
  TForm() : TTextControl(nullptr) {}
  void SetClientSize(int width, int height) { clientSize = {width, height}; }
  void SetBorderStyle(TBorderStyle style) { borderStyle = style; }
  void SetPosition(TPosition where) { position = where; }
  void SetColor(TColor value) { color = value; }
  /* Copies the pointers out of the list, whose array ends with the call; the controls stay owned
     by their parents. */
  void SetTabOrder(std::initializer_list<TControl*> controls) { tabOrder = controls; }

  std::vector<int> clientSize;
  TBorderStyle borderStyle = bsSizeable;
  TPosition position = poDesigned;
  TColor color = 0;
  std::vector<TControl*> tabOrder;
};
