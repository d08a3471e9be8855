#pragma once
// Plain-field stand-ins for the ball views and the main window, and a board drawn as text rows.
//
// Letters name the colours: B blue, G green, P purple, R red, Y yellow. '.' is an empty position; a
// lower-case letter is an empty position that keeps that colour from the ball that last stood there.
// A drawing of fewer than 11 rows or columns is the board's bottom-right corner; the rest is empty.
// Read back, a position shows its picture: its colour letter, 'x' for the grey marked ball, and '.'
// or the lower-case colour letter when empty.

#include <array>
#include <cctype>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "BoardGame.h"

struct FakeBallView : BallView {
  bool visible = true;
  int picture = -1;
  std::string hint = "0";
  int tag = 0;
  int pictureChanges = 0;

  bool Visible() const override { return visible; }
  void SetVisible(bool v) override { visible = v; }
  void SetPicture(int source) override {
    picture = source;
    ++pictureChanges;
  }
  void SetHint(const std::string& h) override { hint = h; }
  int Tag() const override { return tag; }
};

struct FakeMaker : BallViewMaker {
  std::vector<std::unique_ptr<FakeBallView>> views;
  std::vector<BallPlacement> placements;
  int freed = 0;

  BallView* CreateBallView(const BallPlacement& placement) override {
    placements.push_back(placement);
    views.push_back(std::make_unique<FakeBallView>());
    views.back()->tag = placement.Tag;
    return views.back().get();
  }
  void FreeBallView(BallView*) override { ++freed; }
};

struct FakeWindow : GameWindow {
  std::string score = "0";
  std::string record = "0";
  ScoreColour colour = ScoreColour::Black;
  std::vector<std::int32_t> gameOvers;
  std::function<void(std::int32_t)> onGameOver;

  void ShowScore(const std::string& text) override { score = text; }
  void ShowRecord(const std::string& text) override { record = text; }
  void SetScoreColour(ScoreColour c) override { colour = c; }
  void GameOver(std::int32_t s) override {
    gameOvers.push_back(s);
    if (onGameOver) onGameOver(s);
  }
};

// For failure messages: the colour's name rather than its bytes.
inline void PrintTo(ScoreColour colour, std::ostream* out) {
  *out << (colour == ScoreColour::Red ? "Red" : "Black");
}

inline constexpr char kColourLetters[] = "?BGPRY";

// The drawing's letter at a board position; a drawing smaller than the board is its bottom-right corner.
inline char DrawingAt(const std::vector<std::string>& rows, int row, int col) {
  const int top = kRows - static_cast<int>(rows.size());
  if (row < top) return '.';
  const std::string& line = rows[static_cast<std::size_t>(row - top)];
  const int left = kCols - static_cast<int>(line.size());
  return col >= left ? line[static_cast<std::size_t>(col - left)] : '.';
}

// The colour code of a drawing's letter, either case; 0 for '.'.
inline std::int32_t ColourOf(char letter) {
  if (letter == '.') return 0;
  const std::string letters = kColourLetters;
  return static_cast<std::int32_t>(
      letters.find(static_cast<char>(std::toupper(static_cast<unsigned char>(letter)))));
}

struct TestBoard {
  FakeWindow window;
  TTopTen topTen{};
  FakeMaker maker;
  std::time_t now = 1000;
  BoardGame game{window, topTen, [this] { return now; }};

  TestBoard() { game.CreateBoard(maker); }
  explicit TestBoard(const std::vector<std::string>& rows) : TestBoard() { Load(rows); }

  FakeBallView& View(int row, int col) { return *static_cast<FakeBallView*>(game.Board[row][col].BallImage); }

  // Replaces the whole board by the drawing, nothing marked.
  void Load(const std::vector<std::string>& rows) {
    for (int row = 0; row < kRows; ++row) {
      for (int col = 0; col < kCols; ++col) {
        const char c = DrawingAt(rows, row, col);
        TBallCell& cell = game.Board[row][col];
        cell.Color = ColourOf(c);
        cell.Selected = 0;
        View(row, col).visible = std::isupper(static_cast<unsigned char>(c)) != 0;
        View(row, col).picture = cell.Color;
      }
    }
  }

  char Shown(int row, int col) {
    const FakeBallView& view = View(row, col);
    if (!view.visible) {
      const int colour = game.Board[row][col].Color;
      return colour == 0 ? '.' : static_cast<char>(std::tolower(kColourLetters[colour]));
    }
    return view.picture == kMarkedPicture ? 'x' : kColourLetters[view.picture];
  }

  // The bottom-right corner of the board as shown, in the drawing's letters; empty positions as '.'.
  std::vector<std::string> Corner(int rows, int cols) {
    std::vector<std::string> out;
    for (int row = kRows - rows; row < kRows; ++row) {
      std::string line;
      for (int col = kCols - cols; col < kCols; ++col) {
        const char c = Shown(row, col);
        // 'x' (marked) is lower-case too, but it is a ball.
        line += c != 'x' && std::islower(static_cast<unsigned char>(c)) ? '.' : c;
      }
      out.push_back(line);
    }
    return out;
  }

  // Each position's colour when it holds a ball, else 0: the board as the tests' model of the rules
  // takes it.
  std::array<std::array<int, kCols>, kRows> BallColours() {
    std::array<std::array<int, kCols>, kRows> colours{};
    for (int row = 0; row < kRows; ++row)
      for (int col = 0; col < kCols; ++col)
        colours[row][col] = View(row, col).visible ? game.Board[row][col].Color : 0;
    return colours;
  }

  void Click(int row, int col) { game.k1Click(View(row, col)); }
  std::string Hint(int row, int col) { return View(row, col).hint; }
};
