/*
 * Paints the larger pictures: the window backdrop, logo, side panel, sample artwork, companion
 * background, portrait, closing picture and emblem. Each public function builds its own canvas and
 * painter. The backdrop is converted with Style::indexed256 and the rest with Style::opaque24.
 * Helpers in the anonymous namespace draw recurring pieces (recesses, sockets, rivets, rails and
 * stone grain); recess, socket and rivet save and restore the painter around their pen and brush
 * changes. Each QRandomGenerator here is seeded with a constant, so every call reproduces the same
 * pixels.
 */
#include "Scenes.h"

#include "Style.h"

#include <QPainterPath>
#include <QRandomGenerator>
#include <QtMath>

#include <array>

namespace Scenes {
namespace {

// Font family names shared by the logo and emblem text.
const QString Sans = QStringLiteral("Liberation Sans");
const QString Serif = QStringLiteral("Liberation Serif");

// The backdrop is stretched from 640 x 480 over 11955 x 8655 twips, 120 twips below the top
// of the catalogue window's frame; the sockets are placed where the controls will sit.
QRectF underControl(qreal left, qreal top, qreal width, qreal height)
{
    // This is about 0.0535 pixels per twip across and 0.0555 down. For example, underControl(600,
    // 4200, 615, 615) gives roughly x 32.1, y 226.3, 32.9 wide and 34.1 tall, because 120 twips
    // come off the top before scaling.
    const qreal sx = 640.0 / 11955.0;
    const qreal sy = 480.0 / 8655.0;
    return QRectF(left * sx, (top - 120) * sy, width * sx, height * sy);
}

void recess(QPainter &p, const QRectF &rect, qreal radius)
{
    // Saving and restoring leaves the caller's pen and brush unchanged.
    p.save();
    // The rim runs from dark at the top left to light at the bottom right, opposite to a raised
    // edge.
    QLinearGradient rim(rect.topLeft(), rect.bottomRight());
    rim.setColorAt(0.0, QColor(20, 20, 24));
    rim.setColorAt(1.0, QColor(150, 152, 160));
    p.setPen(QPen(QBrush(rim), 1.5));
    p.setBrush(QColor(3, 3, 4));
    p.drawRoundedRect(rect, radius, radius);
    p.restore();
}

void socket(QPainter &p, const QRectF &control)
{
    // The socket extends 5 pixels beyond the control on each side and 4 above and below, so its
    // rim shows around the control.
    const QRectF r = control.adjusted(-5, -4, 5, 4);
    p.save();
    // The radial gradient's radius follows the socket's width, so the black centre fades to brown
    // only near the ends.
    QRadialGradient well(r.center(), r.width() * 0.8);
    well.setColorAt(0.0, QColor(0, 0, 0));
    well.setColorAt(0.75, QColor(26, 22, 22));
    well.setColorAt(1.0, QColor(60, 44, 36));
    QLinearGradient rim(r.topLeft(), r.bottomRight());
    rim.setColorAt(0.0, QColor(40, 40, 46));
    rim.setColorAt(0.5, QColor(210, 212, 220));
    rim.setColorAt(1.0, QColor(60, 60, 66));
    p.setPen(QPen(QBrush(rim), 2));
    p.setBrush(well);
    p.drawRoundedRect(r, 6, 6);
    p.restore();
}

void rivet(QPainter &p, QPointF centre)
{
    // The highlight is offset up and left of the rivet's centre.
    QRadialGradient g(centre - QPointF(0.8, 0.8), 3);
    g.setColorAt(0.0, QColor(245, 245, 250));
    g.setColorAt(1.0, QColor(60, 60, 66));
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, 2.2, 2.2);
    p.restore();
}

void metalRail(QPainter &p, const QRectF &rect, quint32 seed)
{
    // The dark base is filled inside save and restore. The streaks, frame and rivets are then
    // drawn over it in that order.
    p.save();
    p.setBrush(QColor(24, 22, 26));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(rect, 6, 6);
    p.restore();
    // The fourth argument scales with height as int(height / 12): 25 for the 306-tall left rail
    // and 38 for the 466-tall right rail.
    Style::warmStreaks(p, rect, seed, int(rect.height() / 12), 0.45);
    Style::metalFrame(p, rect, 2);
    // The rivets sit 6 pixels in from each corner and are drawn after the frame, so they lie over
    // it.
    for (const QPointF &c :
         {rect.topLeft() + QPointF(6, 6), rect.topRight() + QPointF(-6, 6),
          rect.bottomLeft() + QPointF(6, -6), rect.bottomRight() + QPointF(-6, -6)})
        rivet(p, c);
}

QImage stoneTexture(int width, int height, quint32 seed)
{
    QImage image = Style::canvas(width, height, QColor(92, 88, 84));
    QPainter p(&image);
    Style::prepare(p);
    QRandomGenerator random(seed);
    p.setPen(Qt::NoPen);
    // The dot count scales with area: 314 x 404 / 6 gives 21142 dots for the companion background.
    for (int i = 0; i < width * height / 6; ++i) {
        // Shade ranges from 50 to 159, so shade - 8 stays at 42 or more.
        const int shade = 50 + random.bounded(110);
        p.setBrush(QColor(shade, shade - 3, shade - 8, 120));
        p.drawEllipse(QPointF(random.bounded(qreal(width)), random.bounded(qreal(height))), 1.1,
                      1.1);
    }
    p.end();
    return image;
}

} // namespace

