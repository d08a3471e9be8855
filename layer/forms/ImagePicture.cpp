#include "Image.h"
#include "frontend/Canvas.h"

// The front end finds the file's picture as it paints the view (TCanvas::Picture).
void TImage::SetPictureFile(const std::string& file) {
  pictureFile_ = file;
  Invalidate(*this);
}
