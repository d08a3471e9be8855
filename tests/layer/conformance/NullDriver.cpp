// The conformance suite's driver for the null front end: the form finds the control under the mouse
// and the one with the keyboard itself, a message box "is open" while its hook runs, and the session
// in place of the message loop ends with the status. A drawing is what the shared painting recorded on
// the null canvas, laid down in pixels here: shapes and frames as they are, a caption's characters as
// solid cells, a picture from its bitmap file.

#include <cstdint>
#include <fstream>
#include <iterator>

#include "AccessibleTree.h"
#include "Application.h"
#include "DialogRecord.h"
#include "Dialogs.h"
#include "Driver.h"
#include "Driving.h"
#include "Form.h"
#include "Image.h"
#include "Label.h"

namespace {

// A bitmap file of 24 or 32 bits a pixel; an empty drawing for anything else.
// A picture of the layer's name ("pictures/probe.bmp"), from the suite's folder.
driver::Drawing ReadBitmap(const std::string& name) {
  if (name.empty()) return {};
  std::ifstream in(std::string(ZELBRIN_CONFORMANCE_FOLDER) + "/" + name, std::ios::binary);
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in),
                                         std::istreambuf_iterator<char>()};
  // Reads a little-endian number by starting at its last byte and shifting each earlier one in
  // below it: 36 00 00 00 in hex gives 0x36, or 54. It checks no bounds itself, so callers must
  // keep within the file.
  const auto number = [&bytes](std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
    return value;
  };
  driver::Drawing picture;
  // The two headers take 54 bytes, so this test has to come before any field is read.
  if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') return picture;
  // The height is signed: a negative one means that the rows are stored from the top down, a
  // positive one from the bottom up.
  const auto height = static_cast<std::int32_t>(number(22, 4));
  const int bits = static_cast<int>(number(28, 2));
  if (bits != 24 && bits != 32) return picture;
  picture.width = static_cast<int>(number(18, 4));
  picture.height = height < 0 ? -height : height;
  // Rows are padded to a multiple of four bytes: 5 pixels of 24 bits take 15 bytes, and (15 + 3) /
  // 4 * 4 makes 16.
  const std::size_t row =
      (static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(bits / 8) + 3) / 4 * 4;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      // In a bottom-up file of 10 rows, the top row, y = 0, is stored row 9.
      const std::size_t stored = static_cast<std::size_t>(height < 0 ? y : picture.height - 1 - y);
      const std::size_t at = number(10, 4) + stored * row + static_cast<std::size_t>(x * bits / 8);
      // A file cut short gives an empty drawing, not the part read so far.
      if (at + 2 >= bytes.size()) return {};
      // The file stores blue, green, red; the fourth byte of a 32-bit pixel is ignored.
      picture.pixels.push_back(RGBColor(bytes[at + 2], bytes[at + 1], bytes[at]));
    }
  return picture;
}

// Lays recorded paint calls over one another, so they must come in the order of painting: a later
// call covers an earlier one. Coordinates count from the drawing's own top left corner, and pixels
// outside it are dropped.
class Raster {
 public:
  // Starts out white, so a pixel that no call paints reads as white.
  explicit Raster(const TRect& bounds) {
    drawing_.width = bounds.Width;
    drawing_.height = bounds.Height;
    drawing_.pixels.assign(static_cast<std::size_t>(bounds.Width * bounds.Height), clWhite);
  }

  void Lay(const PaintCall& call) {
    const TRect& a = call.area;
    switch (call.kind) {
      case PaintCall::Rectangle:
        for (int y = a.Top; y < a.Top + a.Height; ++y)
          for (int x = a.Left; x < a.Left + a.Width; ++x) {
            // The outline is one pixel wide and lies inside the area: at Left 0 and Width 60 it
            // takes columns 0 and 59. Without an outline the edge gets the fill; without either,
            // what was painted before stays.
            const bool edge =
                x == a.Left || y == a.Top || x == a.Left + a.Width - 1 || y == a.Top + a.Height - 1;
            if (edge && call.outlined)
              Set(x, y, call.outline);
            else if (call.filled)
              Set(x, y, call.fill);
          }
        break;
      case PaintCall::Ellipse:
        for (int y = a.Top; y < a.Top + a.Height; ++y)
          for (int x = a.Left; x < a.Left + a.Width; ++x) {
            // Measures from the pixel's centre, in units of the half width: in an area 40 wide,
            // column 0 gives (0.5 - 20) / 20 = -0.975. An area without width or height never
            // enters the loops, so nothing is divided by zero.
            const double dx = (x + 0.5 - a.Left - a.Width / 2.0) / (a.Width / 2.0);
            const double dy = (y + 0.5 - a.Top - a.Height / 2.0) / (a.Height / 2.0);
            const double r = dx * dx + dy * dy;
            // r is a squared distance, so the ring begins at about 0.89 of the radius: some 2
            // pixels wide for a radius of 20.
            if (r <= 1.0 && r > 0.8 && call.outlined)
              Set(x, y, call.outline);
            else if (r <= 1.0 && call.filled)
              Set(x, y, call.fill);
          }
        break;
      case PaintCall::FocusFrame:
        for (int x = a.Left; x < a.Left + a.Width; x += 2) {
          Set(x, a.Top, clBlack);
          Set(x, a.Top + a.Height - 1, clBlack);
        }
        // Starts two rows down to keep the dots' spacing, as the horizontal loop has already set
        // the top corner, and stops short of the bottom row.
        for (int y = a.Top + 2; y < a.Top + a.Height - 1; y += 2) {
          Set(a.Left, y, clBlack);
          Set(a.Left + a.Width - 1, y, clBlack);
        }
        break;
      case PaintCall::Text: {
        int column = 0;
        int line = 0;
        for (const char c : call.text) {
          if (c == '\n') {
            ++line;
            column = 0;
            continue;
          }
          // Skips the continuation bytes of UTF-8, so that a letter such as "ó", two bytes long,
          // takes one cell.
          if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) continue;
          // A space paints nothing but still moves on a column. The margins within a cell keep
          // neighbouring characters and lines apart.
          if (c != ' ')
            for (int y = 2; y < kLineHeight - 2; ++y)
              for (int x = 1; x < kCharWidth - 1; ++x)
                Clipped(a, a.Left + column * kCharWidth + x, a.Top + line * kLineHeight + y, call.fill);
          ++column;
        }
        break;
      }
      case PaintCall::Picture: {
        const driver::Drawing picture = ReadBitmap(call.text);
        // Laid at the bitmap's own size, one pixel to one, without stretching to the area.
        for (int y = 0; y < picture.height; ++y)
          for (int x = 0; x < picture.width; ++x) Set(a.Left + x, a.Top + y, picture.At(x, y));
        break;
      }
    }
  }

  driver::Drawing Drawing() const { return drawing_; }

 private:
  void Set(int x, int y, TColor colour) {
    if (x >= 0 && y >= 0 && x < drawing_.width && y < drawing_.height)
      drawing_.pixels[static_cast<std::size_t>(y * drawing_.width + x)] = colour;
  }
  // Checks only the right and bottom sides, since text runs from the area's top left corner.
  void Clipped(const TRect& area, int x, int y, TColor colour) {
    if (x < area.Left + area.Width && y < area.Top + area.Height) Set(x, y, colour);
  }

  driver::Drawing drawing_;
};

