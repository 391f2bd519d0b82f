#pragma once

#include "sound/SoundOutput.h"

#include <QByteArrayList>
#include <QStringList>

#include <functional>

/// Records what the sound effects module asks of the output, in order.
class RecordingSoundOutput : public SoundOutput
{
public:
    void play(const QByteArray &waveImage) override
    {
        if (onPlay)
            onPlay();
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
    /// Runs as each sound starts, before it is recorded: what a handler had done by then.
    std::function<void()> onPlay;
};
