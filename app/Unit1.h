#pragma once
// The main window: the command area, the score bar and the board panel with its 121 ball views. The
// rules of the board live in BoardGame; this window shows them and holds the TOP 10 table.

#include <memory>
#include <string>
#include <vector>

#include "BallImage.h"
#include "BoardGame.h"
#include "BoardKeys.h"
#include "Form.h"
#include "GameWindow.h"
#include "ScoreFile.h"
#include "ScoreTable.h"
#include "ui_Unit1.h"

class TForm1 : public TForm, public Ui::TForm1, private GameWindow, private BallViewMaker {
 public:
  explicit TForm1(TForm* Owner = nullptr);

  void DealBoard() { game.DealBoard(); }
  // The view of a position, or null once the board is released.
  TBallImage* BallAt(int row, int col) const;

  TTopTen TopTen{};
  BoardGame game{*this, TopTen};

  void k1Click(TObject* Sender);
  void N1Click(TObject* Sender);
  void Label11Click(TObject* Sender);
  void OKClick(TObject* Sender);
  void Rekordy1Click(TObject* Sender);
  void Koniec1Click(TObject* Sender);
  void Image1Click(TObject* Sender);
  void FormClose(TObject* Sender);

 private:
  void BindEvents();
  void Announce(TLabel* label, const std::string& caption);
  // The game-over dialog's Save: the score enters the table and the file, and a new game is dealt.
  void SaveScore(std::int32_t score, const std::string& name);

  // GameWindow
  void ShowScore(const std::string& text) override;
  void ShowRecord(const std::string& text) override;
  void SetScoreColour(ScoreColour colour) override;
  void GameOver(std::int32_t score) override;
  // BallViewMaker
  BallView* CreateBallView(const BallPlacement& placement) override;
  void FreeBallView(BallView* view) override;

  PictureSources sources_{};
  std::unique_ptr<BoardKeys> keys_;
  // What the start learnt of the score file: one it could not read is never replaced.
  ScoreLoad scoreLoad_;
  // The scores entered since the last save that reached the file.
  std::vector<EnteredScore> enteredScores_;
};

extern TForm1* Form1;
