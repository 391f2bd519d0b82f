/*
 * Checks that a media clip starts and stops its player and reports failures in one of two ways:
 * play throws Failure, or the clip emits failedWhilePlaying later. Most tests give the clip a
 * recording player, whose log names each play and stop by file name. Two tests use the real Qt
 * player on generated WAV and MP3 files, and skip when there is no audio output. One test object
 * serves all test functions, so init clears the factory's log and refused names before each one.
 */
#include "RecordingMediaPlayer.h"

#include "companions/MediaClip.h"
#include "companions/QtMediaPlayer.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <cmath>

/// A media clip: play starts its file, close stops it, and failures are reported the
/// two ways the music chooser expects.
class MediaClipTest : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void playFailsWhenTheFileCannotBeRead_data();
    void playFailsWhenTheFileCannotBeRead();
    void closeStopsAPlayingClipAndDoesNothingOtherwise();
    void destroyingTheContainerStopsItsClip();
    void realPlayerPlaysItsFileAndCloseStopsIt_data();
    void realPlayerPlaysItsFileAndCloseStopsIt();
    void realPlayerReportsUndecodableContentOnce();

private:
    static QByteArray silentWave(int milliseconds);
    static void encodeMp3(const QString &path, int milliseconds);
    static void skipWithoutAudioDevice();

    // Shared by every test function, so files one test writes are still there for later ones.
    QTemporaryDir m_dir;
    RecordingMediaPlayerFactory m_media;
};

void MediaClipTest::init()
{
    QVERIFY(m_dir.isValid());
    m_media.log.clear();
    m_media.refused.clear();
}

// Builds an in-memory WAV: a 44-byte header, then zeroed 16-bit mono samples at 22050 Hz. For 3000
// ms the data is 22050 * 2 * 3000 / 1000 = 132300 bytes, and the RIFF size field is 36 + 132300 =
// 132336.
QByteArray MediaClipTest::silentWave(int milliseconds)
{
    const quint32 rate = 22050;
    const quint32 dataBytes = rate * 2 * quint32(milliseconds) / 1000;
    QByteArray wave;
    auto put32 = [&](quint32 value) { wave.append(reinterpret_cast<const char *>(&value), 4); };
    auto put16 = [&](quint16 value) { wave.append(reinterpret_cast<const char *>(&value), 2); };
    // The lambdas copy the native bytes of each integer, while WAV fields are little-endian, so
    // the build fails on any other byte order.
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN);
    wave.append("RIFF");
    put32(36 + dataBytes);
    wave.append("WAVEfmt ");
    put32(16);
    put16(1); // PCM
    put16(1); // mono
    put32(rate);
    // Byte rate 44100, block align 2 and 16 bits all follow from 2 bytes per mono sample.
    put32(rate * 2);
    put16(2);
    put16(16);
    wave.append("data");
    put32(dataBytes);
    wave.append(QByteArray(int(dataBytes), '\0'));
    return wave;
}

// Writes an MP3 of the given length by piping raw samples into the lame encoder's standard input.
void MediaClipTest::encodeMp3(const QString &path, int milliseconds)
{
    // A 440 Hz tone, so that the encoder keeps real frames rather than silence.
    const int rate = 22050;
    QByteArray samples;
    // 3000 ms gives 66150 samples at amplitude 8000, inside the 16-bit range, each appended as two
    // native-order bytes.
    for (int at = 0; at < rate * milliseconds / 1000; ++at) {
        const auto sample = qint16(8000 * std::sin(2 * M_PI * 440 * at / rate));
        samples.append(reinterpret_cast<const char *>(&sample), sizeof sample);
    }
    QProcess lame;
    // Tells lame the input is headerless 16-bit signed little-endian mono at 22.05 kHz, read from
    // "-" (standard input) and written to path.
    lame.start(QStringLiteral("lame"),
               {"--quiet", "-r", "-s", "22.05", "--bitwidth", "16", "--signed", "--little-endian",
                "-m", "m", "-", path});
    QVERIFY2(lame.waitForStarted(),
             "the MP3 encoder lame is not installed (scripts/setup installs it)");
    lame.write(samples);
    // Closing the write channel ends lame's input; without it, waitForFinished would wait out its
    // 30 seconds.
    lame.closeWriteChannel();
    QVERIFY(lame.waitForFinished(30000));
    QCOMPARE(lame.exitCode(), 0);
    QFile encoded(path);
    QVERIFY(encoded.open(QIODevice::ReadOnly));
    const QByteArray start = encoded.read(2);
    // An MPEG audio frame header: eleven sync bits.
    QVERIFY(start.size() == 2 && quint8(start[0]) == 0xFF && (quint8(start[1]) & 0xE0) == 0xE0);
}

void MediaClipTest::skipWithoutAudioDevice()
{
    if (QMediaDevices::audioOutputs().isEmpty())
        QSKIP("no audio output device (run through scripts/test for the PulseAudio null sink)");
}

// Three ways play must fail at once: absent.mp3 is never created, folder.mp3 is a directory, and
// refused.mp3 exists but its name goes into the factory's refused set.
void MediaClipTest::playFailsWhenTheFileCannotBeRead_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("refused");
    QTest::newRow("missing file") << QStringLiteral("absent.mp3") << false;
    QTest::newRow("a directory, not a file") << QStringLiteral("folder.mp3") << false;
    QTest::newRow("player refuses it at once") << QStringLiteral("refused.mp3") << true;
}

