// zelbrin.exe played under Wine as a person plays it: in a throw-away Wine prefix with the Central
// European code page, on an X server of the test's own, with a real mouse and keyboard, judged by what
// the screen, the windows, the score file in the prefix, the shell's browser and the exit status show.
//
// Environment: ZELBRIN_EXE (the game), ZELBRIN_WINE_EYE (zelbrin_wine_eye.exe, which reads tooltips and
// draws reference texts from inside Wine), ZELBRIN_WINESERVER (optional). windows/e2e sets them.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "BoardModel.h"
#include "Desktop.h"
#include "GameScreen.h"

namespace {

// A Wine start is slow: the first one in a prefix takes several seconds on a loaded machine.
constexpr int kStartMs = 60000;
constexpr int kWineToolMs = 60000;

QString Environment(const char* name) { return qEnvironmentVariable(name); }

QString WineServer() {
  const QString given = Environment("ZELBRIN_WINESERVER");
  if (!given.isEmpty()) return given;
  const QString found = QStandardPaths::findExecutable("wineserver");
  return found.isEmpty() ? "/usr/lib/wine/wineserver" : found;
}

// Wine shows the Unix root as drive Z:.
QString WindowsPath(QString path) { return "Z:" + path.replace('/', '\\'); }

}  // namespace

class WineEndToEndTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void cleanupTestCase();
  void PlaysAGameToTheEndAndKeepsTheName();
  void NextStartShowsTheRecordAndTheTable();
  void InstructionsTheLogoAndEnd();
  void KeepsTheTableOfAFolderOutsideTheCodePage();
  void TwoCopiesOnOneTableKeepBothScores();

 private:
  // Starts the game, or the command (under Wine) that starts it.
  void Start(Game& game, const QStringList& command = {});
  // Ends the game with its End command: the window goes, the program's exit status is 0.
  void End(Game& game);
  // What a label showing text in the score labels' font looks like on this system.
  QImage LabelText(const QString& text, QSize size);
  // Waits until the window titled title has the keyboard, and in it a control of the class.
  bool HasKeyboard(const QString& title, const QString& controlClass = {});
  // Rests the pointer on a point of the screen and waits until a tooltip shows text; tips is what the
  // tooltips showed last.
  bool TipShows(QPoint at, const QString& text, QString& tips);
  // Waits until the edit field of the window titled title shows text; seen is what it showed last.
  bool FieldShows(const QString& title, const QString& text, QString& seen);
  void AnswerBox(const QString& box);
  QString ScoreFile() const;
  // Types the name in the game-over dialog and saves.
  void SaveAs(const QString& name);

  QTemporaryDir work_;
  QString exe_;
  QString eye_;
  QString opened_;  // written by the stand-in browser
  Eyes eyes_;
  bool prefixReady_ = false;
  int labels_ = 0;
  // Carried from the first game to the next start.
  int total_ = -1;
  QImage scoreAtStart_;
  QImage scoreAtGameOver_;
  QImage recordAfterDeal_;
};

