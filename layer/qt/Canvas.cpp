// The canvas of the painted controls on a QPainter of their container's widget: the shapes, the captions
// as a plain-text QLabel draws them, the pictures of Image.cpp, the focus mark of the Windows build; the
// measure of a caption, and the redraws through the container's widget.

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <cmath>
#include <cstdlib>

#include "FontStandIns.h"
#include "Native.h"
#include "Painting.h"
#include "Widgets.h"

namespace {

// Left aligned from the top, tabs expanded.
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs;

QRect ToQRect(const TRect& area) { return {area.Left, area.Top, area.Width, area.Height}; }

// A missing face that has a stand-in is asked for by the stand-in's name. Asked for by its own, Qt sorts
// every installed font by its likeness to the missing face before it tries the stand-in, which it then
// takes all the same: 2.6 M instructions before the window shows.
QString Face(const std::string& name) {
  QString face = ToQString(name);
  const char* standIn = StandInFor(name);
  if (standIn == nullptr || QFontDatabase::families().contains(face, Qt::CaseInsensitive)) return face;
  return QString::fromLatin1(standIn);
}

// The face and size that a control's widget would inherit where the control has none of its own; a
// layout's face is the one Qt would find for it, through the stand-ins (FontStandIns.h).
QFont QtFont(const TFont& font) {
  QFont qt = QApplication::font();
  if (!font.name.empty()) qt.setFamily(Face(font.name));
  if (font.height != 0) qt.setPixelSize(std::abs(font.height));
  qt.setBold(font.bold);
  return qt;
}

// The focus mark of the Windows build (DrawFocusRect's): every other pixel of the edge inverted, so that
// it shows at full contrast on the white of the window and on a picture alike.
void DrawDottedFrame(QPainter& painter, const QRect& area) {
  painter.save();
  painter.setCompositionMode(QPainter::RasterOp_NotDestination);
  const int right = area.right();
  const int bottom = area.bottom();
  for (int x = area.left(); x <= right; x += 2) {
    painter.fillRect(x, area.top(), 1, 1, Qt::black);
    painter.fillRect(x, bottom, 1, 1, Qt::black);
  }
  for (int y = area.top() + 2; y < bottom; y += 2) {
    painter.fillRect(area.left(), y, 1, 1, Qt::black);
    painter.fillRect(right, y, 1, 1, Qt::black);
  }
  painter.restore();
}

// Draws in layout pixels, which are Qt's own; each figure is clipped to its area, as its widget was.
class QtCanvas : public TCanvas {
 public:
  QtCanvas(QPainter& painter, const QRegion& exposed) : painter_(painter), exposed_(exposed) {}

  void MoveOrigin(int left, int top) override { painter_.setTransform(QTransform::fromTranslate(left, top)); }

  bool Exposed(const TRect& area) const override { return exposed_.intersects(ToQRect(area)); }

  void Rectangle(const TRect& area, const TColor* fill, const TColor* outline) override {
    const QRect place = ToQRect(area);
    if (fill != nullptr) painter_.fillRect(place, ToQColor(*fill));
    if (outline == nullptr) return;
    painter_.save();
    painter_.setPen(ToQColor(*outline));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(place.adjusted(0, 0, -1, -1));
    painter_.restore();
  }

  // A thin smooth outline inside the square.
  void Ellipse(const TRect& area, const TColor* fill, const TColor* outline) override {
    painter_.save();
    painter_.setClipRect(ToQRect(area));
    painter_.setRenderHint(QPainter::Antialiasing);
    painter_.setPen(outline != nullptr ? QPen(ToQColor(*outline), 1.5) : QPen(Qt::NoPen));
    painter_.setBrush(fill != nullptr ? QBrush(ToQColor(*fill)) : QBrush(Qt::NoBrush));
    painter_.drawEllipse(QRectF(ToQRect(area)).adjusted(1, 1, -1, -1));
    painter_.restore();
  }

  void FocusFrame(const TRect& area) override { DrawDottedFrame(painter_, ToQRect(area)); }

  void Text(const TRect& area, const std::string& text, const TFont& font, TColor colour,
            bool enabled) override {
    painter_.save();
    painter_.setClipRect(ToQRect(area));
    painter_.setFont(QtFont(font));
    painter_.setPen(enabled ? ToQColor(colour)
                            : QApplication::palette().color(QPalette::Disabled, QPalette::WindowText));
    painter_.drawText(ToQRect(area), kTextFlags, ToQString(text));
    painter_.restore();
  }

  // At a scale that is not the picture's own (1.25, 1.5), filtered rather than with stair-stepped edges.
  void Picture(const TImage& view) override {
    const QPixmap& picture = NativeOf<TImage::Native>(view).Shown();
    if (picture.isNull()) return;
    painter_.save();
    painter_.setClipRect(0, 0, view.BoundsRect().Width, view.BoundsRect().Height);
    painter_.setRenderHint(QPainter::SmoothPixmapTransform);
    painter_.drawPixmap(0, 0, picture);
    painter_.restore();
  }

 private:
  QPainter& painter_;
  const QRegion& exposed_;
};

}  // namespace

void PaintContained(QWidget& widget, const TControl& container, const QPaintEvent& event) {
  QPainter painter(&widget);
  QtCanvas canvas(painter, event.region());
  PaintChildren(container, canvas);
}

QImage DrawnAlone(const TControl& control) {
  const qreal scale = qApp->devicePixelRatio();
  const TRect bounds = control.BoundsRect();
  QImage image(QSize(static_cast<int>(std::lround(bounds.Width * scale)),
                     static_cast<int>(std::lround(bounds.Height * scale))),
               QImage::Format_RGB32);
  image.setDevicePixelRatio(scale);
  image.fill(Qt::white);
  QPainter painter(&image);
  QtCanvas canvas(painter, QRegion(0, 0, bounds.Width, bounds.Height));
  PaintControl(control, canvas);
  return image;
}

TControl::Native* MakePainted(TControl& control) {
  if (auto* image = dynamic_cast<TImage*>(&control)) return new TImage::Native(*image);
  return new PaintedNative(control);
}

// The palette's colour of text in a window.
TColor TextColour() { return clBlack; }

// As a plain-text QLabel takes it; an empty text, a line's height.
TSize TextExtent(const std::string& text, const TFont& font) {
  const QFontMetrics metrics(QtFont(font));
  if (text.empty()) return {0, metrics.height()};
  const QRect box = metrics.boundingRect(0, 0, 2000, 2000, kTextFlags, ToQString(text));
  return {box.width(), box.height()};
}

// A label with a caption is fitted to it at once. One without is fitted as its form is first shown
// (TForm::Native::View::showEvent): the layouts give a label its font before its caption, and the faces
// and sizes on the way are then never looked up.
bool MeasuresNow(const TControl& control) {
  const auto* label = dynamic_cast<const TLabel*>(&control);
  if (label == nullptr || !label->Caption().empty()) return true;
  const TForm* form = control.Form();
  return form == nullptr || form->Showing() || form->native().view->isVisible();
}

bool HasWindow(const TControl& control) { return control.native().view != nullptr; }

void Invalidate(const TControl& control) {
  if (QWidget* view = control.native().view)
    view->update();
  else
    static_cast<const PaintedNative&>(control.native()).Redraw(control.BoundsRect());
}
