#include "sound/WavePlayer.h"

#include "formats/WaveImage.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Qt 6.4 drops its PulseAudio connection at exit without holding its lock, so the server's late
// answers about a just-closed stream can crash the exit; exit waits until they have come.
class ExitSettle
{
public:
    void noteClosed() { m_quietFrom = std::chrono::steady_clock::now() + SettleTime; }
    ~ExitSettle() { std::this_thread::sleep_until(m_quietFrom); }

private:
    static constexpr auto SettleTime = std::chrono::milliseconds(100);
    std::chrono::steady_clock::time_point m_quietFrom;
};

// Built after the first start() has brought up Qt's audio engine, so that it is destroyed first.
ExitSettle &exitSettle()
{
    static ExitSettle settle;
    return settle;
}

// Qt 6.4's sink asks the audio server to drain at the end of a sound and is called back with the
// answer even once it has been stopped and destroyed, so no sink is ever destroyed: a stopped one
// is kept for the next sound of its device and format on its own thread, where its timer runs.
struct KeptSink
{
    quint64 thread;
    QByteArray deviceId;
    QAudioFormat format;
    std::unique_ptr<QAudioSink> sink;
    bool inUse = false;
};

std::vector<KeptSink> &keptSinks()
{
    static auto *kept = new std::vector<KeptSink>; // never destroyed, see above
    return *kept;
}

std::mutex keptSinksMutex;

// Numbers every thread once, as a thread's address may come again after it has ended.
quint64 threadNumber()
{
    static std::atomic<quint64> next {0};
    thread_local const quint64 number = ++next;
    return number;
}

QAudioSink *takeSink(const QAudioDevice &device, const QAudioFormat &format)
{
    const std::lock_guard lock(keptSinksMutex);
    std::vector<KeptSink> &kept = keptSinks();
    auto free = std::find_if(kept.begin(), kept.end(), [&](const KeptSink &k) {
        return !k.inUse && k.thread == threadNumber() && k.deviceId == device.id()
            && k.format == format;
    });
    if (free == kept.end()) {
        kept.push_back(
            {threadNumber(), device.id(), format, std::make_unique<QAudioSink>(device, format)});
        free = kept.end() - 1;
    }
    free->inUse = true;
    return free->sink.get();
}

void giveBack(const QAudioSink *sink)
{
    const std::lock_guard lock(keptSinksMutex);
    for (KeptSink &k : keptSinks())
        if (k.sink.get() == sink)
            k.inUse = false;
}

QAudioFormat audioFormat(const WaveImage &wave)
{
    QAudioFormat format;
    format.setSampleRate(wave.sampleRate);
    format.setChannelCount(wave.channels);
    format.setSampleFormat(wave.bitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    return format;
}

} // namespace

WavePlayer::WavePlayer() = default;

WavePlayer::WavePlayer(const QAudioDevice &device) : m_fixedDevice(device) { }

WavePlayer::~WavePlayer()
{
    stop();
}

void WavePlayer::play(const QByteArray &waveImage)
{
    stop();
    const WaveImage wave = WaveImage::parse(waveImage);
    if (!wave.isPlayable())
        return;
    const QAudioDevice device = playbackDevice();
    const QAudioFormat format = audioFormat(wave);
    if (device.isNull() || !device.isFormatSupported(format))
        return;

    m_image = waveImage;
    const qsizetype offset = wave.samples.data() - waveImage.constData();
    m_source.setData(QByteArray::fromRawData(m_image.constData() + offset, wave.samples.size()));
    m_source.open(QIODevice::ReadOnly);
    m_sink = takeSink(device, format);
    // A restarted sink asks for the buffer its last stream got, which the server cuts each time
    // until nothing plays; no size asks for the server's own again.
    m_sink->setBufferSize(0);
    m_sink->start(&m_source);
    exitSettle();
}

void WavePlayer::stop()
{
    if (m_sink) {
        m_sink->stop();
        giveBack(m_sink);
        m_sink = nullptr;
        exitSettle().noteClosed();
    }
    m_source.close();
    m_source.setData(QByteArray());
    m_image.clear();
}

bool WavePlayer::isPlaying() const
{
    if (!m_sink)
        return false;
    // The sink also falls idle when the audio server runs dry while the program is kept from
    // feeding it; it feeds on as soon as it can, so only an idle sink with nothing left to
    // read has finished the sound.
    const QAudio::State state = m_sink->state();
    return state == QAudio::ActiveState || (state == QAudio::IdleState && !m_source.atEnd());
}

qint64 WavePlayer::playedMicroseconds() const
{
    return m_sink ? m_sink->processedUSecs() : 0;
}

QAudioDevice WavePlayer::playbackDevice() const
{
    return m_fixedDevice ? *m_fixedDevice : QMediaDevices::defaultAudioOutput();
}
