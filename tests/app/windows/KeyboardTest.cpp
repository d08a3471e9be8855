// Playing without a mouse, a screen reader's view of the board, and the system asking the program to
// stop.

#include <QAccessible>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <csignal>

#include "Application.h"
#include "BoxCloser.h"
#include "Shapes.h"
#include "Unit2.h"
#include "WindowFixture.h"

namespace {

void Press(QWidget* widget, Qt::Key key) { QTest::keyClick(widget, key); }

// Moves the keyboard focus from wherever it is to the position.
void FocusOn(TForm1& form, int row, int col) {
  QTest::keyClick(Widget(form), Qt::Key_Up);  // shows the ring without moving
  for (int i = 0; i < kRows; ++i) QTest::keyClick(Widget(form), Qt::Key_Up);
  for (int i = 0; i < kCols; ++i) QTest::keyClick(Widget(form), Qt::Key_Left);
  for (int i = 0; i < row; ++i) QTest::keyClick(Widget(form), Qt::Key_Down);
  for (int i = 0; i < col; ++i) QTest::keyClick(Widget(form), Qt::Key_Right);
}

// The ring: the board's one shape.
const TShape* Ring(TForm1& form) {
  for (const TControl* child : form.Panel2->Children())
    if (const auto* ring = dynamic_cast<const TShape*>(child)) return ring;
  return nullptr;
}

bool RingShown(TForm1& form) { return ShownOnScreen(*Ring(form)); }

QString NameOf(const TControl& control) { return AccessibleOf(control)->text(QAccessible::Name); }

// Answers the game-over dialog with the keyboard alone: the name, Tab to "Zapisz", Space.
std::unique_ptr<DialogAnswer> SaveByKeys(const QString& name) {
  return std::make_unique<DialogAnswer>([name](TForm2& dialog) {
    QTest::keyClicks(Widget(*dialog.Edit1), name);
    QTest::keyClick(Widget(*dialog.Edit1), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  });
}

}  // namespace

class KeyboardTest : public WindowTestCase {
  Q_OBJECT
 private slots:
  void FocusRingShowsOnlyForKeyboardPlayers();
  void ArrowsStopAtTheEdges();
  void WholeGameByKeys();
  void CommandKeys();
  void TabWalksTheCommandsAndEscapeGoesBackToTheBoard();
  void LettersTypeIntoTheInstructions();
  void ScreenReadersHearColourPlaceAndMark();
  void CommandsArePressableButtons();
  void KeyboardComesBackAfterTheDialogAndTheBox();
  void KeyboardMarkingShowsThePointsTooltip();
  void OneFocusMarkAndTheRecordsCommandGivesTheKeyboardBack();
  void StopSignalClosesAndSaves_data();
  void StopSignalClosesAndSaves();
};

void KeyboardTest::FocusRingShowsOnlyForKeyboardPlayers() {
  QVERIFY(Ring(*form_) != nullptr);
  QVERIFY(!RingShown(*form_));
  Press(Widget(*form_), Qt::Key_Right);
  QVERIFY(RingShown(*form_));
  ClickBall(*form_, 3, 3);
  QVERIFY(!RingShown(*form_));
}

void KeyboardTest::ArrowsStopAtTheEdges() {
  DrawBoard(*form_, {"GG"});  // mostly empty: the focus moves over empty positions too
  FocusOn(*form_, 10, 10);
  Press(Widget(*form_), Qt::Key_Down);
  Press(Widget(*form_), Qt::Key_Right);
  Press(Widget(*form_), Qt::Key_Return);
  QCOMPARE(form_->game.Board[10][10].Selected, 1);
  QCOMPARE(form_->game.Board[10][9].Selected, 1);
  FocusOn(*form_, 0, 0);
  Press(Widget(*form_), Qt::Key_Up);
  Press(Widget(*form_), Qt::Key_Left);
  Press(Widget(*form_), Qt::Key_Space);  // an empty position: nothing happens
  QCOMPARE(form_->game.Board[10][10].Selected, 1);
}

void KeyboardTest::WholeGameByKeys() {
  DrawBoard(*form_, {"RRB", "GGB"});
  FocusOn(*form_, 10, 8);
  Press(Widget(*form_), Qt::Key_Space);
  Press(Widget(*form_), Qt::Key_Space);  // the greens: 2
  QCOMPARE(TextShown(*form_->Label2), QString("2"));
  FocusOn(*form_, 10, 10);
  Press(Widget(*form_), Qt::Key_Enter);
  Press(Widget(*form_), Qt::Key_Enter);  // the blues: 2 more
  FocusOn(*form_, 10, 9);
  const auto answer = SaveByKeys("Ala");
  Press(Widget(*form_), Qt::Key_Return);
  Press(Widget(*form_), Qt::Key_Return);  // the reds, the last move: the dialog opens and is answered
  QCOMPARE(form_->TopTen[0].Score, 6);
  QCOMPARE(NameOf(*form_->Label2), QString::fromUtf8("Twój wynik: 0"));
  QCOMPARE(QByteArray(form_->TopTen[0].Name), QByteArray("Ala"));
  QCOMPARE(TextShown(*form_->Label2), QString("0"));  // a new deal
}

void KeyboardTest::CommandKeys() {
  DrawBoard(*form_, {"BB", "RR"});
  ClickBall(*form_, 10, 10);
  ClickBall(*form_, 10, 10);
  Press(Widget(*form_), Qt::Key_N);
  QCOMPARE(TextShown(*form_->Label2), QString("0"));
  BoxCloser boxes;
  Press(Widget(*form_), Qt::Key_R);
  QCOMPARE(boxes.seen.size(), std::size_t{1});
  QCOMPARE(boxes.seen[0].title, QString("TOP 10!"));
  Press(Widget(*form_), Qt::Key_I);
  QVERIFY(Widget(*form_->Memo1)->isVisible());
  Press(Widget(*form_), Qt::Key_Escape);
  QVERIFY(!Widget(*form_->Memo1)->isVisible() && !Widget(*form_->OK)->isVisible());
}

// Tab reaches every command, in the window's order and round again; Space gives the focused one, and
// Escape brings the keyboard back to the board's ring.
void KeyboardTest::TabWalksTheCommandsAndEscapeGoesBackToTheBoard() {
  QCOMPARE(QApplication::focusWidget(), Widget(*form_));
  TImage* const commands[] = {form_->k5, form_->k3, form_->kr, form_->k2, form_->Image1, form_->k5};
  for (TImage* command : commands) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(form_->ActiveControl(), command);
    QVERIFY(HasTheKeyboard(*command));
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QCOMPARE(form_->ActiveControl(), form_->k3);
  QVERIFY(HasTheKeyboard(*form_->k3));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  QVERIFY(Widget(*form_->Memo1)->isVisible());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  QCOMPARE(QApplication::focusWidget(), Widget(*form_));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);  // now the instructions close
  QVERIFY(!Widget(*form_->Memo1)->isVisible());
}

