/*
 * Deals and frees the grid of ball cells and turns a click into marking or removing a group.
 * CreateBoard must run first, because dealing and clicks use the view pointers it stores;
 * ReleaseBoard sets them to null. The clicked tag and SelectState together choose the action.
 */
#include "BoardGame.h"

#include <cstdlib>

#include "SysUtils.h"

BoardGame::BoardGame(GameWindow& window, const TTopTen& topTen, Clock clock)
    : window_(window), topTen_(topTen), clock_(std::move(clock)) {}

BallPlacement BoardGame::PlacementOf(int row, int col) {
  // "Shape", row * 11, col + 1, "S": row 1, col 0 gives Shape111S.
  return BallPlacement{"Shape" + IntToStr(row * kCols) + IntToStr(col + 1) + "S",
                       kBoardMargin + kBallSpacing * row,
                       kBoardMargin + kBallSpacing * col,
                       kBallSize,
                       kBallSize,
                       TagOf(row, col)};
}

void BoardGame::Seed() { std::srand(static_cast<unsigned>(clock_())); }

// The remainder 0..4 plus 1 gives 1..5, so a dealt colour is never kMarkedPicture.
int BoardGame::NextColour() { return std::rand() % kColours + 1; }

void BoardGame::CreateBoard(BallViewMaker& maker) {
  Seed();
  for (int row = 0; row < kRows; ++row) {
    for (int col = 0; col < kCols; ++col) {
      const int colour = NextColour();
      const BallPlacement placement = PlacementOf(row, col);
      TBallCell& cell = Board[row][col];
      cell.BallImage = maker.CreateBallView(placement);
      cell.BallImage->SetPicture(colour);
      cell.Color = colour;
      cell.CellTop = placement.Top;
      cell.CellLeft = placement.Left;
      cell.Selected = 0;
      cell.Id = cell.BallImage->Tag();
    }
  }
}

void BoardGame::ReleaseBoard(BallViewMaker& maker) {
  for (auto& row : Board) {
    for (TBallCell& cell : row) {
      if (cell.BallImage != nullptr) maker.FreeBallView(cell.BallImage);
      cell.BallImage = nullptr;
    }
  }
}

void BoardGame::DealBoard() {
  window_.SetScoreColour(ScoreColour::Black);
  Seed();
  for (auto& row : Board) {
    for (TBallCell& cell : row) {
      const int colour = NextColour();
      cell.BallImage->SetPicture(colour);
      cell.Color = colour;
      cell.Selected = 0;
      cell.BallImage->SetVisible(true);
    }
  }
  Score = 0;
  window_.ShowScore(IntToStr(Score));
  RecordTest();
}

void BoardGame::SetCellPicture(int row, int col) {
  const TBallCell& cell = Board[row][col];
  if (cell.Color >= 1 && cell.Color <= kColours) cell.BallImage->SetPicture(cell.Color);
}

// SelectState stays 1 after a removal or a new deal, when no cell is selected; the search then
// finds nothing and the click counts as Remark.
ClickAction BoardGame::InterpretClick(int tag) const {
  if (SelectState == 0) return ClickAction::MarkFirst;
  for (const auto& row : Board)
    for (const TBallCell& cell : row)
      if (cell.Id == tag && cell.Selected != 0) return ClickAction::Remove;
  return ClickAction::Remark;
}

void BoardGame::k1Click(BallView& Sender) {
  switch (InterpretClick(Sender.Tag())) {
    case ClickAction::MarkFirst:
      MarkingStep(Sender.Tag());
      SelectState = MarkGroup() ? 1 : 0;
      break;
    case ClickAction::Remove:
      // The game-over dialog can deal a new board before this returns, so nothing after it touches
      // the cells.
      RemoveGroup();
      break;
    case ClickAction::Remark:
      // Old marks go first: MarkGroup counts every selected cell, so an old group of 3 and a new
      // one of 2 would preview 4 * 5 = 20 instead of 2.
      ClearMarks();
      MarkingStep(Sender.Tag());
      SelectState = MarkGroup() ? 1 : 0;
      break;
  }
}
