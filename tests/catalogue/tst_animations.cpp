/*
 * Checks the five animated buttons of the catalogue window, each driven by its own timer. Hovering
 * is done with real pointer moves, which start the button's timer, play sound 29 and write a hint.
 * Ticks are made by invoking a timer's timeout directly, so no test waits out an interval.
 * frameShown identifies a button's picture by comparing it with the five resource bitmaps from its
 * firstFrame on, and counter reads the window's per-button frame counter, so each test can check
 * both the drawing and the state behind it.
 */
#include "PointerMoves.h"
#include "WindowFixture.h"

#include "platform/ImageControl.h"
#include "resources/Resources.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTimer>

namespace {

struct Animation
{
    // The object name of the hovered control.
    const char *button;
    // The object name of the QTimer that advances this button.
    const char *timer;
    // The resource id of the first of five consecutive frame bitmaps.
    int firstFrame;
};

const Animation Animations[] = {
    {"ImgMovGren", "TimerObjVerde", 150},
    {"ImgMovLaranja", "TimerObjLaranja", 155},
    {"ImgMovAmarelo", "TimerObjAmarelo", 160},
    {"ImgMovVermelho", "TimerObjVermelho", 165},
    {"BotEye", "TimerObjEye", 170},
};

const Animation &animationOf(const QString &button)
{
    for (const Animation &animation : Animations) {
        if (button == QLatin1String(animation.button))
            return animation;
    }
    // qFatal ends the whole run, so a misspelt name cannot pass silently.
    qFatal("no animation for %s", qPrintable(button));
}

// A point of the window where only the background picture lies.
constexpr QPoint BareBackground(700, 250);

} // namespace

// Outside any namespace: the macros name the resource functions of the global one.
static void dropCompiledResources()
{
    // Unregisters the compiled resources, so that frame bitmaps can no longer be loaded until
    // restoreCompiledResources runs.
    Q_CLEANUP_RESOURCE(quorvena_resources);
}

static void restoreCompiledResources()
{
    Q_INIT_RESOURCE(quorvena_resources);
}

class AnimationsTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_fixture.setUp(); }
    void cleanup() { m_fixture.tearDown(); }

    void hoverPlaysTheSoundShowsTheHintAndStartsOnlyItsOwnAnimation_data();
    void hoverPlaysTheSoundShowsTheHintAndStartsOnlyItsOwnAnimation();
    void hoverSoundStartsOverAtEveryMoveAndTheCountdownRunsOn();
    void ticksCycleThroughTheRunDrawnAsTheButtonDraws_data();
    void ticksCycleThroughTheRunDrawnAsTheButtonDraws();
    void stoppedAnimationKeepsItsFrameAndResumesWithTheNext();
    void twoButtonsAnimateAtOnceEachOnItsOwnRun();
    void eyeGoesOnAdvancingWhileHidden();
    void frameThatCannotBeLoadedLeavesThePictureShown();

private:
    void openShownWindow();
    void tick(const char *timer);
    /// The frame a button shows: the id of the first frame of its run equal to its picture,
    /// 0 for an empty picture, -1 for a picture that is none of them.
    int frameShown(const QString &button) const;
    qint16 counter(const QString &button) const;

    WindowFixture m_fixture;
};

void AnimationsTest::openShownWindow()
{
    m_fixture.openWindow({page(1)});
    // The panel's top-level window is shown with the pointer outside it, so the first moveOver
    // reaches the button as a real move.
    PointerMoves::showWithPointerOutside(m_fixture.control("PainelEntrada")->window());
}

void AnimationsTest::tick(const char *timer)
{
    // Emits timeout at once, whatever the interval or whether the timer is active.
    QVERIFY(QMetaObject::invokeMethod(m_fixture.control<QTimer>(timer), "timeout"));
}

