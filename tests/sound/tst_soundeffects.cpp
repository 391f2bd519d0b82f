/*
 * Checks SoundEffects against a RecordingSoundOutput, using the events and images the output
 * records to show that each sequence stops the output and then plays the image loaded from the
 * built-in sound resources. init gives every test function an empty output and a new effects
 * object built over it, and cleanup destroys that object again. Other tests show that events
 * queued on the event loop run inside PlaySoundEffect, that a sequence started from such an event
 * replaces the one just begun, and that an unknown id gives an empty image.
 */
#include "RecordingSoundOutput.h"

#include "resources/Resources.h"
#include "sound/SoundEffects.h"

#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Expected image for an id, read from the same resource group the effects load from, so
// comparisons are byte for byte.
QByteArray builtIn(int id)
{
    return Resources::load("ATM_SOUND", id);
}

// The event log that one playSoundSequence call is expected to leave: a stop, then a play.
const QStringList StopThenPlay {"stop", "play"};

} // namespace

class SoundEffectsTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void sequenceStopsThenPlaysTheImageItLoaded_data();
    void sequenceStopsThenPlaysTheImageItLoaded();
    void secondSequenceStopsTheFirstAndTheBufferKeepsTheLastImage();
    void queuedEventRunsInsidePlaySoundEffect_data();
    void queuedEventRunsInsidePlaySoundEffect();
    void soundOfAQueuedHandlerReplacesTheOneJustStarted();
    void unknownSoundHandsTheOutputAnEmptyImage();

private:
    // The output is a plain member that init reassigns, while the effects object is rebuilt over
    // it for each test function.
    RecordingSoundOutput m_output;
    std::unique_ptr<SoundEffects> m_effects;
};

void SoundEffectsTest::init()
{
    // Emptied before the effects object is constructed, so no event from an earlier test function
    // is counted.
    m_output = {};
    m_effects = std::make_unique<SoundEffects>(m_output);
}

void SoundEffectsTest::cleanup()
{
    // Destroyed here so that the next init builds a new effects object over the reset output.
    m_effects.reset();
}

void SoundEffectsTest::sequenceStopsThenPlaysTheImageItLoaded_data()
{
    QTest::addColumn<qint16>("id");
    QTest::newRow("click") << qint16(20);
    QTest::newRow("hover") << qint16(29);
    QTest::newRow("start-up") << qint16(31);
}

void SoundEffectsTest::sequenceStopsThenPlaysTheImageItLoaded()
{
    QFETCH(qint16, id);

    m_effects->playSoundSequence(id);

    QCOMPARE(m_output.events, StopThenPlay);
    QCOMPARE(m_effects->soundId(), id);
    QVERIFY(m_effects->soundBuffer().startsWith("RIFF"));
    QCOMPARE(m_effects->soundBuffer(), builtIn(id));
    // Exactly one image reached the output, and it has the same bytes as the buffer the effects
    // object keeps.
    QCOMPARE(m_output.played, QByteArrayList {m_effects->soundBuffer()});
}

void SoundEffectsTest::secondSequenceStopsTheFirstAndTheBufferKeepsTheLastImage()
{
    m_effects->playSoundSequence(20);
    m_effects->playSoundSequence(29);

    QCOMPARE(m_output.events, StopThenPlay + StopThenPlay);
    QCOMPARE(m_output.played, QByteArrayList({builtIn(20), builtIn(29)}));
    QCOMPARE(m_effects->soundBuffer(), builtIn(29));

    // Stopping silences the output but leaves the buffer holding the last image loaded.
    m_effects->StopSound();
    QVERIFY(!m_output.playing);
    QCOMPARE(m_effects->soundBuffer(), builtIn(29));
}

void SoundEffectsTest::queuedEventRunsInsidePlaySoundEffect_data()
{
    QTest::addColumn<std::function<void(std::function<void()>)>>("queue");
    QTest::newRow("posted call") << std::function<void(std::function<void()>)>(
        [this](std::function<void()> f) {
            // A queued connection holds the call until the event loop runs, so it can only fire if
            // PlaySoundEffect processes events itself.
            QMetaObject::invokeMethod(this, f, Qt::QueuedConnection);
        });
    QTest::newRow("zero timer") << std::function<void(std::function<void()>)>(
        [this](std::function<void()> f) { QTimer::singleShot(0, this, f); });
}

void SoundEffectsTest::queuedEventRunsInsidePlaySoundEffect()
{
    QFETCH(std::function<void(std::function<void()>)>, queue);
    QStringList eventsWhenHandled;
    bool handled = false;
    queue([&] {
        handled = true;
        eventsWhenHandled = m_output.events;
    });

    // When the queued call runs, only play has been recorded, so events are processed after
    // playback starts and not before it.
    m_effects->PlaySoundEffect(20);

    QVERIFY(handled);
    QCOMPARE(eventsWhenHandled, QStringList {"play"});
}

// A click queued while a handler starts its sound runs its own sequence inside the first one.
void SoundEffectsTest::soundOfAQueuedHandlerReplacesTheOneJustStarted()
{
    QMetaObject::invokeMethod(
        this, [this] { m_effects->playSoundSequence(29); }, Qt::QueuedConnection);

    // While this call processes events, the queued sequence for 29 runs, so its stop and play
    // follow the first pair and 29 ends up current and playing.
    m_effects->playSoundSequence(20);

    QCOMPARE(m_output.events, StopThenPlay + StopThenPlay);
    QCOMPARE(m_output.played, QByteArrayList({builtIn(20), builtIn(29)}));
    QVERIFY(m_output.playing);
    QCOMPARE(m_effects->soundId(), qint16(29));
    QCOMPARE(m_effects->soundBuffer(), builtIn(29));
}

void SoundEffectsTest::unknownSoundHandsTheOutputAnEmptyImage()
{
    m_effects->playSoundSequence(20);
    // 999 has no resource, yet the output still gets a play, of an empty image that also replaces
    // the previous buffer.
    m_effects->playSoundSequence(999);

    QVERIFY(m_effects->soundBuffer().isEmpty());
    QCOMPARE(m_output.played.last(), QByteArray());
}

QTEST_GUILESS_MAIN(SoundEffectsTest)
#include "tst_soundeffects.moc"
