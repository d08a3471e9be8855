#include "Unit1.h"

#include <memory>

#include "Dialogs.h"
#include "ScoreFile.h"
#include "ScoreFilePath.h"
#include "SysUtils.h"
#include "TopTenText.h"
#include "Unit2.h"

#ifndef ZELBRIN_PUBLISHER_HOST
#define ZELBRIN_PUBLISHER_HOST "www.example.com"
#endif

TForm1* Form1 = nullptr;

// The pictures are compiled into this library; a static library must register them itself.
static void LoadPictures() { Q_INIT_RESOURCE(zelbrin); }

namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

TForm1::TForm1(QWidget* Owner) : TForm(Owner) {
  LoadPictures();
  setupUi(this);
  sources_ = {kp, k1, k2, k3, k4, k5};
  // The OK button lies inside the instructions; its place counts from the memo's corner.
  OK->setParent(Memo1);
  keys_ = new BoardKeys(*this);
  setFocusPolicy(Qt::StrongFocus);
  k5->setAccessibleName("Nowa gra");
  k3->setAccessibleName("Instrukcja");
  kr->setAccessibleName("Rekordy");
  k2->setAccessibleName("Koniec");
  Image1->setAccessibleName("Varnholt: strona wydawcy");
  game.SelectState = 0;
  game.Score = 0;
  game.CreateBoard(*this);
  Announce(Label2, Text(IntToStr(game.Score)));
  LoadScores(TopTen, GetScoreFilePath());
  Announce(Label4, Text(IntToStr(TopTen[0].Score)));
}

TBallImage* TForm1::BallAt(int row, int col) const {
  return static_cast<TBallImage*>(game.Board[row][col].BallImage);
}

void TForm1::keyPressEvent(QKeyEvent* event) {
  if (!keys_->KeyPressed(*event)) TForm::keyPressEvent(event);
}

// A score label also carries its meaning for screen readers, which hear each change.
void TForm1::Announce(TLabel* label, const QString& caption) {
  label->setCaption(caption);
  const TLabel* title = label == Label2 ? Label1 : Label3;
  label->setAccessibleName(title->Caption() + " " + caption);
}

BallView* TForm1::CreateBallView(const BallPlacement& placement) {
  auto* view = new TBallImage(sources_, Panel2);
  view->setObjectName(Text(placement.Name));
  view->setGeometry(placement.Left, placement.Top, placement.Width, placement.Height);
  view->setTag(placement.Tag);
  view->setHint("0");
  view->setShowHint(true);
  connect(view, &TImage::OnClick, this, &TForm1::k1Click);
  // Views made after the memo would lie above it; the instructions must cover the board.
  view->stackUnder(Memo1);
  return view;
}

// Deleted once control is back in the event loop: the view may be the one whose click led here.
void TForm1::FreeBallView(BallView* view) {
  auto* image = static_cast<TBallImage*>(view);
  image->hide();
  image->deleteLater();
}

void TForm1::k1Click(QObject* Sender) {
  game.k1Click(*static_cast<TBallImage*>(static_cast<TImage*>(Sender)));
}

void TForm1::N1Click(QObject*) { DealBoard(); }

void TForm1::Label11Click(QObject*) {
  Memo1->setEnabled(true);
  Memo1->setVisible(true);
  OK->setEnabled(true);
  OK->setVisible(true);
}

void TForm1::OKClick(QObject*) {
  Memo1->setEnabled(false);
  Memo1->setVisible(false);
  OK->setEnabled(false);
  OK->setVisible(false);
}

void TForm1::Rekordy1Click(QObject*) {
  const std::string text = TopTenText(TopTen);
  MessageBoxA(nullptr, text.c_str(), "TOP 10!", MB_OK);
}

void TForm1::Koniec1Click(QObject*) { Close(); }

void TForm1::Image1Click(QObject*) {
  ShellExecuteA(nullptr, "open", "https://" ZELBRIN_PUBLISHER_HOST, nullptr, nullptr, SW_SHOW);
}

void TForm1::FormClose(QObject*) {
  game.ReleaseBoard(*this);
  SaveScores(TopTen, GetScoreFilePath());
}

void TForm1::ShowScore(const std::string& text) { Announce(Label2, Text(text)); }

void TForm1::ShowRecord(const std::string& text) { Announce(Label4, Text(text)); }

void TForm1::SetScoreColour(ScoreColour colour) {
  const QColor font = colour == ScoreColour::Red ? QColor(Qt::red) : QColor(Qt::black);
  for (TLabel* label : {Label1, Label2, Label3, Label4}) label->setFontColor(font);
}

void TForm1::GameOver(std::int32_t score) {
  // Each game over has a dialog of its own, freed when it closes, also when showing it throws.
  const std::unique_ptr<TForm2> dialog = std::make_unique<TForm2>(this);
  dialog->Label2->setCaption(Text(IntToStr(score)));
  dialog->FinalScore = score;
  dialog->ShowModal();
}
