// The end of a game: the "Orbanel" dialog opened by the last removal, its Save and Cancel.

#include <QAccessible>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <functional>

#include "Application.h"
#include "ScoreFile.h"
#include "Typing.h"
#include "Unit2.h"
#include "WindowFixture.h"

namespace {

// A board whose last move is the pair in the bottom row; removing it leaves no move.
const std::vector<std::string> kLastMove = {"BG", "RR"};

}  // namespace

// The end of a game, tested through real clicks and keys. Apart from the last test, which builds
// the dialog itself, each test sets up a DialogAnswer, whose callback acts on the dialog while it
// is open, and then calls FinishGame, whose second click opens it. What the callback saw has to be
// copied into locals, because the dialog is gone by the time the checks run. Qt Test runs the
// private slots as tests, so FinishGame stands in a plain private section.
class GameOverTest : public WindowTestCase {
  Q_OBJECT
 private slots:
  void DialogShowsTheFinalScoreWithTheNameFieldFocused();
  void SaveEntersTheNameAndDealsANewGame();
  void CancelAndTheCloseBoxLeaveTheFinishedBoard_data();
  void CancelAndTheCloseBoxLeaveTheFinishedBoard();
  void EnterAndEscapeDoNothing();
  void LongNamesKeepTheirFirst31Bytes();
  void TypingStopsAtWhatTheTableHolds();
  void ScreenReadersHearWhatTheScoreAndTheFieldAre();

 private:
  void FinishGame() {
    // The first click marks the two red balls and the second removes them for 2 points. The blue
    // and the green ball then fall to the bottom row, where they match nothing, so the game ends
    // inside that second click.
    DrawBoard(*form_, kLastMove);
    ClickBall(*form_, 10, 10);
    ClickBall(*form_, 10, 10);
  }
};

void GameOverTest::DialogShowsTheFinalScoreWithTheNameFieldFocused() {
  QString title, score;
  QSize size;
  std::int32_t finalScore = 0;
  bool nameFocused = false;
  DialogAnswer answer([&](TForm2& dialog) {
    title = Widget(dialog)->windowTitle();
    size = Widget(dialog)->size();
    score = TextShown(*dialog.Label2);
    finalScore = dialog.FinalScore;
    // Focus is read while the dialog is open, so the player can type a name without clicking the
    // field first.
    nameFocused = QApplication::focusWidget() == Widget(*dialog.Edit1);
    QTest::mouseClick(Widget(*dialog.Button2), Qt::LeftButton);
  });
  FinishGame();
  QCOMPARE(answer.shown, 1);
  QCOMPARE(title, QString("Orbanel"));
  QCOMPARE(size, QSize(194, 152));
  QCOMPARE(score, TextShown(*form_->Label2));
  QCOMPARE(score, QString("2"));
  QCOMPARE(finalScore, 2);
  QVERIFY(answer.active);
  QVERIFY(nameFocused);
  // Freed once closed.
  for (const TForm* other : Application->Forms()) QVERIFY(dynamic_cast<const TForm2*>(other) == nullptr);
  // The form list could be clear while the dialog's widget still lived, so Qt's own list of
  // windows is checked as well.
  for (const QWidget* window : QApplication::topLevelWidgets()) QVERIFY(ControlOf<TForm2>(window) == nullptr);
}

void GameOverTest::SaveEntersTheNameAndDealsANewGame() {
  // A record of 1 is beaten by the 2 points of FinishGame, so the save has to insert above it.
  form_->TopTen[0].Score = 1;
  // The same table in the file, which the Save enters the score into.
  QVERIFY(SaveScores(form_->TopTen, folder_->ScoreFile().toStdString()));
  DialogAnswer answer([](TForm2& dialog) {
    TypeText(Widget(*dialog.Edit1), QString::fromUtf8("Zażółć Gęślą"));
    QTest::mouseClick(Widget(*dialog.Button1), Qt::LeftButton);
  });
  FinishGame();
  QCOMPARE(answer.shown, 1);
  QCOMPARE(form_->TopTen[0].Score, 2);
  // Each Polish letter is stored as one Windows-1250 byte: 12 characters and the closing zero make
  // the 13 bytes compared.
  QCOMPARE(QByteArray(form_->TopTen[0].Name, 13), QByteArray("Za\xBF\xF3\xB3\xE6 G\xEA\x9Cl\xB9\0", 13));
  // The former best score has moved down one place and is not overwritten.
  QCOMPARE(form_->TopTen[1].Score, 1);
  QCOMPARE(TextShown(*form_->Label2), QString("0"));
  QCOMPARE(form_->Label1->FontColor(), clBlack);
  QVERIFY(AllBallsShown(*form_));
}

void GameOverTest::CancelAndTheCloseBoxLeaveTheFinishedBoard_data() {
  QTest::addColumn<bool>("closeBox");
  QTest::newRow("Anuluj") << false;
  QTest::newRow("close box") << true;
}

