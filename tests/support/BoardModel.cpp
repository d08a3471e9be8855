/*
 * Every function works from its arguments alone and keeps no state between calls. LargestGroup
 * runs GroupAt's flood fill over the board, and the group it finds can be handed to Marked,
 * Removed or Points. Marked and Removed change their own copy of the board, so the caller's stays
 * as it was. Row and column numbers passed in are used as indexes unchecked, so they must lie on
 * the board.
 */
#include "BoardModel.h"

namespace model {

namespace {

bool IsBall(int value) { return value >= 1 && value <= 5; }

bool Inside(Cell cell) { return cell.row >= 0 && cell.row < kSize && cell.col >= 0 && cell.col < kSize; }

}  // namespace

Group GroupAt(const Board& board, int row, int col) {
  const int colour = board[row][col];
  if (!IsBall(colour)) return {};
  std::array<std::array<bool, kSize>, kSize> seen{};
  Group group{{row, col}};
  seen[row][col] = true;
  // The group is also the queue of the search: cells appended below are visited in later rounds.
  // An index stays valid when push_back moves the storage, where an iterator would not.
  for (std::size_t next = 0; next < group.size(); ++next) {
    const Cell cell = group[next];
    const Cell neighbours[] = {{cell.row - 1, cell.col},
                               {cell.row + 1, cell.col},
                               {cell.row, cell.col - 1},
                               {cell.row, cell.col + 1}};
    for (const Cell n : neighbours) {
      // Inside comes first because it guards the indexing after it.
      if (!Inside(n) || seen[n.row][n.col] || board[n.row][n.col] != colour) continue;
      // Set on joining the group, not on the visit, so a cell reached from two neighbours enters
      // once.
      seen[n.row][n.col] = true;
      group.push_back(n);
    }
  }
  return group;
}

Group LargestGroup(const Board& board) {
  std::array<std::array<bool, kSize>, kSize> grouped{};
  Group best;
  for (int row = 0; row < kSize; ++row) {
    for (int col = 0; col < kSize; ++col) {
      if (grouped[row][col]) continue;
      Group group = GroupAt(board, row, col);
      // Starting from another cell of this group would only find the same group again.
      for (const Cell cell : group) grouped[cell.row][cell.col] = true;
      // The strict comparison keeps the earlier of two equal groups.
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
  // Each column's balls, top to bottom; columns left without any drop out.
  std::vector<std::vector<int>> columns;
  for (int col = 0; col < kSize; ++col) {
    std::vector<int> balls;
    for (int row = 0; row < kSize; ++row)
      if (board[row][col] != kEmpty) balls.push_back(board[row][col]);
    if (!balls.empty()) columns.push_back(std::move(balls));
  }
  Board settled{};
  // With 9 columns left, the first goes to column 11 - 9 = 2 and the last to column 10.
  const int firstCol = kSize - static_cast<int>(columns.size());
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const std::vector<int>& balls = columns[i];
    const int firstRow = kSize - static_cast<int>(balls.size());
    for (std::size_t j = 0; j < balls.size(); ++j)
      settled[firstRow + static_cast<int>(j)][firstCol + static_cast<int>(i)] = balls[j];
  }
  return settled;
}

bool GameOver(const Board& board) {
  for (int row = 0; row < kSize; ++row) {
    for (int col = 0; col < kSize; ++col) {
      const int colour = board[row][col];
      if (!IsBall(colour)) continue;
      // Looking down and right is enough: the pairs above and to the left were tested from the
      // other cell.
      if (row + 1 < kSize && board[row + 1][col] == colour) return false;
      if (col + 1 < kSize && board[row][col + 1] == colour) return false;
    }
  }
  return true;
}

int Points(const Group& group) {
  // Signed, so an empty group gives -1 * 0 = 0; five balls give 4 * 5 = 20.
  const int n = static_cast<int>(group.size());
  return (n - 1) * n;
}

int BallCount(const Board& board) { return static_cast<int>(Balls(board).size()); }

// Anything but kEmpty counts, so grey and unrecognised positions are included.
std::vector<Cell> Balls(const Board& board) {
  std::vector<Cell> balls;
  for (int row = 0; row < kSize; ++row)
    for (int col = 0; col < kSize; ++col)
      if (board[row][col] != kEmpty) balls.push_back({row, col});
  return balls;
}

bool IsFullDeal(const Board& board) {
  for (const auto& row : board)
    for (const int value : row)
      if (!IsBall(value)) return false;
  return true;
}

std::string Describe(const Board& board) {
  std::string text;
  for (const auto& row : board) {
    for (const int value : row) {
      if (value == kEmpty)
        text += '.';
      else if (value == kGrey)
        text += 'x';
      else if (IsBall(value))
        text += "BGPRY"[value - 1];
      else
        text += '?';
    }
    text += '\n';
  }
  return text;
}

}  // namespace model
