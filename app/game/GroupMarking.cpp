// Marking a group and writing its score preview.

#include "BoardGame.h"
#include "SysUtils.h"

void BoardGame::MarkingStep(int tag) {
  for (auto& row : Board) {
    for (TBallCell& cell : row) {
      if (cell.Id != tag) continue;
      cell.Selected = 1;
      SelectedColor = cell.Color;
      MarkView(*cell.BallImage);
    }
  }
}

void BoardGame::ClearMarks() {
  for (int row = 0; row < kRows; ++row) {
    for (int col = 0; col < kCols; ++col) {
      Board[row][col].Selected = 0;
      SetCellPicture(row, col);
    }
  }
}

int BoardGame::CountSelected() const {
  int count = 0;
  for (const auto& row : Board)
    for (const TBallCell& cell : row) count += cell.Selected != 0 ? 1 : 0;
  return count;
}

void BoardGame::WriteHints(const std::string& marked) {
  for (auto& row : Board)
    for (TBallCell& cell : row) cell.BallImage->SetHint(cell.Selected != 0 ? marked : "0");
}

bool BoardGame::MarkGroup() {
  // Each scan expands every marked ball; a ball that joins below or to the right is expanded in the same
  // scan, one above or to the left in the next.
  static constexpr int kSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  int passes = 0;
  for (;;) {
    bool changed = false;
    for (int row = 0; row < kRows; ++row) {
      for (int col = 0; col < kCols; ++col) {
        const TBallCell& cell = Board[row][col];
        if (cell.Selected != 1 || cell.Color != SelectedColor || !Visible(row, col)) continue;
        for (const auto& step : kSteps) {
          const int r = row + step[0];
          const int c = col + step[1];
          if (r < 0 || r >= kRows || c < 0 || c >= kCols) continue;
          TBallCell& neighbour = Board[r][c];
          if (neighbour.Selected != 0 || neighbour.Color != SelectedColor || !Visible(r, c)) continue;
          MarkView(*neighbour.BallImage);
          neighbour.Selected = 1;
          changed = true;
        }
      }
    }
    if (!changed) break;
    ++passes;
    const int n = CountSelected();
    WriteHints(IntToStr(n < 1 ? 0 : (n - 1) * n));
  }
  // A lone ball: nothing stays marked and its colour picture comes back; the hints stay as they were.
  if (passes == 0) ClearMarks();
  return true;
}
