// libFuzzer entry for the WAV reader: any bytes must give a playable image whose samples lie
// inside those bytes in whole frames, or a reason, without a crash or a sanitizer report.

#include "formats/WaveImage.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto *begin = reinterpret_cast<const char *>(data);
    const WaveImage wave = WaveImage::parse(QByteArrayView(begin, qsizetype(size)));
    if (!wave.isPlayable())
        return 0;
    const char *samples = wave.samples.data();
    if (wave.blockAlign <= 0 || wave.samples.size() % wave.blockAlign != 0)
        __builtin_trap();
    if (!wave.samples.isEmpty()
        && (samples < begin || samples + wave.samples.size() > begin + size))
        __builtin_trap();
    // Reading every sample lets AddressSanitizer see any byte outside the input.
    unsigned sum = 0;
    for (char sample : wave.samples)
        sum += static_cast<unsigned char>(sample);
    return sum == 0xFFFFFFFFu ? -1 : 0;
}
