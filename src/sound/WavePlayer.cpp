#include "sound/WavePlayer.h"

#include "sound/WaveImage.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

namespace {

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

WavePlayer::WavePlayer(const QAudioDevice &device)
    : m_fixedDevice(device)
{
}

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
    m_sink = std::make_unique<QAudioSink>(device, format);
    m_sink->start(&m_source);
}

void WavePlayer::stop()
{
    if (m_sink) {
        m_sink->stop();
        m_sink.reset();
    }
    m_source.close();
    m_source.setData(QByteArray());
    m_image.clear();
}

bool WavePlayer::isPlaying() const
{
    return m_sink && m_sink->state() == QAudio::ActiveState;
}

qint64 WavePlayer::playedMicroseconds() const
{
    return m_sink ? m_sink->processedUSecs() : 0;
}

QAudioDevice WavePlayer::playbackDevice() const
{
    return m_fixedDevice ? *m_fixedDevice : QMediaDevices::defaultAudioOutput();
}
