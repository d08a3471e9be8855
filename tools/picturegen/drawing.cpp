#include "drawing.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>

namespace picturegen {
namespace {

// 96 dpi in every file, so the headers never depend on the screen of the machine that ran us.
constexpr int dotsPerMeter = 3780;

QColor scaled(QColor c, double factor) {
  const auto channel = [factor](int v) { return qBound(0, qRound(v * factor), 255); };
  return QColor(channel(c.red()), channel(c.green()), channel(c.blue()), c.alpha());
}

QColor mixed(QColor a, QColor b, double t) {
  const auto channel = [t](int x, int y) { return qRound(x + (y - x) * t); };
  return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue()));
}

QColor withAlpha(QColor c, int alpha) {
  c.setAlpha(alpha);
  return c;
}

QImage blankImage(int width, int height, QColor fill) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  image.fill(fill);
  return image;
}

// Every light and shadow stays clear of the inner 0.17 r, so the middle of the ball shows the plain body
// colour.
void drawBall(QPainter& p, QPointF c, double r, QColor body) {
  p.save();
  p.setPen(Qt::NoPen);
  QPainterPath outline;
  outline.addEllipse(c, r, r);

  // Body: flat in the middle, darkening towards a rim lit from the upper left.
  QRadialGradient shading(c + QPointF(-0.12 * r, -0.14 * r), 1.14 * r);
  shading.setColorAt(0.0, body);
  shading.setColorAt(0.48, body);
  shading.setColorAt(0.80, scaled(body, 0.80));
  shading.setColorAt(1.0, scaled(body, 0.52));
  p.fillPath(outline, shading);
  p.setClipPath(outline);

  // Light thrown back from the ground onto the lower right.
  const QPointF bounceAt = c + QPointF(0.34 * r, 0.62 * r);
  QRadialGradient bounce(bounceAt, 0.5 * r);
  bounce.setColorAt(0.0, withAlpha(mixed(body, Qt::white, 0.55), 110));
  bounce.setColorAt(1.0, withAlpha(mixed(body, Qt::white, 0.55), 0));
  p.fillRect(QRectF(bounceAt - QPointF(0.5 * r, 0.5 * r), QSizeF(r, r)), bounce);

  // Soft glow of the highlight, then its bright core.
  const QPointF shineAt = c + QPointF(-0.40 * r, -0.44 * r);
  QRadialGradient glow(shineAt, 0.42 * r);
  glow.setColorAt(0.0, QColor(255, 255, 255, 190));
  glow.setColorAt(0.45, QColor(255, 255, 255, 80));
  glow.setColorAt(1.0, QColor(255, 255, 255, 0));
  p.fillRect(QRectF(shineAt - QPointF(0.5 * r, 0.5 * r), QSizeF(r, r)), glow);

  QRadialGradient core(shineAt, 0.20 * r);
  core.setColorAt(0.0, QColor(255, 255, 255, 250));
  core.setColorAt(0.5, QColor(255, 255, 255, 200));
  core.setColorAt(1.0, QColor(255, 255, 255, 0));
  p.fillRect(QRectF(shineAt - QPointF(0.2 * r, 0.2 * r), QSizeF(0.4 * r, 0.4 * r)), core);
  p.restore();
}

// The colours of the game's balls, shared by the logo mark and the icon.
const QColor blue(30, 64, 176);
const QColor green(96, 196, 84);
const QColor purple(186, 116, 214);
const QColor red(206, 44, 44);
const QColor yellow(246, 216, 50);

// The word "Varnholt" as monoline strokes, in units of the x-height, baseline at y = 0.
// Returns the path and, through `width`, its advance.
QPainterPath wordmark(double& width) {
  constexpr double ascender = 1.42;
  constexpr double gap = 0.30;
  QPainterPath path;
  double x = 0.0;

  // V
  path.moveTo(x, -ascender);
  path.lineTo(x + 0.55, 0.0);
  path.lineTo(x + 1.10, -ascender);
  x += 1.10 + gap;

  // a: a round bowl with a stem on its right
  path.addEllipse(QRectF(x, -1.02, 0.88, 1.04));
  path.moveTo(x + 0.88, -1.0);
  path.lineTo(x + 0.88, 0.0);
  x += 0.88 + gap;

  // r
  path.moveTo(x, -1.0);
  path.lineTo(x, 0.0);
  const QRectF rArc(x, -1.0, 0.9, 1.0);
  path.arcMoveTo(rArc, 180.0);
  path.arcTo(rArc, 180.0, -112.0);
  x += 0.62 + gap;

  // n and h: a stem and an arch
  const auto arch = [&path](double left, double top) {
    path.moveTo(left, top);
    path.lineTo(left, 0.0);
    const QRectF bow(left, -1.0, 0.8, 0.9);
    path.arcMoveTo(bow, 180.0);
    path.arcTo(bow, 180.0, -180.0);
    path.lineTo(left + 0.8, 0.0);
  };
  arch(x, -1.0);
  x += 0.8 + gap;
  arch(x, -ascender);
  x += 0.8 + gap;

  // o
  path.addEllipse(QRectF(x, -1.02, 0.98, 1.04));
  x += 0.98 + gap + 0.04;

  // l
  path.moveTo(x, -ascender);
  path.lineTo(x, 0.0);
  x += gap + 0.08;

  // t: a stem turning right at the foot, and a crossbar
  path.moveTo(x + 0.18, -1.26);
  path.lineTo(x + 0.18, -0.24);
  const QRectF foot(x + 0.18, -0.48, 0.48, 0.48);
  path.arcTo(foot, 180.0, 90.0);
  path.lineTo(x + 0.52, 0.0);
  path.moveTo(x, -1.0);
  path.lineTo(x + 0.52, -1.0);
  x += 0.52;

  width = x;
  return path;
}

}  // namespace

