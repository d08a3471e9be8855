// The web front end's canvas: the shared painting (Painting.h) drawn on the container's canvas element
// by page.js, which measures texts in the page's fonts too (loaded before the program starts).

#include <algorithm>

#include "FontStandIns.h"
#include "Image.h"
#include "Native.h"
#include "Page.h"
#include "Painting.h"

namespace {

// Without a face or size of its own a control is drawn in the system's dialog font, 8 points.
constexpr const char* kDefaultFace = "DejaVu Sans";
constexpr int kDefaultPixels = 11;

// Draws the children of one container on its canvas through calls to the page. area_ is the part
// being repainted, in the container's coordinates, and Exposed compares with it without adding the
// origin. The drawing calls take places relative to the origin last set by MoveOrigin.
class PageCanvas : public TCanvas {
 public:
  explicit PageCanvas(const TRect& area) : area_(area) {}

  void MoveOrigin(int left, int top) override {
    left_ = left;
    top_ = top;
  }
  bool Exposed(const TRect& area) const override { return area.Intersects(area_); }
  // A null fill or outline means that part is not drawn. The page gets a flag beside each colour,
  // because 0 is a colour too and could not stand for none.
  void Rectangle(const TRect& area, const TColor* fill, const TColor* outline) override {
    zw_rect(left_ + area.Left, top_ + area.Top, area.Width, area.Height, fill != nullptr ? *fill : 0,
            fill != nullptr ? 1 : 0, outline != nullptr ? *outline : 0, outline != nullptr ? 1 : 0);
  }
  void Ellipse(const TRect& area, const TColor* fill, const TColor* outline) override {
    zw_ellipse(left_ + area.Left, top_ + area.Top, area.Width, area.Height, fill != nullptr ? *fill : 0,
               fill != nullptr ? 1 : 0, outline != nullptr ? *outline : 0, outline != nullptr ? 1 : 0);
  }
  void FocusFrame(const TRect& area) override {
    zw_focus_frame(left_ + area.Left, top_ + area.Top, area.Width, area.Height);
  }
  void Text(const TRect& area, const std::string& text, const TFont& font, TColor colour,
            bool enabled) override {
    const std::string face = FaceOf(font);
    zw_draw_text(left_ + area.Left, top_ + area.Top, area.Width, area.Height, text.c_str(), face.c_str(),
                 PixelsOf(font), font.bold ? 1 : 0, colour, enabled ? 1 : 0);
  }
  // Only the size of the view's bounds is used: the picture goes to the origin itself, which must
  // already be the view's top left corner.
  void Picture(const TImage& view) override {
    const TRect bounds = view.BoundsRect();
    zw_picture(left_, top_, bounds.Width, bounds.Height, view.PictureFile().c_str());
  }

 private:
  TRect area_;
  int left_ = 0;
  int top_ = 0;
};

}  // namespace

std::string FaceOf(const TFont& font) {
  if (font.name.empty()) return kDefaultFace;
  const char* standIn = StandInFor(font.name);
  return standIn != nullptr ? standIn : font.name;
}

// A positive height is the cell's, of which the character takes about four fifths.
int PixelsOf(const TFont& font) {
  // A negative height is the character's own size, so -13 gives 13 pixels. A cell height of 20
  // gives 16, and 14 gives 11, as the division drops the fraction.
  if (font.height < 0) return -font.height;
  if (font.height > 0) return font.height * 4 / 5;
  return kDefaultPixels;
}

void TControl::Native::Paint() {
  const TRect area = dirty;
  // Cleared before drawing, since Dirty queues a container only when its dirty part is empty: a
  // part left here would make later changes merge into it without being queued.
  dirty = {};
  if (area.Width <= 0 || area.Height <= 0) return;
  TColor colour = clWhite;
  int border = 0;
  if (const auto* form = dynamic_cast<const TForm*>(&owner)) {
    colour = form->Color();
  } else if (const auto* panel = dynamic_cast<const TPanel*>(&owner)) {
    colour = panel->Color();
    border = panel->BorderStyle() == TPanel::bsSingle ? 1 : 0;
  }
  // On 0 nothing is drawn and zw_paint_end is not called; the part taken above is not kept for
  // another try.
  if (zw_paint_begin(id, area.Left, area.Top, area.Width, area.Height, colour, border) == 0) return;
  PageCanvas canvas(area);
  PaintChildren(owner, canvas);
  zw_paint_end();
}

// An empty text has no width but the height of one line. Otherwise each line break adds a line:
// "a\nb" is two lines high, and so is "a\n".
TSize TextExtent(const std::string& text, const TFont& font) {
  const std::string face = FaceOf(font);
  if (text.empty()) return {0, zw_line_height(face.c_str(), PixelsOf(font), font.bold ? 1 : 0)};
  return {zw_text_width(text.c_str(), face.c_str(), PixelsOf(font), font.bold ? 1 : 0),
          zw_line_height(face.c_str(), PixelsOf(font), font.bold ? 1 : 0) *
              static_cast<int>(1 + std::count(text.begin(), text.end(), '\n'))};
}

// The fonts are loaded before the program starts.
bool MeasuresNow(const TControl&) { return true; }

bool HasWindow(const TControl&) { return false; }

TColor TextColour() { return clBlack; }

// Makes the native side of a control without an element of its own; what is neither a label nor an
// image is treated as a shape.
TControl::Native* MakePainted(TControl& control) {
  if (auto* label = dynamic_cast<TLabel*>(&control)) return new TLabel::Native(*label);
  if (auto* image = dynamic_cast<TImage*>(&control)) return new TImage::Native(*image);
  return new TShape::Native(control);
}
