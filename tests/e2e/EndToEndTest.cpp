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

namespace {

constexpr QSize kScreenSize{1024, 768};
constexpr QSize kMainSize{407, 543};
constexpr QSize kDialogSize{194, 152};
constexpr int kScoreFileSize = 360;

// Places in the main window's client area.
constexpr QPoint kNewGame{39, 31};
constexpr QPoint kInstructions{127, 33};
constexpr QPoint kRecords{79, 67};
constexpr QPoint kEnd{175, 67};
constexpr QPoint kInstructionsOk{8 + 38 + 120 + 37, 139 + 32 + 180 + 12};
constexpr int kBoardTop = 139;
constexpr QRect kLogo{223, 25, 170, 52};
constexpr QRect kEndCommand{152, 52, 44, 30};
constexpr QRect kScoreLabel{170, 104, 70, 28};
constexpr QRect kRecordLabel{328, 104, 70, 28};
// Places in the game-over dialog's client area.
constexpr QPoint kSave{8 + 37, 119 + 12};
constexpr QPoint kCancel{111 + 37, 119 + 12};

QRect BallRect(int row, int col) { return {8 + 5 + 35 * col, 139 + 5 + 35 * row, 30, 30}; }
QPoint BallCentre(int row, int col) { return BallRect(row, col).topLeft() + QPoint(15, 15); }

QString Text(const model::Board& board) { return QString::fromStdString(model::Describe(board)); }

// How dark each pixel is, from the green channel: black and red text on white agree in it.
int InkDifference(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return 256;
  int worst = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      worst = std::max(worst, std::abs(qGreen(a.pixel(x, y)) - qGreen(b.pixel(x, y))));
  return worst;
}

int InkedPixels(const QImage& image) {
  int inked = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) inked += qGreen(image.pixel(x, y)) < 128 ? 1 : 0;
  return inked;
}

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

std::int32_t Int32At(const QByteArray& data, int offset) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<std::uint8_t>(data[offset + i]);
  return static_cast<std::int32_t>(value);
}

// The installed game, started with its own home and score folder.
class Game {
 public:
  ~Game() {
    if (process.state() != QProcess::NotRunning) {
      process.kill();
      process.waitForFinished();
    }
  }
  bool EndedCleanly(int timeoutMs) {
    return process.waitForFinished(timeoutMs) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
  }
  QPoint At(QPoint client) const { return area.topLeft() + client; }
  QImage Shot() const { return Grab(area); }

  QProcess process;
  QRect area;  // the client area on the screen
};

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

 private:
  QString NewFolder(const QString& name);
  void Start(Game& game, const QString& publicFolder);
  model::Board Read(const QImage& shot) const;
  // Waits until the board shows expected, apart from positions whose centre lies in hidden.
  bool ShowsBoard(const Game& game, const model::Board& expected, QRect hidden = {}, int timeoutMs = 5000);
  bool ShowsFullDeal(const Game& game, int timeoutMs = 5000);
  QString Seen(const model::Board& expected) const;
  void AnswerBox(const QString& box);
  void CloseOpenDialogs();

  QTemporaryDir work_;
  QString program_;
  std::array<QRgb, 7> colours_{};  // white, the five colours, grey
  model::Board seen_{};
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

  colours_[model::kEmpty] = qRgb(255, 255, 255);
  const char* const pictures[] = {"k1", "k2", "k3", "k4", "k5", "kp"};
  for (int i = 0; i < 6; ++i) {
    const QImage picture(QString(ZELBRIN_PICTURES "/%1.bmp").arg(pictures[i]));
    QVERIFY2(!picture.isNull(), pictures[i]);
    colours_[static_cast<std::size_t>(i + 1)] = picture.pixel(15, 15) | 0xff000000u;
  }
  for (std::size_t i = 0; i < colours_.size(); ++i)
    for (std::size_t j = i + 1; j < colours_.size(); ++j) QVERIFY(colours_[i] != colours_[j]);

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
  game.process.start(program_, {});
  QVERIFY(game.process.waitForStarted());

  const std::optional<QString> window = WaitForWindow("Zelbrin", 10000);
  QVERIFY2(window, "no window titled Zelbrin");
  game.area = WindowGeometry(*window);
  QCOMPARE(game.area.size(), kMainSize);
  const QSize free = kScreenSize - kMainSize;
  QCOMPARE(game.area.topLeft(), QPoint(free.width() / 2, free.height() / 2));
  QVERIFY2(ShowsFullDeal(game, 10000), qPrintable(Text(seen_)));
}

model::Board EndToEndTest::Read(const QImage& shot) const {
  model::Board board{};
  for (int row = 0; row < model::kSize; ++row) {
    for (int col = 0; col < model::kSize; ++col) {
      const QRgb pixel = shot.pixel(BallCentre(row, col));
      int value = model::kUnknown;
      for (std::size_t i = 0; i < colours_.size(); ++i)
        if (colours_[i] == pixel) value = static_cast<int>(i);
      board[row][col] = value;
    }
  }
  return board;
}

bool EndToEndTest::ShowsBoard(const Game& game, const model::Board& expected, QRect hidden, int timeoutMs) {
  return WaitUntil(
      [&] {
        seen_ = Read(game.Shot());
        for (int row = 0; row < model::kSize; ++row)
          for (int col = 0; col < model::kSize; ++col)
            if (!hidden.contains(BallCentre(row, col)) && seen_[row][col] != expected[row][col]) return false;
        return true;
      },
      timeoutMs);
}

bool EndToEndTest::ShowsFullDeal(const Game& game, int timeoutMs) {
  return WaitUntil([&] { return model::IsFullDeal(seen_ = Read(game.Shot())); }, timeoutMs);
}

