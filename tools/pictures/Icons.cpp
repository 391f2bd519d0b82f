/*
 * Paints window icons on transparent 32 x 32 canvases. application, indexCard and compactDisc are
 * drawn without Style::prepare, and compactDisc also turns antialiasing off; these three are
 * converted with Style::sixteenColours. emblemPointer is prepared with Style::prepare and returned
 * as drawn, keeping its transparency. The functions share no state beyond calls into Style.
 */
#include "Icons.h"

#include "Style.h"

#include <QPainterPath>

namespace Icons {

QImage application()
{
    QImage image = Style::canvas(32, 32, Qt::transparent);
    QPainter p(&image);
    // The face fills 2 to 29. The grey row at y 29 and column at x 29 then overwrite its bottom
    // and right edges as shading.
    p.fillRect(QRect(2, 2, 28, 28), QColor(192, 192, 192));
    p.fillRect(QRect(2, 29, 28, 1), QColor(128, 128, 128));
    p.fillRect(QRect(29, 2, 1, 28), QColor(128, 128, 128));
    p.fillRect(QRect(5, 5, 22, 22), Qt::black);
    // Two warm streaks across the framed picture.
    p.setPen(QPen(QColor(255, 255, 0), 2));
    p.drawLine(6, 24, 20, 6);
    p.setPen(QPen(QColor(255, 0, 0), 2));
    p.drawLine(11, 26, 26, 8);
    p.setPen(QPen(QColor(128, 0, 0), 1));
    p.drawLine(6, 18, 15, 6);
    p.setFont(Style::font(QStringLiteral("Liberation Serif"), 13));
    p.setPen(Qt::white);
    p.drawText(QRect(14, 14, 13, 13), Qt::AlignCenter, QStringLiteral("Q"));
    p.setPen(QColor(0, 0, 0));
    // Painted last, this 29 x 29 QRect with a 1-pixel pen outlines pixels 1 to 30, enclosing the
    // face and its shading.
    p.drawRect(QRect(1, 1, 29, 29));
    p.end();
    return Style::sixteenColours(image);
}

QImage indexCard()
{
    QImage image = Style::canvas(32, 32, Qt::transparent);
    QPainter p(&image);
    // The grey shadow is the card's size shifted 2 pixels down and right, and the white card is
    // drawn over it.
    p.fillRect(QRect(3, 7, 28, 21), QColor(128, 128, 128));
    p.fillRect(QRect(1, 5, 28, 21), Qt::white);
    p.setPen(Qt::black);
    // The 27 x 20 outline covers pixels 1 to 28 and 5 to 25, the edge of the 28 x 21 white fill.
    p.drawRect(QRect(1, 5, 27, 20));
    p.fillRect(QRect(2, 6, 26, 3), QColor(255, 0, 0));
    // The small portrait: a head and shoulders in a frame.
    p.fillRect(QRect(4, 11, 10, 12), QColor(0, 128, 128));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 0));
    p.drawEllipse(QRect(7, 12, 4, 5));
    p.setBrush(QColor(128, 0, 0));
    p.drawRect(QRect(6, 18, 6, 5));
    p.setPen(QColor(128, 128, 128));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(4, 11, 9, 11));
    for (int row = 0; row < 5; ++row)
        p.fillRect(QRect(16, 12 + row * 2 + row / 2, row % 2 ? 8 : 10, 1), QColor(0, 0, 128));
    p.end();
    return Style::sixteenColours(image);
}

QImage compactDisc()
{
    QImage image = Style::canvas(32, 32, Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QPointF centre(16, 16);
    p.setPen(QColor(128, 128, 128));
    p.setBrush(QColor(192, 192, 192));
    p.drawEllipse(centre, 14.5, 14.5);
    // The rainbow sheen, as it catches the light from the upper left.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 255, 255));
    // drawPie takes angles in sixteenths of a degree, counterclockwise from three o'clock. Cyan
    // (100 to 130) and magenta (130 to 150) sit upper left; yellow (280 to 305) and white (305 to
    // 325) sit lower right.
    p.drawPie(QRectF(3, 3, 26, 26), 100 * 16, 30 * 16);
    p.setBrush(QColor(255, 0, 255));
    p.drawPie(QRectF(3, 3, 26, 26), 130 * 16, 20 * 16);
    p.setBrush(QColor(255, 255, 0));
    p.drawPie(QRectF(3, 3, 26, 26), 280 * 16, 25 * 16);
    p.setBrush(Qt::white);
    p.drawPie(QRectF(3, 3, 26, 26), 305 * 16, 20 * 16);
    p.setPen(QColor(128, 128, 128));
    p.setBrush(QColor(192, 192, 192));
    p.drawEllipse(centre, 6, 6);
    // In Clear mode the brush colour is ignored and the covered pixels become fully transparent,
    // which punches the hole of radius 2.5.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(centre, 2.5, 2.5);
    p.end();
    return Style::sixteenColours(image);
}

QImage emblemPointer()
{
    QImage image = Style::canvas(32, 32, Qt::transparent);
    QPainter p(&image);
    Style::prepare(p);
    QPainterPath hand;
    hand.addRoundedRect(QRectF(8, 1, 5, 16), 2.5, 2.5); // index finger
    hand.addRoundedRect(QRectF(12.5, 9, 4.5, 10), 2.2, 2.2); // folded fingers
    hand.addRoundedRect(QRectF(16.5, 10, 4.5, 10), 2.2, 2.2);
    hand.addRoundedRect(QRectF(20.5, 11.5, 4.5, 10), 2.2, 2.2);
    hand.addRoundedRect(QRectF(8, 14, 17, 13), 4, 4); // palm
    QPainterPath thumb;
    thumb.addRoundedRect(QRectF(2, 15, 10, 4.5), 2.2, 2.2);
    // Translating, rotating and translating back turns the thumb 35 degrees about (6, 17) rather
    // than about the origin.
    QTransform tilt;
    tilt.translate(6, 17);
    tilt.rotate(35);
    tilt.translate(-6, -17);
    // Uniting and simplifying merges the overlapping rounded rectangles into one outline, so the
    // pen traces only the hand's outer edge.
    hand = hand.united(tilt.map(thumb)).simplified();
    p.setPen(QPen(Qt::black, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPath(hand);
    p.setPen(QPen(QColor(120, 120, 120), 0.8));
    // Short grey lines mark the gaps between the folded fingers.
    p.drawLine(QPointF(13, 19), QPointF(13, 14));
    p.drawLine(QPointF(17, 20), QPointF(17, 15));
    p.drawLine(QPointF(21, 21), QPointF(21, 16));
    p.end();
    // No sixteen-colour conversion here, so the antialiased edge and the transparent background
    // stay as painted.
    return image;
}

} // namespace Icons