int AnimationsTest::frameShown(const QString &button) const
{
    const QImage shown = m_fixture.control<ImageControl>(qPrintable(button))->picture().toImage();
    if (shown.isNull())
        return 0;
    const int first = animationOf(button).firstFrame;
    // Only the five ids of this button's run are tried; a frame of another run counts as -1.
    for (int id = first; id < first + 5; ++id) {
        if (shown == Resources::bitmap(id).toImage())
            return id;
    }
    return -1;
}

qint16 AnimationsTest::counter(const QString &button) const
{
    const Quorvena::Variables &vars = m_fixture.variables();
    // The values are copied when the hash is built, so each call reads the counters afresh. An
    // unknown name gives -1.
    const QHash<QString, qint16> counters = {
        {"ImgMovGren", vars.GreenFrame},     {"ImgMovLaranja", vars.OrangeFrame},
        {"ImgMovAmarelo", vars.YellowFrame}, {"ImgMovVermelho", vars.RedFrame},
        {"BotEye", vars.EyeFrame},
    };
    return counters.value(button, -1);
}

void AnimationsTest::hoverPlaysTheSoundShowsTheHintAndStartsOnlyItsOwnAnimation_data()
{
    QTest::addColumn<QString>("hint");
    QTest::newRow("ImgMovGren") << QStringLiteral("Searching");
    QTest::newRow("ImgMovLaranja") << QStringLiteral("Artist");
    QTest::newRow("ImgMovAmarelo") << QStringLiteral("Quorvena Author");
    QTest::newRow("ImgMovVermelho") << QStringLiteral("Concept");
    QTest::newRow("BotEye") << QStringLiteral("Slide");
}

void AnimationsTest::hoverPlaysTheSoundShowsTheHintAndStartsOnlyItsOwnAnimation()
{
    QFETCH(QString, hint);
    openShownWindow();
    const QString button = QString::fromLatin1(QTest::currentDataTag());
    const int frameBefore = frameShown(button);
    auto *hintLine = m_fixture.control<QLabel>("LabelInfo");
    // The sound starts before the hint is written.
    RecordingSoundOutput &sound = m_fixture.sound;
    QStringList hintsAtPlay;
    // Records the hint line at the moment of playing; an empty entry proves that the sound starts
    // before the hint is written.
    sound.onPlay = [&] { hintsAtPlay << hintLine->text(); };

    PointerMoves::moveOver(m_fixture.control(qPrintable(button)));

    QCOMPARE(sound.events, QStringList({"stop", "play"}));
    QCOMPARE(hintsAtPlay, QStringList({QString()}));
    QCOMPARE(sound.played, QByteArrayList {Resources::load("ATM_SOUND", 29)});
    QCOMPARE(m_fixture.soundEffects.soundId(), qint16(29));
    QCOMPARE(hintLine->text(), hint);
    // Every timer runs every 150 ms, but only the hovered button's own timer is active.
    for (const Animation &animation : Animations) {
        QCOMPARE(m_fixture.control<QTimer>(animation.timer)->isActive(),
                 button == QLatin1String(animation.button));
        QCOMPARE(m_fixture.control<QTimer>(animation.timer)->interval(), 150);
    }
    // Nothing moves before the first tick.
    QCOMPARE(frameShown(button), frameBefore);
    QCOMPARE(counter(button), qint16(0));
}

