#pragma once

#include "base/Failure.h"
#include "companions/MediaPlayer.h"

#include <QFileInfo>
#include <QPointer>
#include <QSet>
#include <QStringList>

/// Records what the clips ask of their players, as "play musica3.mp3" / "stop musica3.mp3",
/// in one log shared by all players of a factory.
class RecordingMediaPlayer : public MediaPlayer
{
public:
    RecordingMediaPlayer(QStringList &log, const QSet<QString> &refused)
        : m_log(log), m_refused(refused)
    { }

    void start(const QString &file) override
    {
        const QString name = QFileInfo(file).fileName();
        if (m_refused.contains(name))
            throw Failure(QStringLiteral("refused"));
        m_file = name;
        m_playing = true;
        m_log.append(QStringLiteral("play ") + name);
    }
    void stop() override
    {
        m_playing = false;
        m_log.append(QStringLiteral("stop ") + m_file);
    }
    bool isPlaying() const override { return m_playing; }
    QString file() const { return m_file; }

private:
    QStringList &m_log;
    const QSet<QString> &m_refused;
    QString m_file;
    bool m_playing = false;
};

class RecordingMediaPlayerFactory : public MediaPlayerFactory
{
public:
    std::unique_ptr<MediaPlayer> create() override
    {
        auto player = std::make_unique<RecordingMediaPlayer>(log, refused);
        players.append(player.get());
        return player;
    }

    /// The file names of the players that play now.
    QStringList playing() const
    {
        QStringList names;
        for (const QPointer<RecordingMediaPlayer> &player : players)
            if (player && player->isPlaying())
                names.append(player->file());
        return names;
    }

    QStringList log;
    /// File names whose start the players refuse at once.
    QSet<QString> refused;
    QList<QPointer<RecordingMediaPlayer>> players;
};