void WineEndToEndTest::initTestCase() {
  QVERIFY(work_.isValid());
  exe_ = Environment("ZELBRIN_EXE");
  QVERIFY2(QFileInfo(exe_).isFile(), qPrintable("ZELBRIN_EXE is not a file: " + exe_));
  eye_ = Environment("ZELBRIN_WINE_EYE");
  QVERIFY2(QFileInfo(eye_).isFile(), qPrintable("ZELBRIN_WINE_EYE is not a file: " + eye_));
  QString failure;
  QVERIFY2(eyes_.Load(ZELBRIN_PICTURES, failure), qPrintable(failure));
  QCOMPARE(QGuiApplication::primaryScreen()->size(), kScreenSize);

  // The browser Wine's shell hands web addresses to: Wine runs xdg-open, found first on PATH.
  const QString browser = work_.filePath("browser");
  QVERIFY(QDir().mkpath(browser));
  opened_ = work_.filePath("opened");
  QFile script(browser + "/xdg-open");
  QVERIFY(script.open(QIODevice::WriteOnly));
  script.write(
      QString("#!/bin/sh\nprintf '%s\\n' \"$*\" >'%1.part' && mv '%1.part' '%1'\n").arg(opened_).toUtf8());
  script.close();
  QVERIFY(script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
  qputenv("PATH", (browser + ":" + Environment("PATH")).toLocal8Bit());

  // The prefix lives as long as the test; a persistent server keeps Wine's services from the set-up
  // for every start, which then costs about as much as a bare window's.
  if (Environment("WINEPREFIX").isEmpty()) qputenv("WINEPREFIX", work_.filePath("prefix").toLocal8Bit());
  QVERIFY(QDir().mkpath(Environment("WINEPREFIX")));
  const Outcome server = RunTool(WineServer(), {"-p"}, kWineToolMs);
  QVERIFY2(server.finished && server.exitCode == 0, qPrintable(server.err));
  prefixReady_ = true;
  const Outcome boot = RunTool(ZELBRIN_WINE_RUN, {"wineboot", "-i"}, 180000);
  QVERIFY2(boot.finished && boot.exitCode == 0, qPrintable(boot.out + boot.err));
  QVERIFY(QFileInfo(Environment("WINEPREFIX") + "/drive_c/users/Public/Documents").isDir());
}

void WineEndToEndTest::cleanupTestCase() {
  if (!prefixReady_) return;
  RunTool(WineServer(), {"-k"}, kWineToolMs);
  RunTool(WineServer(), {"-w"}, kWineToolMs);
}

QString WineEndToEndTest::ScoreFile() const {
  return Environment("WINEPREFIX") + "/drive_c/users/Public/Documents/Varnholt/Zelbrin/wyniki.dat";
}

void WineEndToEndTest::Start(Game& game, const QStringList& command) {
  // Away from the board, whose balls show their hints as tooltips below the pointer.
  QVERIFY(Xdotool(MoveTo(RestingPoint())));
  game.process.setProcessChannelMode(QProcess::ForwardedChannels);
  DieWithParent(game.process);
  QElapsedTimer clock;
  clock.start();
  const qsizetype others = VisibleWindows("Zelbrin").size();
  game.process.start(ZELBRIN_WINE_RUN, command.isEmpty() ? QStringList{exe_} : command);
  QVERIFY(game.process.waitForStarted());

  // Its own window: the newest, on top of any other copy's.
  QStringList windows;
  QVERIFY2(WaitUntil([&] { return (windows = VisibleWindows("Zelbrin")).size() > others; }, kStartMs),
           "no window titled Zelbrin");
  // With no window manager on the display, Wine's X window is the client area alone.
  game.area = WindowGeometry(windows.last());
  QCOMPARE(game.area.size(), kMainSize);
  // Centred on the screen: the frame's sides are equal, its top holds the caption.
  QCOMPARE(game.area.left(), (kScreenSize.width() - kMainSize.width()) / 2);
  QVERIFY(game.area.top() >= (kScreenSize.height() - kMainSize.height()) / 2);
  QVERIFY2(eyes_.ShowsFullDeal(game, kStartMs), qPrintable(Text(eyes_.seen)));
  qInfo("dealt %lld ms after the start", static_cast<long long>(clock.elapsed()));
}

void WineEndToEndTest::End(Game& game) {
  ClickAt(game.At(kEnd));
  QVERIFY2(game.EndedCleanly(kStartMs), qPrintable(QString("exit status %1").arg(game.process.exitCode())));
}

QImage WineEndToEndTest::LabelText(const QString& text, QSize size) {
  const QString file = work_.filePath(QString("label-%1.bmp").arg(++labels_));
  const Outcome drawn = RunTool(ZELBRIN_WINE_RUN,
                                {eye_, "text", "Segoe Print", "-16", "700", QString::number(size.width()),
                                 QString::number(size.height()), text, WindowsPath(file)},
                                kWineToolMs);
  if (!drawn.finished || drawn.exitCode != 0) return {};
  return QImage(file).convertToFormat(QImage::Format_RGB32);
}

bool WineEndToEndTest::HasKeyboard(const QString& title, const QString& controlClass) {
  return WaitUntil(
      [&] {
        const Outcome read = RunTool(ZELBRIN_WINE_RUN, {eye_, "focus"}, kWineToolMs);
        const QStringList lines = read.out.split(QRegularExpression("\r?\n"));
        return read.exitCode == 0 && lines.contains("foreground " + title) &&
               (controlClass.isEmpty() || lines.contains("focus " + controlClass));
      },
      kStartMs);
}

bool WineEndToEndTest::TipShows(QPoint at, const QString& text, QString& tips) {
  if (!Xdotool(MoveTo(at))) return false;
  return WaitUntil(
      [&] {
        const Outcome read = RunTool(ZELBRIN_WINE_RUN, {eye_, "tooltips"}, kWineToolMs);
        tips = read.out;
        return read.exitCode == 0 && tips.split(QRegularExpression("\r?\n")).contains(text);
      },
      kStartMs);
}

bool WineEndToEndTest::FieldShows(const QString& title, const QString& text, QString& seen) {
  return WaitUntil(
      [&] {
        const Outcome read = RunTool(ZELBRIN_WINE_RUN, {eye_, "window", title}, kWineToolMs);
        for (const QString& line : read.out.split(QRegularExpression("\r?\n")))
          if (line.startsWith("child Edit ")) seen = line.mid(11);
        return seen == text;
      },
      kStartMs);
}

void WineEndToEndTest::AnswerBox(const QString& box) {
  // A click on its margin gives the box the keyboard; Enter, with the pointer on the box, presses its
  // OK. With no window manager the X server sends the keys to the window below the pointer.
  const QPoint margin = WindowGeometry(box).topLeft() + QPoint(4, 4);
  QVERIFY(Xdotool(ClickOn(margin)));
  QVERIFY(HasKeyboard("TOP 10!"));
  QVERIFY(Xdotool(QStringList{"key", "Return"} + MoveTo(RestingPoint())));
  QVERIFY(WaitUntil([&] { return !VisibleWindows("TOP 10!").contains(box); }, kStartMs));
}

void WineEndToEndTest::PlaysAGameToTheEndAndKeepsTheName() {
  QFile::remove(ScoreFile());
  Game game;
  Start(game);
  if (QTest::currentTestFailed()) return;
  const QImage zero = LabelText("0", kScoreLabel.size());
  QVERIFY2(WaitUntil([&] { return InkDifference(game.Shot().copy(kScoreLabel), zero) <= 32; }, 5000),
           "score label does not read 0");
  const QImage start = game.Shot();
  scoreAtStart_ = start.copy(kScoreLabel);
  model::Board board = eyes_.Read(start);

  // The first click turns exactly the group grey: no other pixel of the window changes.
  model::Group group = model::LargestGroup(board);
  QVERIFY(!group.empty());
  const QPoint first = game.At(BallCentre(group[0].row, group[0].col));
  ClickAt(first);
  QVERIFY2(eyes_.ShowsBoard(game, model::Marked(board, group)),
           qPrintable(eyes_.Seen(model::Marked(board, group))));
  QCOMPARE(ChangedOutside(start, game.Shot(), group), 0);

  // The pointer resting on a marked ball shows the points of its group in the common-controls tooltip.
  const QString points = QString::number(model::Points(group));
  QString tips;
  QVERIFY2(TipShows(first, points, tips),
           qPrintable(QString("tooltips shown: [%1], expected %2").arg(tips, points)));
  // And on a ball outside the group that stays where it is when the group goes, its 0 points: after the
  // removal, with the group's hints gone, it must still show them.
  const model::Board after = model::Removed(board, group);
  std::optional<model::Cell> kept;
  for (int row = 0; row < model::kSize; ++row)
    for (int col = 0; col < model::kSize; ++col)
      if (board[row][col] != model::kEmpty && after[row][col] != model::kEmpty &&
          std::none_of(group.begin(), group.end(),
                       [&](model::Cell cell) { return cell.row == row && cell.col == col; }))
        kept = model::Cell{row, col};
  // (There is one unless the group held more than half the board.)
  const std::optional<QPoint> keptAt =
      kept ? std::optional(game.At(BallCentre(kept->row, kept->col))) : std::nullopt;
  if (keptAt)
    QVERIFY2(TipShows(*keptAt, "0", tips), qPrintable(QString("tooltips shown: [%1], expected 0").arg(tips)));
  QVERIFY(Xdotool(MoveTo(RestingPoint())));

  // Largest group first until no move is left: each removal must show the board the rules predict,
  // and the first one its points in the score label.
  int total = 0;
  for (;;) {
    ClickAt(game.At(BallCentre(group[0].row, group[0].col)));
    const bool firstRemoval = total == 0;
    total += model::Points(group);
    board = model::Removed(board, group);
    group = model::LargestGroup(board);
    if (group.empty()) break;
    QVERIFY2(eyes_.ShowsBoard(game, board), qPrintable(eyes_.Seen(board)));
    if (firstRemoval) {
      const QImage expected = LabelText(QString::number(total), kScoreLabel.size());
      QVERIFY2(WaitUntil([&] { return InkDifference(game.Shot().copy(kScoreLabel), expected) <= 32; }, 5000),
               qPrintable(QString("score label does not read %1").arg(total)));
      if (keptAt)
        QVERIFY2(TipShows(*keptAt, "0", tips),
                 qPrintable(QString("after the removal, tooltips shown: [%1], expected 0").arg(tips)));
      QVERIFY(Xdotool(MoveTo(RestingPoint())));
    }
    ClickAt(game.At(BallCentre(group[0].row, group[0].col)));
    QVERIFY2(eyes_.ShowsBoard(game, model::Marked(board, group)),
             qPrintable(eyes_.Seen(model::Marked(board, group))));
  }

  const std::optional<QString> dialog = WaitForWindow("Orbanel", kStartMs);
  QVERIFY2(dialog, "no game-over dialog");
  const QRect dialogArea = WindowGeometry(*dialog);
  QCOMPARE(dialogArea.size(), kDialogSize);
  QVERIFY(game.area.contains(dialogArea));
  QVERIFY2(eyes_.ShowsBoard(game, board, dialogArea.translated(-game.area.topLeft())),
           qPrintable(eyes_.Seen(board)));
  scoreAtGameOver_ = game.Shot().copy(kScoreLabel);
  QVERIFY2(InkDifference(scoreAtGameOver_, LabelText(QString::number(total), kScoreLabel.size())) <= 32,
           qPrintable(QString("score label does not read %1").arg(total)));

  // The dialog takes the keyboard and its name field the focus. The keys go to the window below the
  // pointer, as there is no window manager.
  QVERIFY(HasKeyboard("Orbanel", "Edit"));
  const QString name = QString::fromUtf8("Zażółć Gęślą");
  QVERIFY(Xdotool(MoveTo(dialogArea.topLeft() + QPoint(4, 4)) + QStringList{"type", "--delay", "15", name}));
  QString field;
  QVERIFY2(FieldShows("Orbanel", name, field), qPrintable("the name field shows " + field));
  ClickAt(dialogArea.topLeft() + kSave);
  QVERIFY(WaitUntil([&] { return !VisibleWindows("Orbanel").contains(*dialog); }, kStartMs));
  // A new deal: every position holds a ball again and the score reads 0 as at the start.
  QVERIFY2(eyes_.ShowsFullDeal(game), qPrintable(Text(eyes_.seen)));
  QVERIFY(WaitUntil([&] { return game.Shot().copy(kScoreLabel) == scoreAtStart_; }, 5000));
  recordAfterDeal_ = game.Shot().copy(kRecordLabel);

  End(game);
  if (QTest::currentTestFailed()) return;

  // The table in the public documents folder that Wine gives, the name in Windows-1250.
  QFile file(ScoreFile());
  QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(ScoreFile()));
  // "Zażółć Gęślą" in Windows-1250.
  const QString problem =
      OnlyEntryProblem(file.readAll(), QByteArray::fromHex("5A61BFF3B3E62047EA9C6CB9"), total);
  QVERIFY2(problem.isEmpty(), qPrintable(problem));
  total_ = total;
}

