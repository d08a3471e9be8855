#include "Unit2.h"

#include "AnsiText.h"
#include "ScoreTable.h"

TForm2* Form2 = nullptr;

TForm2::TForm2(TForm* Owner) : TForm(Owner) {
  setupUi(this);
  Button1->OnClick = Handler(this, &TForm2::Button1Click);
  Button2->OnClick = Handler(this, &TForm2::Button2Click);
  // A stored name has room for 31 bytes and its terminator: nothing typed is lost unseen.
  Edit1->SetMaxAnsiBytes(kNameSize - 1);
}

void TForm2::Button1Click(TObject*) {
  // The cut at save stays as a second guard.
  if (OnSave) OnSave(FinalScore, ToAnsiCut(FromUtf8(Edit1->Text()), kNameSize - 1));
  Close();
}

void TForm2::Button2Click(TObject*) { Close(); }
