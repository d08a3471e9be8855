// The game's windows on a Wayland compositor, as wayland-check runs them: the main window, the TOP 10
// box and the game-over dialog are each shown until the compositor has them on the screen, then closed.
// wayland-check reads the requests they sent (WAYLAND_DEBUG) and judges them; this only shows them.

#include <QMessageBox>
#include <QTest>
#include <QWindow>

#include "Application.h"
#include "WindowFixture.h"

namespace {

bool OnTheScreen(QWidget* window) {
  return window->isVisible() && window->windowHandle() != nullptr && window->windowHandle()->isExposed();
}

// Closes each window that the test makes, once the compositor shows it: they run local event loops, so
// a timer looks for them.
class Closer {
 public:
  Closer() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (ControlOf(widget) == Application->MainForm() || !OnTheScreen(widget)) continue;
        if (auto* box = qobject_cast<QMessageBox*>(widget)) {
          ++boxes;
          box->done(QMessageBox::Ok);
        } else if (auto* dialog = ControlOf<TForm2>(widget)) {
          ++dialogs;
          dialog->Close();
        }
      }
    });
    timer_.start(10);
  }
  int boxes = 0;
  int dialogs = 0;

 private:
  QTimer timer_;
};

}  // namespace

class WaylandWindowsTest : public QObject {
  Q_OBJECT
 private slots:
  void ChildWindowsAreShown();
};

void WaylandWindowsTest::ChildWindowsAreShown() {
  QCOMPARE(QGuiApplication::platformName(), QString("wayland"));
  PublicFolder folder;
  Application->CreateForm(&Form1);
  TForm1& form = *Form1;
  form.Show();
  QVERIFY(QTest::qWaitFor([&] { return OnTheScreen(Widget(form)); }, 60000));
  Closer closer;
  // R: the TOP 10 box.
  QTest::keyClick(Widget(form), Qt::Key_R);
  QCOMPARE(closer.boxes, 1);
  // The last move of a game: the game-over dialog.
  DrawBoard(form, {"BG", "RR"});
  ClickBall(form, 10, 10);
  ClickBall(form, 10, 10);
  QCOMPARE(closer.dialogs, 1);
}

int main(int argc, char* argv[]) {
  TApplication application(argc, argv);
  Application->Initialize();
  Application->SetIdentity("com.example.Zelbrin", "zelbrin", ":/pictures/zelbrin.png");
  WaylandWindowsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "WaylandWindowsTest.moc"
