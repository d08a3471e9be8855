#include "Image.h"

#include "Form.h"

void TImage::Click() { RaiseClick(OnClick); }

void TImage::Release() {
  SetVisible(false);
  if (TForm* form = Form())
    form->ReleaseLater(this);
  else
    delete this;
}
