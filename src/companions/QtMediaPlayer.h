/*
 * Declares QtMediaPlayer, which holds its audio output and player as members parented to it, and a
 * factory that gives each caller a new player.
 */
#pragma once

#include "companions/MediaPlayer.h"

#include <QAudioOutput>
#include <QMediaPlayer>

/// A player on QMediaPlayer, playing to the desktop's default audio output.
class QtMediaPlayer : public MediaPlayer
{
    Q_OBJECT
public:
    QtMediaPlayer();

    void start(const QString &file) override;
    void stop() override;
    bool isPlaying() const override;

private:
    void reportError(QMediaPlayer::Error error, const QString &message);

    // Declared before m_player, so it is built first and destroyed last. The constructor hands its
    // address to the player.
    QAudioOutput m_output;
    QMediaPlayer m_player;
};

class QtMediaPlayerFactory : public MediaPlayerFactory
{
public:
    std::unique_ptr<MediaPlayer> create() override { return std::make_unique<QtMediaPlayer>(); }
};
