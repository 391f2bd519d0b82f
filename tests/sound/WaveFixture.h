#pragma once

#include <QByteArray>
#include <QtEndian>

/// Builds RIFF WAVE images chunk by chunk, malformed ones included.
namespace WaveFixture {

inline QByteArray le16(quint16 value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

inline QByteArray le32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

/// A chunk with a declared size (by default the body's) and a pad byte after an odd body.
inline QByteArray chunk(const char *id, const QByteArray &body, qint64 declaredSize = -1,
                        bool pad = true)
{
    const quint32 size = declaredSize < 0 ? quint32(body.size()) : quint32(declaredSize);
    QByteArray bytes = QByteArray(id, 4) + le32(size) + body;
    if (pad && body.size() % 2)
        bytes.append('\0');
    return bytes;
}

inline QByteArray fmtBody(quint16 tag, quint16 channels, quint32 rate, quint16 bits,
                          quint16 blockAlign)
{
    return le16(tag) + le16(channels) + le32(rate) + le32(rate * blockAlign) + le16(blockAlign)
        + le16(bits);
}

/// A PCM "fmt " chunk with the block alignment the format implies.
inline QByteArray pcmFormat(quint16 channels, quint32 rate, quint16 bits)
{
    return chunk("fmt ", fmtBody(1, channels, rate, bits, quint16(channels * bits / 8)));
}

/// The RIFF WAVE frame around `chunks`; `extraRiffSize` misstates its size.
inline QByteArray riff(const QByteArray &chunks, qint64 extraRiffSize = 0)
{
    return "RIFF" + le32(quint32(4 + chunks.size() + extraRiffSize)) + "WAVE" + chunks;
}

/// `seconds` of an 8-bit stereo rising and falling tone.
inline QByteArray eightBitStereo(int rate, double seconds)
{
    QByteArray samples;
    const int frames = int(rate * seconds);
    for (int frame = 0; frame < frames; ++frame) {
        const char value = char(128 + ((frame / 20) % 2 ? 40 : -40));
        samples.append(value).append(value);
    }
    return riff(pcmFormat(2, quint32(rate), 8) + chunk("data", samples));
}

} // namespace WaveFixture