void MediaClipTest::playFailsWhenTheFileCannotBeRead()
{
    QFETCH(QString, name);
    QFETCH(bool, refused);
    // Every row makes both the directory and the empty refused.mp3, so only the refused flag sets
    // the third row apart.
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("folder.mp3")));
    QFile refusedFile(m_dir.filePath(QStringLiteral("refused.mp3")));
    QVERIFY(refusedFile.open(QIODevice::WriteOnly));
    refusedFile.close();
    if (refused)
        m_media.refused.insert(name);

    MediaClip clip(m_media.create(), m_dir.filePath(name), QStringLiteral("Piece"));

    QVERIFY_THROWS_EXCEPTION(Failure, clip.play());
    QVERIFY(!clip.isPlaying());
    // Closing after a failed play must not send a stop either, so the log stays empty.
    clip.closeClip();
    QCOMPARE(m_media.log, QStringList {});
}

void MediaClipTest::closeStopsAPlayingClipAndDoesNothingOtherwise()
{
    QFile music(m_dir.filePath(QStringLiteral("musica1.mp3")));
    QVERIFY(music.open(QIODevice::WriteOnly));
    music.close();
    MediaClip clip(m_media.create(), music.fileName(), QStringLiteral("Piece"));

    // Closing a clip that never played logs nothing, and the second close at the end adds no
    // second stop.
    clip.closeClip();
    QCOMPARE(m_media.log, QStringList {});

    clip.play();
    QVERIFY(clip.isPlaying());
    clip.closeClip();
    clip.closeClip();
    QVERIFY(!clip.isPlaying());
    QCOMPARE(m_media.log, (QStringList {"play musica1.mp3", "stop musica1.mp3"}));
}

void MediaClipTest::destroyingTheContainerStopsItsClip()
{
    QFile music(m_dir.filePath(QStringLiteral("musica2.mp3")));
    QVERIFY(music.open(QIODevice::WriteOnly));
    music.close();
    {
        // Leaving this scope destroys the playing clip, and the stop entry comes from that
        // destruction alone.
        MediaClip clip(m_media.create(), music.fileName(), QStringLiteral("Piece"));
        clip.play();
    }
    QCOMPARE(m_media.log, (QStringList {"play musica2.mp3", "stop musica2.mp3"}));
}

void MediaClipTest::realPlayerPlaysItsFileAndCloseStopsIt_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("an MP3 piece, as the music chooser plays") << QStringLiteral("musica1.mp3");
    QTest::newRow("a WAV file") << QStringLiteral("short.wav");
}

void MediaClipTest::realPlayerPlaysItsFileAndCloseStopsIt()
{
    QFETCH(QString, name);
    skipWithoutAudioDevice();
    const QString path = m_dir.filePath(name);
    const int milliseconds = 3000;
    if (name.endsWith(u".mp3")) {
        encodeMp3(path, milliseconds);
        // A failed check inside encodeMp3 returns only from the helper, so the test must end here
        // itself.
        if (QTest::currentTestFailed())
            return;
    } else {
        QFile wave(path);
        QVERIFY(wave.open(QIODevice::WriteOnly));
        wave.write(silentWave(milliseconds));
    }
    // The QMediaPlayer inside QtMediaPlayer is found as a child before ownership moves into the
    // clip; the pointer stays usable while the clip lives.
    auto player = std::make_unique<QtMediaPlayer>();
    QMediaPlayer *media = player->findChild<QMediaPlayer *>();
    QVERIFY(media);
    MediaClip clip(std::move(player), path, QStringLiteral("Short"));
    QSignalSpy failures(&clip, &MediaClip::failedWhilePlaying);

    clip.play();
    // Only a decoded file moves the position on; one the player cannot decode fails instead.
    QTRY_VERIFY_WITH_TIMEOUT(media->position() > 0 || failures.count() > 0, 10000);
    // The wait above ends on either event, so this decides which one it was.
    QCOMPARE(failures.count(), 0);
    QVERIFY(clip.isPlaying());
    // The decoded length must be within 200 ms of the 3000 ms written; on failure the actual
    // duration is printed.
    QTRY_VERIFY2_WITH_TIMEOUT(qAbs(media->duration() - milliseconds) < 200,
                              qPrintable(QString::number(media->duration())), 10000);

    clip.closeClip();
    QTRY_COMPARE_WITH_TIMEOUT(media->playbackState(), QMediaPlayer::StoppedState, 10000);
    QVERIFY(!clip.isPlaying());
    QCOMPARE(failures.count(), 0);
}

// A file of filler bytes may be refused by play with Failure, or accepted and reported later.
// Either way the clip must end up not playing, with exactly one of the two reports.
void MediaClipTest::realPlayerReportsUndecodableContentOnce()
{
    skipWithoutAudioDevice();
    QFile garbage(m_dir.filePath(QStringLiteral("garbage.mp3")));
    QVERIFY(garbage.open(QIODevice::WriteOnly));
    garbage.write(QByteArray(4096, '\x5a'));
    garbage.close();
    MediaClip clip(std::make_unique<QtMediaPlayer>(), garbage.fileName(), QStringLiteral("Noise"));
    QSignalSpy failures(&clip, &MediaClip::failedWhilePlaying);

    bool refusedAtOnce = false;
    try {
        clip.play();
    } catch (const Failure &) {
        refusedAtOnce = true;
    }
    if (!refusedAtOnce)
        QTRY_COMPARE_WITH_TIMEOUT(failures.count(), 1, 10000);
    QVERIFY(!clip.isPlaying());
    // A throw at once must not also emit the signal, and a later failure must emit it exactly
    // once.
    QCOMPARE(failures.count(), refusedAtOnce ? 0 : 1);
}

QTEST_MAIN(MediaClipTest)
#include "tst_mediaclip.moc"
