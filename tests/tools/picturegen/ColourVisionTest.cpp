// The colour difference against the published test data of its formula (Sharma, Wu and Dalal 2005),
// chosen for the branches of the hue's mean and difference, and the simulations on known colours.

#include "ColourVision.h"

#include <gtest/gtest.h>

namespace {

using colourvision::Ciede2000;
using colourvision::Lab;
using colourvision::Seen;
using colourvision::ToLab;
using colourvision::Vision;

struct PublishedPair {
  Lab first, second;
  double difference;
};

TEST(ColourVisionTest, Ciede2000GivesThePublishedDifferences) {
  const PublishedPair pairs[] = {
      {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
      {{50, 0, 0}, {50, -1, 2}, 2.3669},                  // one colour grey
      {{50, 2.49, -0.001}, {50, -2.49, 0.0009}, 7.1792},  // hues just under 180 degrees apart
      {{50, 2.49, -0.001}, {50, -2.49, 0.0011}, 7.2195},  // and just over
      {{50, -0.001, 2.49}, {50, 0.0011, -2.49}, 4.7461},
      {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
      {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
      {{2.0776, 0.0795, -1.135}, {0.9033, -0.0636, -0.5514}, 0.9082},
  };
  for (const PublishedPair& pair : pairs) {
    EXPECT_NEAR(Ciede2000(pair.first, pair.second), pair.difference, 5e-5) << pair.difference;
    EXPECT_NEAR(Ciede2000(pair.second, pair.first), pair.difference, 5e-5) << pair.difference;
  }
}

TEST(ColourVisionTest, LabOfWhiteBlackAndRed) {
  const Lab white = ToLab({1, 1, 1});
  EXPECT_NEAR(white.l, 100, 1e-3);
  EXPECT_NEAR(white.a, 0, 1e-3);
  EXPECT_NEAR(white.b, 0, 1e-3);
  EXPECT_NEAR(ToLab({0, 0, 0}).l, 0, 1e-9);
  const Lab red = ToLab({1, 0, 0});
  EXPECT_NEAR(red.l, 53.24, 0.01);
  EXPECT_NEAR(red.a, 80.09, 0.01);
  EXPECT_NEAR(red.b, 67.20, 0.01);
}

// Greys look the same to everyone; an orange and an olive green, far apart to the eye, come together
// without red or green cones, not without blue ones.
TEST(ColourVisionTest, SimulationsKeepGreysAndJoinOrangeAndOliveWithoutRedOrGreenCones) {
  const colourvision::Rgb orange{0.8, 0.4, 0.2};
  const colourvision::Rgb olive{0.55, 0.6, 0.2};
  struct Case {
    Vision vision;
    bool alike;
  };
  for (const Case c : {Case{Vision::Normal, false}, Case{Vision::Protanopia, true},
                       Case{Vision::Deuteranopia, true}, Case{Vision::Tritanopia, false}}) {
    SCOPED_TRACE(static_cast<int>(c.vision));
    const colourvision::Rgb grey = Seen(c.vision, {0.5, 0.5, 0.5});
    for (const double channel : grey) EXPECT_NEAR(channel, 0.5, 2e-3);
    const double difference = Ciede2000(ToLab(Seen(c.vision, orange)), ToLab(Seen(c.vision, olive)));
    EXPECT_EQ(difference < 15, c.alike) << difference;
  }
}

}  // namespace
