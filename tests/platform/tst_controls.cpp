/*
 * Tests the platform controls one behaviour at a time. colorFromBgr reads its colours
 * blue-green-red. ImageControl sizes itself or stretches its picture, and ImageControl and
 * LabelControl count a click only when a left press and release both land over them. Move signals
 * come only from the control the move is sent to; ThreeDPanel shows last in front and ignores
 * moves over its children; ThreeDButton clicks and reports moves. filled gives solid darkRed
 * pictures whose coverage one pixel proves, and movePointer sends a move event straight to a given
 * widget.
 */
#include "platform/BgrColor.h"
#include "platform/ImageControl.h"
#include "platform/LabelControl.h"
#include "platform/ThreeDButton.h"
#include "platform/ThreeDPanel.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

namespace {
// A solid darkRed picture, so sampling one pixel of a grab shows whether the picture covers that
// point.
QPixmap filled(int width, int height)
{
    QPixmap picture(width, height);
    picture.fill(Qt::darkRed);
    return picture;
}

// Sent through the application, so only a control that tracks the pointer gets it.
void movePointer(QWidget *widget, QPoint at, Qt::MouseButtons buttons = Qt::NoButton)
{
    // The move carries no triggering button but may carry held buttons; the global position is
    // mapped from the widget point.
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, buttons,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}
} // namespace

class ControlsTest : public QObject
{
    Q_OBJECT
private slots:
    void colourIsReadBlueGreenRed();
    void imageNotStretchedTakesItsPictureSizeKeepingItsCorner();
    void imageStretchedKeepsItsSize();
    void imageStretchedShowsItsLastPictureSmoothlyScaledToItsArea_data();
    void imageStretchedShowsItsLastPictureSmoothlyScaledToItsArea();
    void clickNeedsPressAndReleaseOverTheControl_data();
    void clickNeedsPressAndReleaseOverTheControl();
    void pointerMovesReachTheControlUnderThePointerOnly();
    void panelReportsMovesOverItselfButNotOverItsChildren();
    void panelShownLastLiesInFront();
    void buttonClicksAndReportsMoves();
};

void ControlsTest::colourIsReadBlueGreenRed()
{
    // The low byte is red, so 0x0000FF is pure red; 0xFFFFC0 gives red C0, green FF, blue FF.
    QCOMPARE(colorFromBgr(0x0000FF), QColor(255, 0, 0));
    QCOMPARE(colorFromBgr(0xFFFFC0), QColor(0xC0, 0xFF, 0xFF));
    QCOMPARE(colorFromBgr(0xC0E0FF), QColor(0xFF, 0xE0, 0xC0));
}

void ControlsTest::imageNotStretchedTakesItsPictureSizeKeepingItsCorner()
{
    QWidget parent;
    ImageControl image(&parent);
    // The control starts at 405 by 312; setting a 200 by 120 picture must give that size while the
    // corner stays at 184, 96.
    image.setGeometry(184, 96, 405, 312);
    image.setPicture(filled(200, 120));
    QCOMPARE(image.geometry(), QRect(184, 96, 200, 120));

    // A null picture must leave the geometry as the last picture set it.
    image.setPicture(QPixmap()); // nothing to take the size of
    QCOMPARE(image.geometry(), QRect(184, 96, 200, 120));
}

void ControlsTest::imageStretchedKeepsItsSize()
{
    QWidget parent;
    ImageControl image(&parent);
    image.setStretch(true);
    // Stretched, the control keeps its 57 by 49 area instead of taking the 42 by 40 picture size.
    image.setGeometry(40, 170, 57, 49);
    image.setPicture(filled(42, 40));
    QCOMPARE(image.geometry(), QRect(40, 170, 57, 49));

    const QImage shown = image.grab().toImage();
    // (56, 48) is the bottom-right pixel of the 57 by 49 area, so darkRed there shows the picture
    // was stretched to the far corner.
    QCOMPARE(shown.pixelColor(56, 48), QColor(Qt::darkRed)); // the far corner is covered
}

