/*
 * Pure functions over boards: none alters the caller's board or keeps state between calls. A group
 * comes from one position or from a scan of the whole board, then goes to Marked or Removed, which
 * hand back a new board. Both index the board with the group's cells, which must therefore lie on
 * it.
 */
#include "BoardModel.h"

namespace model {

// The result doubles as the queue of a breadth-first search. The position must be on the board; a
// grey or unknown one gives an empty group, and a lone ball a group of one.
Group GroupAt(const Board& board, int row, int col) {
  const int colour = board[row][col];
  if (colour < 1 || colour > 5) return {};
  std::array<std::array<bool, kSize>, kSize> seen{};
  Group group{{row, col}};
  seen[row][col] = true;
  // By index, since push_back may move the vector's storage.
  for (std::size_t next = 0; next < group.size(); ++next) {
    const Cell cell = group[next];
    const Cell neighbours[] = {{cell.row - 1, cell.col},
                               {cell.row + 1, cell.col},
                               {cell.row, cell.col - 1},
                               {cell.row, cell.col + 1}};
    for (const Cell n : neighbours) {
      if (n.row < 0 || n.row >= kSize || n.col < 0 || n.col >= kSize) continue;
      if (seen[n.row][n.col] || board[n.row][n.col] != colour) continue;
      // Marked when queued, not when visited, so a ball reached from two neighbours joins once.
      seen[n.row][n.col] = true;
      group.push_back(n);
    }
  }
  return group;
}

Group LargestGroup(const Board& board) {
  Group best;
  for (int row = 0; row < kSize; ++row) {
    for (int col = 0; col < kSize; ++col) {
      Group group = GroupAt(board, row, col);
      if (group.size() >= 2 && group.size() > best.size()) best = std::move(group);
    }
  }
  return best;
}

Board Marked(Board board, const Group& group) {
  for (const Cell cell : group) board[cell.row][cell.col] = kGrey;
  return board;
}

Board Removed(Board board, const Group& group) {
  for (const Cell cell : group) board[cell.row][cell.col] = kEmpty;
  // Each column's balls drop to its bottom, keeping their order.
  std::vector<std::vector<int>> columns;
  for (int col = 0; col < kSize; ++col) {
    std::vector<int> balls;
    for (int row = 0; row < kSize; ++row)
      if (board[row][col] != kEmpty) balls.push_back(board[row][col]);
    if (!balls.empty()) columns.push_back(std::move(balls));
  }
  // The columns that still hold balls stand side by side at the right edge, in their order.
  Board settled{};
  // With 9 columns left the first lands in column 2, and a column of 3 balls starts at row 8.
  const int firstCol = kSize - static_cast<int>(columns.size());
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const std::vector<int>& balls = columns[i];
    const int firstRow = kSize - static_cast<int>(balls.size());
    for (std::size_t j = 0; j < balls.size(); ++j)
      settled[firstRow + static_cast<int>(j)][firstCol + static_cast<int>(i)] = balls[j];
  }
  return settled;
}

int BallCount(const Board& board) {
  int count = 0;
  for (const auto& row : board)
    for (const int value : row) count += value != kEmpty ? 1 : 0;
  return count;
}

bool IsFullDeal(const Board& board) {
  for (const auto& row : board)
    for (const int value : row)
      if (value < 1 || value > 5) return false;
  return true;
}

std::string Describe(const Board& board) {
  std::string text;
  for (const auto& row : board) {
    for (const int value : row) {
      if (value == kEmpty)
        text += '.';
      else if (value == kGrey)
        text += 'g';
      else if (value >= 1 && value <= 5)
        text += static_cast<char>('0' + value);
      else
        text += '?';
    }
    text += '\n';
  }
  return text;
}

}  // namespace model
