#pragma once

#include <QObject>
#include <QString>

#include <memory>

/// What a media clip asks of the player behind it; the real one plays through Qt
/// Multimedia, tests record.
class MediaPlayer : public QObject
{
    Q_OBJECT
public:
    /// Starts `file` from its beginning; throws Failure when the player refuses it at once.
    virtual void start(const QString &file) = 0;
    /// Stops playing.
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;

signals:
    /// The player gave up on the file after it had started, for example content it
    /// cannot decode.
    void failed(const QString &message);
};

/// Makes one player for each clip.
class MediaPlayerFactory
{
public:
    virtual ~MediaPlayerFactory() = default;
    virtual std::unique_ptr<MediaPlayer> create() = 0;
};