void WineEndToEndTest::NextStartShowsTheRecordAndTheTable() {
  if (total_ < 0) QSKIP("needs the score file of the played game");
  Game game;
  Start(game);
  if (QTest::currentTestFailed()) return;

  // The record label shows the number as the program itself showed it: pixel for pixel as after the
  // new deal, by ink as the score label at game over, and as the system draws the number in its font.
  QImage record;
  const bool asAfterDeal =
      WaitUntil([&] { return (record = game.Shot().copy(kRecordLabel)) == recordAfterDeal_; }, 5000);
  QVERIFY2(asAfterDeal, qPrintable(QString("record label: %1 dark pixels, after the deal %2 of %3")
                                       .arg(InkedPixels(record))
                                       .arg(InkedPixels(recordAfterDeal_))
                                       .arg(record.width() * record.height())));
  QCOMPARE(InkDifference(record, scoreAtGameOver_), 0);
  QVERIFY(InkedPixels(record) > 0);
  QVERIFY2(InkDifference(record, LabelText(QString::number(total_), kRecordLabel.size())) <= 32,
           qPrintable(QString("record label does not read %1").arg(total_)));

  // The TOP 10 box, and the board playable while it is open: it has no owner. The board is read while
  // nothing covers it; the group clicked is the largest that the box leaves in sight.
  const model::Board board = eyes_.Read(game.Shot());
  ClickAt(game.At(kRecords));
  const std::optional<QString> box = WaitForWindow("TOP 10!", kStartMs);
  QVERIFY2(box, "no TOP 10 box");
  const QRect boxArea = WindowGeometry(*box).translated(-game.area.topLeft());
  model::Group group;
  for (const model::Cell start : model::Balls(board)) {
    const model::Group candidate = model::GroupAt(board, start.row, start.col);
    bool hidden = false;
    for (const model::Cell cell : candidate)
      hidden = hidden || boxArea.intersects(BallRect(cell.row, cell.col));
    if (!hidden && candidate.size() >= 2 && candidate.size() > group.size()) group = candidate;
  }
  QVERIFY2(!group.empty(), "the box covers every group of the deal");
  ClickAt(game.At(BallCentre(group[0].row, group[0].col)));
  QVERIFY2(eyes_.ShowsBoard(game, model::Marked(board, group), boxArea),
           qPrintable(eyes_.Seen(model::Marked(board, group))));
  QVERIFY(VisibleWindows("TOP 10!").contains(*box));

  // The system's own message box (the dialog class), with no owner, its text the table.
  const Outcome read = RunTool(ZELBRIN_WINE_RUN, {eye_, "window", "TOP 10!"}, kWineToolMs);
  QVERIFY2(read.finished && read.exitCode == 0, qPrintable(read.err));
  const QStringList parts = read.out.split(QRegularExpression("\r?\n"), Qt::SkipEmptyParts);
  QVERIFY2(parts.contains("class #32770"), qPrintable(read.out));
  QVERIFY2(parts.contains("owner no"), qPrintable(read.out));
  const QString first = QString::fromUtf8("1. Zażółć Gęślą -> %1").arg(total_);
  bool listed = false;
  for (const QString& part : parts)
    listed = listed || (part.startsWith("child Static ") && part.mid(13).split("\\n").contains(first));
  QVERIFY2(listed, qPrintable(read.out));
  QVERIFY2(parts.contains("child Button OK"), qPrintable(read.out));
  AnswerBox(*box);
  if (QTest::currentTestFailed()) return;

  End(game);
}

