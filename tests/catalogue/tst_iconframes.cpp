/*
 * Checks one tick of showNextFrame on a bare ImageControl. If the counter is inside the run of
 * five frames, the button shows frame firstFrame plus the counter and the counter moves on,
 * wrapping from 4 back to 0. If the counter is anywhere else, both the picture and the counter
 * stay as they were.
 */
#include "catalogue/IconFrames.h"
#include "platform/ImageControl.h"
#include "resources/Resources.h"

#include <QTest>

namespace {

// A picture that is none of the frames, to see whether a tick replaced it.
QPixmap notAFrame()
{
    QPixmap picture(7, 5);
    picture.fill(Qt::magenta);
    return picture;
}

} // namespace

/// One tick of a picture button's animation, apart from any window.
class IconFramesTest : public QObject
{
    Q_OBJECT
private slots:
    void tickShowsTheNamedFrameAndMovesTheCounterOn_data();
    void tickShowsTheNamedFrameAndMovesTheCounterOn();
    void counterOutsideTheRunLeavesPictureAndCounter_data();
    void counterOutsideTheRunLeavesPictureAndCounter();
};

void IconFramesTest::tickShowsTheNamedFrameAndMovesTheCounterOn_data()
{
    QTest::addColumn<int>("firstFrame");
    QTest::addColumn<int>("counter");
    QTest::addColumn<int>("counterAfter");
    QTest::newRow("green, first frame") << 150 << 0 << 1;
    QTest::newRow("orange, middle frame") << 155 << 2 << 3;
    QTest::newRow("red, last frame wraps round") << 165 << 4 << 0;
    QTest::newRow("eye, last frame wraps round") << 170 << 4 << 0;
}

void IconFramesTest::tickShowsTheNamedFrameAndMovesTheCounterOn()
{
    QFETCH(int, firstFrame);
    QFETCH(int, counter);
    QFETCH(int, counterAfter);
    ImageControl button;
    button.setStretch(true);
    button.setPicture(notAFrame());
    // The counter is a 16-bit value that the tick updates in place; the rows outside the run reach
    // both of its bounds, 32767 and -32768.
    qint16 frameCounter = qint16(counter);

    // For the row "orange, middle frame" the tick must show frame 155 + 2 = 157 and leave the
    // counter at 3.
    showNextFrame(button, firstFrame, frameCounter);

    QCOMPARE(button.picture().toImage(), Resources::bitmap(firstFrame + counter).toImage());
    QCOMPARE(frameCounter, qint16(counterAfter));
}

void IconFramesTest::counterOutsideTheRunLeavesPictureAndCounter_data()
{
    QTest::addColumn<int>("firstFrame");
    QTest::addColumn<int>("counter");
    QTest::newRow("green at 5") << 150 << 5;
    QTest::newRow("orange at -1") << 155 << -1;
    QTest::newRow("red at 32767") << 165 << 32767;
    QTest::newRow("eye at 5") << 170 << 5;
    QTest::newRow("eye at -32768") << 170 << -32768;
}

void IconFramesTest::counterOutsideTheRunLeavesPictureAndCounter()
{
    QFETCH(int, firstFrame);
    QFETCH(int, counter);
    ImageControl button;
    button.setStretch(true);
    button.setPicture(notAFrame());
    qint16 frameCounter = qint16(counter);

    // Two ticks, so that a first tick that only moved the counter into the run would show a frame
    // on the second tick and be caught by the picture check.
    showNextFrame(button, firstFrame, frameCounter);
    showNextFrame(button, firstFrame, frameCounter);

    QCOMPARE(button.picture().toImage(), notAFrame().toImage());
    QCOMPARE(frameCounter, qint16(counter));
}

QTEST_MAIN(IconFramesTest)
#include "tst_iconframes.moc"
