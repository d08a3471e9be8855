#pragma once
// Keyboard play on the main window. The arrow keys move a focus over the board's positions (empty ones
// too; it stops at the edges), Space and Enter act as a click on the focused ball, N deals a new game,
// R shows the records, I the instructions, and Escape closes the instructions. The focus shows as a
// thin ring, drawn from the first key press until the next mouse click, so a mouse player never sees it.

#include <QObject>
#include <QWidget>

class QKeyEvent;
class TForm1;

class BoardKeys : public QObject {
 public:
  explicit BoardKeys(TForm1& form);

  // True when the key was one of the game's.
  bool KeyPressed(const QKeyEvent& event);
  int Row() const { return row_; }
  int Col() const { return col_; }
  bool RingShown() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void MoveRing();

  TForm1& form_;
  QWidget* ring_;
  int row_ = 0;
  int col_ = 0;
};