QImage backdrop()
{
    // The canvas is created without a fill colour, and the whole rect is then covered by the
    // gradient below.
    QImage image = Style::canvas(640, 480);
    QPainter p(&image);
    Style::prepare(p);

    QLinearGradient ground(0, 0, 0, 480);
    ground.setColorAt(0.0, QColor(26, 22, 24));
    ground.setColorAt(1.0, QColor(6, 6, 8));
    p.fillRect(image.rect(), ground);
    // Two glows, one at the lower left and one at the upper right, fade to alpha 0 at radius 260
    // over the ground.
    for (const QPointF &corner : {QPointF(40, 470), QPointF(600, 10)}) {
        QRadialGradient glow(corner, 260);
        glow.setColorAt(0.0, QColor(120, 40, 10, 110));
        glow.setColorAt(1.0, QColor(120, 40, 10, 0));
        p.fillRect(image.rect(), glow);
    }
    Style::warmStreaks(p, QRectF(0, 0, 640, 480), 300, 150, 1.0);

    // The page: title plate, picture well, text and navigation strip.
    recess(p, QRectF(104, 3, 434, 44), 4);
    // The title plate and picture well are placed in pixels. The text and navigation recesses go
    // through underControl, so they follow the controls' twip positions.
    recess(p, QRectF(120, 60, 396, 302), 6);
    recess(p, underControl(3720, 6780, 5880, 380), 3);
    recess(p, underControl(3900, 7140, 5775, 1215), 4);

    // The left column: a socket under each picture button, a groove under each menu word.
    metalRail(p, QRectF(12, 116, 76, 306), 303);
    const std::array<QRectF, 4> buttons {
        underControl(720, 2760, 495, 735), underControl(600, 4200, 615, 615),
        underControl(600, 5400, 615, 735), underControl(480, 6720, 855, 735)};
    // Sockets are drawn after the rail, so they lie on top of it.
    for (const QRectF &button : buttons)
        socket(p, button);
    const std::array<QRectF, 4> words {
        underControl(480, 2370, 855, 300), underControl(600, 3960, 735, 255),
        underControl(465, 5175, 945, 240), underControl(435, 6465, 945, 300)};
    // Each word groove is widened 2 pixels on each side and 1 above and below the word's own area.
    for (const QRectF &word : words)
        recess(p, word.adjusted(-2, -1, 2, 1), 3);
    recess(p, underControl(600, 7800, 1815, 255).adjusted(-3, -2, 3, 2), 3);

    // The right column: page number, the eye's socket, the command plates.
    metalRail(p, QRectF(508, 6, 124, 466), 304);
    recess(p, underControl(10440, 330, 1020, 330), 3);
    socket(p, underControl(10560, 1080, 795, 540));
    recess(p, underControl(10500, 780, 1080, 360), 3);
    recess(p, underControl(9900, 6060, 1740, 1260), 4);
    recess(p, underControl(9540, 7500, 2070, 1020), 4);
    socket(p, underControl(11280, 5760, 300, 300));

    // The outer frame is drawn last, so it covers the edges of everything beneath it.
    Style::metalFrame(p, QRectF(0, 0, 640, 480), 5);
    p.end();
    // Only this picture is converted with indexed256; all the others use opaque24.
    return Style::indexed256(image);
}

