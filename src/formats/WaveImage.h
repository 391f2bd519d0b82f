#pragma once

#include <QByteArray>
#include <QByteArrayView>

/// Why a WAV image cannot be played.
enum class WaveError {
    None,
    NotRiffWave, // no "RIFF" ... "WAVE" header
    ChunkPastEnd, // a chunk (or its header) runs past the end of the bytes
    NoFormat, // no "fmt " chunk, or one too short to hold the PCM fields
    NoData, // no "data" chunk
    UnsupportedFormat, // not PCM with 8 or 16 bits, 1 or 2 channels, a rate above 0
    ZeroBlockAlign, // a block alignment of 0
};

/// The playable content of a RIFF WAVE image, found without reading past its bytes.
/// The samples are a view into the parsed bytes, so those must outlive it.
struct WaveImage
{
    WaveError error = WaveError::None;
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    int blockAlign = 0;
    /// Whole sample frames only; a trailing partial frame is left out.
    QByteArrayView samples;

    bool isPlayable() const { return error == WaveError::None; }

    /// Reads `bytes`. Unknown chunks are skipped; the first "fmt " and "data" count.
    static WaveImage parse(QByteArrayView bytes);
};
