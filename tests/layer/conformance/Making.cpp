// The forms, labels and image views that the cases make, the same on every front end: the layer's own
// constructors and setters make their native parts.
#include "Driver.h"
#include "Form.h"
#include "Image.h"
#include "Label.h"

namespace driver {

TForm* NewForm(int width, int height) {
  auto* form = new TForm();
  form->SetClientSize(width, height);
  form->SetColor(clWhite);
  return form;
}

TLabel* NewLabel(TForm& form) { return new TLabel(&form); }

TImage* NewImage(TForm& form) { return new TImage(&form); }

void LoadProbePicture(TImage& image) { image.SetPictureFile("pictures/probe.bmp"); }

}  // namespace driver
