/*
 * Checks SoundThread on a real audio output, both directly and as the output of a SoundEffects
 * object, by reading isPlaying after sequences of play and stop calls. initTestCase skips every
 * test when the platform lists no audio output. The cases cover playing over a sound that is still
 * playing, bytes that are no sound image, a sound that ends by itself, and destroying the thread
 * while a sound plays.
 */
#include "resources/Resources.h"
#include "sound/SoundEffects.h"
#include "sound/SoundThread.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QTest>

namespace {

QByteArray builtIn(int id)
{
    return Resources::load("ATM_SOUND", id);
}

} // namespace

class SoundThreadTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void playsAndStopsInTheOrderAskedFor_data();
    void playsAndStopsInTheOrderAskedFor();
    void soundEffectsPlayThroughIt();
    void endsWhileASoundPlays();
};

void SoundThreadTest::initTestCase()
{
    // Without an output device there is nothing to play through, so the whole test case is skipped
    // rather than failed.
    if (QMediaDevices::audioOutputs().isEmpty())
        QSKIP("no audio output device (scripts/test starts a PulseAudio null sink)");
}

void SoundThreadTest::playsAndStopsInTheOrderAskedFor_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("playing");

    QTest::newRow("play") << QStringList {"start-up"} << true;
    QTest::newRow("play, stop") << QStringList {"start-up", "stop"} << false;
    QTest::newRow("play over a playing sound") << QStringList {"click", "start-up"} << true;
    QTest::newRow("play, stop, play") << QStringList {"start-up", "stop", "start-up"} << true;
    // Bytes that are no sound image leave nothing playing, even with the start-up sound going
    // before them.
    QTest::newRow("a sound that cannot play") << QStringList {"start-up", "broken"} << false;
}

void SoundThreadTest::playsAndStopsInTheOrderAskedFor()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, playing);
    SoundThread sound;

    for (const QString &step : steps) {
        if (step == "stop")
            sound.stop();
        else if (step == "broken")
            sound.play("no sound in here");
        else
            sound.play(builtIn(step == "click" ? SoundEffects::Click : SoundEffects::StartUp));
    }

    QCOMPARE(sound.isPlaying(), playing);
}

void SoundThreadTest::soundEffectsPlayThroughIt()
{
    SoundThread sound;
    SoundEffects effects(sound);

    effects.playSoundSequence(SoundEffects::Click);
    // isPlaying is already true when playSoundSequence returns, so playback does not hold up the
    // caller.
    QVERIFY(sound.isPlaying());
    // The 0.587 s click ends by itself.
    QTRY_VERIFY_WITH_TIMEOUT(!sound.isPlaying(), 10000);

    effects.playSoundSequence(SoundEffects::StartUp);
    // Stopping straight after a start leaves nothing playing.
    effects.StopSound();
    QVERIFY(!sound.isPlaying());
}

void SoundThreadTest::endsWhileASoundPlays()
{
    auto sound = std::make_unique<SoundThread>();
    sound->play(builtIn(SoundEffects::StartUp));
    QVERIFY(sound->isPlaying());
    // Destroying the thread in the middle of a sound has to return without hanging or crashing,
    // and that is all this test checks.
    sound.reset();
}

QTEST_GUILESS_MAIN(SoundThreadTest)
#include "tst_soundthread.moc"
