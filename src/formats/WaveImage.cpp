/*
 * Finds the playable PCM content of a RIFF WAVE image in place, without copying. parse() checks
 * the header, then walks the chunks between offset 12 and the end the RIFF size gives, keeping the
 * first "fmt " and the first "data" chunk and skipping the rest. readFormat() fills the format
 * fields and rejects anything but 8- or 16-bit mono or stereo PCM. Every failure returns a fresh
 * image that holds only the error, so a half-filled format never reaches the caller.
 */
#include "formats/WaveImage.h"

#include <QtEndian>

#include <climits>

namespace {

constexpr qsizetype ChunkHeaderSize = 8;
constexpr qsizetype PcmFormatSize = 16;
constexpr quint16 PcmFormatTag = 1;

quint16 read16(QByteArrayView bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.data() + at);
}

quint32 read32(QByteArrayView bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.data() + at);
}

WaveImage failed(WaveError error)
{
    WaveImage image;
    image.error = error;
    return image;
}

WaveError readFormat(QByteArrayView chunk, WaveImage &image)
{
    if (chunk.size() < PcmFormatSize)
        return WaveError::NoFormat;
    const quint16 tag = read16(chunk, 0);
    image.channels = read16(chunk, 2);
    // The rate is clamped to INT_MAX so that a huge field cannot turn negative in the int; a rate
    // of 0 still fails the check below.
    image.sampleRate = int(qMin<quint32>(read32(chunk, 4), quint32(INT_MAX)));
    image.blockAlign = read16(chunk, 12);
    image.bitsPerSample = read16(chunk, 14);
    // Tested before the PCM check so that a zero alignment gets its own error; parse() later takes
    // the sample length modulo this value.
    if (image.blockAlign == 0)
        return WaveError::ZeroBlockAlign;
    // The alignment must equal one frame, e.g. 2 channels of 16 bits give 2 * 16 / 8 = 4 bytes.
    const bool pcm = tag == PcmFormatTag && (image.channels == 1 || image.channels == 2)
        && (image.bitsPerSample == 8 || image.bitsPerSample == 16) && image.sampleRate > 0
        && image.blockAlign == image.channels * image.bitsPerSample / 8;
    return pcm ? WaveError::None : WaveError::UnsupportedFormat;
}

} // namespace

WaveImage WaveImage::parse(QByteArrayView bytes)
{
    if (bytes.size() < 12 || bytes.first(4) != "RIFF" || bytes.sliced(8, 4) != "WAVE")
        return failed(WaveError::NotRiffWave);
    // Sizes are 32-bit and offsets 64-bit, so no sum below can overflow.
    const qsizetype riffEnd = ChunkHeaderSize + qsizetype(read32(bytes, 4));
    if (riffEnd > bytes.size())
        return failed(WaveError::ChunkPastEnd);

    WaveImage image;
    bool haveFormat = false;
    QByteArrayView data;
    bool haveData = false;
    for (qsizetype at = 12; at < riffEnd;) {
        if (riffEnd - at < ChunkHeaderSize)
            return failed(WaveError::ChunkPastEnd);
        const QByteArrayView id = bytes.sliced(at, 4);
        const qsizetype size = qsizetype(read32(bytes, at + 4));
        const qsizetype body = at + ChunkHeaderSize;
        // Compared as a difference so that a large size is caught without adding it to the offset.
        if (size > riffEnd - body)
            return failed(WaveError::ChunkPastEnd);
        // A second "fmt " or "data" chunk falls through and is skipped like any unknown chunk.
        if (id == "fmt " && !haveFormat) {
            haveFormat = true;
            if (const WaveError error = readFormat(bytes.sliced(body, size), image);
                error != WaveError::None)
                return failed(error);
        } else if (id == "data" && !haveData) {
            haveData = true;
            data = bytes.sliced(body, size);
        }
        // An odd-sized chunk is followed by a pad byte, which some writers leave out at the end.
        at = qMin(body + size + (size & 1), riffEnd);
    }
    if (!haveFormat)
        return failed(WaveError::NoFormat);
    if (!haveData)
        return failed(WaveError::NoData);
    // Drops a trailing partial frame, e.g. 10 data bytes with an alignment of 4 keep 8.
    image.samples = data.first(data.size() - data.size() % image.blockAlign);
    return image;
}
