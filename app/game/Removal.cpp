// Removing the marked group: scoring, falling, column shift and the end-of-game test.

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

void BoardGame::MoveBall(int fromRow, int fromCol, int toRow, int toCol) {
  TBallCell& to = Board[toRow][toCol];
  to.Color = Board[fromRow][fromCol].Color;
  SetCellPicture(toRow, toCol);
}

void BoardGame::Settle() {
  for (int cycle = 0; cycle < kCols; ++cycle) {
    int balls = 0;
    for (int row = 0; row < kRows; ++row) {
      for (int col = 0; col < kCols; ++col) {
        SetCellPicture(row, col);
        if (Visible(row, col)) ++balls;
      }
    }

    // Rows are taken top to bottom, so one sweep carries a ball down a whole run of empty positions.
    for (int sweep = 0; sweep < balls; ++sweep) {
      for (int col = 0; col < kCols; ++col) {
        for (int row = 1; row < kRows; ++row) {
          if (Visible(row, col) || !Visible(row - 1, col)) continue;
          Board[row - 1][col].BallImage->SetVisible(false);
          MoveBall(row - 1, col, row, col);
          Board[row][col].BallImage->SetVisible(true);
          Board[row][col].Selected = 0;
        }
      }
    }

    // Columns are taken right to left, so every column left of an empty one moves one place right.
    for (int col = kCols - 1; col >= 1; --col) {
      bool empty = true;
      for (int row = 0; row < kRows && empty; ++row) empty = !Visible(row, col);
      if (!empty) continue;
      for (int row = 0; row < kRows; ++row) {
        MoveBall(row, col - 1, row, col);
        if (Visible(row, col - 1)) {
          Board[row][col].BallImage->SetVisible(true);
        } else {
          Board[row][col].BallImage->SetVisible(false);
          Board[row][col].Selected = 0;
        }
        Board[row][col - 1].BallImage->SetVisible(false);
        Board[row][col - 1].Selected = 0;
      }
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
