#include "sound/SoundEffects.h"

#include "resources/Resources.h"
#include "sound/WavePlayer.h"

#include <QCoreApplication>

namespace SoundEffects {

qint16 SoundId = 0;
QByteArray SoundBuffer;

namespace {

SoundOutput *chosenOutput = nullptr;
WavePlayer *defaultPlayer = nullptr;
int eventsRunning = 0;   // depth, as an event may play a sound of its own

// The audio stack must be closed while the application still exists.
void deleteDefaultPlayer()
{
    if (chosenOutput == defaultPlayer)
        chosenOutput = nullptr;
    delete defaultPlayer;
    defaultPlayer = nullptr;
}

} // namespace

void StopSound()
{
    output()->stop();
}

void PlaySoundEffect(qint16 soundId)
{
    // A sound that cannot be loaded leaves SoundBuffer empty, which plays as silence.
    SoundBuffer = Resources::load("ATM_SOUND", soundId);
    output()->play(SoundBuffer);
    ++eventsRunning;
    QCoreApplication::processEvents();
    --eventsRunning;
}

bool lettingEventsRun()
{
    return eventsRunning > 0;
}

void playSoundSequence(qint16 id)
{
    StopSound();
    SoundId = id;
    PlaySoundEffect(SoundId);
}

void setOutput(SoundOutput *output)
{
    chosenOutput = output;
}

SoundOutput *output()
{
    if (!chosenOutput) {
        if (!defaultPlayer) {
            defaultPlayer = new WavePlayer;
            if (QCoreApplication::instance())
                qAddPostRoutine(deleteDefaultPlayer);
        }
        chosenOutput = defaultPlayer;
    }
    return chosenOutput;
}

} // namespace SoundEffects
