#pragma once
// What a front end gives for the controls that have no window of their own, the labels, image views and
// shapes (Painting.h): the window of the container they lie in paints them, in the order of its children,
// on a canvas, and hands them its mouse; the shared code stores their state and asks for the redraws.
//
// A front end implements TCanvas on its painter, and the free functions below. Places and sizes are
// layout pixels (96 per inch); the front end scales them to the screen.

#include <string>

#include "Control.h"
#include "Events.h"

class TImage;

// A control's font as it is drawn (Painting.h FontOf): an empty name or a height of 0 is the front
// end's default face or size.
struct TFont {
  std::string name;
  int height = 0;  // negative: the character height, as the layouts write it
  bool bold = false;
};

struct TSize {
  int Width = 0;
  int Height = 0;
  bool operator==(const TSize&) const = default;
};

class TCanvas {
 public:
  virtual ~TCanvas() = default;

  // Draws from now on from this point of the container, its control's corner.
  virtual void MoveOrigin(int left, int top) = 0;
  // Whether any of this area of the container is to be painted now; the rest keeps its pixels.
  virtual bool Exposed(const TRect& area) const = 0;
  // A rectangle and an ellipse in the area (from the origin), each filled and outlined where a colour is
  // given: the outline a thin line inside the area, the ellipse's smooth.
  virtual void Rectangle(const TRect& area, const TColor* fill, const TColor* outline) = 0;
  virtual void Ellipse(const TRect& area, const TColor* fill, const TColor* outline) = 0;
  // The mark of the control with the keyboard: a dotted frame about the area's edge, every other pixel
  // inverted, so that it shows on white and on a picture alike.
  virtual void FocusFrame(const TRect& area) = 0;
  // Lines from the area's top left corner, left aligned, tabs expanded, clipped to the area; a disabled
  // control's as the system greys them.
  virtual void Text(const TRect& area, const std::string& text, const TFont& font, TColor colour,
                    bool enabled) = 0;
  // The view's picture at the origin, at its layout size: from its file (PictureFile), its "@2x"
  // variant on a screen of more than one pixel per layout pixel, smoothed where it is scaled.
  virtual void Picture(const TImage& view) = 0;
};

// A label's font colour until it is given one: the system's colour of text.
TColor TextColour();
// The room that a text takes in the font from its top left corner (an AutoSize label's size); an empty
// text has no width, and a line's height where the front end gives one.
TSize TextExtent(const std::string& text, const TFont& font);
// Whether a label's text is measured now; where not, it is measured as its form is first shown
// (TLabel::Settle), when the layout has set its caption and font.
bool MeasuresNow(const TControl& control);
// Whether the control has a window of its own (an image view given the keyboard, say): it paints itself
// and takes its own mouse then, not through its container.
bool HasWindow(const TControl& control);
// The control's area is to be painted again: its container's part under it, or its own window.
void Invalidate(const TControl& control);
