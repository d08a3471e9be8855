// zelbrin_rgbafrompng <picture.png> <picture.rgba>: the picture's pixels, decoded once at build time, so
// that the game takes its window icon straight from its resources: decoding the eight PNGs of the icon
// cost the start about 10 M instructions before the window could show, most of them for the 256 px one.
// The file holds the rows top first, each pixel as red, green, blue and alpha, 8 bits each, not
// premultiplied (QImage::Format_RGBA8888); its size follows from the icon folder's NxN.
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <cstdio>

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: zelbrin_rgbafrompng <picture.png> <picture.rgba>\n");
    return 2;
  }
  QImageReader reader(QString::fromLocal8Bit(argv[1]), "png");
  const QImage picture = reader.read().convertToFormat(QImage::Format_RGBA8888);
  if (picture.isNull()) {
    std::fprintf(stderr, "zelbrin_rgbafrompng: %s: %s\n", argv[1], qPrintable(reader.errorString()));
    return 1;
  }
  QFile out(QString::fromLocal8Bit(argv[2]));
  bool written = out.open(QIODevice::WriteOnly | QIODevice::Truncate);
  const auto row = static_cast<qint64>(picture.width()) * 4;
  for (int y = 0; written && y < picture.height(); ++y)
    written = out.write(reinterpret_cast<const char*>(picture.constScanLine(y)), row) == row;
  if (!written || !out.flush()) {
    std::fprintf(stderr, "zelbrin_rgbafrompng: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