// The picture is stretched ahead of the paint; whatever changes meanwhile, the paint shows
// the last picture scaled to the area it has then.
void ControlsTest::imageStretchedShowsItsLastPictureSmoothlyScaledToItsArea_data()
{
    // steps are applied in order; size is the expected control size after them, and border means a
    // one-pixel frame is expected around the picture.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("border");

    QTest::newRow("picture") << QStringList {"picture"} << QSize(64, 48) << false;
    // With a frame the drawn area is inset by one pixel on each side: 64 by 48 leaves 62 by 46 at
    // (1, 1).
    QTest::newRow("framed, then picture")
        << QStringList {"border", "picture"} << QSize(64, 48) << true;
    QTest::newRow("picture, then framed")
        << QStringList {"picture", "border"} << QSize(64, 48) << true;
    // The resize step uses the row's size, so the picture must fill 90 by 30 after the control
    // shrinks and widens.
    QTest::newRow("picture, then resized")
        << QStringList {"picture", "resize"} << QSize(90, 30) << false;
    QTest::newRow("two pictures") << QStringList {"other picture", "picture"} << QSize(64, 48)
                                  << false;
    // The parent is shown before the pictures change, so the paint must still use the last
    // picture.
    QTest::newRow("picture while shown")
        << QStringList {"show", "other picture", "picture"} << QSize(64, 48) << false;
    // Resized to the gradient's own 20 by 10 before the picture is set, the expected scaling keeps
    // the picture's size.
    QTest::newRow("area the picture's size")
        << QStringList {"resize", "picture"} << QSize(20, 10) << false;
}