driver::Drawing Draw(const TControl& control) {
  Raster raster(control.BoundsRect());
  for (const PaintCall& call : PaintedAlone(control)) raster.Lay(call);
  return raster.Drawing();
}

}  // namespace

namespace driver {

void Show(TForm& form) { form.Show(); }

// The leading :: picks the global helper; without it the name would also match this function.
void ClickAt(TForm& form, int x, int y) { ::ClickAt(form, x, y); }

void PressKey(TForm& form, int key) { ::PressKey(form, key); }

// False tells the cases that there is no typing: NameLimit then checks only the text that was set,
// and the case of pasting after typing is skipped.
bool Type(TForm&, const std::u16string&) { return false; }

bool Paste(TForm&, const std::u16string&) { return false; }

bool PastesFirstLineOnly() { return false; }

std::string HintShown(TForm&, TImage& image) { return ::HintShown(image); }

bool HintPoppedUp(TForm&, const std::string& text) { return ::PoppedUpHint() == text; }

bool NoHintPoppedUp(TForm&) { return ::PoppedUpHint().empty(); }

void WhileMessageBoxOpen(TForm&, const std::function<void()>& during) {
  // The hook has to be in place before the box is shown, as it runs within that call.
  SetMessageBoxHook([&during](const ShownBox&) { during(); });
  ShowMessageBox("TOP 10", "Conformance");
  ClearDialogRecord();
}

void EndLoopWith(int status) {
  // The status is captured by value, so the session does not depend on this call's argument.
  SetSession([status] { Quit(status); });
}

// Only the scale of 1 is on offer, so there is nothing for ResetScale to undo.
bool SetScale(double scale) { return scale == 1.0; }

void ResetScale() {}

bool ChangeScale(TForm&, double) { return false; }

Drawing Drawn(TImage& image) { return Draw(image); }

Drawing Drawn(TLabel& label) { return Draw(label); }

Drawing Drawn(TPanel&) { return {}; }

}  // namespace driver

// ---- for the shapes, the stacking of controls, the fonts and the change of scale with a place

namespace driver {

Drawing DrawnForm(TForm&) { return {}; }

TRect WindowPlace(TForm&) { return {}; }

TRect ChangeScaleSuggesting(TForm&, double, int, int) { return {}; }
}  // namespace driver

// ---- screen readers: the shared tree itself
namespace driver {

namespace {

// The switch has no default, so a compiler can warn of a role left out; a graphic, or a value
// outside the enumeration, falls to the last return.
const char* RoleWord(a11y::Role role) {
  switch (role) {
    case a11y::Role::kWindow:
      return "window";
    case a11y::Role::kDialog:
      return "dialog";
    case a11y::Role::kGroup:
      return "group";
    case a11y::Role::kPushButton:
      return "button";
    case a11y::Role::kStaticText:
      return "text";
    case a11y::Role::kEditableText:
      return "editable";
    case a11y::Role::kGraphic:
      break;
  }
  return "graphic";
}

// Lists a parent before its children, with the depth keeping the tree's shape in a flat list: the
// form at 0, a panel on it at 1, a label in that panel at 2.
void Hear(TControl& node, int depth, std::vector<HeardNode>& heard) {
  const a11y::States states = a11y::StatesOf(node);
  heard.push_back({depth, RoleWord(a11y::RoleOf(node)), a11y::NameOf(node), states.focusable, states.focused,
                   states.invisible, states.unavailable, a11y::Pressable(node), a11y::ShortcutOf(node)});
  for (TControl* child : a11y::ChildrenOf(node)) Hear(*child, depth + 1, heard);
}

}  // namespace

std::vector<HeardNode> HeardTree(TForm& form) {
  std::vector<HeardNode> heard;
  Hear(form, 0, heard);
  return heard;
}

bool FoldsTitles() { return false; }

void WhileShownModally(TForm& form, const std::function<void()>& during) {
  SetModalHook([&during](TForm&) { during(); });
  form.ShowModal();
  // The hook holds a reference to the caller's function, so it must not outlive this call.
  SetModalHook(nullptr);
}

}  // namespace driver
