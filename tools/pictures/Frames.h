#pragma once
// The 25 animation frames of the catalogue window's picture buttons, in five runs of five.

#include <QImage>
#include <QPainterPath>
#include <QRectF>

namespace Frames {

inline constexpr int First = 150;
inline constexpr int Last = 174;

/// Frame `id` (First to Last) as an opaque 24-bit picture.
QImage draw(int id);

/// The almond outline of an eye filling `rect`; the eye frames and the pause sign share it.
QPainterPath eyeShape(const QRectF &rect);

} // namespace Frames