// The 2 points would enter the empty table, so a first score still at 0 shows that neither way out
// saves, even with a name typed.
void GameOverTest::CancelAndTheCloseBoxLeaveTheFinishedBoard() {
  QFETCH(bool, closeBox);
  DialogAnswer answer([&](TForm2& dialog) {
    QTest::keyClicks(Widget(*dialog.Edit1), "Ala");
    if (closeBox)
      Widget(dialog)->close();  // as the close box does
    else
      QTest::mouseClick(Widget(*dialog.Button2), Qt::LeftButton);
  });
  FinishGame();
  QCOMPARE(answer.shown, 1);
  QCOMPARE(form_->TopTen[0].Score, 0);
  QCOMPARE(TextShown(*form_->Label2), QString("2"));
  // The blue and the green ball, fallen from row 9, are still on the board, so no new game was
  // dealt.
  QVERIFY(ShownOnScreen(ViewAt(*form_, 10, 9)) && ShownOnScreen(ViewAt(*form_, 10, 10)));
  // The finished board marks nothing and never ends a second time.
  ClickBall(*form_, 10, 10);
  ClickBall(*form_, 10, 10);
  QCOMPARE(answer.shown, 1);
  QCOMPARE(form_->game.Board[10][10].Selected, 0);
}

void GameOverTest::EnterAndEscapeDoNothing() {
  bool stillOpen = false;
  DialogAnswer answer([&](TForm2& dialog) {
    QTest::keyClicks(Widget(*dialog.Edit1), "Ala");
    QTest::keyClick(Widget(*dialog.Edit1), Qt::Key_Return);
    QTest::keyClick(Widget(*dialog.Edit1), Qt::Key_Enter);
    QTest::keyClick(Widget(*dialog.Edit1), Qt::Key_Escape);
    // Read before the click on Cancel below, which closes the dialog in any case.
    stillOpen = dialog.Showing() && Widget(dialog)->isVisible();
    QTest::mouseClick(Widget(*dialog.Button2), Qt::LeftButton);
  });
  FinishGame();
  QVERIFY(stillOpen);
  QCOMPARE(form_->TopTen[0].Score, 0);
}

void GameOverTest::LongNamesKeepTheirFirst31Bytes() {
  const QString name =
      QString::fromUtf8("Ąąąąąąąąąąąąąąąąąąąąąąąąąąąąąąąąąąąąąąąą");  // 40 letters, 1 byte each
  // Filling the name with x proves that the save writes the closing zero itself and does not rely
  // on one already there.
  std::memset(form_->TopTen[0].Name, 'x', sizeof form_->TopTen[0].Name);
  form_->TopTen[0].Score = 0;
  DialogAnswer answer([&](TForm2& dialog) {
    Widget(*dialog.Edit1)->setText(name);
    QTest::mouseClick(Widget(*dialog.Button1), Qt::LeftButton);
  });
  FinishGame();
  QCOMPARE(form_->TopTen[0].Score, 2);
  QCOMPARE(form_->TopTen[0].Name[0], '\xA5');
  // Index 30 is the 31st and last letter kept; index 31, the last byte checked, has to hold the
  // terminator.
  QCOMPARE(form_->TopTen[0].Name[30], '\xB9');
  QCOMPARE(form_->TopTen[0].Name[31], '\0');
}

void GameOverTest::TypingStopsAtWhatTheTableHolds() {
  QString shown;
  DialogAnswer answer([&](TForm2& dialog) {
    TypeText(Widget(*dialog.Edit1), QString(40, QChar(u'Ł')));
    shown = Widget(*dialog.Edit1)->text();
    QCOMPARE(dialog.Edit1->Text(), shown.toStdString());
    QTest::mouseClick(Widget(*dialog.Button1), Qt::LeftButton);
  });
  FinishGame();
  QCOMPARE(shown, QString(31, QChar(u'Ł')));
  // This QByteArray constructor reads up to the first zero, so equality also proves that the name
  // ends after 31 bytes.
  QCOMPARE(QByteArray(form_->TopTen[0].Name), QByteArray(31, '\xA3'));
}

void GameOverTest::ScreenReadersHearWhatTheScoreAndTheFieldAre() {
  TForm2 dialog(form_.get());
  dialog.Label2->SetCaption("12");
  // Gives the name of the control's label, or an empty string unless exactly one label is linked,
  // so a missing or doubled link fails the comparisons below.
  const auto labelOf = [](const TControl& control) {
    const auto labels = AccessibleOf(control)->relations(QAccessible::Label);
    return labels.size() == 1 ? labels[0].first->text(QAccessible::Name) : QString();
  };
  // The score keeps its number as its name and has the caption only as a linked label, while the
  // field, having no text of its own to announce, takes the caption as its name too.
  QCOMPARE(AccessibleOf(*dialog.Label2)->text(QAccessible::Name), QString("12"));
  QCOMPARE(labelOf(*dialog.Label2), QString::fromUtf8("Twój wynik:"));
  QCOMPARE(AccessibleOf(*dialog.Edit1)->text(QAccessible::Name), QString::fromUtf8("Podaj swoje Imię:"));
  QCOMPARE(labelOf(*dialog.Edit1), QString::fromUtf8("Podaj swoje Imię:"));
  QCOMPARE(QAccessible::queryAccessibleInterface(Widget(dialog))->role(), QAccessible::Dialog);
}

int main(int argc, char* argv[]) {
  // Qt needs its application object before any widget, so this comes before the test. The result
  // of qExec, the number of failures, becomes the exit code.
  TApplication application(argc, argv);
  Application->Initialize();
  GameOverTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "GameOverTest.moc"
