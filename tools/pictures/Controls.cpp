/*
 * Paints the small control faces, each on its own fixed-size canvas. Every function makes a Style
 * canvas, prepares a QPainter on it, draws shapes and text, ends the painter and returns the image
 * through Style::opaque24. The functions share no state. The pause sign borrows Frames::eyeShape,
 * so its outline matches the eye frames. The painter must be ended before the image is converted,
 * because until then it is still painting into that image.
 */
#include "Controls.h"

#include "Frames.h"
#include "Style.h"

namespace Controls {

QImage pauseSign()
{
    // Same 53 x 36 canvas and outline rectangle (2, 5, 49, 26) as the eye frames, so the sign's
    // outline falls on the same pixels as theirs.
    QImage image = Style::canvas(53, 36, Qt::black);
    QPainter p(&image);
    Style::prepare(p);
    // The gradient runs from y 5 to y 31, the eye rectangle's top and bottom (5 + 26), so the red
    // deepens across the shape itself.
    QLinearGradient fill(0, 5, 0, 31);
    fill.setColorAt(0.0, QColor(220, 50, 30));
    fill.setColorAt(0.5, Style::Blood);
    fill.setColorAt(1.0, QColor(80, 6, 6));
    p.setPen(QPen(QColor(205, 207, 215), 2));
    p.setBrush(fill);
    p.drawPath(Frames::eyeShape(QRectF(2, 5, 49, 26)));
    Style::centredText(p, QRectF(0, 0, 53, 36), QStringLiteral("Stop"),
                       Style::font(QStringLiteral("Liberation Sans"), 13), QColor(255, 244, 220));
    p.end();
    return Style::opaque24(image);
}

QImage greySphere()
{
    QImage image = Style::canvas(20, 20, Qt::black);
    QPainter p(&image);
    Style::prepare(p);
    // The highlight centre sits up and left of the sphere's centre (10, 10), and the radius of 11
    // reaches just past the sphere's 9, so the darkest stop lands at the rim.
    QRadialGradient shade(QPointF(7, 6.5), 11);
    shade.setColorAt(0.0, QColor(250, 250, 252));
    shade.setColorAt(0.4, QColor(165, 166, 172));
    shade.setColorAt(1.0, QColor(40, 40, 46));
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawEllipse(QPointF(10, 10), 9, 9);
    p.end();
    return Style::opaque24(image);
}

QImage plate(const QString &word)
{
    QImage image = Style::canvas(62, 25, Qt::black);
    QPainter p(&image);
    Style::prepare(p);
    p.setPen(QPen(QColor(70, 72, 80), 1));
    p.setBrush(Qt::NoBrush);
    // The half-pixel offset puts the 1-pixel pen on pixel centres, so the border spans 0.5 to 61.5
    // and stays inside the 62 x 25 canvas.
    p.drawRoundedRect(QRectF(0.5, 0.5, 61, 24), 3, 3);
    Style::lamp(p, QPointF(8.5, 12.5), 3.2, Style::Lamp);
    // The text box starts at x 15, clear of the lamp, whose centre 8.5 plus radius 3.2 reaches
    // 11.7.
    Style::centredText(p, QRectF(15, 0, 46, 25), word,
                       Style::font(QStringLiteral("Liberation Sans"), 11), Style::PlateText);
    p.end();
    return Style::opaque24(image);
}

QImage tile(const QString &letter)
{
    QImage image = Style::canvas(32, 32, Qt::black);
    QPainter p(&image);
    Style::prepare(p);
    // Brackets are painted before the letter, so the letter lies over them.
    Style::cornerBrackets(p, QRectF(0, 0, 32, 32), 7);
    Style::glassText(p, QRectF(0, 0, 32, 32), letter,
                     Style::font(QStringLiteral("Liberation Sans"), 22));
    p.end();
    return Style::opaque24(image);
}

QImage searchButton()
{
    QImage image = Style::canvas(32, 32, Qt::black);
    QPainter p(&image);
    Style::prepare(p);
    Style::cornerBrackets(p, QRectF(0, 0, 32, 32), 7);
    const QPointF centre(16, 16);
    // The highlight is centred at (12.5, 12), up and left of the ball, and its radius of 13
    // exceeds the ball's 10, so the darkest stop falls outside the ball.
    QRadialGradient glass(centre - QPointF(3.5, 4), 13);
    glass.setColorAt(0.0, QColor(200, 230, 255));
    glass.setColorAt(0.35, Style::GlassBlue);
    glass.setColorAt(1.0, QColor(6, 24, 90));
    p.setPen(QPen(QColor(8, 20, 60), 1));
    p.setBrush(glass);
    p.drawEllipse(centre, 10, 10);
    // The box is 32.5 tall rather than 32, so the centred P sits a quarter pixel lower than the
    // true centre.
    Style::centredText(p, QRectF(0, 0, 32, 32.5), QStringLiteral("P"),
                       Style::font(QStringLiteral("Liberation Sans"), 14), Qt::white);
    p.end();
    return Style::opaque24(image);
}

QImage closeBar(bool capped)
{
    QImage image = Style::canvas(62, 16, Qt::black);
    QPainter p(&image);
    Style::prepare(p);
    const QRectF bar(0.5, 0.5, 61, 15);
    p.setPen(QPen(QColor(50, 50, 56), 1));
    p.setBrush(Style::metal(bar));
    p.drawRoundedRect(bar, 3, 3);
    // Each cap is 8 wide, at x 0.5 and 53.5, so each reaches its end of the bar (53.5 + 8 = 61.5).
    // The caps are drawn over the bar and under the word.
    if (capped) {
        QLinearGradient gold(0, 0, 0, 16);
        gold.setColorAt(0.0, QColor(255, 250, 170));
        gold.setColorAt(0.5, QColor(240, 200, 20));
        gold.setColorAt(1.0, QColor(140, 100, 0));
        p.setBrush(gold);
        p.drawRoundedRect(QRectF(0.5, 0.5, 8, 15), 3, 3);
        p.drawRoundedRect(QRectF(53.5, 0.5, 8, 15), 3, 3);
    }
    Style::centredText(p, QRectF(0, 0, 62, 16), QStringLiteral("Close"),
                       Style::font(QStringLiteral("Liberation Sans"), 11), Qt::black);
    p.end();
    return Style::opaque24(image);
}

QImage exitX()
{
    QImage image = Style::canvas(31, 26, Qt::black);
    QPainter p(&image);
    Style::prepare(p);
    // Both strokes are painted twice: first with a wide pen at alpha 70 as a glow, then with a
    // narrower gradient pen on top. Reversing the order would hide the core under the glow.
    const QLineF strokes[2] = {QLineF(7, 5, 24, 21), QLineF(24, 5, 7, 21)};
    QColor glow = Style::Ember;
    glow.setAlpha(70);
    p.setPen(QPen(glow, 8, Qt::SolidLine, Qt::RoundCap));
    p.drawLines(strokes, 2);
    QLinearGradient fill(0, 4, 0, 22);
    fill.setColorAt(0.0, QColor(255, 200, 90));
    fill.setColorAt(0.5, Style::Ember);
    fill.setColorAt(1.0, QColor(170, 60, 0));
    p.setPen(QPen(QBrush(fill), 4.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLines(strokes, 2);
    p.end();
    return Style::opaque24(image);
}

} // namespace Controls
