#pragma once

#include <QByteArray>
#include <QtGlobal>

class SoundOutput;

/// The built-in sound effects and the module that plays them.
namespace SoundEffects {

/// The built-in sounds, by their "ATM_SOUND" resource id.
enum Sound : qint16 {
    Click = 20,     // most commands
    Hover = 29,     // the pointer over a picture button
    StartUp = 31,   // the catalogue window loading
};

/// The id to play next; callers store it here and pass it to PlaySoundEffect.
extern qint16 SoundId;
/// The WAV image of the sound loaded last; the playing sound is read from it.
extern QByteArray SoundBuffer;

/// Stops any sound that plays; returns once it has stopped.
void StopSound();
/// Loads "ATM_SOUND" `soundId` into SoundBuffer, starts it and lets pending events run.
void PlaySoundEffect(qint16 soundId);
/// True while PlaySoundEffect lets pending events run: they run inside the handler that
/// played the sound, which goes on once they are done.
bool lettingEventsRun();

/// The sound sequence every handler runs first: StopSound, SoundId = id, PlaySoundEffect(SoundId).
void playSoundSequence(qint16 id);

/// Where sounds go; by default a WavePlayer on the desktop's audio. Tests set a recorder.
/// The module does not own the output.
void setOutput(SoundOutput *output);
SoundOutput *output();

} // namespace SoundEffects