void KeyboardTest::LettersTypeIntoTheInstructions() {
  Press(Widget(*form_), Qt::Key_I);
  Widget(*form_->Memo1)->setFocus();
  const QString before = QString::fromStdString(form_->Memo1->Text());
  QCOMPARE(Widget(*form_)->focusWidget(), Editor(*form_->Memo1));
  QCOMPARE(form_->ActiveControl(), form_->Memo1);
  QTest::keyClicks(Widget(*form_)->focusWidget(), "nri");
  QVERIFY(Widget(*form_->Memo1)->isVisible());
  QCOMPARE(QString::fromStdString(form_->Memo1->Text()).size(), before.size() + 3);
  QTest::keyClick(Widget(*form_)->focusWidget(), Qt::Key_Escape);  // still closes them
  QVERIFY(!Widget(*form_->Memo1)->isVisible());
}

void KeyboardTest::ScreenReadersHearColourPlaceAndMark() {
  DrawBoard(*form_, {"BY", "BY", "RR"});
  QCOMPARE(NameOf(ViewAt(*form_, 10, 9)), QString::fromUtf8("czerwona kulka, wiersz 11, kolumna 10"));
  QCOMPARE(NameOf(ViewAt(*form_, 9, 10)), QString::fromUtf8("żółta kulka, wiersz 10, kolumna 11"));
  ClickBall(*form_, 10, 10);
  QCOMPARE(NameOf(ViewAt(*form_, 10, 9)),
           QString::fromUtf8("czerwona kulka, wiersz 11, kolumna 10, zaznaczona"));
  QCOMPARE(AccessibleOf(ViewAt(*form_, 10, 9))->text(QAccessible::Description), QString("punkty: 2"));
  ClickBall(*form_, 10, 10);
  // After the removal the blue and yellow balls have fallen one row.
  QCOMPARE(NameOf(ViewAt(*form_, 10, 9)), QString::fromUtf8("niebieska kulka, wiersz 11, kolumna 10"));
  QCOMPARE(NameOf(ViewAt(*form_, 10, 10)), QString::fromUtf8("żółta kulka, wiersz 11, kolumna 11"));
  QCOMPARE(NameOf(*form_->Label2), QString::fromUtf8("Twój wynik: 2"));
  QCOMPARE(NameOf(*form_->Label4), QString::fromUtf8("Rekord: 2"));
}

