/*
 * Implements the shared drawing helpers for the built-in pictures. A picture starts as a canvas, a
 * painter is prepared on it, and then the frame, streak, lamp, bracket and text helpers paint onto
 * it. Each of those helpers saves and restores the painter around its own pen, brush, clip and
 * composition changes; prepare does not. The three conversions at the end turn a finished picture
 * into an opaque 24-bit copy, a dithered 256-colour copy or a sixteen-colour indexed copy. Colours
 * come from the constants in Style.h.
 */
#include "Style.h"

#include <QPainterPath>
#include <QRandomGenerator>
#include <QtMath>

#include <array>
#include <limits>

namespace Style {

QImage canvas(int width, int height, const QColor &fill)
{
    // Premultiplied ARGB keeps an alpha channel, so a canvas filled with a transparent colour
    // stays transparent wherever nothing is painted.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

void prepare(QPainter &painter)
{
    // No save or restore here, so these hints stay on for everything the painter draws afterwards.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

QFont font(const QString &family, int pixelSize, int weight)
{
    QFont f(family);
    f.setPixelSize(pixelSize);
    f.setWeight(QFont::Weight(weight));
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

QLinearGradient metal(const QRectF &rect, bool vertical)
{
    // Stops are fractions of the span from the top to the bottom of rect (or from left to right).
    // The darkest band sits at 0.5, with a lighter one just after it at 0.62, which gives the
    // brushed look.
    QLinearGradient g = vertical ? QLinearGradient(rect.topLeft(), rect.bottomLeft())
                                 : QLinearGradient(rect.topLeft(), rect.topRight());
    g.setColorAt(0.0, QColor(235, 236, 240));
    g.setColorAt(0.35, QColor(168, 170, 178));
    g.setColorAt(0.5, QColor(110, 112, 120));
    g.setColorAt(0.62, QColor(150, 152, 160));
    g.setColorAt(1.0, QColor(70, 72, 80));
    return g;
}

void metalFrame(QPainter &painter, const QRectF &rect, qreal width)
{
    painter.save();
    QPainterPath ring;
    ring.addRect(rect);
    // Odd-even filling of the outer rect together with this inset one leaves only the band between
    // them. For example, an 88 x 172 rect with width 3 leaves an 82 x 166 hole.
    ring.addRect(rect.adjusted(width, width, -width, -width));
    ring.setFillRule(Qt::OddEvenFill);
    QLinearGradient g(rect.topLeft(), rect.bottomRight());
    g.setColorAt(0.0, QColor(225, 226, 232));
    g.setColorAt(0.3, QColor(120, 122, 130));
    g.setColorAt(0.55, QColor(190, 192, 200));
    g.setColorAt(1.0, QColor(55, 56, 62));
    painter.fillPath(ring, g);
    painter.setPen(QPen(QColor(0, 0, 0, 160), 1));
    painter.setBrush(Qt::NoBrush);
    // The rect is inset by width minus half a pixel, which centres the 1-pixel line on the band's
    // innermost row when rect lies on whole pixels.
    painter.drawRect(rect.adjusted(width - 0.5, width - 0.5, 0.5 - width, 0.5 - width));
    painter.restore();
}

void warmStreaks(QPainter &painter, const QRectF &rect, quint32 seed, int count, qreal strength)
{
    // Every streak's position, angle, length, colour, alpha and width come from this generator in
    // a fixed order. The same seed therefore repeats the picture, but adding or reordering a draw
    // changes every streak after it.
    QRandomGenerator random(seed);
    const std::array<QColor, 3> colours {Flame, Ember, Blood};
    painter.save();
    painter.setClipRect(rect);
    // Screen only lightens, so streaks brighten the dark ground and never darken it. The clip cuts
    // off streaks that run past rect.
    painter.setCompositionMode(QPainter::CompositionMode_Screen);
    for (int i = 0; i < count; ++i) {
        const QPointF start(rect.left() + random.bounded(rect.width()),
                            rect.top() + random.bounded(rect.height()));
        // The angle is between -58 and -42 degrees. With y growing downwards, this sends each
        // streak up and to the right.
        const qreal angle = qDegreesToRadians(-58.0 + random.bounded(16.0));
        // The length is 25 to 85 percent of rect's height; for a rect 172 tall, that is 43 to
        // about 146 pixels.
        const qreal length = rect.height() * (0.25 + random.bounded(0.6));
        const QPointF end = start + QPointF(std::cos(angle), std::sin(angle)) * length;
        QColor colour = colours[random.bounded(int(colours.size()))];
        QLinearGradient g(start, end);
        QColor clear = colour;
        clear.setAlpha(0);
        // Alpha is a random 0.35 to 0.8, times strength, capped at 1; strength 2 gives 0.7 to 1.
        // Both ends of the gradient stay clear, so each streak fades in and out.
        colour.setAlphaF(qMin(1.0, (0.35 + random.bounded(0.45)) * strength));
        g.setColorAt(0.0, clear);
        g.setColorAt(0.45, colour);
        g.setColorAt(1.0, clear);
        const qreal width = 0.8 + random.bounded(2.6);
        painter.setPen(QPen(QBrush(g), width, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(start, end);
    }
    painter.restore();
}

void lamp(QPainter &painter, QPointF centre, qreal radius, const QColor &colour)
{
    painter.save();
    // The halo reaches 2.2 times the lamp's radius and fades from alpha 90 at the centre to
    // nothing.
    QRadialGradient glow(centre, radius * 2.2);
    QColor halo = colour;
    halo.setAlpha(90);
    glow.setColorAt(0.0, halo);
    halo.setAlpha(0);
    glow.setColorAt(1.0, halo);
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(centre, radius * 2.2, radius * 2.2);
    // The highlight's centre is shifted up and left by 0.35 radius. The gradient reaches its
    // darkened stop 1.3 radii away, so the lower right edge shades darkest.
    QRadialGradient body(centre - QPointF(radius * 0.35, radius * 0.35), radius * 1.3);
    body.setColorAt(0.0, Qt::white);
    body.setColorAt(0.35, colour);
    body.setColorAt(1.0, colour.darker(260));
    painter.setBrush(body);
    painter.setPen(QPen(QColor(20, 20, 24), 0.8));
    painter.drawEllipse(centre, radius, radius);
    painter.restore();
}

void cornerBrackets(QPainter &painter, const QRectF &rect, qreal arm)
{
    painter.save();
    painter.setPen(QPen(QColor(150, 152, 160), 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    // The 1-pixel inset keeps the 2-pixel pen inside rect.
    const QRectF r = rect.adjusted(1, 1, -1, -1);
    const QPointF corners[4] = {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()};
    // For each corner, the two offsets point along its two edges towards the inside of rect, so
    // each polyline draws an L with arms of length arm.
    const QPointF steps[4][2] = {
        {{arm, 0}, {0, arm}}, {{-arm, 0}, {0, arm}}, {{-arm, 0}, {0, -arm}}, {{arm, 0}, {0, -arm}}};
    for (int i = 0; i < 4; ++i) {
        const QPointF points[3] = {corners[i] + steps[i][0], corners[i], corners[i] + steps[i][1]};
        painter.drawPolyline(points, 3);
    }
    painter.restore();
}

void glassText(QPainter &painter, const QRectF &rect, const QString &text, const QFont &font)
{
    QPainterPath path;
    // The path is built at the origin and then moved by the difference of centres, so the centring
    // follows the glyph outlines themselves rather than the font's line metrics.
    path.addText(0, 0, font, text);
    const QRectF bounds = path.boundingRect();
    path.translate(rect.center() - bounds.center());
    const QRectF placed = path.boundingRect();

    painter.save();
    QLinearGradient fill(placed.topLeft(), placed.bottomLeft());
    fill.setColorAt(0.0, QColor(190, 225, 255));
    fill.setColorAt(0.45, GlassBlue);
    fill.setColorAt(0.55, QColor(16, 50, 150));
    fill.setColorAt(1.0, QColor(90, 160, 255));
    painter.setPen(QPen(QColor(8, 20, 60), 1.0));
    painter.setBrush(fill);
    painter.drawPath(path);
    // Clipping to the glyphs keeps the sheen inside the letters. The ellipse runs from 0.6 of the
    // text's height above it to 0.35 below its top; for text 20 pixels tall, that lights the top 7
    // rows.
    painter.setClipPath(path);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 90));
    painter.drawEllipse(QRectF(placed.left() - placed.width() * 0.2,
                               placed.top() - placed.height() * 0.6, placed.width() * 1.4,
                               placed.height() * 0.95));
    painter.restore();
}

void centredText(QPainter &painter, const QRectF &rect, const QString &text, const QFont &font,
                 const QColor &colour)
{
    painter.save();
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(rect, Qt::AlignCenter, text);
    painter.restore();
}

QImage opaque24(const QImage &image)
{
    return image.convertToFormat(QImage::Format_RGB888);
}

QImage indexed256(const QImage &image)
{
    // Qt builds the colour table from the 32-bit copy and spreads each pixel's rounding error to
    // its neighbours.
    return image.convertToFormat(QImage::Format_RGB32)
        .convertToFormat(QImage::Format_Indexed8, Qt::DiffuseDither | Qt::PreferDither);
}

QImage sixteenColours(const QImage &image)
{
    static const QList<QRgb> standard {
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
    // The value is 16: the index of the transparent entry appended after the sixteen standard
    // colours.
    const int clear = int(standard.size());
    QList<QRgb> table = standard;
    table.append(qRgba(0, 0, 0, 0));

    // Non-premultiplied ARGB lets each scanline be read as QRgb with straight colour values.
    const QImage source = image.convertToFormat(QImage::Format_ARGB32);
    QImage result(source.size(), QImage::Format_Indexed8);
    result.setColorTable(table);
    for (int y = 0; y < source.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        uchar *out = result.scanLine(y);
        for (int x = 0; x < source.width(); ++x) {
            const QRgb pixel = line[x];
            // Pixels with alpha 0 to 127 map to the transparent entry; the rest are matched as if
            // opaque.
            if (qAlpha(pixel) < 128) {
                out[x] = uchar(clear);
                continue;
            }
            int best = 0;
            int bestDistance = std::numeric_limits<int>::max();
            for (int i = 0; i < clear; ++i) {
                const int dr = qRed(pixel) - qRed(standard[i]);
                const int dg = qGreen(pixel) - qGreen(standard[i]);
                const int db = qBlue(pixel) - qBlue(standard[i]);
                // The distance is a weighted square, with green counting most. Ember (240,110,20)
                // scores 39728 against (128,128,0) and 49875 against (255,0,0), so it becomes
                // index 3. On a tie, the strict less-than keeps the earlier index.
                const int distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
                if (distance < bestDistance) {
                    bestDistance = distance;
                    best = i;
                }
            }
            out[x] = uchar(best);
        }
    }
    return result;
}

} // namespace Style
