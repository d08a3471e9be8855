#include "Unit2.h"

#include "AnsiText.h"
#include "ScoreInsertion.h"
#include "Unit1.h"

TForm2* Form2 = nullptr;

TForm2::TForm2(QWidget* Owner) : TForm(Owner) {
  setupUi(this);
  // A stored name has room for 31 bytes and its terminator: nothing typed is lost unseen.
  Edit1->setMaxAnsiBytes(kNameSize - 1);
}

void TForm2::Button1Click(QObject*) {
  // A stored name has room for 31 bytes and its terminator.
  const std::string name = ToAnsiCut(Edit1->text().toStdU16String(), kNameSize - 1);
  if (auto* main = qobject_cast<TForm1*>(parentWidget())) {
    InsertScore(main->TopTen, FinalScore, name);
    main->DealBoard();
  }
  Close();
}

void TForm2::Button2Click(QObject*) { Close(); }
