#include "sound/SoundEffects.h"

#include "resources/Resources.h"
#include "sound/SoundOutput.h"

#include <QCoreApplication>

SoundEffects::SoundEffects(SoundOutput &output) : m_output(output) { }

void SoundEffects::StopSound()
{
    m_output.stop();
}

void SoundEffects::PlaySoundEffect(qint16 soundId)
{
    // A sound that cannot be loaded leaves SoundBuffer empty, which plays as silence.
    SoundBuffer = Resources::load("ATM_SOUND", soundId);
    m_output.play(SoundBuffer);
    ++m_eventsRunning;
    QCoreApplication::processEvents();
    --m_eventsRunning;
}

void SoundEffects::playSoundSequence(qint16 id)
{
    StopSound();
    SoundId = id;
    PlaySoundEffect(SoundId);
}