void ControlsTest::imageStretchedShowsItsLastPictureSmoothlyScaledToItsArea()
{
    QFETCH(QStringList, steps);
    QFETCH(QSize, size);
    QFETCH(bool, border);
    // Every pixel gets its own colour, e.g. (19, 9) is qRgb(228, 225, 90), so a wrong picture,
    // scaling or offset changes the compared pixels.
    QImage gradient(20, 10, QImage::Format_RGB32);
    for (int y = 0; y < gradient.height(); ++y)
        for (int x = 0; x < gradient.width(); ++x)
            gradient.setPixel(x, y, qRgb(x * 12, y * 25, 90));
    const QPixmap picture = QPixmap::fromImage(gradient);

    QWidget parent;
    ImageControl image(&parent);
    image.setStretch(true);
    // Every row starts at 64 by 48; only a resize step changes that.
    image.setGeometry(QRect(QPoint(3, 4), QSize(64, 48)));
    for (const QString &step : steps) {
        if (step == "picture")
            image.setPicture(picture);
        else if (step == "other picture")
            image.setPicture(filled(7, 7));
        else if (step == "border")
            image.setBorder(true);
        else if (step == "resize")
            image.resize(size);
        else if (step == "show")
            parent.show();
    }

    // The framed area starts at (1, 1) and is two pixels smaller in each dimension than the
    // control.
    const QRect area =
        border ? QRect(1, 1, size.width() - 2, size.height() - 2) : QRect(QPoint(0, 0), size);
    // Both images are converted to RGB32 so QCOMPARE sees matching formats and compares pixels.
    const QImage expected =
        picture.scaled(area.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    const QImage shown = image.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Only the area inside any frame is compared, so the frame's own pixels do not matter.
    QCOMPARE(shown.copy(area), expected);
}

void ControlsTest::clickNeedsPressAndReleaseOverTheControl_data()
{
    QTest::addColumn<QPoint>("releaseAt");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<int>("clicks");
    // Releasing at (50, 50) falls outside the 20 by 20 control, and the right button never counts,
    // so both of those rows expect no click.
    QTest::newRow("left, released inside") << QPoint(5, 5) << Qt::LeftButton << 1;
    QTest::newRow("left, released outside") << QPoint(50, 50) << Qt::LeftButton << 0;
    QTest::newRow("right button") << QPoint(5, 5) << Qt::RightButton << 0;
}

void ControlsTest::clickNeedsPressAndReleaseOverTheControl()
{
    QFETCH(QPoint, releaseAt);
    QFETCH(Qt::MouseButton, button);
    QFETCH(int, clicks);
    ImageControl image;
    image.resize(20, 20);
    LabelControl label(QStringLiteral("M"));
    label.resize(20, 20);
    QSignalSpy imageClicks(&image, &ImageControl::clicked);
    QSignalSpy labelClicks(&label, &LabelControl::clicked);

    // The same press at (5, 5) and release go to both controls, so both must agree on the count.
    for (QWidget *control : {static_cast<QWidget *>(&image), static_cast<QWidget *>(&label)}) {
        QTest::mousePress(control, button, Qt::NoModifier, QPoint(5, 5));
        QTest::mouseRelease(control, button, Qt::NoModifier, releaseAt);
    }
    QCOMPARE(imageClicks.count(), clicks);
    QCOMPARE(labelClicks.count(), clicks);
}

void ControlsTest::pointerMovesReachTheControlUnderThePointerOnly()
{
    QWidget frame;
    frame.setMouseTracking(true);
    ImageControl background(&frame);
    background.setGeometry(0, 0, 200, 200);
    LabelControl label(QStringLiteral("Artist"), &frame);
    label.setGeometry(10, 10, 50, 17);
    QSignalSpy backgroundMoves(&background, &ImageControl::mouseMoved);
    QSignalSpy labelMoves(&label, &LabelControl::mouseMoved);

    // Both moves go to the label, the second with the left button held, and both count; the
    // background underneath counts none.
    movePointer(&label, QPoint(3, 3));
    movePointer(&label, QPoint(4, 3), Qt::LeftButton);
    QCOMPARE(labelMoves.count(), 2);
    QCOMPARE(backgroundMoves.count(), 0);

    // A move sent to the background itself counts once and leaves the label's count at 2.
    movePointer(&background, QPoint(150, 150));
    QCOMPARE(backgroundMoves.count(), 1);
    QCOMPARE(labelMoves.count(), 2);
}

void ControlsTest::panelReportsMovesOverItselfButNotOverItsChildren()
{
    ThreeDPanel panel;
    panel.resize(137, 305);
    auto *caption = new QWidget(&panel); // a child that leaves moves to its container
    caption->setGeometry(10, 10, 40, 20);
    QSignalSpy panelMoves(&panel, &ThreeDPanel::mouseMoved);

    // The panel must not report this move, because it is over a child.
    movePointer(caption, QPoint(5, 5), Qt::LeftButton); // passed up to the panel
    QCOMPARE(panelMoves.count(), 0);
    // A move sent to the panel itself is reported once.
    movePointer(&panel, QPoint(100, 200));
    QCOMPARE(panelMoves.count(), 1);
}

void ControlsTest::panelShownLastLiesInFront()
{
    QWidget frame;
    ThreeDPanel search(&frame);
    ThreeDPanel import(&frame);
    // The two panels overlap, and the shared point (140, 160) lies inside both.
    search.setGeometry(128, 152, 137, 305);
    import.setGeometry(128, 152, 157, 269);
    search.hide();
    import.hide();
    frame.show();
    const QPoint shared(140, 160);

    import.show();
    // Shown last, search must be the child found at the shared point.
    search.show();
    QCOMPARE(frame.childAt(shared), &search);
    import.show(); // already shown: stays where it is
    QCOMPARE(frame.childAt(shared), &search);
    import.hide();
    import.show();
    // Hiding and showing again brings import to the front.
    QCOMPARE(frame.childAt(shared), &import);
}

void ControlsTest::buttonClicksAndReportsMoves()
{
    ThreeDButton button;
    // A 62 by 25 picture inside a 66 by 29 button.
    button.setPicture(filled(62, 25));
    button.resize(66, 29);
    QSignalSpy clicks(&button, &ThreeDButton::clicked);
    QSignalSpy moves(&button, &ThreeDButton::mouseMoved);

    QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, QPoint(30, 14));
    movePointer(&button, QPoint(31, 14));
    QCOMPARE(clicks.count(), 1);
    // The click counts once and the single move sent counts once.
    QCOMPARE(moves.count(), 1);
    // (33, 14) lies within the picture, so darkRed there shows the button paints its picture.
    QCOMPARE(button.grab().toImage().pixelColor(33, 14), QColor(Qt::darkRed));
}

QTEST_MAIN(ControlsTest)
#include "tst_controls.moc"