QImage ballPicture(QColor body, int size) {
  QImage image = blankImage(size, size, Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const double half = size / 2.0;
  drawBall(p, QPointF(half, half), half * 12.5 / 15.0, body);
  p.end();
  return image.convertToFormat(QImage::Format_RGB888);
}

QImage logoPicture(int scale) {
  QImage image = blankImage(160 * scale, 48 * scale, Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(scale, scale);

  // The mark: yellow, cyan and magenta discs, multiplied so the overlaps mix like printing inks.
  p.setPen(Qt::NoPen);
  p.setCompositionMode(QPainter::CompositionMode_Multiply);
  const QPointF markCentre(24.0, 24.5);
  constexpr double discRadius = 9.5;
  constexpr double spread = 6.2;
  const std::array<QPointF, 3> offsets{QPointF(0.0, -spread), QPointF(-0.866 * spread, 0.5 * spread),
                                       QPointF(0.866 * spread, 0.5 * spread)};
  const std::array<QColor, 3> inks{yellow, QColor(84, 190, 206), QColor(220, 128, 206)};
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    p.setBrush(inks[i]);
    p.drawEllipse(markCentre + offsets[i], discRadius, discRadius);
  }
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);

  // The name, drawn as strokes so no installed font is needed.
  double units = 0.0;
  const QPainterPath word = wordmark(units);
  const double left = 47.0;
  const double unit = (152.0 - left) / units;
  p.translate(left, 33.0);
  p.scale(unit, unit);
  QPen pen(QColor(46, 52, 64), 0.17, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.strokePath(word, pen);
  p.end();
  return image.convertToFormat(QImage::Format_RGB888);
}

QImage iconPicture(int size) {
  QImage image = blankImage(size, size, Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 256.0, size / 256.0);

  struct Ball {
    QPointF centre;
    QColor colour;
  };
  // Five balls stacked three and two; the small sizes keep three larger ones so they stay legible.
  const bool small = size <= 24;
  const double r = small ? 64.0 : 41.0;
  const double step = 1.94 * r;
  const double rise = step * 0.866;
  const double bottom = 128.0 + rise / 2.0;
  const double top = bottom - rise;
  std::array<Ball, 5> balls{};
  std::size_t count = 0;
  if (small) {
    balls[count++] = {QPointF(128.0, top), yellow};
    balls[count++] = {QPointF(128.0 - step / 2.0, bottom), red};
    balls[count++] = {QPointF(128.0 + step / 2.0, bottom), blue};
  } else {
    balls[count++] = {QPointF(128.0 - step / 2.0, top), yellow};
    balls[count++] = {QPointF(128.0 + step / 2.0, top), purple};
    balls[count++] = {QPointF(128.0 - step, bottom), green};
    balls[count++] = {QPointF(128.0, bottom), blue};
    balls[count++] = {QPointF(128.0 + step, bottom), red};
  }

  // A soft shadow under the heap where there are enough pixels for it.
  if (size >= 48) {
    const QPointF shadowAt(128.0, bottom + r * 0.92);
    QRadialGradient shadow(QPointF(0.0, 0.0), 1.0);
    shadow.setColorAt(0.0, QColor(0, 0, 0, 70));
    shadow.setColorAt(1.0, QColor(0, 0, 0, 0));
    p.save();
    p.translate(shadowAt);
    p.scale(step * 1.5, r * 0.32);
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawEllipse(QPointF(0.0, 0.0), 1.0, 1.0);
    p.restore();
  }
  for (std::size_t i = 0; i < count; ++i) drawBall(p, balls[i].centre, r, balls[i].colour);
  p.end();
  return image.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace picturegen
