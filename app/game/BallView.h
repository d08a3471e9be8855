#pragma once
// What the board rules need of a position's ball view, and of whoever makes the views. The window backs
// these with image controls; the tests back them with plain fields.

#include <string>

constexpr int kRows = 11;
constexpr int kCols = 11;
constexpr int kColours = 5;

// Where the balls stand in the board panel: a ball of kBallSize pixels square every kBallSpacing
// pixels, the first kBoardMargin pixels from the panel's corner.
constexpr int kBallSize = 30;
constexpr int kBallSpacing = 35;
constexpr int kBoardMargin = 5;

// A position's tag, 1 at the top left to 121 at the bottom right, row by row, and the position back.
constexpr int TagOf(int row, int col) { return row * kCols + col + 1; }
constexpr int RowOfTag(int tag) { return (tag - 1) / kCols; }
constexpr int ColOfTag(int tag) { return (tag - 1) % kCols; }

// Picture sources: the colour codes 1..5 name the five ball pictures; 0 names the grey marked ball.
constexpr int kMarkedPicture = 0;

class BallView {
 public:
  virtual ~BallView() = default;
  virtual bool Visible() const = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual void SetPicture(int source) = 0;
  virtual void SetHint(const std::string& hint) = 0;
  virtual int Tag() const = 0;
};

// Name, place inside the board panel, size and tag of a new view; it starts with hint "0", shown.
struct BallPlacement {
  std::string Name;
  int Top;
  int Left;
  int Width;
  int Height;
  int Tag;
};

class BallViewMaker {
 public:
  virtual ~BallViewMaker() = default;
  // The new view is bound to the board's click handler by its maker.
  virtual BallView* CreateBallView(const BallPlacement& placement) = 0;
  virtual void FreeBallView(BallView* view) = 0;
};