QImage logo()
{
    QImage image = Style::canvas(167, 134, Qt::black);
    QPainter p(&image);
    Style::prepare(p);
    // The logo's centre, with rings of radius 31 and 35 around it.
    const QPointF centre(83.5, 44);
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, 31, 31);
    p.setPen(QPen(QColor(255, 255, 255, 140), 0.8));
    p.drawEllipse(centre, 35, 35);
    // The 60 x 60 box starts at centre.y - 31 rather than - 30, lifting the centred letter by a
    // pixel.
    Style::centredText(p, QRectF(centre.x() - 30, centre.y() - 31, 60, 60), QStringLiteral("Q"),
                       Style::font(Serif, 46), Qt::white);

    QFont title = Style::font(Serif, 21);
    title.setLetterSpacing(QFont::AbsoluteSpacing, 2.5);
    Style::centredText(p, QRectF(0, 82, 167, 26), QStringLiteral("QUORVENA"), title, Qt::white);
    p.setPen(QPen(Qt::white, 1));
    // A 1-pixel line at y 110.5 lies exactly on row 110, between the title and subtitle bands.
    p.drawLine(QPointF(26, 110.5), QPointF(141, 110.5));
    QFont subtitle = Style::font(Sans, 9, QFont::Normal);
    subtitle.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    Style::centredText(p, QRectF(0, 113, 167, 16), QStringLiteral("ART CATALOGUE"), subtitle,
                       Qt::white);
    p.end();
    return Style::opaque24(image);
}

QImage panelBackground()
{
    QImage image = Style::canvas(88, 172);
    QPainter p(&image);
    Style::prepare(p);
    QLinearGradient ground(0, 0, 88, 172);
    ground.setColorAt(0.0, QColor(30, 24, 24));
    ground.setColorAt(1.0, QColor(8, 7, 9));
    p.fillRect(image.rect(), ground);
    // The streaks go down first and the frame over them.
    Style::warmStreaks(p, QRectF(0, 0, 88, 172), 317, 22);
    Style::metalFrame(p, QRectF(0, 0, 88, 172), 2);
    p.end();
    return Style::opaque24(image);
}

