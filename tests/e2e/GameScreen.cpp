/*
 * Finds balls, colours, ink and score numbers in screenshots and score file bytes, and plays whole
 * games through the mouse. Eyes::Load must succeed before a board is read, since Read matches
 * pixels against the colours it collects. The waits shoot the game's area again and again, and
 * leave their last reading in seen, from which failure messages are built. MarkLargest leaves a
 * board with its group marked on the screen, which is the state PlayOut starts from.
 */
#include "GameScreen.h"

#include <algorithm>
#include <cstdlib>

#include "Desktop.h"

// Balls are 30 pixels wide on a 35-pixel grid. Row 2, column 3 gives x = 13 + 105 = 118 and y =
// 144 + 70 = 214, so its centre is (133, 229) in the client area.
QRect BallRect(int row, int col) { return {8 + 5 + 35 * col, 139 + 5 + 35 * row, 30, 30}; }
QPoint BallCentre(int row, int col) { return BallRect(row, col).topLeft() + QPoint(15, 15); }

QString Text(const model::Board& board) { return QString::fromStdString(model::Describe(board)); }

bool CoveredByInstructions(const model::Board& board) {
  for (int row = 0; row < model::kSize; ++row) {
    for (int col = 0; col < model::kSize; ++col) {
      const bool covered = row >= 1 && row <= 6 && col >= 1 && col <= 9;
      const bool ball = board[row][col] >= 1 && board[row][col] <= 5;
      // Fails when a position under the instructions shows a ball, or one around them shows none;
      // a grey ball (6) or an empty place outside also fails.
      if (covered == ball) return false;
    }
  }
  return true;
}

Game::~Game() {
  // A test that returns early leaves the program running, so it is ended here.
  if (process.state() != QProcess::NotRunning) {
    process.kill();
    process.waitForFinished();
  }
}

bool Game::EndedCleanly(int timeoutMs) {
  // The exit code has a meaning only after a normal exit, so a crash is ruled out first.
  return process.waitForFinished(timeoutMs) && process.exitStatus() == QProcess::NormalExit &&
         process.exitCode() == 0;
}

QImage Game::Shot() const { return Grab(area); }

bool Eyes::Load(const QString& picturesFolder, QString& failure) {
  colours_[model::kEmpty] = qRgb(255, 255, 255);
  const char* const pictures[] = {"k1", "k2", "k3", "k4", "k5", "kp"};
  for (std::size_t i = 0; i < 6; ++i) {
    const QImage picture(QString("%1/%2.bmp").arg(picturesFolder, pictures[i]));
    if (picture.isNull()) {
      failure = pictures[i];
      return false;
    }
    // The index in colours_ is the board value: k1 to k5 become 1 to 5 and kp becomes 6. Pixel
    // (15, 15) is the same spot that BallCentre samples on the screen.
    colours_[i + 1] = picture.pixel(15, 15) | 0xff000000u;
  }
  // Two equal colours would make Read unable to tell their values apart.
  for (std::size_t i = 0; i < colours_.size(); ++i) {
    for (std::size_t j = i + 1; j < colours_.size(); ++j) {
      if (colours_[i] == colours_[j]) {
        failure = QString("colours %1 and %2 agree").arg(i).arg(j);
        return false;
      }
    }
  }
  return true;
}

model::Board Eyes::Read(const QImage& shot) const {
  model::Board board{};
  for (int row = 0; row < model::kSize; ++row) {
    for (int col = 0; col < model::kSize; ++col) {
      const QRgb pixel = shot.pixel(BallCentre(row, col));
      // Stays unknown unless the pixel equals a colour exactly, as when another window covers the
      // ball.
      int value = model::kUnknown;
      for (std::size_t i = 0; i < colours_.size(); ++i)
        if (colours_[i] == pixel) value = static_cast<int>(i);
      board[row][col] = value;
    }
  }
  return board;
}

// hidden is in client coordinates, like BallCentre; the default empty rectangle hides nothing. A
// mismatch ends only the current poll, and the next one takes a new shot.
bool Eyes::ShowsBoard(const Game& game, const model::Board& expected, QRect hidden, int timeoutMs) {
  return WaitUntil(
      [&] {
        seen = Read(game.Shot());
        for (int row = 0; row < model::kSize; ++row)
          for (int col = 0; col < model::kSize; ++col)
            if (!hidden.contains(BallCentre(row, col)) && seen[row][col] != expected[row][col]) return false;
        return true;
      },
      timeoutMs);
}

// Accepts whatever full deal is on the screen, so a full board that was there before the action
// also passes.
bool Eyes::ShowsFullDeal(const Game& game, int timeoutMs) {
  return WaitUntil([&] { return model::IsFullDeal(seen = Read(game.Shot())); }, timeoutMs);
}

