#pragma once
// Colours as players see them: sRGB pixels in CIELAB, as seen with one kind of cone missing (Machado,
// Oliveira and Fernandes 2009, full severity) and their difference by CIEDE2000.

#include <array>

namespace colourvision {

using Rgb = std::array<double, 3>;  // sRGB, each channel 0 to 1, gamma-encoded unless said

struct Lab {
  double l, a, b;
};

enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };

// The colour seen in place of rgb. The matrices act on linear light, so the colour is decoded, turned
// and encoded again; what falls outside the screen's gamut is clipped to it.
Rgb Seen(Vision vision, Rgb rgb);

// CIELAB under D65, the sRGB white.
Lab ToLab(Rgb rgb);

// The CIEDE2000 colour difference, with the weights kL = kC = kH = 1.
double Ciede2000(Lab first, Lab second);

}  // namespace colourvision
