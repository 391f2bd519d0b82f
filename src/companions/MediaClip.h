#pragma once

#include "companions/MediaPlayer.h"

#include <QWidget>

#include <memory>

/// The container of one embedded media clip: it names a music file and a caption, and
/// plays the file through its player. Never seen: it lies outside its window's client area.
class MediaClip : public QWidget
{
    Q_OBJECT
public:
    MediaClip(std::unique_ptr<MediaPlayer> player, const QString &file, const QString &caption,
              QWidget *parent = nullptr);
    /// Closes the clip: the music stops with its container.
    ~MediaClip() override;

    /// The default action: starts the clip's file from its beginning. Throws Failure when
    /// the file is missing or unreadable or the player refuses it at once.
    void play();
    /// Closes the clip, which stops its playing; nothing when it does not play.
    void closeClip();
    bool isPlaying() const;

    QString file() const { return m_file; }
    QString caption() const { return m_caption; }

signals:
    /// The player gave up on this clip after it had started; reported once a play.
    void failedWhilePlaying();

private:
    void player_Failed();

    std::unique_ptr<MediaPlayer> m_player;
    QString m_file;
    QString m_caption;
    bool m_started = false;
};
