#pragma once

#include <QByteArray>
#include <QtGlobal>

class SoundOutput;

/// The sound-effects module: plays the built-in sounds on one output, one at a time, from
/// a buffer that holds the sound loaded last.
class SoundEffects
{
public:
    /// The built-in sounds, by their "ATM_SOUND" resource id.
    enum Sound : qint16 {
        Click = 20, // most commands
        Hover = 29, // the pointer over a picture button
        StartUp = 31, // the catalogue window loading
    };

    /// Plays on `output`, which must outlive the module.
    explicit SoundEffects(SoundOutput &output);
    SoundEffects(const SoundEffects &) = delete;
    SoundEffects &operator=(const SoundEffects &) = delete;

    /// Stops any sound that plays; returns once it has stopped.
    void StopSound();
    /// Loads "ATM_SOUND" `soundId` into SoundBuffer, starts it and lets pending events run.
    void PlaySoundEffect(qint16 soundId);
    /// True while PlaySoundEffect lets pending events run: they run inside the handler that
    /// played the sound, which goes on once they are done.
    bool lettingEventsRun() const { return m_eventsRunning > 0; }

    /// The sound sequence every handler runs first: StopSound, SoundId = id,
    /// PlaySoundEffect(SoundId).
    void playSoundSequence(qint16 id);

    /// The id the last sequence played.
    qint16 soundId() const { return SoundId; }
    /// The WAV image of the sound loaded last; the playing sound is read from it.
    const QByteArray &soundBuffer() const { return SoundBuffer; }

private:
    SoundOutput &m_output;
    int m_eventsRunning = 0; // a depth, as an event may play a sound of its own
    qint16 SoundId = 0;
    QByteArray SoundBuffer;
};
