/*
 * Buttons inherit caption and font, the memo stores its own text, and the edit field adds nothing
 * to TControl.
 */
#pragma once
#include "Control.h"

class TMemo : public TControl {
 public:
  using TControl::TControl;
  void SetText(const std::string& value) { text = value; }
  std::string text;
};

class TButton : public TTextControl {
 public:
  using TTextControl::TTextControl;
};

class TEdit : public TControl {
 public:
  using TControl::TControl;
};
