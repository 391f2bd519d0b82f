#pragma once
// The shared look of the built-in pictures: dark ground, brushed metal, warm streaks.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace Style {

inline const QColor Ground {12, 11, 14};
inline const QColor DeepGround {4, 4, 6};
inline const QColor Flame {255, 196, 40};
inline const QColor Ember {240, 110, 20};
inline const QColor Blood {190, 24, 18};
inline const QColor Lamp {70, 235, 255};
inline const QColor PlateText {190, 228, 60};
inline const QColor GlassBlue {40, 110, 230};

/// A blank picture of the given size, filled with `fill` and ready to paint on.
QImage canvas(int width, int height, const QColor &fill = Ground);

/// A painter with antialiasing on.
void prepare(QPainter &painter);

/// A font by family and pixel size; `weight` as QFont::Weight.
QFont font(const QString &family, int pixelSize, int weight = QFont::Bold);

/// A brushed-metal gradient running across `rect` (vertical when `vertical`).
QLinearGradient metal(const QRectF &rect, bool vertical = true);

/// A thin bevelled metal frame `width` pixels wide just inside `rect`.
void metalFrame(QPainter &painter, const QRectF &rect, qreal width);

/// Soft diagonal streaks in yellow, orange and red over `rect`; the same seed draws the same
/// streaks.
void warmStreaks(QPainter &painter, const QRectF &rect, quint32 seed, int count,
                 qreal strength = 1.0);

/// A small round lamp with a glow and a highlight.
void lamp(QPainter &painter, QPointF centre, qreal radius, const QColor &colour);

/// Four grey corner brackets just inside `rect`.
void cornerBrackets(QPainter &painter, const QRectF &rect, qreal arm);

/// `text` drawn as blue glass (gradient fill, dark rim, light sheen), centred in `rect`.
void glassText(QPainter &painter, const QRectF &rect, const QString &text, const QFont &font);

/// Text centred in `rect`, filled with `colour`.
void centredText(QPainter &painter, const QRectF &rect, const QString &text, const QFont &font,
                 const QColor &colour);

/// An opaque 24-bit copy.
QImage opaque24(const QImage &image);

/// A copy in at most 256 colours, dithered.
QImage indexed256(const QImage &image);

/// A copy in the sixteen standard colours, plus one transparent entry for pixels mostly clear.
QImage sixteenColours(const QImage &image);

} // namespace Style
