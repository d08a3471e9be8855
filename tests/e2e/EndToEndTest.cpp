// The installed game played as a person plays it: on an X server of the test's own, with a real mouse
// and keyboard, judged by what the screen, the clipboard, the score file and the exit status show.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "BoardModel.h"
#include "Desktop.h"
#include "GameScreen.h"

namespace {

// The number as the score labels show it: the substitute of their font, bold 16 px, at the top left.
QImage RenderedNumber(int number, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  QFont font("Comic Neue");
  font.setBold(true);
  font.setPixelSize(16);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignLeft | Qt::AlignTop, QString::number(number));
  return image;
}

}  // namespace

class EndToEndTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void PlaysAGameToTheEndAndKeepsTheName();
  void NextStartShowsTheRecordAndTheTable();
  void GarbageScoreFileIsSurvived_data();
  void GarbageScoreFileIsSurvived();
  void InstructionsAndRandomClicksLeaveItWorking();
  void TwoCopiesOnOneTableKeepBothScores();

 private:
  QString NewFolder(const QString& name);
  void Start(Game& game, const QString& publicFolder);
  void AnswerBox(const QString& box);
  void CloseOpenDialogs();
  // Types the name in the game-over dialog and saves.
  void SaveAs(const QString& name);

  QTemporaryDir work_;
  QString program_;
  Eyes eyes_;
  int folders_ = 0;
  // Carried from the first game to the next start.
  QString playedFolder_;
  int total_ = -1;
  QImage scoreAtStart_;
  QImage scoreAtGameOver_;
  QImage recordAfterDeal_;
};

void EndToEndTest::initTestCase() {
  QVERIFY(work_.isValid());
  const QString prefix = work_.filePath("prefix");
  const Outcome install = RunTool(ZELBRIN_CMAKE, {"--install", ZELBRIN_BUILD_DIR, "--prefix", prefix}, 60000);
  QVERIFY2(install.finished && install.exitCode == 0, qPrintable(install.out + install.err));
  program_ = prefix + "/" ZELBRIN_GAMES_DIR "/zelbrin";
  QVERIFY2(QFileInfo(program_).isExecutable(), qPrintable(program_));

  QString failure;
  QVERIFY2(eyes_.Load(ZELBRIN_PICTURES, failure), qPrintable(failure));

  const QSize screen = QGuiApplication::primaryScreen()->size();
  QCOMPARE(screen, kScreenSize);
}

QString EndToEndTest::NewFolder(const QString& name) {
  const QString path = work_.filePath(QString("%1-%2").arg(name).arg(++folders_));
  QDir().mkpath(path);
  return path;
}

