/*
 * Turns pixels into what a viewer perceives and measures how far apart two colours look. To
 * compare two pixels for one kind of vision, pass each through Seen, then ToLab, and give both
 * results to Ciede2000. Seen and ToLab share the decoding to linear light, since their matrices
 * hold only there. Nothing is stored but constants.
 */
#include "ColourVision.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace colourvision {
namespace {

using Matrix = std::array<Rgb, 3>;

// Machado et al. 2009, severity 1.0.
constexpr Matrix kProtanopia{
    {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix kDeuteranopia{
    {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix kTritanopia{
    {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};
// Linear sRGB to CIE XYZ (IEC 61966-2-1), and the D65 white in it.
constexpr Matrix kToXyz{{{0.4124564, 0.3575761, 0.1804375},
                         {0.2126729, 0.7151522, 0.0721750},
                         {0.0193339, 0.1191920, 0.9503041}}};
// These are the row sums of kToXyz, so rgb 1, 1, 1 comes out with a and b at practically 0.
constexpr Rgb kWhite{0.95047, 1.0, 1.08883};

Rgb Times(const Matrix& m, Rgb v) {
  Rgb out{};
  for (std::size_t row = 0; row < 3; ++row) out[row] = m[row][0] * v[0] + m[row][1] * v[1] + m[row][2] * v[2];
  return out;
}

double Decoded(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double Encoded(double c) { return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055; }
Rgb Linear(Rgb rgb) { return {Decoded(rgb[0]), Decoded(rgb[1]), Decoded(rgb[2])}; }

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }
double Degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

// The hue angle in degrees, 0 to 360; 0 for a grey.
double Hue(double a, double b) {
  if (a == 0 && b == 0) return 0;
  const double h = Degrees(std::atan2(b, a));
  // atan2 gives -180 to 180, so -90 becomes 270.
  return h < 0 ? h + 360 : h;
}

// Rises from 0 at no chroma towards 1; at 25 it is the root of one half, about 0.707.
double Pow7Ratio(double c) { return std::sqrt(std::pow(c, 7) / (std::pow(c, 7) + std::pow(25.0, 7))); }

}  // namespace

Rgb Seen(Vision vision, Rgb rgb) {
  const Matrix* matrix = nullptr;
  switch (vision) {
    case Vision::Normal:
      return rgb;
    case Vision::Protanopia:
      matrix = &kProtanopia;
      break;
    case Vision::Deuteranopia:
      matrix = &kDeuteranopia;
      break;
    case Vision::Tritanopia:
      matrix = &kTritanopia;
      break;
  }
  Rgb seen = Times(*matrix, Linear(rgb));
  // The matrices can leave the range: full green under protanopia gives 1.052583 in the first
  // channel, cut to 1.
  for (double& c : seen) c = Encoded(std::clamp(c, 0.0, 1.0));
  return seen;
}

Lab ToLab(Rgb rgb) {
  const Rgb xyz = Times(kToXyz, Linear(rgb));
  const auto f = [](double t) {
    constexpr double epsilon = 216.0 / 24389.0;
    constexpr double kappa = 24389.0 / 27.0;
    // Both branches meet at epsilon, where each gives 24 / 116; black gives 16 / 116, hence l = 0.
    return t > epsilon ? std::cbrt(t) : (kappa * t + 16) / 116;
  };
  const double fx = f(xyz[0] / kWhite[0]);
  const double fy = f(xyz[1] / kWhite[1]);
  const double fz = f(xyz[2] / kWhite[2]);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

// Sharma, Wu and Dalal, "The CIEDE2000 color-difference formula" (2005), equations 2 to 22.
double Ciede2000(Lab first, Lab second) {
  const double meanChroma = (std::hypot(first.a, first.b) + std::hypot(second.a, second.b)) / 2;
  // Near greys g approaches 0.5, stretching the a axis by up to half; for strong colours it fades
  // to 0.
  const double g = 0.5 * (1 - Pow7Ratio(meanChroma));
  const double a1 = (1 + g) * first.a;
  const double a2 = (1 + g) * second.a;
  const double c1 = std::hypot(a1, first.b);
  const double c2 = std::hypot(a2, second.b);
  const double h1 = Hue(a1, first.b);
  const double h2 = Hue(a2, second.b);
  const bool grey = c1 * c2 == 0;

  double dh = grey ? 0 : h2 - h1;
  // Takes the shorter way round the circle: from 350 to 10 the difference is -340, which becomes
  // 20.
  if (dh > 180) dh -= 360;
  if (dh < -180) dh += 360;
  const double dL = second.l - first.l;
  const double dC = c2 - c1;
  const double dH = 2 * std::sqrt(c1 * c2) * std::sin(Radians(dh / 2));

  const double l = (first.l + second.l) / 2;
  const double c = (c1 + c2) / 2;
  // When one colour is grey its hue is 0, so the sum is already the other's hue and must not be
  // halved.
  double h = h1 + h2;
  if (!grey) {
    // The mean must lie on the shorter arc: 300 and 10 give (310 + 360) / 2 = 335, not 155.
    if (std::abs(h1 - h2) > 180) h += h < 360 ? 360 : -360;
    h /= 2;
  }
  const double t = 1 - 0.17 * std::cos(Radians(h - 30)) + 0.24 * std::cos(Radians(2 * h)) +
                   0.32 * std::cos(Radians(3 * h + 6)) - 0.20 * std::cos(Radians(4 * h - 63));
  const double rotation = 30 * std::exp(-std::pow((h - 275) / 25, 2));
  // The rotation peaks at hue 275, in the blues, and dies away on both sides.
  const double rT = -2 * Pow7Ratio(c) * std::sin(Radians(2 * rotation));
  const double sL = 1 + 0.015 * std::pow(l - 50, 2) / std::sqrt(20 + std::pow(l - 50, 2));
  const double sC = 1 + 0.045 * c;
  const double sH = 1 + 0.015 * c * t;
  // The last term needs the signs of dC and dH: rT is negative around the blues, so differences of
  // like sign shrink the result there.
  return std::sqrt(std::pow(dL / sL, 2) + std::pow(dC / sC, 2) + std::pow(dH / sH, 2) +
                   rT * (dC / sC) * (dH / sH));
}

}  // namespace colourvision
