/*
 * Plays one click on a board by plain repeated scans, as the reference that DifferentialTest
 * compares the real handler with. A click either marks a ball and grows its group, or removes the
 * marked group, adds the score, settles the board and looks for a remaining move. Nothing is kept
 * between clicks except in the BoardGame itself: the marks, SelectState, SelectedColor and the
 * score. Hidden positions keep their colour, so visibility is tested along with it wherever balls
 * are matched.
 */
#include "StepByStep.h"

#include "SysUtils.h"

namespace {

struct Game {
  BoardGame& game;
  GameWindow& window;
  const TTopTen& topTen;

  TBallCell& At(int row, int col) { return game.Board[row][col]; }
  bool Shown(int row, int col) { return At(row, col).BallImage->Visible(); }
  void Picture(int row, int col) { game.SetCellPicture(row, col); }

  void ResetAll() {
    for (int row = 0; row < kRows; ++row)
      for (int col = 0; col < kCols; ++col) {
        At(row, col).Selected = 0;
        Picture(row, col);
      }
  }

  // This must run before MarkGroup, which grows from the marked ball and matches against the
  // SelectedColor set here.
  void MarkingStep(int tag) {
    for (auto& line : game.Board)
      for (TBallCell& cell : line)
        if (cell.Id == tag) {
          cell.Selected = 1;
          game.SelectedColor = cell.Color;
          cell.BallImage->SetPicture(kMarkedPicture);
        }
  }

  // Scans until a scan adds nothing. Marks set to the right or below are picked up within the same
  // scan, while growth to the left or upward can need another. The result is true even for a lone
  // ball, so SelectState becomes 1 in that case too.
  bool MarkGroup() {
    static constexpr int kSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    int passes = 0;
    for (;;) {
      bool changed = false;
      for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kCols; ++col) {
          if (At(row, col).Selected != 1 || At(row, col).Color != game.SelectedColor || !Shown(row, col))
            continue;
          for (const auto& step : kSteps) {
            const int r = row + step[0], c = col + step[1];
            if (r < 0 || r >= kRows || c < 0 || c >= kCols) continue;
            if (At(r, c).Selected != 0 || At(r, c).Color != game.SelectedColor || !Shown(r, c)) continue;
            At(r, c).BallImage->SetPicture(kMarkedPicture);
            At(r, c).Selected = 1;
            changed = true;
          }
        }
      if (!changed) break;
      ++passes;
      int n = 0;
      for (auto& line : game.Board)
        for (TBallCell& cell : line) n += cell.Selected != 0 ? 1 : 0;
      const std::string value = IntToStr(n < 1 ? 0 : (n - 1) * n);
      for (auto& line : game.Board)
        for (TBallCell& cell : line) cell.BallImage->SetHint(cell.Selected != 0 ? value : "0");
    }
    // No scan added a ball, so the clicked one is lone and is released. The hints were not written
    // and keep the previous preview.
    if (passes == 0) ResetAll();
    return true;
  }

  void RecordTest() {
    if (game.Score <= topTen[0].Score) return;
    window.ShowRecord(IntToStr(game.Score));
    window.SetScoreColour(ScoreColour::Red);
  }

  void Settle() {
    for (int cycle = 0; cycle < 11; ++cycle) {
      int v = 0;
      for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kCols; ++col) {
          Picture(row, col);
          if (Shown(row, col)) ++v;
        }
      // One sweep carries a ball down through several empty rows, but a ball directly above it has
      // to wait for the next sweep. One sweep per visible ball is therefore enough.
      for (int sweep = 0; sweep < v; ++sweep)
        for (int col = 0; col < kCols; ++col)
          for (int row = 0; row < kRows; ++row)
            if (!Shown(row, col) && row >= 1 && Shown(row - 1, col)) {
              At(row - 1, col).BallImage->SetVisible(false);
              At(row, col).Color = At(row - 1, col).Color;
              Picture(row, col);
              At(row, col).BallImage->SetVisible(true);
              At(row, col).Selected = 0;
            }
      // Going from right to left moves a single gap all the way in one pass. With two empty
      // columns side by side, the right one first copies the other empty one, so a further cycle
      // is needed.
      for (int col = 10; col >= 0; --col) {
        int hidden = 0;
        for (int row = 0; row < kRows; ++row) hidden += Shown(row, col) ? 0 : 1;
        // Column 0 has no left neighbour to copy from and stays empty.
        if (hidden != 11 || col < 1) continue;
        for (int row = 0; row < kRows; ++row) {
          At(row, col).Color = At(row, col - 1).Color;
          Picture(row, col);
          if (Shown(row, col - 1)) {
            At(row, col).BallImage->SetVisible(true);
          } else {
            At(row, col).BallImage->SetVisible(false);
            At(row, col).Selected = 0;
          }
          At(row, col - 1).BallImage->SetVisible(false);
          At(row, col - 1).Selected = 0;
        }
      }
    }
  }

  void Removal() {
    int n = 0;
    for (auto& line : game.Board)
      for (TBallCell& cell : line) n += cell.Selected == 1 ? 1 : 0;
    // The marks must be counted before they are cleared below. Three balls add 2 * 3 = 6, the same
    // value the hints showed.
    game.Score += (n - 1) * n;
    window.ShowScore(IntToStr(game.Score));
    RecordTest();
    for (auto& line : game.Board)
      for (TBallCell& cell : line)
        if (cell.Selected == 1) {
          cell.BallImage->SetVisible(false);
          cell.Selected = 0;
        }
    Settle();
    for (auto& line : game.Board)
      for (TBallCell& cell : line) cell.BallImage->SetHint("0");
    bool over = true;
    for (int row = 0; row < kRows; ++row)
      for (int col = 0; col < kCols; ++col) {
        const int neighbours[4][2] = {{row - 1, col}, {row + 1, col}, {row, col - 1}, {row, col + 1}};
        for (const auto& n2 : neighbours) {
          if (n2[0] < 0 || n2[0] >= kRows || n2[1] < 0 || n2[1] >= kCols) continue;
          if (At(n2[0], n2[1]).Color == At(row, col).Color && Shown(n2[0], n2[1]) && Shown(row, col))
            over = false;
        }
      }
    // Reported last, when the score, the settled board and the hints are final.
    if (over) window.GameOver(game.Score);
  }

  void Click(BallView& sender) {
    if (game.SelectState == 0) {
      MarkingStep(sender.Tag());
      game.SelectState = MarkGroup() ? 1 : 0;
      return;
    }
    for (auto& line : game.Board)
      for (TBallCell& cell : line)
        if (cell.Id == sender.Tag() && cell.Selected != 0) {
          Removal();
          // The board has settled, so going on with the loop would test changed cells. SelectState
          // stays 1, and the next click finds no mark and starts a new marking.
          return;
        }
    ResetAll();
    MarkingStep(sender.Tag());
    game.SelectState = MarkGroup() ? 1 : 0;
  }
};

}  // namespace

void StepByStepClick(BoardGame& game, GameWindow& window, const TTopTen& topTen, BallView& sender) {
  Game{game, window, topTen}.Click(sender);
}
