/*
 * Runs every WavePlayer call on a thread of its own by queuing lambdas to a context object that
 * lives there. play returns at once, while stop, isPlaying and destruction block until the thread
 * has run their step and every step queued before it.
 */
#include "sound/SoundThread.h"

#include "sound/WavePlayer.h"

SoundThread::SoundThread() : m_context(std::make_unique<QObject>())
{
    m_thread.setObjectName(QStringLiteral("sound effects"));
    m_context->moveToThread(&m_thread);
    m_thread.start();
    // Queued rather than blocking, so the constructor never waits for the audio set-up; later
    // steps run after it in queue order.
    runOnThread([this] { m_player = std::make_unique<WavePlayer>(); }, Qt::QueuedConnection);
}

SoundThread::~SoundThread()
{
    // The audio stream and the player's objects belong to the thread: they end there.
    runOnThread([this] { m_player.reset(); }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

void SoundThread::play(const QByteArray &waveImage)
{
    runOnThread([this, waveImage] { m_player->play(waveImage); }, Qt::QueuedConnection);
}

void SoundThread::stop()
{
    runOnThread([this] { m_player->stop(); }, Qt::BlockingQueuedConnection);
}

bool SoundThread::isPlaying()
{
    bool playing = false;
    // Capturing `playing` by reference holds because the blocking call returns only after the step
    // has run.
    runOnThread([this, &playing] { playing = m_player->isPlaying(); },
                Qt::BlockingQueuedConnection);
    return playing;
}

void SoundThread::runOnThread(std::function<void()> step, Qt::ConnectionType connection)
{
    QMetaObject::invokeMethod(m_context.get(), std::move(step), connection);
}
