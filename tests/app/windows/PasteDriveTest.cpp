// The instructions driven fast and at random, as a restless player would: opened, clicked into, typed
// into, selected, copied, cut and pasted from clipboards of every kind (one that offers nothing, as an
// X11 clipboard that nobody holds, a cleared one, text, the memo's own copy, the TOP 10 box's copy), and
// closed again. The drive lasts ZELBRIN_PASTE_DRIVE_SECONDS (2 by default), and on a slow machine longer,
// until the paste that crashed once (from a clipboard that offers nothing) has come a few times; it
// follows the seed ZELBRIN_PASTE_DRIVE_SEED (1 by default). Afterwards the instructions still take a paste
// and typing.

#include <QClipboard>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "Application.h"
#include "BoxCloser.h"
#include "WindowFixture.h"

namespace {

long long Setting(const char* name, long long fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != '\0' ? std::atoll(text) : fallback;
}

long long DriveSeconds() { return Setting("ZELBRIN_PASTE_DRIVE_SECONDS", 2); }

void SetClipboard(const QStringList& formats, const QByteArray& content) {
  auto* data = new QMimeData;
  for (const QString& format : formats) data->setData(format, content);
  QGuiApplication::clipboard()->setMimeData(data);
}

bool ClipboardOffersNothing() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  return data == nullptr || data->formats().isEmpty();
}

// Where the keyboard's keys go: the focused control, else the main window.
QWidget* KeyTarget(TForm1& form) {
  QWidget* focus = QApplication::focusWidget();
  return focus != nullptr ? focus : Widget(form);
}

}  // namespace

class PasteDriveTest : public WindowTestCase {
  Q_OBJECT
 private slots:
  void InstructionsSurviveRandomEditingAndPasting();
};

void PasteDriveTest::InstructionsSurviveRandomEditingAndPasting() {
  const long long seconds = DriveSeconds();
  const auto seed = static_cast<unsigned>(Setting("ZELBRIN_PASTE_DRIVE_SEED", 1));
  std::mt19937 random(seed);
  auto below = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  QPlainTextEdit* editor = Editor(*form_->Memo1);
  BoxCloser boxes;
  boxes.whileOpen = [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier); };

  long long steps = 0;
  long long emptyPastes = 0;  // pastes into the instructions from a clipboard that offers nothing
  // Enough of the pastes that matter, however slowly the machine runs; a drive that never gets there
  // within the step limit fails below.
  constexpr long long kEmptyPastesWanted = 3;
  constexpr long long kStepLimit = 1'000'000;
  QElapsedTimer clock;
  clock.start();
  while ((clock.elapsed() < seconds * 1000 || emptyPastes < kEmptyPastesWanted) && steps < kStepLimit) {
    ++steps;
    const bool shown = editor->isVisible();
    switch (below(12)) {
      case 0:
        ClickAt(*form_->Label11);  // "Instrukcja"
        break;
      case 1:
      case 2:
        if (shown) {
          const QPoint at(below(editor->width()), below(editor->height()));
          if (below(4) == 0)
            QTest::mouseDClick(editor->viewport(), Qt::LeftButton, {}, at);
          else
            QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, at);
        }
        break;
      case 3:
      case 4:
        QTest::keyClick(KeyTarget(*form_), static_cast<char>('a' + below(26)));
        break;
      case 5:
      case 6:
        emptyPastes += static_cast<long long>(shown && QApplication::focusWidget() == editor &&
                                              ClipboardOffersNothing());
        QTest::keyClick(KeyTarget(*form_), Qt::Key_V, Qt::ControlModifier);
        break;
      case 7:
        QTest::keyClick(KeyTarget(*form_), below(2) == 0 ? Qt::Key_C : Qt::Key_X, Qt::ControlModifier);
        break;
      case 8:
        switch (below(4)) {
          case 0:
            SetClipboard({}, {});
            break;
          case 1:
            QGuiApplication::clipboard()->clear();
            break;
          case 2:
            SetClipboard({"text/plain"}, "Ala ma kota");
            break;
          default:
            SetClipboard({"text/html"}, "<b>Ola</b>");
            break;
        }
        break;
      case 9:
        QTest::keyClick(KeyTarget(*form_), below(2) == 0 ? Qt::Key_Escape : Qt::Key_Return);
        break;
      case 10:
        if (below(8) == 0) ClickAt(*form_->Label12);  // "Rekordy"
        break;
      default:
        if (shown) QTest::mouseClick(Widget(*form_->OK), Qt::LeftButton);
        break;
    }
    QCoreApplication::processEvents();
  }
  // Past Qt Test's count of messages, which the offscreen platform's warnings use up in a long drive.
  std::printf("%lld steps in %lld s (seed %u), %lld pastes from a clipboard that offers nothing\n", steps,
              seconds, seed, emptyPastes);
  QVERIFY(emptyPastes >= kEmptyPastesWanted);

  // The instructions are as editable as before: a paste and typing land at the cursor.
  ClickAt(*form_->Label11);
  editor->setFocus();
  editor->moveCursor(QTextCursor::Start);
  const QString before = editor->toPlainText();
  SetClipboard({"text/plain"}, "Ala");
  QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(editor, Qt::Key_X);
  QCOMPARE(QString::fromStdString(form_->Memo1->Text()), "Alax" + before);
}

int main(int argc, char* argv[]) {
  // Qt Test ends a test function after five minutes unless told otherwise; a long drive tells it.
  if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
    qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number((DriveSeconds() + 300) * 1000));
  TApplication application(argc, argv);
  Application->Initialize();
  PasteDriveTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "PasteDriveTest.moc"
