// Removing the marked group: scoring, falling, column shift and the end-of-game test.

#include <array>

#include "BoardGame.h"
#include "SysUtils.h"

void BoardGame::RecordTest() {
  if (Score <= topTen_[0].Score) return;
  window_.ShowRecord(IntToStr(Score));
  window_.SetScoreColour(ScoreColour::Red);
}

void BoardGame::RemoveGroup() {
  const int n = CountSelected();
  Score += (n - 1) * n;
  window_.ShowScore(IntToStr(Score));
  RecordTest();
  for (auto& row : Board) {
    for (TBallCell& cell : row) {
      if (cell.Selected != 1) continue;
      cell.BallImage->SetVisible(false);
      cell.Selected = 0;
    }
  }
  Settle();
  WriteHints("0");
  if (NoMoveLeft()) window_.GameOver(Score);
}

void BoardGame::Settle() {
  // Eleven cycles of falling and column shift, worked out on a copy of the colours and occupancy and
  // shown once at the end. In every cycle the balls fall sweep by sweep, rows top to bottom so that one
  // sweep carries a ball down a whole run of empty positions; a sweep that moves nothing ends the
  // falling, since every further one would leave the board as it is. Then columns are taken right to
  // left, so every column left of an empty one moves one place right; an empty position keeps the
  // colour of the ball that last passed through it.
  struct Slot {
    std::int32_t colour;
    bool ball;
  };
  std::array<std::array<Slot, kCols>, kRows> grid{};
  int balls = 0;
  for (int row = 0; row < kRows; ++row) {
    for (int col = 0; col < kCols; ++col) {
      grid[row][col] = {Board[row][col].Color, Visible(row, col)};
      balls += grid[row][col].ball ? 1 : 0;
    }
  }

  for (int cycle = 0; cycle < kCols; ++cycle) {
    for (int sweep = 0; sweep < balls; ++sweep) {
      bool moved = false;
      for (int col = 0; col < kCols; ++col) {
        for (int row = 1; row < kRows; ++row) {
          if (grid[row][col].ball || !grid[row - 1][col].ball) continue;
          grid[row - 1][col].ball = false;
          grid[row][col] = {grid[row - 1][col].colour, true};
          moved = true;
        }
      }
      if (!moved) break;
    }
    for (int col = kCols - 1; col >= 1; --col) {
      bool empty = true;
      for (int row = 0; row < kRows && empty; ++row) empty = !grid[row][col].ball;
      if (!empty) continue;
      for (int row = 0; row < kRows; ++row) {
        grid[row][col] = grid[row][col - 1];
        grid[row][col - 1].ball = false;
      }
    }
  }

  for (int row = 0; row < kRows; ++row) {
    for (int col = 0; col < kCols; ++col) {
      TBallCell& cell = Board[row][col];
      cell.Color = grid[row][col].colour;
      if (Visible(row, col) != grid[row][col].ball) cell.BallImage->SetVisible(grid[row][col].ball);
      SetCellPicture(row, col);
    }
  }
}

bool BoardGame::NoMoveLeft() const {
  for (int row = 0; row < kRows; ++row) {
    for (int col = 0; col < kCols; ++col) {
      if (!Visible(row, col)) continue;
      const int colour = Board[row][col].Color;
      if (row + 1 < kRows && Visible(row + 1, col) && Board[row + 1][col].Color == colour) return false;
      if (col + 1 < kCols && Visible(row, col + 1) && Board[row][col + 1].Color == colour) return false;
    }
  }
  return true;
}
