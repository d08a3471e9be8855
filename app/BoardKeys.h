#pragma once
// Keyboard play on the main window. The arrow keys move a focus over the board's positions (empty ones
// too; it stops at the edges), Space and Enter act as a click on the focused ball, N deals a new game,
// R shows the records, I the instructions, and Escape closes the instructions. The focus shows as a
// thin ring, drawn from the first key press until the next mouse click, so a mouse player never sees it.
// Tab moves the keyboard to the commands (the form's tab order), and the ring goes while one of them has
// it: one focus mark at a time. From there Escape or an arrow key brings it back to the board, showing
// the ring where it was. A group that the keyboard marks shows its points in the tooltip of the ball
// under the ring, as the mouse resting there would; the tooltip goes when the ring moves or goes, and at
// the next key or click.

class TForm1;
class TShape;

class BoardKeys {
 public:
  explicit BoardKeys(TForm1& form);

  // A key pressed on the main window; Key becomes 0 when it was one of the game's.
  void KeyDown(int& Key);
  // A mouse button pressed: the mouse player needs no ring.
  void PointerDown();
  // The keyboard moved between the form and its controls: a control with it has the only focus mark.
  void FocusChanged();
  // The keyboard back on the board from a command, the ring where it was.
  void BackToBoard();
  int Row() const { return row_; }
  int Col() const { return col_; }
  bool RingShown() const;

 private:
  void MoveRing();
  void HideRing();
  // Space or Enter on the ball under the ring, as a click; a group it marks pops up its points.
  void ClickUnderRing();
  // One of the five commands has the keyboard.
  bool CommandFocused() const;

  TForm1& form_;
  TShape* ring_;
  int row_ = 0;
  int col_ = 0;
};
