// The null front end's canvas: it records the calls of the shared painting, measures a text in cells of
// kCharWidth by kLineHeight, and keeps the redraws asked for.

#include <algorithm>
#include <utility>

#include "Driving.h"
#include "Image.h"
#include "Painting.h"

namespace {

// In the order asked for, a control once per request, until TakeRedraws empties it.
std::vector<const TControl*> redraws;

// Turns each drawing call into a PaintCall in the container's coordinates. MoveOrigin sets the
// corner that later areas are added to, so it has to come before the drawing it is meant for.
class RecordingCanvas : public TCanvas {
 public:
  void MoveOrigin(int left, int top) override {
    left_ = left;
    top_ = top;
  }
  // Reports every area as due for painting, so that no call is left out of the record for lying
  // outside a redraw.
  bool Exposed(const TRect&) const override { return true; }
  void Rectangle(const TRect& area, const TColor* fill, const TColor* outline) override {
    Shape(PaintCall::Rectangle, area, fill, outline);
  }
  void Ellipse(const TRect& area, const TColor* fill, const TColor* outline) override {
    Shape(PaintCall::Ellipse, area, fill, outline);
  }
  void FocusFrame(const TRect& area) override { Add(PaintCall::FocusFrame, area); }
  void Text(const TRect& area, const std::string& text, const TFont& font, TColor colour,
            bool enabled) override {
    PaintCall& call = Add(PaintCall::Text, area);
    call.fill = colour;
    call.text = text;
    call.fontName = font.name;
    call.fontHeight = font.height;
    call.fontBold = font.bold;
    call.enabled = enabled;
  }
  void Picture(const TImage& view) override {
    const TRect bounds = view.BoundsRect();
    Add(PaintCall::Picture, {0, 0, bounds.Width, bounds.Height}).text = view.PictureFile();
  }

  std::vector<PaintCall> Calls() const { return calls_; }

 private:
  // The reference points into calls_ and holds only until the next Add, which may move the
  // elements.
  PaintCall& Add(PaintCall::Kind kind, const TRect& area) {
    PaintCall& call = calls_.emplace_back();
    call.kind = kind;
    // With the origin at (10, 20), an area {3, 4, 50, 6} is recorded as {13, 24, 50, 6}.
    call.area = {left_ + area.Left, top_ + area.Top, area.Width, area.Height};
    return call;
  }
  void Shape(PaintCall::Kind kind, const TRect& area, const TColor* fill, const TColor* outline) {
    PaintCall& call = Add(kind, area);
    // The flags tell a missing colour from a given colour of 0, since both leave 0 in the colour
    // field.
    call.filled = fill != nullptr;
    call.outlined = outline != nullptr;
    call.fill = fill != nullptr ? *fill : 0;
    call.outline = outline != nullptr ? *outline : 0;
  }

  int left_ = 0;
  int top_ = 0;
  std::vector<PaintCall> calls_;
};

}  // namespace

// Characters, not bytes: a UTF-8 continuation byte starts none.
TSize TextExtent(const std::string& text, const TFont&) {
  // For "ab", a line break and "cde", longest ends at 3 and lines at 2. A closing line break
  // counts one more line.
  int longest = 0;
  int line = 0;
  int lines = 1;
  for (const char c : text) {
    if (c == '\n') {
      ++lines;
      line = 0;
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      longest = std::max(longest, ++line);
    }
  }
  return {longest * kCharWidth, text.empty() ? 0 : lines * kLineHeight};
}

bool MeasuresNow(const TControl&) { return true; }

bool HasWindow(const TControl&) { return false; }

void Invalidate(const TControl& control) { redraws.push_back(&control); }

std::vector<PaintCall> PaintedIn(const TControl& container) {
  RecordingCanvas canvas;
  PaintChildren(container, canvas);
  return canvas.Calls();
}

std::vector<PaintCall> PaintedAlone(const TControl& control) {
  RecordingCanvas canvas;
  PaintControl(control, canvas);
  return canvas.Calls();
}

// Hands over the list and leaves it empty, so the next call returns only later requests.
std::vector<const TControl*> TakeRedraws() { return std::exchange(redraws, {}); }
