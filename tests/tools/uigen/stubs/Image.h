/*
 * Keeps the picture's path as text and opens no file.
 */
#pragma once
#include "Control.h"

class TImage : public TControl {
 public:
  using TControl::TControl;
  void SetPictureFile(const std::string& file) { pictureFile = file; }
  std::string pictureFile;
};
