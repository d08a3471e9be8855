#include "Unit1.h"

#include "ScoreFile.h"
#include "ScoreFilePath.h"
#include "ScoreInsertion.h"
#include "SysUtils.h"
#include "TopTenText.h"
#include "Unit2.h"
#include "UserShell.h"

#ifndef ZELBRIN_PUBLISHER_HOST
#define ZELBRIN_PUBLISHER_HOST "www.example.com"
#endif

TForm1* Form1 = nullptr;

TForm1::TForm1(TForm* Owner) : TForm(Owner) {
  setupUi(this);
  BindEvents();
  sources_ = {kp, k1, k2, k3, k4, k5};
  // The OK button lies inside the instructions; its place counts from the memo's corner.
  OK->SetParent(Memo1);
  SetKeyPreview(true);
  k5->SetAccessibleName("Nowa gra");
  k3->SetAccessibleName("Instrukcja");
  kr->SetAccessibleName("Rekordy");
  k2->SetAccessibleName("Koniec");
  Image1->SetAccessibleName("Varnholt: strona wydawcy");
  // The keys that give the commands from anywhere in the window, as readers announce them.
  k5->SetAccessibleShortcut("N");
  k3->SetAccessibleShortcut("I");
  kr->SetAccessibleShortcut("R");
  // The score labels carry their titles in their names (Announce): the titles alone are left out.
  Label1->SetAccessibleHidden(true);
  Label3->SetAccessibleHidden(true);
  // Tab walks the commands; Space or Enter gives the one with the keyboard, Escape or an arrow key goes
  // back to the board.
  for (TImage* command : {k5, k3, kr, k2, Image1}) command->SetTabStop(true);
  SetTabOrder({k5, k3, kr, k2, Image1});
  game.SelectState = 0;
  game.Score = 0;
  game.CreateBoard(*this);
  // The ball views lie in reading order, as screen readers list them; the keyboard's ring above them,
  // and the instructions above both.
  keys_ = std::make_unique<BoardKeys>(*this);
  Memo1->BringToFront();
  Announce(Label2, IntToStr(game.Score));
  scoreLoad_ = LoadScores(TopTen, GetScoreFilePath());
  Announce(Label4, IntToStr(TopTen[0].Score));
}

// Each command has its picture and its caption; either one gives the command.
void TForm1::BindEvents() {
  k5->OnClick = Label7->OnClick = Label8->OnClick = Handler(this, &TForm1::N1Click);
  k3->OnClick = Label11->OnClick = Handler(this, &TForm1::Label11Click);
  kr->OnClick = Label12->OnClick = Handler(this, &TForm1::Rekordy1Click);
  k2->OnClick = Label10->OnClick = Handler(this, &TForm1::Koniec1Click);
  Image1->OnClick = Handler(this, &TForm1::Image1Click);
  OK->OnClick = Handler(this, &TForm1::OKClick);
  OnClose = Handler(this, &TForm1::FormClose);
  OnKeyDown = [this](TObject*, int& Key) { keys_->KeyDown(Key); };
  OnPointerDown = [this](TObject*) { keys_->PointerDown(); };
  OnFocusChange = [this](TObject*) {
    if (keys_ != nullptr) keys_->FocusChanged();
  };
}

TBallImage* TForm1::BallAt(int row, int col) const {
  return static_cast<TBallImage*>(game.Board[row][col].BallImage);
}

// A score label also carries its meaning for screen readers, which hear each change.
void TForm1::Announce(TLabel* label, const std::string& caption) {
  label->SetCaption(caption);
  const TLabel* title = label == Label2 ? Label1 : Label3;
  label->SetAccessibleName(title->Caption() + " " + caption);
}

BallView* TForm1::CreateBallView(const BallPlacement& placement) {
  auto* view = new TBallImage(sources_, Panel2);
  view->SetName(placement.Name);
  view->SetBounds(placement.Left, placement.Top, placement.Width, placement.Height);
  view->SetTag(placement.Tag);
  view->SetHint("0");
  view->SetShowHint(true);
  view->OnClick = Handler(this, &TForm1::k1Click);
  return view;
}

// Freed once control is back in the event loop: the view may be the one whose click led here.
void TForm1::FreeBallView(BallView* view) { static_cast<TBallImage*>(view)->Release(); }

void TForm1::k1Click(TObject* Sender) {
  game.k1Click(*static_cast<TBallImage*>(static_cast<TImage*>(Sender)));
}

void TForm1::N1Click(TObject*) { DealBoard(); }

void TForm1::Label11Click(TObject*) {
  Memo1->SetEnabled(true);
  Memo1->SetVisible(true);
  OK->SetEnabled(true);
  OK->SetVisible(true);
}

void TForm1::OKClick(TObject*) {
  Memo1->SetEnabled(false);
  Memo1->SetVisible(false);
  OK->SetEnabled(false);
  OK->SetVisible(false);
}

void TForm1::Rekordy1Click(TObject*) {
  const std::string text = TopTenText(TopTen);
  // The keyboard is back on the board after the box, also when the command had it by Tab.
  const bool byCommand = ActiveControl() != nullptr;
  MessageBoxA(nullptr, text.c_str(), "TOP 10!", MB_OK);
  if (byCommand) keys_->BackToBoard();
}

void TForm1::Koniec1Click(TObject*) { Close(); }

void TForm1::Image1Click(TObject*) {
  ShellExecuteA(nullptr, "open", "https://" ZELBRIN_PUBLISHER_HOST, nullptr, nullptr, SW_SHOW);
}

void TForm1::FormClose(TObject*) {
  game.ReleaseBoard(*this);
  SaveEnteredScores(TopTen, enteredScores_, GetScoreFilePath(), scoreLoad_);
}

void TForm1::ShowScore(const std::string& text) { Announce(Label2, text); }

void TForm1::ShowRecord(const std::string& text) { Announce(Label4, text); }

void TForm1::SetScoreColour(ScoreColour colour) {
  const TColor font = colour == ScoreColour::Red ? clRed : clBlack;
  for (TLabel* label : {Label1, Label2, Label3, Label4}) label->SetFontColor(font);
}

void TForm1::SaveScore(std::int32_t score, const std::string& name) {
  // Into the table at once, and into the file as well, where another copy of the game may have saved
  // scores of its own: the table shown from then on holds them too. A failed save leaves the score for
  // the next save to bring.
  InsertScore(TopTen, score, name);
  enteredScores_.push_back({score, name});
  const std::int32_t record = TopTen[0].Score;
  if (SaveEnteredScores(TopTen, enteredScores_, GetScoreFilePath(), scoreLoad_) && TopTen[0].Score != record)
    Announce(Label4, IntToStr(TopTen[0].Score));
  DealBoard();
}

void TForm1::GameOver(std::int32_t score) {
  // The last move is on the screen before the dialog is made, not after it has come.
  Update();
  // Each game over has a dialog of its own, freed when it closes, also when showing it throws.
  const std::unique_ptr<TForm2> dialog = std::make_unique<TForm2>(this);
  dialog->Label2->SetCaption(IntToStr(score));
  dialog->FinalScore = score;
  dialog->OnSave = [this](std::int32_t saved, const std::string& name) { SaveScore(saved, name); };
  dialog->ShowModal();
}
