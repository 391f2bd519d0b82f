#pragma once

#include "sound/SoundOutput.h"

#include <QAudioDevice>
#include <QBuffer>

#include <optional>

class QAudioSink;

/// Plays WAV images from memory on an audio device through QAudioSink. play() returns at
/// once while the sound goes on; with no device or an image it cannot play, it plays nothing
/// and reports nothing, as a sound effect should.
class WavePlayer : public SoundOutput
{
public:
    /// Plays on the desktop's default audio output as it is at each play.
    WavePlayer();
    /// Plays on `device` only; a null device plays nothing.
    explicit WavePlayer(const QAudioDevice &device);
    ~WavePlayer() override;

    void play(const QByteArray &waveImage) override;
    void stop() override;

    /// True from a successful play() until every sample has gone to the device or stop().
    bool isPlaying() const;
    /// How much of the current sound the device has taken, in microseconds.
    qint64 playedMicroseconds() const;

private:
    QAudioDevice playbackDevice() const;

    std::optional<QAudioDevice> m_fixedDevice;
    QByteArray m_image; // keeps the played bytes alive while the sink reads them
    QBuffer m_source;
    QAudioSink *m_sink = nullptr; // kept for reuse, never destroyed: see WavePlayer.cpp
};
