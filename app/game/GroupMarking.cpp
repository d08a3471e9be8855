// Marking a group and writing its score preview.

#include <array>
#include <cstddef>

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
  // The group grows from the marked ball over every visible unmarked neighbour (up, down, left, right)
  // of SelectedColor, and on from each ball that joins.
  static constexpr int kSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  std::array<int, std::size_t{kRows} * kCols> pending{};  // positions as row * kCols + col
  std::size_t count = 0;
  for (int row = 0; row < kRows; ++row)
    for (int col = 0; col < kCols; ++col)
      if (Board[row][col].Selected == 1 && Board[row][col].Color == SelectedColor && Visible(row, col))
        pending[count++] = row * kCols + col;

  int joined = 0;
  while (count > 0) {
    const int position = pending[--count];
    for (const auto& step : kSteps) {
      const int r = position / kCols + step[0];
      const int c = position % kCols + step[1];
      if (r < 0 || r >= kRows || c < 0 || c >= kCols) continue;
      TBallCell& neighbour = Board[r][c];
      if (neighbour.Selected != 0 || neighbour.Color != SelectedColor || !Visible(r, c)) continue;
      MarkView(*neighbour.BallImage);
      neighbour.Selected = 1;
      pending[count++] = r * kCols + c;
      ++joined;
    }
  }
  // A lone ball: nothing stays marked and its colour picture comes back; the hints stay as they were.
  if (joined == 0) {
    ClearMarks();
    return true;
  }
  const int n = CountSelected();
  WriteHints(IntToStr((n - 1) * n));
  return true;
}
