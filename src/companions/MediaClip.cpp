#include "companions/MediaClip.h"

#include "base/Failure.h"
#include "formats/NativeFile.h"

MediaClip::MediaClip(std::unique_ptr<MediaPlayer> player, const QString &file,
                     const QString &caption, QWidget *parent)
    : QWidget(parent), m_player(std::move(player)), m_file(file), m_caption(caption)
{
    connect(m_player.get(), &MediaPlayer::failed, this, &MediaClip::player_Failed);
}

MediaClip::~MediaClip()
{
    closeClip();
}

void MediaClip::play()
{
    // Only a regular file is handed on: the player would wait for ever on a FIFO.
    try {
        NativeFile::openRegular(m_file)->close();
    } catch (const Failure &failure) {
        throw Failure(tr("The music file %1 cannot be read: %2.").arg(m_file, failure.message()));
    }
    m_player->start(m_file);
    m_started = true;
}

void MediaClip::closeClip()
{
    if (!m_started)
        return;
    m_started = false;
    m_player->stop();
}

bool MediaClip::isPlaying() const
{
    return m_started && m_player->isPlaying();
}

void MediaClip::player_Failed()
{
    // A failing player may report more than once; the reader hears of it once.
    if (!m_started)
        return;
    m_started = false;
    m_player->stop();
    emit failedWhilePlaying();
}
