#include "WaveFixture.h"

#include "resources/Resources.h"
#include "sound/SoundEffects.h"
#include "sound/WavePlayer.h"

#include <QElapsedTimer>
#include <QMediaDevices>
#include <QTest>

using namespace WaveFixture;

namespace {

QByteArray builtIn(int id)
{
    return Resources::load("ATM_SOUND", id);
}

bool haveAudioDevice()
{
    return !QMediaDevices::audioOutputs().isEmpty();
}

constexpr auto NoDevice = "no audio output device (scripts/test starts a PulseAudio null sink)";

} // namespace

class WavePlayerTest : public QObject
{
    Q_OBJECT
private slots:
    void withoutDevicePlayReturnsAtOnceAndPlaysNothing();
    void unplayableImageIsNotPlayed_data();
    void unplayableImageIsNotPlayed();
    void soundPlaysInTheBackgroundUntilItsEnd_data();
    void soundPlaysInTheBackgroundUntilItsEnd();
    void soundHeldUpByABusyProgramPlaysOnToItsEnd();
    void stopReturnsOnceStoppedAndTheNextSoundStartsAfresh();
    void soundEffectsPlayThroughAWavePlayerOnTheDesktopAudio();
};

void WavePlayerTest::withoutDevicePlayReturnsAtOnceAndPlaysNothing()
{
    WavePlayer player {QAudioDevice()};
    QElapsedTimer clock;
    clock.start();

    player.play(builtIn(31));

    QVERIFY2(clock.elapsed() < 1000, "play waited for a 1.8 s sound");
    QVERIFY(!player.isPlaying());
    player.stop();
    QVERIFY(!player.isPlaying());
}

void WavePlayerTest::unplayableImageIsNotPlayed_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not a WAV image") << QByteArray("plain text, no sound");
    QTest::newRow("truncated") << builtIn(20).left(1000);
    QTest::newRow("float samples")
        << riff(chunk("fmt ", fmtBody(3, 1, 8000, 32, 4)) + chunk("data", "abcd"));
}

void WavePlayerTest::unplayableImageIsNotPlayed()
{
    QFETCH(QByteArray, image);
    WavePlayer player;

    player.play(image);

    QVERIFY(!player.isPlaying());
    if (!haveAudioDevice())
        QSKIP(NoDevice);
    // The same player does play a good image on this device, so the refusal above was the image's.
    player.play(builtIn(20));
    QVERIFY(player.isPlaying());
}

void WavePlayerTest::soundPlaysInTheBackgroundUntilItsEnd_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<int>("milliseconds");
    QTest::newRow("built-in click, 16-bit mono") << builtIn(20) << 587;
    QTest::newRow("8-bit stereo") << eightBitStereo(22050, 0.5) << 500;
}

void WavePlayerTest::soundPlaysInTheBackgroundUntilItsEnd()
{
    QFETCH(QByteArray, image);
    QFETCH(int, milliseconds);
    if (!haveAudioDevice())
        QSKIP(NoDevice);
    WavePlayer player;

    player.play(image);

    QVERIFY2(player.isPlaying(), "play returned only after the sound");
    QTRY_VERIFY_WITH_TIMEOUT(!player.isPlaying(), 10000);
    // The device really played the whole sound. The player goes idle once the audio server
    // holds the last samples, before they are heard, so the rest is waited for.
    QTRY_COMPARE_GE_WITH_TIMEOUT(player.playedMicroseconds(),
                                 qint64(milliseconds) * 1000 * 99 / 100, 10000);
    QCOMPARE_LE(player.playedMicroseconds(), qint64(milliseconds) * 1000 * 101 / 100);
}

void WavePlayerTest::soundHeldUpByABusyProgramPlaysOnToItsEnd()
{
    if (!haveAudioDevice())
        QSKIP(NoDevice);
    WavePlayer player;
    player.play(builtIn(31));
    QTRY_VERIFY_WITH_TIMEOUT(player.playedMicroseconds() >= 200000, 10000);

    // A handler that keeps the program busy for longer than the audio server's buffer lasts:
    // the server runs dry and the sink falls idle until it is fed again.
    QTest::qSleep(600);

    QVERIFY2(player.isPlaying(), "a held-up sound counted as finished");
    QTRY_VERIFY_WITH_TIMEOUT(!player.isPlaying(), 10000);
    // Every sample of the 1.8 s sound went to the device.
    QTRY_COMPARE_GE_WITH_TIMEOUT(player.playedMicroseconds(), 1801000 * 99 / 100, 10000);
}

void WavePlayerTest::stopReturnsOnceStoppedAndTheNextSoundStartsAfresh()
{
    if (!haveAudioDevice())
        QSKIP(NoDevice);
    WavePlayer player;
    player.play(builtIn(31));
    QVERIFY(player.isPlaying());

    player.stop();
    QVERIFY(!player.isPlaying());

    player.play(builtIn(20));
    QVERIFY(player.isPlaying());
    QTRY_VERIFY_WITH_TIMEOUT(!player.isPlaying(), 10000);
    // The 0.587 s click played from its start: nothing of the stopped start-up sound counts.
    QTRY_COMPARE_GE_WITH_TIMEOUT(player.playedMicroseconds(), 581000, 10000);
    QCOMPARE_LE(player.playedMicroseconds(), 593000);
}

void WavePlayerTest::soundEffectsPlayThroughAWavePlayerOnTheDesktopAudio()
{
    WavePlayer player;
    SoundEffects effects(player);

    effects.playSoundSequence(SoundEffects::StartUp);

    QCOMPARE(effects.soundBuffer(), builtIn(31));
    QCOMPARE(player.isPlaying(), haveAudioDevice());
    effects.StopSound();
    QVERIFY(!player.isPlaying());
}

QTEST_GUILESS_MAIN(WavePlayerTest)
#include "tst_waveplayer.moc"
