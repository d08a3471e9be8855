// Draws every picture the game ships into the folder named on the command line.

#include "drawing.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>

#include <array>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

void save(const QImage& image, const QString& path, const char* format, int quality = -1) {
  if (!QDir().mkpath(QFileInfo(path).absolutePath()))
    throw Failure("cannot create the folder of " + path.toStdString());
  QImageWriter writer(path, format);
  writer.setQuality(quality);
  if (!writer.write(image))
    throw Failure("cannot write " + path.toStdString() + ": " + writer.errorString().toStdString());
}

QByteArray pngBytes(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) throw Failure("cannot encode a PNG image");
  return bytes;
}

void appendLittleEndian(QByteArray& out, quint32 value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.append(static_cast<char>((value >> (8 * i)) & 0xffu));
}

// A Windows icon file holding PNG-compressed images, which Windows accepts at every size since Vista.
void saveIco(const QString& path, const std::vector<int>& sizes) {
  std::vector<QByteArray> images;
  images.reserve(sizes.size());
  for (const int size : sizes) images.push_back(pngBytes(picturegen::iconPicture(size)));

  QByteArray out;
  appendLittleEndian(out, 0, 2);  // reserved
  appendLittleEndian(out, 1, 2);  // type: icon
  appendLittleEndian(out, static_cast<quint32>(sizes.size()), 2);
  quint32 offset = static_cast<quint32>(6 + 16 * sizes.size());
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const quint32 side = sizes[i] >= 256 ? 0u : static_cast<quint32>(sizes[i]);  // 0 stands for 256
    appendLittleEndian(out, side, 1);
    appendLittleEndian(out, side, 1);
    appendLittleEndian(out, 0, 1);   // no palette
    appendLittleEndian(out, 0, 1);   // reserved
    appendLittleEndian(out, 1, 2);   // colour planes
    appendLittleEndian(out, 32, 2);  // bits per pixel
    const auto length = static_cast<quint32>(images[i].size());
    appendLittleEndian(out, length, 4);
    appendLittleEndian(out, offset, 4);
    offset += length;
  }
  for (const QByteArray& image : images) out.append(image);

  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.flush())
    throw Failure("cannot write " + path.toStdString() + ": " + file.errorString().toStdString());
}

void drawAll(const QDir& folder) {
  struct BallPicture {
    const char* name;
    QColor body;
  };
  // Body lightness steps from dark blue to yellow, so the balls differ for colour-blind players too.
  const std::array<BallPicture, 7> balls{{
      {"k1", QColor(30, 64, 176)},    // blue
      {"k2", QColor(96, 196, 84)},    // green
      {"k3", QColor(186, 116, 214)},  // purple
      {"k4", QColor(206, 44, 44)},    // red
      {"k5", QColor(246, 216, 50)},   // yellow
      {"kp", QColor(156, 156, 156)},  // grey: the marked ball
      {"kr", QColor(22, 150, 146)},   // teal: the Records command
  }};
  for (const BallPicture& ball : balls) {
    const QString name = QString::fromLatin1(ball.name);
    save(picturegen::ballPicture(ball.body, 30), folder.filePath(name + ".bmp"), "BMP");
    save(picturegen::ballPicture(ball.body, 60), folder.filePath(name + "@2x.bmp"), "BMP");
  }

  save(picturegen::logoPicture(1), folder.filePath("logo.jpg"), "JPEG", 90);
  save(picturegen::logoPicture(2), folder.filePath("logo@2x.jpg"), "JPEG", 90);

  save(picturegen::iconPicture(256), folder.filePath("zelbrin.png"), "PNG");
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const QString side = QString::number(size);
    const QString path = folder.filePath("icons/hicolor/" + side + 'x' + side + "/apps/zelbrin.png");
    save(picturegen::iconPicture(size), path, "PNG");
  }
  // The small icon (16 pixels at 100 %: the title bar, the taskbar) and the large one (32) at every
  // scale from 100 to 250 % in steps of 25, and Explorer's larger views: the system never has to scale a
  // picture of another size, which blurs or blocks it.
  saveIco(folder.filePath("zelbrin.ico"), {16, 20, 24, 28, 32, 36, 40, 48, 56, 64, 72, 80, 96, 128, 256});
}

}  // namespace

int main(int argc, char* argv[]) {
  // Painting into images needs no window system, so no platform plugin is loaded.
  QCoreApplication app(argc, argv);

  if (argc != 2) {
    std::fputs("usage: zelbrin_picturegen <output-folder>\n", stderr);
    return 2;
  }
  try {
    drawAll(QDir(QString::fromLocal8Bit(argv[1])));
  } catch (const Failure& failure) {
    std::fprintf(stderr, "zelbrin_picturegen: %s\n", failure.what());
    return 1;
  }
  return 0;
}
