// Saves a screenshot of the X display as PNG: the whole screen, or the area of one window.
// Usage: zelbrin_screenshot <out.png> [window-id]

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
  QGuiApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: zelbrin_screenshot <out.png> [window-id]\n");
    return 2;
  }
  const WId window = argc > 2 ? static_cast<WId>(std::strtoull(argv[2], nullptr, 0)) : 0;
  const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(window);
  if (shot.isNull() || !shot.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "zelbrin_screenshot: could not save %s\n", argv[1]);
    return 1;
  }
  return 0;
}
