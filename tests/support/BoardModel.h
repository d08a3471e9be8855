#pragma once
// The board rules worked out from the rules of play alone, so that tests can predict the board the game
// must show: groups by flood fill, removal with falling and gathering of the columns to the right, the
// end of the game and the points. It uses none of the game's code. Row 0 is the top row.

#include <array>
#include <string>
#include <vector>

namespace model {

constexpr int kSize = 11;
// What a position holds: empty or a colour 1..5; read from a screen also a marked (grey) ball, or
// nothing recognised.
constexpr int kEmpty = 0;
constexpr int kGrey = 6;
constexpr int kUnknown = -1;

using Board = std::array<std::array<int, kSize>, kSize>;

struct Cell {
  int row;
  int col;
  bool operator==(const Cell&) const = default;
};
using Group = std::vector<Cell>;

// The balls of the colour at (row, col) joined to it edge by edge, (row, col) first; a lone ball is a
// group of one, a position without a ball in a colour has none.
Group GroupAt(const Board& board, int row, int col);
// The largest group of two or more, the first in reading order among equals; empty when none.
Group LargestGroup(const Board& board);
Board Marked(Board board, const Group& group);
// Takes the group away, lets the balls above fall and gathers the columns that still hold balls at the
// right edge, in their order.
Board Removed(Board board, const Group& group);
// True when no two positions that share an edge hold balls of one colour.
bool GameOver(const Board& board);
// What removing the group earns: (n - 1) * n for n balls.
int Points(const Group& group);
int BallCount(const Board& board);
// The positions holding a ball, in reading order.
std::vector<Cell> Balls(const Board& board);
// True when every position holds a ball in one of the five colours.
bool IsFullDeal(const Board& board);
// Rows of letters for failure messages: . empty, B G P R Y the colours 1..5, x grey, ? unknown.
std::string Describe(const Board& board);

}  // namespace model
