#pragma once

#include "sound/SoundOutput.h"

#include <QByteArrayList>
#include <QStringList>

/// Records what the sound effects module asks of the output, in order.
class RecordingSoundOutput : public SoundOutput
{
public:
    void play(const QByteArray &waveImage) override
    {
        played.append(waveImage);
        events.append(QStringLiteral("play"));
        playing = true;
    }
    void stop() override
    {
        events.append(QStringLiteral("stop"));
        playing = false;
    }

    QByteArrayList played;
    QStringList events;
    bool playing = false;
};