QString Eyes::Seen(const model::Board& expected) const {
  return "expected:\n" + Text(expected) + "seen:\n" + Text(seen);
}

int InkDifference(const QImage& a, const QImage& b) {
  // One more than the largest possible difference of 255, so images of unequal size fail every
  // tolerance.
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

std::int32_t Int32At(const QByteArray& data, int offset) {
  std::uint32_t value = 0;
  // Lowest byte first in the file, hence read from the last: 2C 01 00 00 gives 0x012C, 300. The
  // caller makes sure that four bytes exist at offset.
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<std::uint8_t>(data[offset + i]);
  return static_cast<std::int32_t>(value);
}

int ChangedOutside(const QImage& before, const QImage& after, const model::Group& group) {
  int changed = 0;
  for (int y = 0; y < before.height(); ++y) {
    for (int x = 0; x < before.width(); ++x) {
      bool inGroup = false;
      // The whole 30 by 30 square of a ball is left out, corners included.
      for (const model::Cell cell : group) inGroup = inGroup || BallRect(cell.row, cell.col).contains(x, y);
      changed += !inGroup && before.pixel(x, y) != after.pixel(x, y) ? 1 : 0;
    }
  }
  return changed;
}

QString OnlyEntryProblem(const QByteArray& data, const QByteArray& name, int points) {
  // Checked first because the reads below rely on it: entries take 36 bytes, 32 for the name and 4
  // for the points, so the last points lie at 9 * 36 + 32 = 356 and end at 360.
  if (data.size() != kScoreFileSize) return QString("%1 bytes").arg(data.size());
  // The name, then its terminator.
  const QByteArray stored = data.left(static_cast<int>(name.size()) + 1);
  if (stored != name + '\0') return "name " + stored.toHex(' ') + ", expected " + (name + '\0').toHex(' ');
  if (Int32At(data, 32) != points)
    return QString("%1 points, expected %2").arg(Int32At(data, 32)).arg(points);
  // The other entries are judged by their points alone; their name bytes are not looked at.
  for (int entry = 1; entry < 10; ++entry)
    if (Int32At(data, entry * 36 + 32) != 0) return QString("entry %1 holds points").arg(entry + 1);
  return {};
}

QString EntriesProblem(const QByteArray& data, const QList<QPair<QByteArray, int>>& entries) {
  if (data.size() != kScoreFileSize) return QString("%1 bytes").arg(data.size());
  for (int entry = 0; entry < 10; ++entry) {
    // The length is capped at 32, so a name without a terminator does not run into the points.
    const QByteArray name(data.constData() + entry * 36,
                          static_cast<int>(qstrnlen(data.constData() + entry * 36, 32)));
    const int points = Int32At(data, entry * 36 + 32);
    // Places past the end of the list must have an empty name and 0 points.
    const QPair<QByteArray, int> expected =
        entry < entries.size() ? entries[entry] : QPair<QByteArray, int>{};
    if (name != expected.first || points != expected.second)
      return QString("entry %1 is %2 %3, expected %4 %5")
          .arg(entry + 1)
          .arg(QString::fromLatin1(name))
          .arg(points)
          .arg(QString::fromLatin1(expected.first))
          .arg(expected.second);
  }
  return {};
}

// On success board still holds the unmarked reading, as PlayOut expects it.
bool MarkLargest(const Game& game, Eyes& eyes, model::Board& board, model::Group& group, QString& failure) {
  board = eyes.Read(game.Shot());
  group = model::LargestGroup(board);
  if (group.empty()) {
    failure = "no group on the board:\n" + Text(board);
    return false;
  }
  ClickAt(game.At(BallCentre(group[0].row, group[0].col)));
  if (eyes.ShowsBoard(game, model::Marked(board, group))) return true;
  failure = eyes.Seen(model::Marked(board, group));
  return false;
}

// Needs a non-empty group that is already marked, so that the first click removes it. After the
// last removal it returns without waiting for the screen; the caller waits for what follows.
bool PlayOut(const Game& game, Eyes& eyes, model::Board board, model::Group group, int& total,
             QString& failure) {
  total = 0;
  for (;;) {
    ClickAt(game.At(BallCentre(group[0].row, group[0].col)));
    total += model::Points(group);
    board = model::Removed(board, group);
    group = model::LargestGroup(board);
    if (group.empty()) return true;
    const model::Board marked = model::Marked(board, group);
    // The removal must be on the screen before the next click, which would otherwise land on the
    // old board.
    if (!eyes.ShowsBoard(game, board)) {
      failure = eyes.Seen(board);
      return false;
    }
    ClickAt(game.At(BallCentre(group[0].row, group[0].col)));
    if (!eyes.ShowsBoard(game, marked)) {
      failure = eyes.Seen(marked);
      return false;
    }
  }
}