QImage sampleArtwork()
{
    QImage image = Style::canvas(405, 312);
    QPainter p(&image);
    Style::prepare(p);

    // The sky covers only the top 200 pixels. Layer 0's ridge stays between y 140 and 190, and
    // every hill is filled down to 312, so the hills cover everything below the sky.
    QLinearGradient sky(0, 0, 0, 200);
    sky.setColorAt(0.0, QColor(24, 16, 48));
    sky.setColorAt(0.6, QColor(150, 50, 40));
    sky.setColorAt(1.0, QColor(250, 160, 50));
    p.fillRect(QRectF(0, 0, 405, 200), sky);

    QRadialGradient sun(QPointF(280, 150), 60);
    sun.setColorAt(0.0, QColor(255, 245, 200));
    sun.setColorAt(0.4, QColor(255, 200, 80, 230));
    sun.setColorAt(1.0, QColor(255, 120, 40, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(sun);
    p.drawEllipse(QPointF(280, 150), 60, 60);

    // Hills, far to near, each darker and warmer.
    const std::array<QColor, 4> hills {QColor(110, 40, 50), QColor(80, 24, 36), QColor(50, 16, 24),
                                       QColor(22, 10, 14)};
    for (int layer = 0; layer < 4; ++layer) {
        QPainterPath hill;
        // The bases fall at 165, 197, 229 and 261. Later layers are painted over earlier ones, so
        // nearer hills overlap farther ones.
        const qreal base = 165 + layer * 32;
        hill.moveTo(0, 312);
        hill.lineTo(0, base);
        // x steps by 9 up to 405; since 405 = 45 x 9, the last point lands exactly on the right
        // edge.
        for (int x = 0; x <= 405; x += 9)
            hill.lineTo(
                x, base - 18 * std::sin(x * 0.012 + layer * 1.9) - 7 * std::sin(x * 0.05 + layer));
        hill.lineTo(405, 312);
        hill.closeSubpath();
        p.setBrush(hills[layer]);
        p.drawPath(hill);
    }

    // Brush strokes give the surface of a painting.
    QRandomGenerator random(301);
    for (int i = 0; i < 260; ++i) {
        const QPointF start(random.bounded(405.0), random.bounded(312.0));
        // Each stroke reads back the colour already painted at its start, so it must run after the
        // sky, sun and hills have been drawn.
        const QColor base = image.pixelColor(start.toPoint());
        // The colour is lightened by 0 to 39 percent, then made translucent at alpha 70.
        QColor stroke = base.lighter(100 + random.bounded(40));
        stroke.setAlpha(70);
        p.setPen(QPen(stroke, 1.5 + random.bounded(2.5), Qt::SolidLine, Qt::RoundCap));
        // Each stroke runs 6 to 20 pixels to the right, drifting between -2 and +2 pixels
        // vertically.
        p.drawLine(start, start + QPointF(6 + random.bounded(14.0), random.bounded(4.0) - 2));
    }
    Style::warmStreaks(p, QRectF(0, 0, 405, 312), 302, 18, 0.5);
    p.end();
    return Style::opaque24(image);
}

QImage companionBackground()
{
    QImage image = stoneTexture(314, 404, 319);
    QPainter p(&image);
    Style::prepare(p);
    Style::warmStreaks(p, QRectF(0, 0, 314, 404), 320, 30, 0.5);

    const QRectF panel(12, 12, 290, 380);
    // The frame is drawn 4 pixels outside the panel, then the panel is filled black over its inner
    // part.
    Style::metalFrame(p, panel.adjusted(-4, -4, 4, 4), 4);
    p.fillRect(panel, Qt::black);

    // The arm rises from the lower-left corner of the frame to the lens under the Close label.
    const QPointF lensCentre(65, 347);
    QPainterPath arm;
    arm.moveTo(0, 396);
    arm.lineTo(0, 378);
    arm.lineTo(lensCentre.x() - 8, lensCentre.y() - 4);
    arm.lineTo(lensCentre.x() + 4, lensCentre.y() + 10);
    arm.lineTo(16, 404);
    arm.lineTo(4, 404);
    arm.closeSubpath();
    QLinearGradient armMetal(QPointF(0, 378), QPointF(16, 396));
    armMetal.setColorAt(0.0, QColor(220, 222, 230));
    armMetal.setColorAt(0.5, QColor(120, 122, 130));
    armMetal.setColorAt(1.0, QColor(50, 50, 56));
    p.setPen(QPen(QColor(20, 20, 24), 1));
    p.setBrush(armMetal);
    p.drawPath(arm);

    // Four alternating light and dark stops, with matching colours at 0 and 1, leave no seam in
    // the bezel.
    QConicalGradient bezel(lensCentre, 45);
    bezel.setColorAt(0.0, QColor(230, 232, 240));
    bezel.setColorAt(0.25, QColor(80, 82, 90));
    bezel.setColorAt(0.5, QColor(200, 202, 210));
    bezel.setColorAt(0.75, QColor(60, 62, 70));
    bezel.setColorAt(1.0, QColor(230, 232, 240));
    p.setBrush(bezel);
    p.drawEllipse(lensCentre, 30, 30);
    QRadialGradient glass(lensCentre - QPointF(8, 8), 30);
    glass.setColorAt(0.0, QColor(60, 70, 80));
    glass.setColorAt(0.5, QColor(12, 14, 20));
    glass.setColorAt(1.0, QColor(0, 0, 0));
    p.setBrush(glass);
    // The glass has radius 24 inside the bezel's 30, leaving a 6-pixel metal ring.
    p.drawEllipse(lensCentre, 24, 24);
    // The spot sits about 17 pixels from the lens centre, inside the glass's radius of 24.
    Style::lamp(p, lensCentre + QPointF(12, 12), 2.6, Style::Lamp);
    p.end();
    return Style::opaque24(image);
}

QImage portrait()
{
    QImage image = Style::canvas(102, 97, Qt::black);
    QPainter p(&image);
    Style::prepare(p);
    const QPointF centre(51, 48.5);
    QPainterPath disc;
    // The disc has radius 44; the figure is later clipped to it.
    disc.addEllipse(centre, 44, 44);

    QRadialGradient warm(centre + QPointF(-12, -14), 60);
    warm.setColorAt(0.0, QColor(250, 170, 70));
    warm.setColorAt(0.5, QColor(170, 60, 30));
    warm.setColorAt(1.0, QColor(40, 10, 10));
    p.fillPath(disc, warm);

    // A head and shoulders in shadow, lit from the left: no one in particular.
    p.save();
    // The clip cuts the shoulders, whose path reaches y 100 (below the 97-pixel canvas), at the
    // disc's edge.
    p.setClipPath(disc);
    QPainterPath figure;
    figure.addEllipse(QPointF(53, 40), 14, 17);
    QPainterPath shoulders;
    shoulders.moveTo(14, 100);
    shoulders.cubicTo(18, 70, 38, 62, 53, 62);
    shoulders.cubicTo(68, 62, 88, 70, 92, 100);
    shoulders.closeSubpath();
    QPainterPath neck;
    neck.addRect(QRectF(47, 52, 12, 12));
    // Uniting the head, neck and shoulders gives one outline, so the lit stroke does not trace
    // their overlaps.
    figure = figure.united(shoulders).united(neck);
    p.setPen(QPen(QColor(255, 200, 120, 200), 1.5));
    p.setBrush(QColor(20, 12, 14));
    p.drawPath(figure.simplified());
    // Restoring drops the clip before the rings are drawn, so the rings at 45 and 47 are not cut
    // off by the disc.
    p.restore();

    p.setPen(QPen(QColor(210, 212, 220), 3));
    p.setBrush(Qt::NoBrush);
    // The 3-pixel pen at radius 45 covers 43.5 to 46.5, overlapping the disc's edge at 44.
    p.drawEllipse(centre, 45, 45);
    p.setPen(QPen(QColor(60, 60, 66), 1));
    p.drawEllipse(centre, 47, 47);
    p.end();
    return Style::opaque24(image);
}

QImage farewellPicture()
{
    QImage image = Style::canvas(405, 312, Qt::black);
    QPainter p(&image);
    Style::prepare(p);

    QRandomGenerator dust(325);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 220; ++i) {
        // Each dust mote gets its own alpha, from 20 to 109.
        p.setBrush(QColor(255, 200, 90, 20 + dust.bounded(90)));
        p.drawEllipse(QPointF(dust.bounded(405.0), dust.bounded(312.0)), 0.8, 0.8);
    }

    // Each ribbon is a sheaf of thin curves drawn a little apart, gold fading into black.
    struct Ribbon
    {
        QPointF start, c1, c2, end;
        QPointF spread;
    };
    const std::array<Ribbon, 6> ribbons {{
        {{208, 92}, {160, 150}, {250, 220}, {186, 300}, {1.6, 0.4}}, // body
        {{206, 108}, {160, 80}, {120, 40}, {64, 58}, {0.3, 1.4}}, // raised arm
        {{212, 112}, {260, 130}, {300, 190}, {350, 168}, {0.3, 1.3}}, // open arm
        {{200, 200}, {150, 230}, {120, 270}, {90, 296}, {1.2, 0.3}}, // leg
        {{214, 205}, {260, 240}, {300, 250}, {330, 292}, {1.2, 0.3}}, // leg
        {{40, 250}, {140, 180}, {270, 320}, {390, 230}, {0.2, 1.5}}, // swirl about the figure
    }};
    for (const Ribbon &ribbon : ribbons) {
        for (int strand = -6; strand <= 6; ++strand) {
            QPainterPath curve;
            // Strands run from -6 to 6, making 13 curves. The start moves by 0.3 of the shift, the
            // controls by 2 and 2.5, and the end by 1, so the sheaf is tight at the start and
            // widest through the middle. For example, the body's strand 6 shifts (9.6, 2.4),
            // moving its start by (2.88, 0.72) and its second control by (24, 6).
            const QPointF shift = ribbon.spread * strand;
            curve.moveTo(ribbon.start + shift * 0.3);
            curve.cubicTo(ribbon.c1 + shift * 2, ribbon.c2 + shift * 2.5, ribbon.end + shift);
            // The gradient runs from the ribbon's start to its end and reaches alpha 0 there, so
            // each strand fades out as it ends.
            QLinearGradient gold(ribbon.start, ribbon.end);
            gold.setColorAt(0.0, QColor(255, 236, 150, 220));
            gold.setColorAt(0.5, QColor(220, 160, 40, 170));
            gold.setColorAt(1.0, QColor(120, 60, 10, 0));
            // The centre strand is 2.2 wide; the other twelve are 0.9.
            p.setPen(QPen(QBrush(gold), strand == 0 ? 2.2 : 0.9, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            p.drawPath(curve);
        }
    }

    const QPointF head(210, 70);
    // The halo is painted first, then the face over it, so the face sits inside a soft glow of
    // radius 34.
    QRadialGradient halo(head, 34);
    halo.setColorAt(0.0, QColor(255, 230, 140, 120));
    halo.setColorAt(1.0, QColor(255, 180, 40, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(head, 34, 34);
    QRadialGradient face(head - QPointF(5, 5), 18);
    face.setColorAt(0.0, QColor(255, 245, 190));
    face.setColorAt(0.6, QColor(230, 170, 50));
    face.setColorAt(1.0, QColor(120, 70, 10));
    p.setBrush(face);
    p.drawEllipse(head, 15, 17);
    p.end();
    return Style::opaque24(image);
}

QImage emblem()
{
    QImage image = Style::canvas(87, 95, Qt::black);
    QPainter p(&image);
    Style::prepare(p);

    QPainterPath shield;
    // The outline runs from the top point (43.5, 3) straight to the right shoulder at y 16, curves
    // down to the tip at (43.5, 92), and comes back up to the left shoulder.
    shield.moveTo(43.5, 3);
    shield.lineTo(82, 16);
    shield.cubicTo(82, 52, 68, 78, 43.5, 92);
    shield.cubicTo(19, 78, 5, 52, 5, 16);
    shield.closeSubpath();
    QLinearGradient rim(0, 0, 87, 95);
    rim.setColorAt(0.0, QColor(235, 236, 242));
    rim.setColorAt(0.5, QColor(110, 112, 120));
    rim.setColorAt(1.0, QColor(200, 202, 210));
    p.setPen(QPen(QBrush(rim), 3));
    QLinearGradient field(0, 0, 0, 95);
    field.setColorAt(0.0, QColor(40, 30, 30));
    field.setColorAt(1.0, QColor(8, 6, 8));
    p.setBrush(field);
    p.drawPath(shield);

    p.save();
    // The streaks are clipped to the shield; restoring removes the clip, so the letter and name
    // that follow are not clipped.
    p.setClipPath(shield);
    Style::warmStreaks(p, QRectF(0, 0, 87, 95), 326, 10, 0.6);
    p.restore();

    QPainterPath letter;
    // addText puts the baseline at y 0. The translate then moves the glyph's bounding-box centre
    // to (43.5, 44), whatever the font's metrics.
    letter.addText(0, 0, Style::font(Serif, 46), QStringLiteral("T"));
    letter.translate(QPointF(43.5, 44) - letter.boundingRect().center());
    // The flame gradient spans y 20 to 70, which covers the letter's height around y 44.
    QLinearGradient flame(0, 20, 0, 70);
    flame.setColorAt(0.0, QColor(255, 240, 160));
    flame.setColorAt(0.5, Style::Flame);
    flame.setColorAt(1.0, Style::Blood);
    p.setPen(QPen(QColor(60, 10, 0), 1));
    p.setBrush(flame);
    p.drawPath(letter);

    QFont name = Style::font(Sans, 9);
    name.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    // The name sits in the band from y 66 to 78, below the letter.
    Style::centredText(p, QRectF(0, 66, 87, 12), QStringLiteral("TARNEL"), name,
                       QColor(215, 217, 225));
    p.end();
    return Style::opaque24(image);
}

} // namespace Scenes
