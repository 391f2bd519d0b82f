#pragma once

#include <QByteArray>

/// Where sound effects go: the real WavePlayer, or a recording one in tests.
class SoundOutput
{
public:
    virtual ~SoundOutput() = default;
    /// Starts playing a complete WAV image and returns at once; the bytes stay valid
    /// until the next stop(). Plays nothing, and says nothing, when it cannot play.
    virtual void play(const QByteArray &waveImage) = 0;
    /// Stops any sound that plays and returns once it has stopped.
    virtual void stop() = 0;
};
