#pragma once
// The board as the test expects to see it, worked out from the rules of play alone: groups by flood
// fill, removal with falling and gathering of the columns to the right.

#include <array>
#include <string>
#include <vector>

namespace model {

constexpr int kSize = 11;
// What a ball position shows: empty, a colour 1..5, a marked (grey) ball, or nothing recognised.
constexpr int kEmpty = 0;
constexpr int kGrey = 6;
constexpr int kUnknown = -1;

using Board = std::array<std::array<int, kSize>, kSize>;

struct Cell {
  int row;
  int col;
};
using Group = std::vector<Cell>;

// The balls of the colour at (row, col) joined to it edge by edge; empty for an empty position.
Group GroupAt(const Board& board, int row, int col);
// The largest group of two or more, the first in reading order among equals; empty when none.
Group LargestGroup(const Board& board);
Board Marked(Board board, const Group& group);
// Takes the group away, lets the balls above fall and moves the columns right over emptied ones.
Board Removed(Board board, const Group& group);
int BallCount(const Board& board);
// True when every position shows a ball in one of the five colours.
bool IsFullDeal(const Board& board);
// Rows of letters for failure messages: . empty, 1-5 colours, g grey, ? unknown.
std::string Describe(const Board& board);

}  // namespace model
