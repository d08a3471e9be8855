#include "Label.h"

#include "Painting.h"

// A fitting that changes the bounds redraws the old place and the new one.
void TLabel::SetCaption(const std::string& caption) {
  caption_ = caption;
  Refit();
  Invalidate(*this);
}

// Off, the label keeps its designed size; a fitting left for the form's showing is dropped too.
void TLabel::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  if (!autoSize_) unfitted_ = false;
  Refit();
}

void TLabel::SetFontColor(TColor color) {
  if (color == fontColor_) return;
  fontColor_ = color;
  Invalidate(*this);
}

// Screen readers hear the label as its buddy's name.
void TLabel::SetBuddy(TControl* buddy) { buddy_ = buddy; }

void TLabel::Refit() {
  if (!autoSize_) return;
  if (MeasuresNow(*this))
    Fit();
  else
    unfitted_ = true;
}

void TLabel::Settle() {
  if (unfitted_ && autoSize_) Fit();
}

void TLabel::Fit() {
  unfitted_ = false;
  const TSize size = TextExtent(caption_, FontOf(*this));
  SetBounds(bounds_.Left, bounds_.Top, size.Width, size.Height);
}
