#pragma once
// The board and its rules: dealing, marking a group with its score preview, removal with falling and
// column shift, and the end-of-game test. Row 0 is the top row, column 0 the leftmost.
//
// A position holds a ball exactly when its view is visible. An empty position keeps the colour of the
// ball that last stood there, but never joins a group and never counts as a move.

#include <array>
#include <cstdint>
#include <ctime>
#include <functional>

#include "BallView.h"
#include "GameWindow.h"
#include "ScoreTable.h"

struct TBallCell {
  BallView* BallImage = nullptr;
  std::int32_t CellTop = 0;
  std::int32_t CellLeft = 0;
  std::int32_t Color = 0;  // 1..5
  std::uint8_t Selected = 0;
  std::int32_t Id = 0;  // row * 11 + col + 1, the view's Tag
};

using TBoard = std::array<std::array<TBallCell, kCols>, kRows>;

// What a click on a ball does, decided from the click and the state alone.
enum class ClickAction {
  MarkFirst,  // the first click of the run: mark the ball's group
  Remove,     // the ball belongs to the marked group: remove it
  Remark,     // elsewhere: clear the marks, then mark the ball's group
};

class BoardGame {
 public:
  using Clock = std::function<std::time_t()>;

  // The record is read from topTen[0].Score; the clock seeds each deal (whole seconds).
  BoardGame(
      GameWindow& window, const TTopTen& topTen, Clock clock = [] { return std::time(nullptr); });

  // Makes the 121 views and deals the first colours.
  void CreateBoard(BallViewMaker& maker);
  // Frees every view; the board holds none afterwards.
  void ReleaseBoard(BallViewMaker& maker);

  // Fresh colours in every position, all shown and unmarked, score 0.
  void DealBoard();

  void k1Click(BallView& Sender);
  ClickAction InterpretClick(int tag) const;

  // Grows the marked group over every joined ball of SelectedColor and writes the preview hints.
  bool MarkGroup();
  void RemoveGroup();
  // Lets the balls fall to the bottom and moves columns right into emptied ones.
  void Settle();
  void RecordTest();
  // True when no two visible positions that share an edge have the same colour.
  bool NoMoveLeft() const;

  void SetCellPicture(int row, int col);
  static void MarkView(BallView& view) { view.SetPicture(kMarkedPicture); }

  static BallPlacement PlacementOf(int row, int col);

  TBoard Board{};
  std::int32_t SelectedColor = 0;
  std::uint8_t SelectState = 0;
  std::int32_t Score = 0;

 private:
  void Seed();
  static int NextColour();
  void MarkingStep(int tag);
  void ClearMarks();
  void WriteHints(const std::string& marked);
  int CountSelected() const;
  bool Visible(int row, int col) const { return Board[row][col].BallImage->Visible(); }

  GameWindow& window_;
  const TTopTen& topTen_;
  Clock clock_;
};
