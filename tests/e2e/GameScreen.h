#pragma once
// The game's main window as the end-to-end tests see it, whichever front end draws it: where its
// controls lie, the balls told apart by their pictures' colours, text compared by its ink, and the
// score file's numbers.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPair>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QString>
#include <array>
#include <cstdint>

#include "BoardModel.h"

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

QRect BallRect(int row, int col);
QPoint BallCentre(int row, int col);

QString Text(const model::Board& board);
// True when the instructions lie over the board's middle (rows 1-6, columns 1-9) and balls show around.
bool CoveredByInstructions(const model::Board& board);

// The game under test, started by the test; ended with it.
class Game {
 public:
  Game() = default;
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;
  ~Game();
  // True when the program ended by itself within the time, with exit status 0.
  bool EndedCleanly(int timeoutMs);
  QPoint At(QPoint client) const { return area.topLeft() + client; }
  QImage Shot() const;

  QProcess process;
  QRect area;  // the main window's client area on the screen
};

// The board read from the screen: each ball told apart by the colour at the centre of its picture.
class Eyes {
 public:
  // False, with what went wrong in failure, if a picture could not be read or two colours agree.
  bool Load(const QString& picturesFolder, QString& failure);
  // The board in a shot of the main window's client area.
  model::Board Read(const QImage& shot) const;
  // Waits until the board shows expected, apart from positions whose centre lies in hidden.
  bool ShowsBoard(const Game& game, const model::Board& expected, QRect hidden = {}, int timeoutMs = 5000);
  bool ShowsFullDeal(const Game& game, int timeoutMs = 5000);
  // The expected and the last board seen, for a failure message.
  QString Seen(const model::Board& expected) const;

  model::Board seen{};  // the last board read by a wait

 private:
  std::array<QRgb, 7> colours_{};  // white, the five colours, grey
};

// Marks the largest group of the board the game shows, and plays on from there: the largest group
// removed until no move is left, each step waited for on the screen. False, with what the screen showed
// in failure, when it showed something else; total is the points of the removals.
bool MarkLargest(const Game& game, Eyes& eyes, model::Board& board, model::Group& group, QString& failure);
bool PlayOut(const Game& game, Eyes& eyes, model::Board board, model::Group group, int& total,
             QString& failure);

// How dark each pixel is, from the green channel: black and red text on white agree in it.
int InkDifference(const QImage& a, const QImage& b);
int InkedPixels(const QImage& image);

// Pixels that differ between two shots of the client area outside the group's balls.
int ChangedOutside(const QImage& before, const QImage& after, const model::Group& group);

std::int32_t Int32At(const QByteArray& data, int offset);
// What is wrong with a score file that should hold only the entry of the name (its Windows-1250 bytes)
// with the points; empty when nothing is.
QString OnlyEntryProblem(const QByteArray& data, const QByteArray& name, int points);
// What is wrong with a score file that should hold these entries (names in ASCII), best first, and no
// other; empty when nothing is.
QString EntriesProblem(const QByteArray& data, const QList<QPair<QByteArray, int>>& entries);
