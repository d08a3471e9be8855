// The pictures of the main window and its icon: the ones the sources hold, pixel for pixel, read at the
// start without loading an image plugin (each plugin, and the JPEG decoder, costs the start its loading).

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPixmapCache>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <memory>

#include "Application.h"
#include "WindowFixture.h"

namespace {

const QString kSources = QStringLiteral(ZELBRIN_PICTURES_DIR);

QImage Rgb(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }
QImage Argb(const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32); }

// The shared objects mapped into this process whose path holds the text.
int MappedLibraries(const QByteArray& text) {
  QFile maps("/proc/self/maps");
  if (!maps.open(QIODevice::ReadOnly)) return -1;
  int found = 0;
  for (const QByteArray& line : maps.readAll().split('\n'))
    if (line.contains(text) && line.contains(".so")) ++found;
  return found;
}

}  // namespace

class PicturesTest : public QObject {
  Q_OBJECT
 private slots:
  // First: a test before it that reads a picture by guessing its format loads the plugins.
  void TheWindowShowsWithoutAnImagePlugin();
  void TheLogoShowsTheJpegsPixels();
  void TheIconHoldsEveryInstalledSize();
  void AFreedDialogLeavesNoPicturesBehind();
};

// As the game names itself: its menu entry, and its icon from the pictures that are installed.
void TheGamesIdentity() {
  Application->SetIdentity("com.example.Zelbrin", "zelbrin", ":/pictures/icons/hicolor");
}

void PicturesTest::TheWindowShowsWithoutAnImagePlugin() {
  PublicFolder folder;
  TheGamesIdentity();
  TForm1 form;
  form.Show();
  QVERIFY(QTest::qWaitForWindowExposed(Widget(form)));
  QVERIFY(!Widget(form)->grab().isNull());
  QVERIFY(!Widget(form)->windowIcon().isNull());
  // The first window is made without the icon and given it after; the application keeps it.
  QCOMPARE(Widget(form)->windowHandle()->icon().availableSizes(),
           QApplication::windowIcon().availableSizes());
  QVERIFY(!QApplication::windowIcon().isNull());
  QCOMPARE(MappedLibraries("/imageformats/"), 0);
  QCOMPARE(MappedLibraries("libjpeg"), 0);
}

void PicturesTest::TheLogoShowsTheJpegsPixels() {
  PublicFolder folder;
  TForm1 form;
  form.Show();
  QVERIFY(QTest::qWaitForWindowExposed(Widget(form)));
  const QImage shown = Rgb(Picture(*form.Image1).toImage());
  QCOMPARE(shown.size(), QSize(160, 48));
  QCOMPARE(shown, Rgb(QImage(kSources + "/logo.jpg", "JPEG")));
  // And the one for a screen of twice the density, decoded alike.
  const QImage sharp(":/pictures/logo@2x.bmp");
  QCOMPARE(sharp.size(), QSize(320, 96));
  QCOMPARE(Rgb(sharp), Rgb(QImage(kSources + "/logo@2x.jpg", "JPEG")));
}

void PicturesTest::TheIconHoldsEveryInstalledSize() {
  TheGamesIdentity();
  const QIcon icon = QApplication::windowIcon();
  QList<QSize> sizes = icon.availableSizes();
  std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
  const QList<QSize> installed = {{16, 16}, {22, 22}, {24, 24},   {32, 32},
                                  {48, 48}, {64, 64}, {128, 128}, {256, 256}};
  QCOMPARE(sizes, installed);
  for (const QSize size : installed) {
    const QString file = QString("%1/icons/hicolor/%2x%2/apps/zelbrin.png").arg(kSources).arg(size.width());
    // As a pixmap holds it, with its colours premultiplied by its alpha, as the icon theme's would be.
    QCOMPARE(Argb(icon.pixmap(size).toImage()), Argb(QPixmap(file).toImage()));
  }
}

// The style keeps what it drew of a dialog's buttons under their palettes' keys, which the next dialog
// does not share: each game's dialog would leave its own. Freeing a form empties the picture cache.
void PicturesTest::AFreedDialogLeavesNoPicturesBehind() {
  PublicFolder folder;
  TForm1 form;
  form.Show();
  QVERIFY(QTest::qWaitForWindowExposed(Widget(form)));
  auto dialog = std::make_unique<TForm2>(&form);
  dialog->Show();
  QVERIFY(QTest::qWaitForWindowExposed(Widget(*dialog)));
  QVERIFY(!Widget(*dialog)->grab().isNull());
  QPixmap kept(8, 8);
  kept.fill(Qt::red);
  QVERIFY(QPixmapCache::insert(QStringLiteral("zelbrin-test:kept"), kept));
  dialog.reset();
  QPixmap found;
  QVERIFY(!QPixmapCache::find(QStringLiteral("zelbrin-test:kept"), &found));
  // The window's own pictures come back when next drawn.
  QVERIFY(!Widget(form)->grab().isNull());
  QCOMPARE(Rgb(Picture(*form.Image1).toImage()).size(), QSize(160, 48));
}

int main(int argc, char* argv[]) {
  TApplication application(argc, argv);
  Application->Initialize();
  PicturesTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "PicturesTest.moc"
