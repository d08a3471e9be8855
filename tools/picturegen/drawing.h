#pragma once

#include <QColor>
#include <QImage>

namespace picturegen {

// A glossy ball on white, size by size pixels; the centre pixel is exactly `body`.
QImage ballPicture(QColor body, int size);

// The publisher's logo on white, 160 by 48 pixels times `scale`.
QImage logoPicture(int scale);

// The application icon, size by size pixels on a transparent background.
QImage iconPicture(int size);

}  // namespace picturegen
