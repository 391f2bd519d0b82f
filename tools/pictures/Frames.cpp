/*
 * Draws 25 animation frames as five runs of five. draw() splits an id into a run and a frame index
 * k, hands k to that run's painter and converts the result with Style::opaque24. Each run paints a
 * fixed picture and changes one thing by k: a colour from a static table, where a spot sits, or
 * the phase and reach of a curve. The only random state is in ringOnStone, whose generator gets
 * the same seed on every call, so a given id always yields the same pixels. eyeShape is shared
 * with Controls' pause sign.
 */
#include "Frames.h"

#include "Style.h"

#include <QRandomGenerator>
#include <QtMath>

#include <array>

namespace Frames {
namespace {

// The number of frames in a run, and also the size of every colour table. Because draw() takes k
// modulo this, k is always a valid index into those tables.
constexpr int RunLength = 5;

QImage chevronTile(int k)
{
    static const std::array<QColor, RunLength> colours {QColor(50, 190, 70), QColor(30, 170, 140),
                                                        QColor(150, 215, 40), QColor(20, 130, 80),
                                                        QColor(110, 235, 120)};
    QImage image = Style::canvas(23, 41, Style::DeepGround);
    QPainter p(&image);
    Style::prepare(p);

    // The outline has a notch at the top, dipping to (11.5, 12), and a point at the bottom,
    // reaching (11.5, 40).
    QPainterPath chevron;
    chevron.moveTo(1, 1);
    chevron.lineTo(11.5, 12);
    chevron.lineTo(22, 1);
    chevron.lineTo(22, 28);
    chevron.lineTo(11.5, 40);
    chevron.lineTo(1, 28);
    chevron.closeSubpath();

    // k also moves the spot: its y is 17 + 4.5k, so 17 for k = 0 and 35 for k = 4, just above the
    // bottom point at 40.
    const QColor colour = colours[k];
    // The gradient runs horizontally, so the tile goes from light on the left to dark on the
    // right.
    QLinearGradient fill(0, 0, 23, 0);
    fill.setColorAt(0.0, colour.lighter(160));
    fill.setColorAt(0.5, colour);
    fill.setColorAt(1.0, colour.darker(220));
    p.setBrush(fill);
    p.setPen(QPen(QColor(200, 202, 210), 1.2));
    p.drawPath(chevron);

    // The spot walks down the tile's spine, one step a frame.
    Style::lamp(p, QPointF(11.5, 17 + k * 4.5), 2.2, QColor(255, 250, 190));
    p.end();
    return image;
}

QImage cornerTile(int k)
{
    // tiles and corners are indexed by the same k, so each frame pairs one tile colour with one
    // corner colour.
    static const std::array<QColor, RunLength> tiles {Style::Ember, QColor(230, 150, 30),
                                                      QColor(210, 70, 25), QColor(190, 110, 50),
                                                      QColor(245, 175, 60)};
    static const std::array<QColor, RunLength> corners {QColor(120, 30, 10), QColor(255, 210, 90),
                                                        QColor(90, 40, 20), QColor(255, 140, 40),
                                                        QColor(150, 50, 15)};
    QImage image = Style::canvas(34, 32, Style::DeepGround);
    QPainter p(&image);
    Style::prepare(p);

    const QRectF tile(3, 2, 28, 28);
    QLinearGradient fill(tile.topLeft(), tile.bottomRight());
    fill.setColorAt(0.0, tiles[k].lighter(150));
    fill.setColorAt(1.0, tiles[k].darker(200));
    p.setBrush(fill);
    p.setPen(QPen(QColor(190, 192, 200), 1));
    p.drawRoundedRect(tile, 2, 2);

    // The squares are listed clockwise from the top left, so k % 4 walks the spot around them. k =
    // 0 to 3 visit each corner once, and k = 4 returns to the top left.
    const std::array<QRectF, 4> squares {QRectF(1, 0, 8, 8), QRectF(25, 0, 8, 8),
                                         QRectF(25, 24, 8, 8), QRectF(1, 24, 8, 8)};
    p.setPen(QPen(QColor(30, 20, 15), 1));
    p.setBrush(corners[k]);
    for (const QRectF &square : squares)
        p.drawRect(square.adjusted(0.5, 0.5, -0.5, -0.5));

    Style::lamp(p, squares[k % 4].center(), 2.3, QColor(255, 255, 220));
    p.end();
    return image;
}

// Frame 0 shows the bars alone. Frames 1 to 4 add a black wavy line over them.
QImage barStack(int k)
{
    QImage image = Style::canvas(30, 36, Style::DeepGround);
    QPainter p(&image);
    Style::prepare(p);

    for (int bar = 0; bar < 5; ++bar) {
        // Bars are 5 tall and step down by 6.6, so the last one (bar 4) spans y 28.4 to 33.4,
        // inside the 36-pixel canvas.
        const QRectF r(2, 2 + bar * 6.6, 26, 5);
        QLinearGradient fill(r.topLeft(), r.bottomLeft());
        fill.setColorAt(0.0, QColor(255, 248, 170));
        fill.setColorAt(0.5, Style::Flame);
        fill.setColorAt(1.0, QColor(150, 100, 10));
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(r, 1.5, 1.5);
    }
    // The k = 0 frame returns here with no line.
    if (k == 0) {
        p.end();
        return image;
    }

    // Each frame winds the line with its own phase and reach.
    QPainterPath line;
    // For k = 1 the phase is 1.7 and the reach 7.6. For k = 4 they are 6.8 and 12.4, so x swings
    // between 2.6 and 27.4, inside the 30-pixel width.
    const qreal phase = k * 1.7;
    const qreal reach = 6 + k * 1.6;
    for (int y = 1; y <= 35; ++y) {
        // The curve gets one point per pixel row from y 1 to y 35. The first point starts the path
        // and every later point extends it.
        const QPointF point(15 + reach * std::sin(y * 0.32 + phase), y);
        if (y == 1)
            line.moveTo(point);
        else
            line.lineTo(point);
    }
    p.setPen(QPen(Qt::black, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(line);
    p.end();
    return image;
}

QImage ringOnStone(int k)
{
    QImage image = Style::canvas(42, 40, Style::DeepGround);
    QPainter p(&image);
    Style::prepare(p);

    const QRectF stone(1, 1, 40, 38);
    QLinearGradient fill(stone.topLeft(), stone.bottomRight());
    fill.setColorAt(0.0, QColor(150, 144, 136));
    fill.setColorAt(1.0, QColor(62, 58, 56));
    p.setPen(QPen(QColor(30, 28, 28), 1));
    p.setBrush(fill);
    p.drawRoundedRect(stone, 3, 3);

    // The same grain in every frame, so only the spot seems to move.
    QRandomGenerator grain(165);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 140; ++i) {
        // The generator must be drawn in the same order every call (shade, then x, then y) for the
        // grain to repeat exactly. Shade ranges from 40 to 179, so shade - 8 is never negative.
        const int shade = 40 + grain.bounded(140);
        p.setBrush(QColor(shade, shade - 4, shade - 8, 110));
        p.drawEllipse(QPointF(3 + grain.bounded(36.0), 3 + grain.bounded(34.0)), 0.7, 0.7);
    }

    const QPointF centre(21, 20);
    const qreal radius = 11.5;
    // The ring starts at 90 degrees and has the same colour at stops 0 and 1, so there is no seam
    // where the sweep closes.
    QConicalGradient ring(centre, 90);
    ring.setColorAt(0.0, QColor(255, 90, 70));
    ring.setColorAt(0.5, QColor(140, 10, 10));
    ring.setColorAt(1.0, QColor(255, 90, 70));
    p.setPen(QPen(QBrush(ring), 4.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, radius, radius);
    p.setPen(QPen(QColor(40, 0, 0), 1));
    // The 4.5-wide ring reaches out to 11.5 + 2.25 = 13.75, so this dark line at 14.1 sits just
    // outside it.
    p.drawEllipse(centre, radius + 2.6, radius + 2.6);

    // Frame 0 has no spot. For k = 1 to 4 the angle is -90, 0, 90 and 180 degrees; with y pointing
    // down that is top, right, bottom and left, going clockwise. For example, k = 1 puts the spot
    // at (21, 8.5).
    if (k > 0) {
        const qreal angle = qDegreesToRadians(-90.0 + (k - 1) * 90.0);
        Style::lamp(p, centre + QPointF(std::cos(angle), std::sin(angle)) * radius, 3.0,
                    Style::Flame);
    }
    p.end();
    return image;
}

QImage eye(int k)
{
    static const std::array<QColor, RunLength> pupils {QColor(230, 20, 20), Style::Ember,
                                                       Style::Flame, QColor(255, 250, 230),
                                                       QColor(200, 40, 150)};
    QImage image = Style::canvas(53, 36, Qt::black);
    QPainter p(&image);
    Style::prepare(p);

    // Same rectangle as the pause sign, so the two outlines coincide.
    const QPainterPath outline = eyeShape(QRectF(2, 5, 49, 26));
    p.setPen(QPen(QColor(205, 207, 215), 2));
    p.setBrush(QColor(14, 12, 14));
    p.drawPath(outline);

    const QPointF centre(26.5, 18);
    // The iris gradient is centred 2 pixels up and left, with a radius of 10 against the iris's 9.
    QRadialGradient iris(centre - QPointF(2, 2), 10);
    iris.setColorAt(0.0, pupils[k].lighter(170));
    iris.setColorAt(0.6, pupils[k]);
    iris.setColorAt(1.0, pupils[k].darker(300));
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(iris);
    p.drawEllipse(centre, 9, 9);
    p.setBrush(Qt::black);
    p.drawEllipse(centre, 3.2, 3.2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    // A small translucent white catchlight is painted last, up and left of the pupil.
    p.drawEllipse(centre + QPointF(-3.5, -3.5), 1.6, 1.6);
    p.end();
    return image;
}

} // namespace

QPainterPath eyeShape(const QRectF &rect)
{
    QPainterPath path;
    const qreal midY = rect.center().y();
    path.moveTo(rect.left(), midY);
    path.cubicTo(rect.left() + rect.width() * 0.3, rect.top() - rect.height() * 0.25,
                 rect.left() + rect.width() * 0.7, rect.top() - rect.height() * 0.25, rect.right(),
                 midY);
    path.cubicTo(rect.left() + rect.width() * 0.7, rect.bottom() + rect.height() * 0.25,
                 rect.left() + rect.width() * 0.3, rect.bottom() + rect.height() * 0.25,
                 rect.left(), midY);
    path.closeSubpath();
    return path;
}

QImage draw(int id)
{
    Q_ASSERT(id >= First && id <= Last);
    // Worked example: id 163 gives offset 13, which is run 2 and k 3, so barStack(3) draws it.
    const int run = (id - First) / RunLength;
    const int k = (id - First) % RunLength;
    QImage image;
    switch (run) {
    case 0:
        image = chevronTile(k);
        break;
    case 1:
        image = cornerTile(k);
        break;
    case 2:
        image = barStack(k);
        break;
    case 3:
        image = ringOnStone(k);
        break;
    // The default case covers run 4, which is ids 170 to 174.
    default:
        image = eye(k);
        break;
    }
    return Style::opaque24(image);
}

} // namespace Frames
