#pragma once
// What the cases of the shapes, the stacking and the fonts share: the form's drawing read at the
// layout's places, the clicks heard by the name of the control that took them, and a form to work on.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Driver.h"
#include "Form.h"

// ConformanceTest.cpp's, for the failures that show a place.
void PrintTo(const TRect& rect, std::ostream* out);

namespace conformance {

inline bool Like(TColor pixel, TColor colour, int tolerance) {
  return std::abs(RedOf(pixel) - RedOf(colour)) <= tolerance &&
         std::abs(GreenOf(pixel) - GreenOf(colour)) <= tolerance &&
         std::abs(BlueOf(pixel) - BlueOf(colour)) <= tolerance;
}

// The suite's picture (driver::LoadProbePicture): blue, or from its large variant red and green.
inline bool LikeTheProbe(TColor pixel) {
  return Like(pixel, RGBColor(0, 0, 255), 40) || Like(pixel, clRed, 40) ||
         Like(pixel, RGBColor(0, 255, 0), 40);
}

// The form as drawn, read in layout pixels: an area of the layout covers the screen's pixels of its
// size times the scale.
class FormPicture {
 public:
  explicit FormPicture(TForm& form) : drawing_(driver::DrawnForm(form)) {
    const int width = form.BoundsRect().Width;
    scale_ = width > 0 ? static_cast<double>(drawing_.width) / width : 1.0;
  }

  // How many of the screen's pixels inside the layout area are like the colour (or as the test says).
  template <class Test>
  int Count(const TRect& area, const Test& like) const {
    int count = 0;
    for (int y = Device(area.Top); y < Device(area.Top + area.Height) && y < drawing_.height; ++y)
      for (int x = Device(area.Left); x < Device(area.Left + area.Width) && x < drawing_.width; ++x)
        count += like(drawing_.At(x, y)) ? 1 : 0;
    return count;
  }
  int Count(const TRect& area, TColor colour, int tolerance = 40) const {
    return Count(area, [colour, tolerance](TColor pixel) { return Like(pixel, colour, tolerance); });
  }
  // The screen's pixels of a layout area.
  int Size(const TRect& area) const {
    return (Device(area.Left + area.Width) - Device(area.Left)) *
           (Device(area.Top + area.Height) - Device(area.Top));
  }

 private:
  int Device(int layout) const { return static_cast<int>(layout * scale_ + 0.5); }

  driver::Drawing drawing_;
  double scale_ = 1.0;
};

// The names of the controls that took a click, in order.
struct Clicks {
  std::vector<std::string> heard;
  TNotifyEvent Of(const std::string& name) {
    return [this, name](TObject*) { heard.push_back(name); };
  }
};

// A white form of 300 by 200, freed after the case.
class OnAForm : public testing::Test {
 protected:
  void TearDown() override { driver::ResetScale(); }

  std::unique_ptr<TForm> form_{driver::NewForm(300, 200)};
};

}  // namespace conformance