void AnimationsTest::hoverSoundStartsOverAtEveryMoveAndTheCountdownRunsOn()
{
    openShownWindow();
    auto *animation = m_fixture.control<QTimer>("TimerObjLaranja");
    PointerMoves::moveOver(m_fixture.control("ImgMovLaranja"), QPoint(10, 10));
    QVERIFY(animation->isActive());
    // Some of the countdown must have gone by for a restart to show.
    QTRY_VERIFY(animation->remainingTime() < animation->interval() - 30);
    // Assigned in place rather than replaced, because soundEffects holds a reference to this
    // recorder.
    m_fixture.sound = RecordingSoundOutput();

    QSignalSpy ticks(animation, &QTimer::timeout);
    const int remainingBefore = animation->remainingTime();
    // Each move goes to a new point, since the platform drops a move to the point the pointer is
    // already on.
    PointerMoves::moveOver(m_fixture.control("ImgMovLaranja"), QPoint(11, 10));
    PointerMoves::moveOver(m_fixture.control("ImgMovLaranja"), QPoint(12, 11));
    const int remainingAfter = animation->remainingTime();

    QCOMPARE(m_fixture.sound.events, QStringList({"stop", "play", "stop", "play"}));
    QCOMPARE(m_fixture.sound.played.size(), 2);
    QVERIFY(animation->isActive());
    // Unless a tick came in between, the countdown went on from where it was.
    if (ticks.isEmpty())
        QVERIFY2(
            remainingAfter <= remainingBefore,
            qPrintable(
                QStringLiteral("%1 ms left, then %2").arg(remainingBefore).arg(remainingAfter)));
}

void AnimationsTest::ticksCycleThroughTheRunDrawnAsTheButtonDraws_data()
{
    QTest::addColumn<int>("shownBefore");
    QTest::addColumn<QList<int>>("shownAtTicks");
    QTest::addColumn<bool>("stretched");

    // The stored pictures are the run's first frames; the orange button has none.
    QTest::newRow("ImgMovGren") << 150 << QList<int> {150, 151, 152, 153, 154, 150, 151} << true;
    // The orange button shows nothing before its first tick, so frameShown gives 0.
    QTest::newRow("ImgMovLaranja") << 0 << QList<int> {155, 156, 157, 158, 159, 155, 156} << true;
    QTest::newRow("ImgMovAmarelo") << 160 << QList<int> {160, 161, 162, 163, 164, 160, 161} << true;
    QTest::newRow("ImgMovVermelho")
        << 165 << QList<int> {165, 166, 167, 168, 169, 165, 166} << true;
    QTest::newRow("BotEye") << 170 << QList<int> {170, 171, 172, 173, 174, 170, 171} << false;
}

void AnimationsTest::ticksCycleThroughTheRunDrawnAsTheButtonDraws()
{
    QFETCH(int, shownBefore);
    QFETCH(QList<int>, shownAtTicks);
    QFETCH(bool, stretched);
    openShownWindow();
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    const Animation &animation = animationOf(name);
    auto *button = m_fixture.control<ImageControl>(animation.button);
    const QRect place = button->geometry();
    PointerMoves::moveOver(m_fixture.control(animation.button));
    QCOMPARE(frameShown(name), shownBefore);

    QList<int> shown;
    QList<int> counters;
    for (qsizetype step = 0; step < shownAtTicks.size(); ++step) {
        // Each tick shows the frame at the current counter and then advances it modulo 5. From 0,
        // the first tick shows 150 and leaves 1; the fifth shows 154 and leaves 0, so the sixth
        // shows 150 again.
        tick(animation.timer);
        shown << frameShown(name);
        counters << counter(name);
    }

    QCOMPARE(shown, shownAtTicks);
    QCOMPARE(counters, QList<int>({1, 2, 3, 4, 0, 1, 2}));
    // The stretched buttons keep their stored size; the eye is exactly a frame's size.
    QCOMPARE(button->stretch(), stretched);
    // Animating never moves or resizes the button.
    QCOMPARE(button->geometry(), place);
    if (!stretched)
        QCOMPARE(button->size(), Resources::bitmap(animation.firstFrame).size());
}