void KeyboardTest::CommandsArePressableButtons() {
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(Widget(*form_));
  const std::pair<TImage*, const char*> commands[] = {
      {form_->k5, "Nowa gra"}, {form_->k3, "Instrukcja"}, {form_->kr, "Rekordy"}, {form_->k2, "Koniec"}};
  for (auto [icon, name] : commands) {
    QAccessibleInterface* face = AccessibleOf(*icon);
    QCOMPARE(face->role(), QAccessible::Button);
    QCOMPARE(face->text(QAccessible::Name), QString(name));
    QVERIFY(window->indexOfChild(face) >= 0);
  }
  // The captions over the icons are part of their icons' buttons, not buttons of their own.
  for (TLabel* caption : {form_->Label7, form_->Label8, form_->Label11, form_->Label12, form_->Label10})
    QCOMPARE(window->indexOfChild(AccessibleOf(*caption)), -1);
  AccessibleOf(*form_->k3)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  QTRY_VERIFY(Widget(*form_->Memo1)->isVisible());
}

// Without a window manager nobody but the game hands the keyboard back and forth.
void KeyboardTest::KeyboardComesBackAfterTheDialogAndTheBox() {
  DrawBoard(*form_, {"BG", "RR"});
  DialogAnswer answer([](TForm2& dialog) { QTest::mouseClick(Widget(*dialog.Button2), Qt::LeftButton); });
  ClickBall(*form_, 10, 10);
  ClickBall(*form_, 10, 10);
  QVERIFY(answer.active);
  QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == Widget(*form_), 60000);
  BoxCloser boxes;
  bool boxActive = false;
  boxes.whileOpen = [&](QMessageBox& box) { boxActive = QTest::qWaitForWindowActive(&box, 60000); };
  ClickAt(*form_->kr);
  QVERIFY(boxActive);  // so Enter or Escape meant for the box is not a move on the board
  QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == Widget(*form_), 60000);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_I);  // where the keyboard goes, not to the form
  QVERIFY(Widget(*form_->Memo1)->isVisible());
}