void WineEndToEndTest::InstructionsTheLogoAndEnd() {
  Game game;
  Start(game);
  if (QTest::currentTestFailed()) return;

  // The instructions lie over the board's middle until their OK is clicked.
  ClickAt(game.At(kInstructions));
  QVERIFY2(WaitUntil([&] { return CoveredByInstructions(eyes_.seen = eyes_.Read(game.Shot())); }, kStartMs),
           qPrintable(Text(eyes_.seen)));
  ClickAt(game.At(kInstructionsOk));
  QVERIFY2(eyes_.ShowsFullDeal(game), qPrintable(Text(eyes_.seen)));

  // The logo opens the publisher's page with the shell, which hands it to the desktop's browser.
  QFile::remove(opened_);
  ClickAt(game.At(kLogo.center()));
  QVERIFY2(WaitUntil([&] { return QFileInfo::exists(opened_); }, kStartMs), "the browser was not started");
  QFile opened(opened_);
  QVERIFY(opened.open(QIODevice::ReadOnly));
  // The shell gives the address in its canonical form, with the path's slash.
  QCOMPARE(QString::fromUtf8(opened.readAll()).trimmed(), QString("https://www.example.com/"));
  QCOMPARE(game.process.state(), QProcess::Running);

  End(game);
}

// A public folder whose name the ANSI code page cannot spell: its table is the one read at the start
// (the record label shows its record) and saved at the close, byte for byte, and the prefix's own Public
// table is left as it was.
void WineEndToEndTest::KeepsTheTableOfAFolderOutsideTheCodePage() {
  const QString base = QString::fromUtf8("Публичный");
  const QString folder = Environment("WINEPREFIX") + "/drive_c/users/" + base + "/Documents/Varnholt/Zelbrin";
  QVERIFY(QDir().mkpath(folder));
  QFile fixture(ZELBRIN_SCORE_FIXTURE);
  QVERIFY(fixture.open(QIODevice::ReadOnly));
  const QByteArray table = fixture.readAll();
  QCOMPARE(table.size(), 360);
  QFile stored(folder + "/wyniki.dat");
  QVERIFY(stored.open(QIODevice::WriteOnly));
  QCOMPARE(stored.write(table), table.size());
  stored.close();
  QFile publicTable(ScoreFile());
  const bool hadPublicTable = publicTable.open(QIODevice::ReadOnly);
  const QByteArray publicBefore = hadPublicTable ? publicTable.readAll() : QByteArray();
  publicTable.close();
  const QImage record =
      LabelText(QString::number(qFromLittleEndian<qint32>(table.constData() + 32)), kRecordLabel.size());

  // Wine gives a program started from Linux its own PUBLIC, so cmd sets it for the game.
  Game game;
  Start(game, {"cmd", "/c", "set", "PUBLIC=C:\\users\\" + base + "&&", WindowsPath(exe_)});
  if (QTest::currentTestFailed()) return;
  QImage shown;
  QVERIFY2(
      WaitUntil([&] { return InkDifference(shown = game.Shot().copy(kRecordLabel), record) <= 32; }, 5000),
      qPrintable(QString("record label: %1 dark pixels, the stored record %2")
                     .arg(InkedPixels(shown))
                     .arg(InkedPixels(record))));
  End(game);
  if (QTest::currentTestFailed()) return;

  QVERIFY(stored.open(QIODevice::ReadOnly));
  QVERIFY2(stored.readAll() == table, "the table saved at the close is not the one read at the start");
  QCOMPARE(publicTable.open(QIODevice::ReadOnly), hadPublicTable);
  if (hadPublicTable) QVERIFY2(publicTable.readAll() == publicBefore, "the Public folder's table changed");
}

