#pragma once
// A ball view of the board: an image control that the board rules drive through BallView. Its pictures
// come from the six picture sources of the main window (index 0 the marked ball, 1..5 the colours).
// Screen readers hear its colour, row and column, whether it is marked, and the preview points; once its
// ball is removed (the view hidden), that its place is empty.

#include <array>
#include <string>

#include "BallView.h"
#include "Image.h"
#include "Shapes.h"

using PictureSources = std::array<const TImage*, kColours + 1>;

class TBallImage final : public TImage, public BallView {
 public:
  TBallImage(const PictureSources& sources, TPanel* parent) : TImage(parent), sources_(sources) {}

  bool Visible() const override { return TImage::Visible(); }
  void SetVisible(bool visible) override;
  void SetPicture(int source) override;
  void SetHint(const std::string& hint) override;
  int Tag() const override { return TImage::Tag(); }
  std::string SpokenName() const override;
  std::string SpokenDescription() const override { return "punkty: " + Hint(); }

 private:
  const PictureSources& sources_;
  int colour_ = 0;
  bool marked_ = false;
};
