// The committed pictures (drawn by tools/picturegen): the balls stay apart for colour-blind players,
// and the Windows icon file holds every size the system shows it at.

#include "ColourVision.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace {

using colourvision::Vision;

QString Picture(const std::string& name) {
  return QString::fromStdString(std::string(ZELBRIN_PICTURES_DIR) + "/" + name);
}

// The mean of a ball picture as a player with that vision sees it: each pixel the ball covers (every one
// that is not the white ground) seen, then averaged.
colourvision::Lab SeenMean(const QImage& picture, Vision vision) {
  colourvision::Rgb sum{};
  int count = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const QColor pixel = picture.pixelColor(x, y);
      if (pixel == QColor(Qt::white)) continue;
      const colourvision::Rgb seen =
          colourvision::Seen(vision, {pixel.redF(), pixel.greenF(), pixel.blueF()});
      for (std::size_t i = 0; i < 3; ++i) sum[i] += seen[i];
      ++count;
    }
  for (double& channel : sum) channel /= count;
  return colourvision::ToLab(sum);
}

struct Ball {
  const char* name;
  colourvision::Lab seen;
};

// Any two of the five balls, and any ball and the marked grey, differ by at least this much (CIEDE2000)
// for normal vision and for each of the three kinds of dichromacy: far enough to tell them apart at a
// glance.
constexpr double kLeastDifference = 10.0;

TEST(PicturesTest, BallsStayApartForEveryVision) {
  struct Named {
    Vision vision;
    const char* name;
  };
  for (const char* scale : {"", "@2x"})
    for (const Named vision :
         {Named{Vision::Normal, "normal"}, Named{Vision::Protanopia, "protanopia"},
          Named{Vision::Deuteranopia, "deuteranopia"}, Named{Vision::Tritanopia, "tritanopia"}}) {
      std::vector<Ball> balls;
      for (const char* name : {"k1", "k2", "k3", "k4", "k5", "kp"}) {
        const QString file = Picture(std::string(name) + scale + ".bmp");
        const QImage picture(file);
        ASSERT_FALSE(picture.isNull()) << file.toStdString();
        balls.push_back({name, SeenMean(picture, vision.vision)});
      }
      for (std::size_t i = 0; i < balls.size(); ++i)
        for (std::size_t j = i + 1; j < balls.size(); ++j)
          EXPECT_GE(colourvision::Ciede2000(balls[i].seen, balls[j].seen), kLeastDifference)
              << balls[i].name << " and " << balls[j].name << scale << " under " << vision.name;
    }
}

unsigned Byte(const QByteArray& bytes, qsizetype at) { return static_cast<unsigned char>(bytes[at]); }
unsigned Word(const QByteArray& bytes, qsizetype at) { return Byte(bytes, at) | Byte(bytes, at + 1) << 8; }
unsigned Long(const QByteArray& bytes, qsizetype at) { return Word(bytes, at) | Word(bytes, at + 2) << 16; }

// The small icon (16 pixels at 100 %: the title bar, the taskbar) and the large one (32: Alt+Tab, the
// desktop) at every scale Windows offers from 100 to 250 %, and Explorer's larger views.
std::set<int> IconSizesShown() {
  std::set<int> sizes{96, 128, 256};
  for (int percent = 100; percent <= 250; percent += 25)
    for (const int side : {16, 32}) sizes.insert(side * percent / 100);
  return sizes;
}

TEST(PicturesTest, IconFileHoldsEverySizeTheSystemShows) {
  QFile file(Picture("zelbrin.ico"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
  const QByteArray bytes = file.readAll();
  ASSERT_GE(bytes.size(), 6);
  ASSERT_EQ(Word(bytes, 2), 1u) << "not an icon file";
  const unsigned count = Word(bytes, 4);
  ASSERT_GE(static_cast<unsigned>(bytes.size()), 6 + 16 * count);
  std::set<int> held;
  for (unsigned i = 0; i < count; ++i) {
    const qsizetype entry = 6 + 16 * qsizetype{i};
    const int side = Byte(bytes, entry) == 0 ? 256 : static_cast<int>(Byte(bytes, entry));
    const unsigned length = Long(bytes, entry + 8);
    const unsigned offset = Long(bytes, entry + 12);
    ASSERT_LE(qsizetype{offset} + length, bytes.size()) << side;
    // Each picture is what its entry says it is.
    const QImage picture = QImage::fromData(bytes.mid(offset, length));
    EXPECT_EQ(picture.size(), QSize(side, side)) << "entry " << i;
    EXPECT_TRUE(picture.hasAlphaChannel()) << side;
    held.insert(side);
  }
  for (const int size : IconSizesShown()) EXPECT_TRUE(held.contains(size)) << "no " << size << " px picture";
}

}  // namespace
