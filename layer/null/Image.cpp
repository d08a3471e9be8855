#include "Image.h"

#include "Form.h"
#include "Guarded.h"

void TImage::Click() {
  const auto raise = [this] {
    Guarded([this] {
      if (OnClick) OnClick(this);
    });
  };
  if (TForm* form = Form())
    form->Deliver(raise);
  else
    raise();
}

void TImage::Release() {
  SetVisible(false);
  if (TForm* form = Form())
    form->ReleaseLater(this);
  else
    delete this;
}
