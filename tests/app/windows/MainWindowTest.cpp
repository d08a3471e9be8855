// The main window as a player meets it: its controls, the board views, the commands and the score bar.

#include <QDesktopServices>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include "Application.h"
#include "BoxCloser.h"
#include "WindowFixture.h"

namespace {

QString Shown(const TLabel* label) { return TextShown(*label); }
// Takes the colour apart channel by channel, so that it can be compared with Qt's own colours.
QColor FontColour(const TLabel* label) {
  const TColor colour = label->FontColor();
  return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

// The control of that name in the tree below the root, or null.
TControl* Named(const TControl& root, const std::string& name) {
  // Searches depth first and returns the first match. The root's own name is not compared, only
  // those below it.
  for (TControl* child : root.Children()) {
    if (child->Name() == name) return child;
    if (TControl* found = Named(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

// Receives the web addresses that the program asks the system to open.
class UrlCatcher : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> opened;
 public slots:
  // Qt finds this slot by the name given to setUrlHandler, so a rename here would compile and fail
  // only at run time.
  void Open(const QUrl& url) { opened.append(url); }
};

// Each test works on the form_ and folder_ that the base class provides, drives the window with
// clicks and reads the result back both from the controls and from the Qt widgets behind them.
// Boards are drawn with DrawBoard so that the colours and scores are known, and tests that remove
// balls leave another pair on the board, since a game that ends would open the game-over dialog.
// The slots ending in _data supply the rows for the test of the same name.
class MainWindowTest : public WindowTestCase {
  Q_OBJECT
 private slots:
  void WindowHasItsDesignedFrame();
  void ControlsLieWhereDesigned_data();
  void ControlsLieWhereDesigned();
  void BallViewsArePlacedNamedAndTagged_data();
  void BallViewsArePlacedNamedAndTagged();
  void NewGameDealsAgain();
  void EndClosesTheWindowAndSavesTheTable();
  void StartUpShowsTheStoredRecord();
  void ClickingAPairMarksItAndShowsThePreview();
  void RemovalScoresAndTurnsTheLabelsRed();
  void InstructionsShowAndHide();
  void InstructionsCoverTheBallsUnderThem();
  void RecordsListTheTableWithoutBlockingTheWindow();
  void LogoOpensThePublishersPage();
};

void MainWindowTest::WindowHasItsDesignedFrame() {
  const QWidget* window = Widget(*form_);
  QCOMPARE(window->windowTitle(), QString("Zelbrin"));
  QCOMPARE(window->size(), QSize(407, 543));
  // Equal limits mean that the player cannot resize the window.
  QCOMPARE(window->minimumSize(), window->maximumSize());
  QCOMPARE(window->palette().color(QPalette::Window), QColor(215, 228, 242));
  QCOMPARE(window->font().pixelSize(), 11);
}

void MainWindowTest::ControlsLieWhereDesigned_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QRect>("place");  // an empty size: the label sizes itself to its caption
  QTest::addColumn<bool>("visible");
  QTest::addColumn<QString>("caption");
  // The name serves both as the row's title in the test output and as the key by which the test
  // finds the control. Places count from the control's parent, not from the window.
  const auto row = [](const char* name, QRect place, bool visible, const char* caption = "") {
    QTest::newRow(name) << QString(name) << place << visible << QString::fromUtf8(caption);
  };
  // These three share one place and stay hidden: they only hold pictures. The marked balls take
  // theirs from kp, the blue ones from k1.
  row("k4", {8, 64, 30, 30}, false);
  row("kp", {8, 64, 30, 30}, false);
  row("k1", {8, 64, 30, 30}, false);
  row("Shape1", {8, 103, 391, 31}, true);
  row("Label1", {48, 104, 0, 0}, true, "Twój wynik:");
  row("Label2", {170, 104, 0, 0}, true, "0");
  row("Label3", {244, 104, 0, 0}, true, "Rekord:");
  row("Label4", {328, 104, 0, 0}, true, "0");
  row("Shape2", {207, 4, 192, 94}, true);
  row("Image1", {223, 25, 170, 52}, true);
  row("Shape3", {9, 4, 192, 94}, true);
  row("k5", {21, 16, 37, 30}, true);
  row("Label7", {18, 12, 0, 0}, true, "Nowa");
  row("Label8", {25, 25, 0, 0}, true, "gra");
  row("k3", {112, 18, 30, 30}, true);
  row("Label11", {94, 16, 0, 0}, true, "Instrukcja");
  row("kr", {64, 52, 30, 30}, true);
  row("Label12", {51, 52, 0, 0}, true, "Rekordy");
  row("k2", {160, 52, 30, 30}, true);
  // Unlike the other labels, this one has a fixed size, so its size is compared too.
  row("Label10", {152, 54, 44, 23}, true, "Koniec");
  row("Panel2", {8, 139, 392, 399}, true);
  row("Memo1", {38, 32, 315, 225}, false);
  // This place counts from Memo1, which is the button's parent.
  row("OK", {120, 180, 75, 25}, false, "OK");
}

void MainWindowTest::ControlsLieWhereDesigned() {
  QFETCH(QString, name);
  QFETCH(QRect, place);
  QFETCH(bool, visible);
  QFETCH(QString, caption);
  const TControl* control = Named(*form_, name.toStdString());
  QVERIFY(control != nullptr);
  QCOMPARE(control->Name(), name.toStdString());
  const QRect shown = PlaceIn(*control, Widget(*control->Parent()));
  QCOMPARE(shown.topLeft(), place.topLeft());
  // Label sizes depend on the font in use, so rows with an empty size have only their top left
  // corner compared.
  if (!place.size().isEmpty()) QCOMPARE(shown.size(), place.size());
  QCOMPARE(ShownOnScreen(*control), visible);
  if (const auto* label = dynamic_cast<const TLabel*>(control)) {
    QCOMPARE(Shown(label), caption);
    // A label that sizes itself has to be at least as wide as its text, or the caption would be
    // cut off.
    QVERIFY(shown.width() >= MetricsOf(*label).horizontalAdvance(caption) || !label->AutoSize());
  }
}

void MainWindowTest::BallViewsArePlacedNamedAndTagged_data() {
  QTest::addColumn<int>("row");
  QTest::addColumn<int>("col");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QPoint>("place");
  QTest::newRow("top left") << 0 << 0 << "Shape01S" << QPoint(5, 5);
  // Positions are 35 pixels apart, starting at 5: row 1 lies at 5 + 35 = 40 and row 10 at 5 + 350
  // = 355. With balls of 30 pixels that leaves gaps of 5.
  QTest::newRow("second row") << 1 << 0 << "Shape111S" << QPoint(5, 40);
  QTest::newRow("bottom right") << 10 << 10 << "Shape11011S" << QPoint(355, 355);
}

void MainWindowTest::BallViewsArePlacedNamedAndTagged() {
  QFETCH(int, row);
  QFETCH(int, col);
  QFETCH(QString, name);
  QFETCH(QPoint, place);
  // The cast gives null both for a missing name and for a control of another type, so the next
  // check covers the two cases.
  auto* view = dynamic_cast<TImage*>(Named(*form_->Panel2, name.toStdString()));
  QVERIFY(view != nullptr);
  QCOMPARE(view, static_cast<TImage*>(&ViewAt(*form_, row, col)));
  QCOMPARE(PlaceIn(*view, Widget(*form_->Panel2)), QRect(place, QSize(30, 30)));
  // Tags number the positions from 1, row by row: 1 at the top left, 12 at the start of the second
  // row, 121 at the bottom right.
  QCOMPARE(view->Tag(), row * 11 + col + 1);
  QCOMPARE(TooltipAt(*view), QString("0"));
  QVERIFY(ShownOnScreen(*view));
  const int colour = form_->game.Board[row][col].Color;
  const auto* source = dynamic_cast<const TImage*>(Named(*form_, QString("k%1").arg(colour).toStdString()));
  QVERIFY(source != nullptr);
  // Equal cache keys mean that the view shares the picture of the hidden or command image named
  // after its colour, rather than holding a copy that looks the same.
  QCOMPARE(Picture(*view).cacheKey(), Picture(*source).cacheKey());
}

void MainWindowTest::NewGameDealsAgain() {
  // The blue pair is still a move after the reds are gone, so the game goes on and no dialog gets
  // in the way of the click on the command.
  DrawBoard(*form_, {"BB", "RR"});
  ClickBall(*form_, 10, 10);
  ClickBall(*form_, 10, 10);
  QCOMPARE(Shown(form_->Label2), QString("2"));
  ClickAt(*form_->Label7);
  QCOMPARE(Shown(form_->Label2), QString("0"));
  QCOMPARE(FontColour(form_->Label1), QColor(Qt::black));
  QVERIFY(AllBallsShown(*form_));
}

void MainWindowTest::EndClosesTheWindowAndSavesTheTable() {
  // The close writes the table as the file holds it then: a file of one entry becomes a whole table.
  QFile entry(folder_->ScoreFile());
  QVERIFY(entry.open(QIODevice::WriteOnly));
  // One entry is 36 bytes: the name padded with zeros to 32, then the score in 4 bytes, lowest
  // first, so F0 is 240.
  entry.write(QByteArray("Ala\0", 4) + QByteArray(28, '\0') + QByteArray("\xF0\0\0\0", 4));
  entry.close();
  // The table in memory is given the same entry as the file, as if it had been loaded from there.
  SetName(form_->TopTen[0], "Ala");
  form_->TopTen[0].Score = 240;
  ClickAt(*form_->Label10);
  QVERIFY(!form_->Showing() && !form_->Visible());
  // The board lets go of its views at the close, before the widgets themselves are deleted.
  QCOMPARE(form_->game.Board[0][0].BallImage, nullptr);
  // No event loop runs in the test, so objects waiting for their deferred deletion have to be
  // flushed by hand before the checks below.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // back in the event loop
  for (const TControl* control : form_->Panel2->Children())
    QVERIFY(dynamic_cast<const TBallImage*>(control) == nullptr);
  for (const QWidget* widget : Widget(*form_->Panel2)->findChildren<QWidget*>())
    QVERIFY(ControlOf<TBallImage>(widget) == nullptr);
  QFile file(folder_->ScoreFile());
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QByteArray image = file.readAll();
  // Ten entries of 36 bytes each, although the file held only one before.
  QCOMPARE(image.size(), 360);
  QCOMPARE(image.left(4), QByteArray("Ala\0", 4));
  QCOMPARE(image.mid(32, 4), QByteArray("\xF0\0\0\0", 4));
}

void MainWindowTest::StartUpShowsTheStoredRecord() {
  QByteArray image(360, '\0');
  image.replace(0, 3, "Ola");
  // Lowest byte first: 0x39 is 57 and 0x05 counts 256 each, so 57 + 1280 = 1337.
  image.replace(32, 4, QByteArray("\x39\x05\0\0", 4));  // 1337
  QFile file(folder_->ScoreFile());
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(image);
  file.close();
  // The table is read while the form is being built, so the file has to be complete first, and
  // form_, built earlier, cannot serve here.
  TForm1 second;
  QCOMPARE(Shown(second.Label4), QString("1337"));
  QCOMPARE(Shown(second.Label2), QString("0"));
  QCOMPARE(second.TopTen[0].Score, 1337);
}

void MainWindowTest::ClickingAPairMarksItAndShowsThePreview() {
  DrawBoard(*form_, {"GB", "GY"});
  // The two greens lie one above the other in column 9, so this click on the upper one has to mark
  // the lower one too.
  ClickBall(*form_, 9, 9);
  const qint64 marked = Picture(*form_->kp).cacheKey();
  QCOMPARE(Picture(ViewAt(*form_, 9, 9)).cacheKey(), marked);
  QCOMPARE(Picture(ViewAt(*form_, 10, 9)).cacheKey(), marked);
  // Both balls of the pair announce the 2 points that removing it would bring, while the unmarked
  // ball keeps 0.
  QCOMPARE(TooltipAt(ViewAt(*form_, 10, 9)), QString("2"));
  QCOMPARE(TooltipAt(ViewAt(*form_, 9, 10)), QString("0"));
  QCOMPARE(Picture(ViewAt(*form_, 9, 10)).cacheKey(), Picture(*form_->k1).cacheKey());
}

void MainWindowTest::RemovalScoresAndTurnsTheLabelsRed() {
  // The form was built with an empty table, so both the record and the label that shows it are set
  // by hand.
  form_->TopTen[0].Score = 4;
  form_->Label4->SetCaption("4");
  // The yellow pair on top is never touched. It keeps a move on the board after both removals, so
  // the game does not end.
  DrawBoard(*form_, {"YY", "GG", "GG", "RR"});
  ClickBall(*form_, 10, 10);
  ClickBall(*form_, 10, 10);  // the pair: 2 points, below the record
  QCOMPARE(Shown(form_->Label2), QString("2"));
  QCOMPARE(Shown(form_->Label4), QString("4"));
  QVERIFY(FontColour(form_->Label1) != QColor(Qt::red));
  // The greens drop from rows 8 and 9 to rows 9 and 10 once the reds are gone. Two balls gave 2 ×
  // 1 = 2 points and four give 4 × 3 = 12, together 14, which passes the record of 4.
  ClickBall(*form_, 10, 10);  // the four green balls, fallen to the bottom: 12 more
  ClickBall(*form_, 10, 10);
  QCOMPARE(Shown(form_->Label2), QString("14"));
  QCOMPARE(Shown(form_->Label4), QString("14"));
  for (TLabel* label : {form_->Label1, form_->Label2, form_->Label3, form_->Label4})
    QCOMPARE(FontColour(label), QColor(Qt::red));
}

void MainWindowTest::InstructionsShowAndHide() {
  // As a child of the text, the button lies on top of it and moves with it.
  QCOMPARE(form_->OK->Parent(), form_->Memo1);
  QCOMPARE(Widget(*form_->OK)->parentWidget(), Widget(*form_->Memo1));
  ClickAt(*form_->Label11);
  // The caption and the icon give the same command, and giving it twice leaves the instructions
  // open: it shows them and does not toggle.
  ClickAt(*form_->k3);
  QVERIFY(Widget(*form_->Memo1)->isVisible() && Widget(*form_->Memo1)->isEnabled());
  QVERIFY(Widget(*form_->OK)->isVisible() && Widget(*form_->OK)->isEnabled());
  const QStringList lines = QString::fromStdString(form_->Memo1->Text()).split('\n');
  QCOMPARE(lines.size(), 8);
  QCOMPARE(lines[0], QString::fromUtf8("Kliknij w grupę dwóch lub więcej kolorowych kulek, "));
  QCOMPARE(lines[7], QString::fromUtf8("szczycie tabeli TOP 10!"));
  // The first seven lines end in exactly one space. The eighth is the last and is left out.
  for (int i = 0; i < 7; ++i)
    QVERIFY2(lines[i].endsWith(' ') && !lines[i].endsWith("  "), qPrintable(lines[i]));
  QCOMPARE(Editor(*form_->Memo1)->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  QCOMPARE(Editor(*form_->Memo1)->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  QCOMPARE(Editor(*form_->Memo1)->geometry(), Widget(*form_->Memo1)->rect());
  // The text can be edited, which is why letters typed there have to reach it and not act as
  // command keys.
  QVERIFY(Editor(*form_->Memo1)->isReadOnly() == false);
  QTest::mouseClick(Widget(*form_->OK), Qt::LeftButton);
  QVERIFY(!Widget(*form_->Memo1)->isVisible() && !Widget(*form_->Memo1)->isEnabled());
  QVERIFY(!Widget(*form_->OK)->isVisible() && !Widget(*form_->OK)->isEnabled());
}

void MainWindowTest::InstructionsCoverTheBallsUnderThem() {
  ClickAt(*form_->Label11);
  // The middle ball starts at 5 + 5 × 35 = 180 both ways, well inside the text, which covers 38 to
  // 352 across and 32 to 256 down.
  const QPoint centreBall = PlaceIn(ViewAt(*form_, 5, 5), Widget(*form_->Panel2)).center();
  QWidget* top = Widget(*form_->Panel2)->childAt(centreBall);
  QVERIFY(top != nullptr);
  // childAt returns the innermost widget, which may be the editor inside the memo, so a descendant
  // counts as well.
  QVERIFY(top == Widget(*form_->Memo1) || Widget(*form_->Memo1)->isAncestorOf(top));
  // Row 10 starts at 355, below the text, so its balls stay in sight.
  QVERIFY(InSightAtItsMiddle(ViewAt(*form_, 10, 0)));
}

void MainWindowTest::RecordsListTheTableWithoutBlockingTheWindow() {
  SetName(form_->TopTen[0], "\xA3ucja");  // "Łucja" in Windows-1250
  form_->TopTen[0].Score = 240;
  // Place 2 is left without a score. The list has to skip it and still number this entry 3.
  SetName(form_->TopTen[2], "Olek");
  form_->TopTen[2].Score = 96;
  BoxCloser boxes;
  QString second;
  boxes.whileOpen = [&](QMessageBox& first) {
    // While the first box is up, Records opens a second one; another timer answers that one.
    QTimer::singleShot(20, [&] {
      // Picks the visible message box that is not the first one. The timer is started before the
      // click below, because that click does not return until its box is closed.
      for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget);
            box != nullptr && box != &first && box->isVisible()) {
          // The text is copied before the box is closed, and is compared with the first one at the
          // end.
          second = box->text();
          box->setProperty("answered", true);
          box->done(QMessageBox::Ok);
        }
    });
    ClickAt(*form_->kr);
  };
  ClickAt(*form_->Label12);
  // Only the first box is recorded here, since the second was answered by the timer above.
  QCOMPARE(boxes.seen.size(), std::size_t{1});
  QCOMPARE(boxes.seen[0].title, QString("TOP 10!"));
  QCOMPARE(boxes.seen[0].text, QString::fromUtf8("1. Łucja -> 240\n3. Olek -> 96\n"));
  QCOMPARE(boxes.seen[0].format, Qt::PlainText);  // names are never read as markup
  QCOMPARE(second, boxes.seen[0].text);
}

void MainWindowTest::LogoOpensThePublishersPage() {
  UrlCatcher catcher;
  QDesktopServices::setUrlHandler("https", &catcher, "Open");
  ClickAt(*form_->Image1);
  // The handler is removed before the checks, because a failing check leaves the function at once
  // and Qt would be left with a handler that no longer exists.
  QDesktopServices::unsetUrlHandler("https");
  QCOMPARE(catcher.opened.size(), 1);
  QCOMPARE(catcher.opened[0].scheme(), QString("https"));
  QVERIFY(!catcher.opened[0].host().isEmpty());
  // An empty path means that the address is the host alone, without even a closing slash.
  QCOMPARE(catcher.opened[0].path(), QString());
}

int main(int argc, char* argv[]) {
  // The application object has to outlive the forms and widgets that the tests make, so it is
  // created first and destroyed last.
  TApplication application(argc, argv);
  Application->Initialize();
  MainWindowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "MainWindowTest.moc"
