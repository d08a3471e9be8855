#pragma once
// The main window's board drawn as text rows, in the letters of FakeBoard.h, and a fresh public folder
// for the score file: shared by the window tests and the window benchmark.

#include <QDir>
#include <QTemporaryDir>
#include <cctype>
#include <string>
#include <vector>

#include "FakeBoard.h"
#include "Unit1.h"

// Points "PUBLIC" at a new folder that holds "Documents", so the score file lands there.
class PublicFolder {
 public:
  PublicFolder() {
    QDir(dir_.path()).mkpath("Documents");
    qputenv("PUBLIC", dir_.path().toLocal8Bit());
    qunsetenv("ALLUSERSPROFILE");
  }
  QString ScoreFile() const { return dir_.path() + "/Documents/Varnholt/Zelbrin/wyniki.dat"; }

 private:
  QTemporaryDir dir_;
};

inline TBallImage& ViewAt(TForm1& form, int row, int col) {
  return *static_cast<TBallImage*>(form.game.Board[row][col].BallImage);
}

// Replaces the board by the drawing (the bottom-right corner when smaller than 11 by 11).
inline void DrawBoard(TForm1& form, const std::vector<std::string>& rows) {
  for (int row = 0; row < kRows; ++row) {
    for (int col = 0; col < kCols; ++col) {
      const char c = DrawingAt(rows, row, col);
      TBallCell& cell = form.game.Board[row][col];
      cell.Selected = 0;
      if (c != '.') cell.Color = ColourOf(c);
      form.game.SetCellPicture(row, col);
      ViewAt(form, row, col).SetVisible(std::isupper(static_cast<unsigned char>(c)) != 0);
    }
  }
}
