// The window at twice the scale, as on a high-density screen: twice as large, and every ball drawn from
// its twice-as-large picture, pixel for pixel, not blown up from the small one.

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include "Application.h"
#include "WindowFixture.h"

class HighDensityTest : public QObject {
  Q_OBJECT
 private slots:
  void BallsAreSharpAtScaleTwo();
  void ClicksLandOnTheBallsAtScaleTwo();
  void WindowLargerThanTheScreenStartsAtItsTopLeft();
};

void HighDensityTest::BallsAreSharpAtScaleTwo() {
  PublicFolder folder;
  TForm1 form;
  form.Show();
  QWidget* const window = Widget(form);
  QVERIFY(QTest::qWaitForWindowExposed(window));
  const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
  QCOMPARE(shot.size(), QSize(814, 1086));
  for (const auto& [row, col] : {std::pair{0, 0}, std::pair{5, 7}, std::pair{10, 10}}) {
    const int colour = form.game.Board[row][col].Color;
    const QImage sharp =
        QImage(QString(":/pictures/k%1@2x.bmp").arg(colour)).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(sharp.size(), QSize(60, 60));
    const QPoint corner = PlaceIn(ViewAt(form, row, col), window).topLeft() * 2;
    QCOMPARE(shot.copy(QRect(corner, QSize(60, 60))), sharp);
  }
}

void HighDensityTest::ClicksLandOnTheBallsAtScaleTwo() {
  PublicFolder folder;
  TForm1 form;
  form.Show();
  QWidget* const window = Widget(form);
  DrawBoard(form, {"BB", "RR"});
  QVERIFY(QTest::qWaitForWindowExposed(window));
  // Through the window, as the system delivers a click: the view under the point receives it.
  const MouseSpot spot = MouseAt(ViewAt(form, 10, 10), QPoint(15, 15));
  QTest::mouseClick(spot.window, Qt::LeftButton, {}, spot.point);
  QCOMPARE(form.game.Board[10][9].Selected, 1);
}

void HighDensityTest::WindowLargerThanTheScreenStartsAtItsTopLeft() {
  PublicFolder folder;
  TForm1 form;
  form.Show();
  QWidget* const window = Widget(form);
  QVERIFY(QTest::qWaitForWindowExposed(window));
  const QRect screen = window->screen()->availableGeometry();
  // A laptop's 1366 by 768 screen: the window fits its width, not its height.
  QCOMPARE(screen.size(), QSize(683, 384));
  QVERIFY(window->frameGeometry().width() < screen.width());
  QCOMPARE(window->frameGeometry().topLeft(), screen.topLeft());
}

int main(int argc, char* argv[]) {
  qputenv("QT_SCALE_FACTOR", "2");
  // The offscreen platform's one screen, 1366 by 768 pixels.
  QTemporaryDir folder;
  QFile screens(folder.filePath("screens.json"));
  if (!screens.open(QIODevice::WriteOnly) ||
      screens.write(R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1366, "height": 768}]})") < 0)
    return 1;
  screens.close();
  qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screens.fileName()).toLocal8Bit());
  TApplication application(argc, argv);
  Application->Initialize();
  HighDensityTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "HighDensityTest.moc"