// The points of a group that the keyboard marked show in the tooltip of the ball under the ring, as a
// hover there would show them, and go when the ring moves on.
void KeyboardTest::KeyboardMarkingShowsThePointsTooltip() {
  DrawBoard(*form_, {"GGB", "RRB", "GYB"});
  FocusOn(*form_, 8, 10);
  Press(Widget(*form_), Qt::Key_Space);
  QTRY_VERIFY(QToolTip::isVisible());
  QCOMPARE(QToolTip::text(), QString("6"));
  // At the ball, where the mouse resting on it would have it.
  const QRect ball = PlaceIn(ViewAt(*form_, 8, 10), Widget(*form_));
  const QRect near(Widget(*form_)->mapToGlobal(ball.topLeft() - QPoint(40, 40)), ball.size() + QSize(80, 80));
  const QWidget* tip = nullptr;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->inherits("QTipLabel") && window->isVisible()) tip = window;
  QVERIFY(tip != nullptr && near.contains(tip->pos()));
  Press(Widget(*form_), Qt::Key_Left);
  QTRY_VERIFY(!QToolTip::isVisible());
}

// While a command has the keyboard its frame is the only focus mark; the TOP 10 box that "Rekordy"
// opened gives the keyboard back to the board, so that Space is a move there and not the box again.
void KeyboardTest::OneFocusMarkAndTheRecordsCommandGivesTheKeyboardBack() {
  DrawBoard(*form_, {"GG"});
  FocusOn(*form_, 10, 9);
  QVERIFY(RingShown(*form_));
  for (int i = 0; i < 3; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QCOMPARE(form_->ActiveControl(), form_->kr);
  QVERIFY(HasTheKeyboard(*form_->kr));
  QVERIFY(!RingShown(*form_));
  BoxCloser boxes;
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QCOMPARE(boxes.seen.size(), std::size_t{1});
  QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == Widget(*form_), 60000);
  QCOMPARE(QApplication::focusWidget(), Widget(*form_));
  QVERIFY(RingShown(*form_));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  QCOMPARE(boxes.seen.size(), std::size_t{1});
  QCOMPARE(form_->game.Board[10][9].Selected, 1);
}

void KeyboardTest::StopSignalClosesAndSaves_data() {
  QTest::addColumn<bool>("dialogOpen");
  QTest::addColumn<QString>("typed");
  QTest::newRow("during play, after a saved score") << false << "Ola";
  // The player never chose Cancel: the score is kept with the name typed so far.
  QTest::newRow("while the game-over dialog is open, a name typed") << true << "Ola";
  QTest::newRow("while the game-over dialog is open, nothing typed") << true << "";
}

void KeyboardTest::StopSignalClosesAndSaves() {
  QFETCH(bool, dialogOpen);
  QFETCH(QString, typed);
  form_.reset();
  TForm1* main = nullptr;
  Application->CreateForm(&main);  // the main form: the one a stop request closes
  const std::unique_ptr<TForm1> owner(main);
  main->Show();
  DrawBoard(*main, {"BG", "RR"});
  const auto answer = dialogOpen ? std::make_unique<DialogAnswer>([typed](TForm2& dialog) {
    QTest::keyClicks(Widget(*dialog.Edit1), typed);
    std::raise(SIGTERM);
  })
                                 : SaveByKeys(typed);
  ClickBall(*main, 10, 10);
  ClickBall(*main, 10, 10);
  if (!dialogOpen) {
    QCOMPARE(main->TopTen[0].Score, 2);
    std::raise(SIGTERM);
  }
  QTRY_VERIFY_WITH_TIMEOUT(!main->Showing(), 60000);
  QFile file(folder_->ScoreFile());
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QByteArray image = file.readAll();
  QCOMPARE(image.size(), 360);
  QCOMPARE(image.mid(32, 4), QByteArray("\x02\0\0\0", 4));
  QCOMPARE(image.left(typed.size() + 1), typed.toLatin1() + QByteArray(1, '\0'));
}

int main(int argc, char* argv[]) {
  TApplication application(argc, argv);
  Application->Initialize();
  KeyboardTest test;
  // Qt Test's crash handler would take SIGTERM from the program's own handler.
  QStringList arguments = QCoreApplication::arguments();
  arguments << "-nocrashhandler";
  return QTest::qExec(&test, arguments);
}

#include "KeyboardTest.moc"