void EndToEndTest::Start(Game& game, const QString& publicFolder) {
  const QString home = NewFolder("home");
  const QString runtime = NewFolder("runtime");
  QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("HOME", home);
  environment.insert("PUBLIC", publicFolder);
  environment.insert("XDG_RUNTIME_DIR", runtime);
  for (const char* name : {"ALLUSERSPROFILE", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
    environment.remove(name);
  game.process.setProcessEnvironment(environment);
  game.process.setProcessChannelMode(QProcess::ForwardedChannels);
  DieWithParent(game.process);
  const qsizetype others = VisibleWindows("Zelbrin").size();
  game.process.start(program_, {});
  QVERIFY(game.process.waitForStarted());

  // Its own window: the newest, on top of any other copy's.
  QStringList windows;
  QVERIFY2(WaitUntil([&] { return (windows = VisibleWindows("Zelbrin")).size() > others; }, 10000),
           "no window titled Zelbrin");
  game.area = WindowGeometry(windows.last());
  QCOMPARE(game.area.size(), kMainSize);
  const QSize free = kScreenSize - kMainSize;
  QCOMPARE(game.area.topLeft(), QPoint(free.width() / 2, free.height() / 2));
  QVERIFY2(eyes_.ShowsFullDeal(game, 10000), qPrintable(Text(eyes_.seen)));
}

void EndToEndTest::PlaysAGameToTheEndAndKeepsTheName() {
  playedFolder_ = NewFolder("public");
  QDir(playedFolder_).mkpath("Documents");
  Game game;
  Start(game, playedFolder_);
  if (QTest::currentTestFailed()) return;
  const QImage start = game.Shot();
  scoreAtStart_ = start.copy(kScoreLabel);
  model::Board board = eyes_.Read(start);

  // The first click turns exactly the group grey: no other pixel of the window changes.
  model::Group group = model::LargestGroup(board);
  QVERIFY(!group.empty());
  ClickAt(game.At(BallCentre(group[0].row, group[0].col)));
  QVERIFY2(eyes_.ShowsBoard(game, model::Marked(board, group)),
           qPrintable(eyes_.Seen(model::Marked(board, group))));
  QCOMPARE(ChangedOutside(start, game.Shot(), group), 0);

  // Largest group first until no move is left: each removal must show the board the rules predict.
  int total = 0;
  for (;;) {
    ClickAt(game.At(BallCentre(group[0].row, group[0].col)));
    total += model::Points(group);
    board = model::Removed(board, group);
    group = model::LargestGroup(board);
    if (group.empty()) break;
    QVERIFY2(eyes_.ShowsBoard(game, board), qPrintable(eyes_.Seen(board)));
    ClickAt(game.At(BallCentre(group[0].row, group[0].col)));
    QVERIFY2(eyes_.ShowsBoard(game, model::Marked(board, group)),
             qPrintable(eyes_.Seen(model::Marked(board, group))));
  }

  const std::optional<QString> dialog = WaitForWindow("Orbanel", 5000);
  QVERIFY2(dialog, "no game-over dialog");
  const QRect dialogArea = WindowGeometry(*dialog);
  QCOMPARE(dialogArea.size(), kDialogSize);
  const QSize margin = kMainSize - kDialogSize;
  QCOMPARE(dialogArea.topLeft(), game.area.topLeft() + QPoint(margin.width() / 2, margin.height() / 2));
  QVERIFY2(eyes_.ShowsBoard(game, board, dialogArea.translated(-game.area.topLeft())),
           qPrintable(eyes_.Seen(board)));
  scoreAtGameOver_ = game.Shot().copy(kScoreLabel);
  QVERIFY2(InkDifference(scoreAtGameOver_, RenderedNumber(total, kScoreLabel.size())) <= 32,
           qPrintable(QString("score label does not read %1").arg(total)));

  // The dialog takes the keyboard and its name field the focus; the Polish letters are typed as on a
  // Polish keyboard.
  QVERIFY(WaitForFocus(*dialog));
  QVERIFY(Xdotool({"type", "--delay", "15", QString::fromUtf8("Zażółć Gęślą")}));
  ClickAt(dialogArea.topLeft() + kSave);
  QVERIFY(WaitUntil([&] { return !VisibleWindows("Orbanel").contains(*dialog); }, 5000));
  // A new deal: every position holds a ball again and the score reads 0 as at the start.
  QVERIFY2(eyes_.ShowsFullDeal(game), qPrintable(Text(eyes_.seen)));
  QVERIFY(WaitUntil([&] { return game.Shot().copy(kScoreLabel) == scoreAtStart_; }, 5000));
  recordAfterDeal_ = game.Shot().copy(kRecordLabel);

  ClickAt(game.At(kEnd));
  QVERIFY(game.EndedCleanly(10000));

  QFile file(playedFolder_ + "/Documents/Varnholt/Zelbrin/wyniki.dat");
  QVERIFY(file.open(QIODevice::ReadOnly));
  // "Zażółć Gęślą" in Windows-1250.
  const QString problem =
      OnlyEntryProblem(file.readAll(), QByteArray::fromHex("5A61BFF3B3E62047EA9C6CB9"), total);
  QVERIFY2(problem.isEmpty(), qPrintable(problem));
  total_ = total;
}

void EndToEndTest::NextStartShowsTheRecordAndTheTable() {
  if (total_ < 0) QSKIP("needs the score file of the played game");
  Game game;
  Start(game, playedFolder_);
  if (QTest::currentTestFailed()) return;

  // The record label is compared with what the program itself showed for the same number: the same
  // label in the same colour after the new deal (pixel for pixel), and the score label in red at game
  // over (by ink, which ignores the colour). Drawing the digits here in the labels' font ties the
  // pixels to the number itself, with room for small differences of anti-aliasing.
  const QImage record = game.Shot().copy(kRecordLabel);
  QCOMPARE(record, recordAfterDeal_);
  QCOMPARE(InkDifference(record, scoreAtGameOver_), 0);
  QVERIFY(InkedPixels(record) > 0);
  QVERIFY2(InkDifference(record, RenderedNumber(total_, kRecordLabel.size())) <= 32,
           qPrintable(QString("record label does not read %1").arg(total_)));

  // The TOP 10 box: select its text with the mouse and keyboard, copy it, and read the clipboard.
  ClickAt(game.At(kRecords));
  const std::optional<QString> box = WaitForWindow("TOP 10!", 5000);
  QVERIFY2(box, "no TOP 10 box");
  const QRect boxArea = WindowGeometry(*box);
  const QPoint text(boxArea.center().x(), boxArea.top() + 17);
  QVERIFY(Xdotool(ClickOn(text)));
  QVERIFY(WaitForFocus(*box));
  QVERIFY(Xdotool({"key", "ctrl+a", "ctrl+c"}));
  const QString expected = QString::fromUtf8("1. Zażółć Gęślą -> %1").arg(total_);
  QString clipboard;
  const bool copied = WaitUntil(
      [&] {
        const Outcome read = RunTool("xclip", {"-o", "-selection", "clipboard"}, 3000);
        clipboard = read.out;
        return read.exitCode == 0 && clipboard.split('\n').contains(expected);
      },
      5000);
  QVERIFY2(copied, qPrintable("clipboard: " + clipboard));
  QVERIFY(Xdotool({"key", "Return"}));
  QVERIFY(WaitUntil([&] { return !VisibleWindows("TOP 10!").contains(*box); }, 5000));

  ClickAt(game.At(kEnd));
  QVERIFY(game.EndedCleanly(10000));
}

void EndToEndTest::GarbageScoreFileIsSurvived_data() {
  QTest::addColumn<int>("size");
  QTest::newRow("100 bytes") << 100;
  QTest::newRow("1000 bytes") << 1000;
}

void EndToEndTest::GarbageScoreFileIsSurvived() {
  QFETCH(int, size);
  const QString folder = NewFolder("public");
  QDir(folder).mkpath("Documents/Varnholt/Zelbrin");
  const QString path = folder + "/Documents/Varnholt/Zelbrin/wyniki.dat";
  QByteArray garbage(size, '\0');
  QRandomGenerator random(static_cast<quint32>(size));  // a fixed seed: a failure can be replayed
  for (char& byte : garbage) byte = static_cast<char>(random.bounded(256));
  {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(garbage), static_cast<qint64>(size));
  }

  Game game;
  Start(game, folder);
  if (QTest::currentTestFailed()) return;
  // It answers: a group can be marked, and the table with garbage names opens and closes.
  const model::Board board = eyes_.Read(game.Shot());
  const model::Group group = model::LargestGroup(board);
  QVERIFY(!group.empty());
  ClickAt(game.At(BallCentre(group[0].row, group[0].col)));
  QVERIFY2(eyes_.ShowsBoard(game, model::Marked(board, group)),
           qPrintable(eyes_.Seen(model::Marked(board, group))));
  ClickAt(game.At(kRecords));
  const std::optional<QString> box = WaitForWindow("TOP 10!", 5000);
  QVERIFY2(box, "no TOP 10 box");
  AnswerBox(*box);
  QVERIFY(WaitUntil([&] { return !VisibleWindows("TOP 10!").contains(*box); }, 5000));

  ClickAt(game.At(kEnd));
  QVERIFY(game.EndedCleanly(10000));
  QCOMPARE(QFileInfo(path).size(), static_cast<qint64>(kScoreFileSize));
}

void EndToEndTest::AnswerBox(const QString& box) {
  // A click on its margin gives the box the keyboard (the game asks for it); Enter presses its OK.
  const QPoint margin = WindowGeometry(box).topLeft() + QPoint(4, 4);
  QVERIFY(Xdotool(ClickOn(margin)));
  QVERIFY(WaitForFocus(box));
  QVERIFY(Xdotool(QStringList{"key", "Return"} + MoveTo(RestingPoint())));
}

void EndToEndTest::CloseOpenDialogs() {
  for (int round = 0; round < 100; ++round) {
    const QStringList dialogs = VisibleWindows("Orbanel");
    if (!dialogs.isEmpty()) {
      ClickAt(WindowGeometry(dialogs.last()).topLeft() + kCancel);
      QVERIFY(WaitUntil([&] { return !VisibleWindows("Orbanel").contains(dialogs.last()); }, 5000));
      continue;
    }
    // The newest box lies on top.
    const QStringList boxes = VisibleWindows("TOP 10!");
    if (boxes.isEmpty()) return;
    AnswerBox(boxes.last());
    QVERIFY(WaitUntil([&] { return !VisibleWindows("TOP 10!").contains(boxes.last()); }, 5000));
  }
  QFAIL("dialogs keep opening");
}

void EndToEndTest::InstructionsAndRandomClicksLeaveItWorking() {
  const QString folder = NewFolder("public");
  QDir(folder).mkpath("Documents");
  Game game;
  Start(game, folder);
  if (QTest::currentTestFailed()) return;

  // The instructions lie over the board's middle until their OK is clicked.
  ClickAt(game.At(kInstructions));
  QVERIFY2(WaitUntil([&] { return CoveredByInstructions(eyes_.seen = eyes_.Read(game.Shot())); }, 5000),
           qPrintable(Text(eyes_.seen)));
  ClickAt(game.At(kInstructionsOk));
  QVERIFY2(eyes_.ShowsFullDeal(game), qPrintable(Text(eyes_.seen)));

  // 200 quick clicks anywhere but on the logo (it would open a web browser) and on End.
  QRandomGenerator random(200);  // a fixed seed: a failure can be replayed
  QStringList clicks;
  for (int made = 0; made < 200;) {
    // One click in three lands in the command area, so that dialogs open among the board's clicks.
    const int height = random.bounded(3) == 0 ? kBoardTop : kMainSize.height();
    const QPoint point(random.bounded(kMainSize.width()), random.bounded(height));
    if (kLogo.contains(point) || kEndCommand.contains(point)) continue;
    clicks << ClickOn(game.At(point)) << "sleep"
           << "0.01";
    ++made;
  }
  clicks << MoveTo(RestingPoint());
  QVERIFY(Xdotool(clicks, 60000));
  QCOMPARE(game.process.state(), QProcess::Running);

  CloseOpenDialogs();
  if (QTest::currentTestFailed()) return;
  // It still answers: a new game deals a full board (after closing the instructions if they are open).
  ClickAt(game.At(kNewGame));
  const auto dealtOrCovered = [&] {
    eyes_.seen = eyes_.Read(game.Shot());
    return model::IsFullDeal(eyes_.seen) || CoveredByInstructions(eyes_.seen);
  };
  QVERIFY2(WaitUntil(dealtOrCovered, 5000), qPrintable(Text(eyes_.seen)));
  if (CoveredByInstructions(eyes_.seen)) ClickAt(game.At(kInstructionsOk));
  QVERIFY2(eyes_.ShowsFullDeal(game), qPrintable(Text(eyes_.seen)));

  ClickAt(game.At(kEnd));
  QVERIFY(game.EndedCleanly(10000));
}

void EndToEndTest::SaveAs(const QString& name) {
  const std::optional<QString> dialog = WaitForWindow("Orbanel", 5000);
  QVERIFY2(dialog, "no game-over dialog");
  QVERIFY(WaitForFocus(*dialog));
  QVERIFY(Xdotool({"type", "--delay", "15", name}));
  ClickAt(WindowGeometry(*dialog).topLeft() + kSave);
  QVERIFY(WaitUntil([&] { return !VisibleWindows("Orbanel").contains(*dialog); }, 5000));
}

// Two copies of the game on one table, as two players on one computer: B starts, A starts on top of it,
// plays a game, saves "Anna" and ends; then B plays, saves "Bolek" and ends. The table keeps both
// scores at their ranks, and B's record label shows the better of the two from its save on.
void EndToEndTest::TwoCopiesOnOneTableKeepBothScores() {
  const QString folder = NewFolder("public");
  QDir(folder).mkpath("Documents");
  Game b;
  Start(b, folder);
  if (QTest::currentTestFailed()) return;
  // B's group marked, so that A's full deal is told from B's board beneath it.
  model::Board boardB;
  model::Group groupB;
  QString failure;
  QVERIFY2(MarkLargest(b, eyes_, boardB, groupB, failure), qPrintable(failure));

  Game a;
  Start(a, folder);
  if (QTest::currentTestFailed()) return;
  model::Board boardA;
  model::Group groupA;
  int totalA = 0;
  QVERIFY2(MarkLargest(a, eyes_, boardA, groupA, failure), qPrintable(failure));
  QVERIFY2(PlayOut(a, eyes_, boardA, groupA, totalA, failure), qPrintable(failure));
  SaveAs("Anna");
  if (QTest::currentTestFailed()) return;
  ClickAt(a.At(kEnd));
  QVERIFY(a.EndedCleanly(10000));

  // B again, as it was left.
  QVERIFY2(eyes_.ShowsBoard(b, model::Marked(boardB, groupB)),
           qPrintable(eyes_.Seen(model::Marked(boardB, groupB))));
  int totalB = 0;
  QVERIFY2(PlayOut(b, eyes_, boardB, groupB, totalB, failure), qPrintable(failure));
  SaveAs("Bolek");
  if (QTest::currentTestFailed()) return;
  const int record = std::max(totalA, totalB);
  QImage shown;
  QVERIFY2(WaitUntil(
               [&] {
                 return InkDifference(shown = b.Shot().copy(kRecordLabel),
                                      RenderedNumber(record, kRecordLabel.size())) <= 32;
               },
               5000),
           qPrintable(QString("record label does not read %1").arg(record)));
  ClickAt(b.At(kEnd));
  QVERIFY(b.EndedCleanly(10000));

  QFile file(folder + "/Documents/Varnholt/Zelbrin/wyniki.dat");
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
  if (!server.StartPolish()) return 1;
  const QTemporaryDir runtime;  // the session folder a desktop gives each program, private to the user
  qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
  qputenv("DISPLAY", server.Display());
  qputenv("QT_QPA_PLATFORM", "xcb");
  for (const char* name :
       {"QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"})
    qunsetenv(name);
  QGuiApplication application(argc, argv);
  EndToEndTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "EndToEndTest.moc"