void AnimationsTest::stoppedAnimationKeepsItsFrameAndResumesWithTheNext()
{
    openShownWindow();
    auto *animation = m_fixture.control<QTimer>("TimerObjVerde");
    PointerMoves::moveOver(m_fixture.control("ImgMovGren"));
    for (int step = 0; step < 3; ++step)
        tick("TimerObjVerde");
    QCOMPARE(frameShown("ImgMovGren"), 152);

    // A move to BareBackground leaves the button, which stops its timer.
    QTest::mouseMove(m_fixture.control("PainelEntrada"), BareBackground);
    QVERIFY(!animation->isActive());
    QCOMPARE(frameShown("ImgMovGren"), 152);
    // The counter is kept, so resuming continues from it: three ticks drew 150, 151 and 152 and
    // left 3, so the next tick draws 153.
    QCOMPARE(counter("ImgMovGren"), qint16(3));

    PointerMoves::moveOver(m_fixture.control("ImgMovGren"));
    QVERIFY(animation->isActive());
    tick("TimerObjVerde");
    QCOMPARE(frameShown("ImgMovGren"), 153);
}

void AnimationsTest::twoButtonsAnimateAtOnceEachOnItsOwnRun()
{
    openShownWindow();
    PointerMoves::moveOver(m_fixture.control("ImgMovGren"));
    tick("TimerObjVerde");
    tick("TimerObjVerde");
    PointerMoves::moveOver(m_fixture.control("ImgMovVermelho"));
    QVERIFY(m_fixture.control<QTimer>("TimerObjVerde")->isActive());
    // Hovering the red button leaves the green timer running.
    QVERIFY(m_fixture.control<QTimer>("TimerObjVermelho")->isActive());

    tick("TimerObjVermelho");
    tick("TimerObjVerde");
    tick("TimerObjVermelho");

    // Green had three ticks in all, drawing up to 152 and leaving 3. Red had two, drawing 165 and
    // then 166 and leaving 2, so the runs never share a counter.
    QCOMPARE(frameShown("ImgMovGren"), 152);
    QCOMPARE(counter("ImgMovGren"), qint16(3));
    QCOMPARE(frameShown("ImgMovVermelho"), 166);
    QCOMPARE(counter("ImgMovVermelho"), qint16(2));
}

void AnimationsTest::eyeGoesOnAdvancingWhileHidden()
{
    openShownWindow();
    auto *eye = m_fixture.control("BotEye");
    PointerMoves::moveOver(m_fixture.control("BotEye"));
    tick("TimerObjEye");
    // The slide show puts its pause sign in the eye's place.
    eye->hide();
    m_fixture.control("BotPausa")->show();
    tick("TimerObjEye");
    tick("TimerObjEye");
    // The timer keeps running while the eye is hidden.
    QVERIFY(m_fixture.control<QTimer>("TimerObjEye")->isActive());

    m_fixture.control("BotPausa")->hide();
    eye->show();
    // The three ticks advanced the eye as usual: the third drew 172 and left counter 3.
    QCOMPARE(frameShown("BotEye"), 172);
    QCOMPARE(counter("BotEye"), qint16(3));
}

void AnimationsTest::frameThatCannotBeLoadedLeavesThePictureShown()
{
    openShownWindow();
    PointerMoves::moveOver(m_fixture.control("ImgMovAmarelo"));
    tick("TimerObjAmarelo");
    tick("TimerObjAmarelo");
    const QImage before = m_fixture.control<ImageControl>("ImgMovAmarelo")->picture().toImage();
    QCOMPARE(frameShown("ImgMovAmarelo"), 161);

    dropCompiledResources();
    // The resources are restored right after the tick and before any check, because a failing
    // check returns from the test and would leave them dropped for the tests after it.
    const bool framesGone = Resources::bitmap(162).isNull();
    tick("TimerObjAmarelo");
    restoreCompiledResources();

    QVERIFY(framesGone);
    QCOMPARE(m_fixture.control<ImageControl>("ImgMovAmarelo")->picture().toImage(), before);
    // The animation goes on: the next tick shows the frame after the missing one.
    tick("TimerObjAmarelo");
    // The failed tick still advanced the counter to 3, so the next tick draws 163, skipping 162.
    QCOMPARE(frameShown("ImgMovAmarelo"), 163);
}

QTEST_MAIN(AnimationsTest)
#include "tst_animations.moc"
