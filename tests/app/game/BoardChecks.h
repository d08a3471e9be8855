#pragma once
// Checks shared by the board-rule tests. Each returns "" when the board agrees, else the first mismatch.

#include <string>
#include <vector>

#include "CaseName.h"
#include "FakeBoard.h"

// A position of a corner drawing, as board row and column.
struct Spot {
  int row;
  int col;
};

inline Spot InDrawing(const std::vector<std::string>& rows, int r, int c) {
  const auto& line = rows[static_cast<std::size_t>(r)];
  return {kRows - static_cast<int>(rows.size()) + r, kCols - static_cast<int>(line.size()) + c};
}

inline std::string Where(int row, int col) {
  return "(" + std::to_string(row) + "," + std::to_string(col) + ")";
}

inline int MarkedCount(TestBoard& tb) {
  int n = 0;
  for (const auto& row : tb.game.Board)
    for (const TBallCell& cell : row) n += cell.Selected != 0 ? 1 : 0;
  return n;
}

// Every marked view shows the marked hint, every other view (hidden ones included) "0".
inline std::string HintProblems(TestBoard& tb, const std::string& markedHint) {
  for (int row = 0; row < kRows; ++row) {
    for (int col = 0; col < kCols; ++col) {
      const std::string want = tb.game.Board[row][col].Selected != 0 ? markedHint : "0";
      if (tb.Hint(row, col) != want) return Where(row, col) + " hint " + tb.Hint(row, col) + ", want " + want;
    }
  }
  return "";
}

// Only balls are marked; a marked ball shows the grey picture, any other ball the picture of its colour.
inline std::string PictureProblems(TestBoard& tb) {
  for (int row = 0; row < kRows; ++row) {
    for (int col = 0; col < kCols; ++col) {
      const TBallCell& cell = tb.game.Board[row][col];
      const FakeBallView& view = tb.View(row, col);
      if (!view.visible) {
        if (cell.Selected != 0) return Where(row, col) + " is empty but marked";
        continue;
      }
      const int want = cell.Selected != 0 ? kMarkedPicture : cell.Color;
      if (view.picture != want)
        return Where(row, col) + " picture " + std::to_string(view.picture) + ", want " +
               std::to_string(want);
    }
  }
  return "";
}