void WineEndToEndTest::SaveAs(const QString& name) {
  const std::optional<QString> dialog = WaitForWindow("Orbanel", kStartMs);
  QVERIFY2(dialog, "no game-over dialog");
  const QRect dialogArea = WindowGeometry(*dialog);
  QVERIFY(HasKeyboard("Orbanel", "Edit"));
  QVERIFY(Xdotool(MoveTo(dialogArea.topLeft() + QPoint(4, 4)) + QStringList{"type", "--delay", "15", name}));
  QString field;
  QVERIFY2(FieldShows("Orbanel", name, field), qPrintable("the name field shows " + field));
  ClickAt(dialogArea.topLeft() + kSave);
  QVERIFY(WaitUntil([&] { return !VisibleWindows("Orbanel").contains(*dialog); }, kStartMs));
}

// Two copies of the game on one table, as two players on one computer: B starts, A starts on top of it,
// plays a game, saves "Anna" and ends; then B plays, saves "Bolek" and ends. The table keeps both
// scores at their ranks, and B's record label shows the better of the two from its save on.
void WineEndToEndTest::TwoCopiesOnOneTableKeepBothScores() {
  QFile::remove(ScoreFile());
  Game b;
  Start(b);
  if (QTest::currentTestFailed()) return;
  // B's group marked, so that A's full deal is told from B's board beneath it.
  model::Board boardB;
  model::Group groupB;
  QString failure;
  QVERIFY2(MarkLargest(b, eyes_, boardB, groupB, failure), qPrintable(failure));

  Game a;
  Start(a);
  if (QTest::currentTestFailed()) return;
  model::Board boardA;
  model::Group groupA;
  int totalA = 0;
  QVERIFY2(MarkLargest(a, eyes_, boardA, groupA, failure), qPrintable(failure));
  QVERIFY2(PlayOut(a, eyes_, boardA, groupA, totalA, failure), qPrintable(failure));
  SaveAs("Anna");
  if (QTest::currentTestFailed()) return;
  End(a);
  if (QTest::currentTestFailed()) return;

  // B again, as it was left.
  QVERIFY2(eyes_.ShowsBoard(b, model::Marked(boardB, groupB)),
           qPrintable(eyes_.Seen(model::Marked(boardB, groupB))));
  int totalB = 0;
  QVERIFY2(PlayOut(b, eyes_, boardB, groupB, totalB, failure), qPrintable(failure));
  SaveAs("Bolek");
  if (QTest::currentTestFailed()) return;
  const int record = std::max(totalA, totalB);
  const QImage expected = LabelText(QString::number(record), kRecordLabel.size());
  QVERIFY2(WaitUntil([&] { return InkDifference(b.Shot().copy(kRecordLabel), expected) <= 32; }, 5000),
           qPrintable(QString("record label does not read %1").arg(record)));
  End(b);
  if (QTest::currentTestFailed()) return;

  QFile file(ScoreFile());
  QVERIFY(file.open(QIODevice::ReadOnly));
  // A tie puts the later score below.
  const QPair<QByteArray, int> anna{"Anna", totalA};
  const QPair<QByteArray, int> bolek{"Bolek", totalB};
  const QString problem =
      EntriesProblem(file.readAll(), totalA >= totalB ? QList{anna, bolek} : QList{bolek, anna});
  QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

int main(int argc, char* argv[]) {
  XServer server;
  if (!server.Start()) {
    std::fprintf(stderr, "could not start an X server\n");
    return 1;
  }
  // The name's Polish letters on keys of their own. Wine takes the AltGr of a key from the latest key
  // event it has read rather than from the key's own, so that on the Polish layout, where they lie
  // on AltGr, typed letters lose it now and then (ż comes out as z). Only the name's: of nine added
  // keys Wine left the last without a virtual key.
  if (!server.AddKeys({"zabovedot", "oacute", "lstroke", "cacute", "eogonek", "sacute", "aogonek"})) {
    std::fprintf(stderr, "could not give the Polish letters keys of their own\n");
    return 1;
  }
  // Wine takes the ANSI code page from the locale: Windows-1250. No Mono or Gecko installers.
  qputenv("LANG", "pl_PL.UTF-8");
  qputenv("LC_ALL", "pl_PL.UTF-8");
  qputenv("WINEDEBUG", "-all");
  qputenv("WINEDLLOVERRIDES", "mscoree,mshtml=");
  qputenv("DISPLAY", server.Display());
  qputenv("QT_QPA_PLATFORM", "xcb");
  qunsetenv("WAYLAND_DISPLAY");
  const QTemporaryDir runtime;
  qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
  QGuiApplication application(argc, argv);
  WineEndToEndTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "WineEndToEndTest.moc"
