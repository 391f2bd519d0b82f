// libFuzzer entry for the picture reader of the import panel: any bytes must be refused with
// a reason or give a picture within the bounds, without a crash, a sanitizer report or an
// allocation past the bound.

#include "base/Failure.h"
#include "formats/PictureFile.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        const PictureFile picture = PictureFile::decode(bytes);
        if (picture.image.isNull() || picture.image.width() > PictureFile::MaxSide
            || picture.image.height() > PictureFile::MaxSide || picture.bytes != bytes)
            __builtin_trap();
    } catch (const Failure &) { }
    return 0;
}
