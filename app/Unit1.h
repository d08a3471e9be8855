#pragma once
// The main window: the command area, the score bar and the board panel with its 121 ball views. The
// rules of the board live in BoardGame; this window shows them and holds the TOP 10 table.

#include <QObject>

#include "BallImage.h"
#include "BoardGame.h"
#include "BoardKeys.h"
#include "Form.h"
#include "GameWindow.h"
#include "ScoreTable.h"
#include "ui_Unit1.h"

class TForm1 : public TForm, public Ui::TForm1, private GameWindow, private BallViewMaker {
  Q_OBJECT
 public:
  explicit TForm1(QWidget* Owner = nullptr);

  void DealBoard() { game.DealBoard(); }
  // The view of a position, or null once the board is released.
  TBallImage* BallAt(int row, int col) const;

  TTopTen TopTen{};
  BoardGame game{*this, TopTen};

 public slots:
  void k1Click(QObject* Sender);
  void N1Click(QObject* Sender);
  void Label11Click(QObject* Sender);
  void OKClick(QObject* Sender);
  void Rekordy1Click(QObject* Sender);
  void Koniec1Click(QObject* Sender);
  void Image1Click(QObject* Sender);
  void FormClose(QObject* Sender);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Announce(TLabel* label, const QString& caption);

  // GameWindow
  void ShowScore(const std::string& text) override;
  void ShowRecord(const std::string& text) override;
  void SetScoreColour(ScoreColour colour) override;
  void GameOver(std::int32_t score) override;
  // BallViewMaker
  BallView* CreateBallView(const BallPlacement& placement) override;
  void FreeBallView(BallView* view) override;

  PictureSources sources_{};
  BoardKeys* keys_;
};

extern TForm1* Form1;
