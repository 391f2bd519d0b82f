#pragma once

#include "sound/SoundOutput.h"

#include <QThread>

#include <functional>
#include <memory>

class WavePlayer;

/// Plays sound effects through a WavePlayer that lives on a thread of its own, so that
/// bringing up the desktop's audio and opening a stream never hold up the window: the
/// start-up sound is asked for first, and plays while the window is being built.
class SoundThread : public SoundOutput
{
public:
    /// Plays on the desktop's default audio output.
    SoundThread();
    /// Stops any sound and ends the thread; made after the application, destroyed before it.
    ~SoundThread() override;
    SoundThread(const SoundThread &) = delete;
    SoundThread &operator=(const SoundThread &) = delete;

    /// Hands the sound to the thread and returns at once.
    void play(const QByteArray &waveImage) override;
    /// Returns once the sound, and any play handed over before, has stopped.
    void stop() override;

    /// True while a sound plays; waits for the plays handed over before.
    bool isPlaying();

private:
    void runOnThread(std::function<void()> step, Qt::ConnectionType connection);

    QThread m_thread;
    std::unique_ptr<QObject> m_context; // lives on the thread: the steps run in its event loop
    std::unique_ptr<WavePlayer> m_player; // made, used and destroyed on the thread
};