QString EndToEndTest::Seen(const model::Board& expected) const {
  return "expected:\n" + Text(expected) + "seen:\n" + Text(seen_);
}

void EndToEndTest::PlaysAGameToTheEndAndKeepsTheName() {
  playedFolder_ = NewFolder("public");
  QDir(playedFolder_).mkpath("Documents");
  Game game;
  Start(game, playedFolder_);
  if (QTest::currentTestFailed()) return;
  const QImage start = game.Shot();
  scoreAtStart_ = start.copy(kScoreLabel);
  model::Board board = Read(start);

  // The first click turns exactly the group grey: no other pixel of the window changes.
  model::Group group = model::LargestGroup(board);
  QVERIFY(!group.empty());
  ClickAt(game.At(BallCentre(group[0].row, group[0].col)));
  QVERIFY2(ShowsBoard(game, model::Marked(board, group)), qPrintable(Seen(model::Marked(board, group))));
  const QImage marked = game.Shot();
  int changed = 0;
  for (int y = 0; y < start.height(); ++y) {
    for (int x = 0; x < start.width(); ++x) {
      bool inGroup = false;
      for (const model::Cell cell : group) inGroup = inGroup || BallRect(cell.row, cell.col).contains(x, y);
      changed += !inGroup && start.pixel(x, y) != marked.pixel(x, y) ? 1 : 0;
    }
  }
  QCOMPARE(changed, 0);

  // Largest group first until no move is left: each removal must show the board the rules predict.
  int total = 0;
  for (;;) {
    ClickAt(game.At(BallCentre(group[0].row, group[0].col)));
    total += model::Points(group);
    board = model::Removed(board, group);
    group = model::LargestGroup(board);
    if (group.empty()) break;
    QVERIFY2(ShowsBoard(game, board), qPrintable(Seen(board)));
    ClickAt(game.At(BallCentre(group[0].row, group[0].col)));
    QVERIFY2(ShowsBoard(game, model::Marked(board, group)), qPrintable(Seen(model::Marked(board, group))));
  }

  const std::optional<QString> dialog = WaitForWindow("Orbanel", 5000);
  QVERIFY2(dialog, "no game-over dialog");
  const QRect dialogArea = WindowGeometry(*dialog);
  QCOMPARE(dialogArea.size(), kDialogSize);
  const QSize margin = kMainSize - kDialogSize;
  QCOMPARE(dialogArea.topLeft(), game.area.topLeft() + QPoint(margin.width() / 2, margin.height() / 2));
  QVERIFY2(ShowsBoard(game, board, dialogArea.translated(-game.area.topLeft())), qPrintable(Seen(board)));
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
  QVERIFY2(ShowsFullDeal(game), qPrintable(Text(seen_)));
  QVERIFY(WaitUntil([&] { return game.Shot().copy(kScoreLabel) == scoreAtStart_; }, 5000));
  recordAfterDeal_ = game.Shot().copy(kRecordLabel);

  ClickAt(game.At(kEnd));
  QVERIFY(game.EndedCleanly(10000));

  QFile file(playedFolder_ + "/Documents/Varnholt/Zelbrin/wyniki.dat");
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QByteArray data = file.readAll();
  QCOMPARE(data.size(), kScoreFileSize);
  // "Zażółć Gęślą" in Windows-1250, then the terminator.
  const QByteArray name = QByteArray::fromHex("5A61BFF3B3E62047EA9C6CB900");
  QCOMPARE(data.left(name.size()).toHex(' '), name.toHex(' '));
  QCOMPARE(Int32At(data, 32), total);
  for (int entry = 1; entry < 10; ++entry) QCOMPARE(Int32At(data, entry * 36 + 32), 0);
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
  const model::Board board = Read(game.Shot());
  const model::Group group = model::LargestGroup(board);
  QVERIFY(!group.empty());
  ClickAt(game.At(BallCentre(group[0].row, group[0].col)));
  QVERIFY2(ShowsBoard(game, model::Marked(board, group)), qPrintable(Seen(model::Marked(board, group))));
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

  // The instructions lie over the board's middle (rows 1-6, columns 1-9) until their OK is clicked.
  const auto coveredByInstructions = [](const model::Board& board) {
    for (int row = 0; row < model::kSize; ++row) {
      for (int col = 0; col < model::kSize; ++col) {
        const bool covered = row >= 1 && row <= 6 && col >= 1 && col <= 9;
        const bool ball = board[row][col] >= 1 && board[row][col] <= 5;
        if (covered == ball) return false;
      }
    }
    return true;
  };
  ClickAt(game.At(kInstructions));
  QVERIFY2(WaitUntil([&] { return coveredByInstructions(seen_ = Read(game.Shot())); }, 5000),
           qPrintable(Text(seen_)));
  ClickAt(game.At(kInstructionsOk));
  QVERIFY2(ShowsFullDeal(game), qPrintable(Text(seen_)));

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
    seen_ = Read(game.Shot());
    return model::IsFullDeal(seen_) || coveredByInstructions(seen_);
  };
  QVERIFY2(WaitUntil(dealtOrCovered, 5000), qPrintable(Text(seen_)));
  if (coveredByInstructions(seen_)) ClickAt(game.At(kInstructionsOk));
  QVERIFY2(ShowsFullDeal(game), qPrintable(Text(seen_)));

  ClickAt(game.At(kEnd));
  QVERIFY(game.EndedCleanly(10000));
}

int main(int argc, char* argv[]) {
  XServer server;
  if (!server.Start()) {
    std::fprintf(stderr, "could not start an X server\n");
    return 1;
  }
  // A Polish user's layout: the name's letters have keys of their own (AltGr).
  if (!server.SetKeyboardLayout("pl")) {
    std::fprintf(stderr, "could not set the Polish keyboard layout\n");
    return 1;
  }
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
