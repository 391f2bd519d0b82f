/*
 * Plays local files through a QMediaPlayer wired to its own QAudioOutput, and turns the player's
 * error reports into the failed signal.
 */
#include "companions/QtMediaPlayer.h"

#include "base/Failure.h"

#include <QUrl>

QtMediaPlayer::QtMediaPlayer() : m_output(this), m_player(this)
{
    m_player.setAudioOutput(&m_output);
    connect(&m_player, &QMediaPlayer::errorOccurred, this, &QtMediaPlayer::reportError);
}

void QtMediaPlayer::start(const QString &file)
{
    // Stopping first means each start replaces whatever was playing.
    m_player.stop();
    m_player.setSource(QUrl::fromLocalFile(file));
    m_player.play();
    // Only an error already set when play() returns is thrown here. Errors that arrive later reach
    // callers through reportError as failed.
    if (m_player.error() != QMediaPlayer::NoError)
        throw Failure(m_player.errorString());
}

void QtMediaPlayer::stop()
{
    m_player.stop();
}

bool QtMediaPlayer::isPlaying() const
{
    return m_player.playbackState() == QMediaPlayer::PlayingState;
}

void QtMediaPlayer::reportError(QMediaPlayer::Error error, const QString &message)
{
    if (error != QMediaPlayer::NoError)
        emit failed(message);
}
