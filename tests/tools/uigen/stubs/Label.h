/*
 * The buddy is a borrowed pointer, null until set, never deleted here.
 */
#pragma once
#include "Control.h"

class TLabel : public TTextControl {
 public:
  using TTextControl::TTextControl;
  void SetAutoSize(bool on) { autoSize = on; }
  void SetBuddy(TControl* control) { buddy = control; }
  bool autoSize = true;
  TControl* buddy = nullptr;
};
