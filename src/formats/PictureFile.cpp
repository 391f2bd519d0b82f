#include "formats/PictureFile.h"

#include "base/Failure.h"
#include "formats/NativeFile.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QtEndian>

#include <memory>

namespace {

constexpr qint64 BytesPerPixel = 4;
constexpr qint64 Megabyte = 1024 * 1024;

quint32 littleEndianAt(const QByteArray &bytes, qsizetype offset, qsizetype width)
{
    if (offset + width > bytes.size())
        return 0;
    const auto *at = reinterpret_cast<const uchar *>(bytes.constData()) + offset;
    return width == 2 ? qFromLittleEndian<quint16>(at) : qFromLittleEndian<quint32>(at);
}

/// Where the pixel data that the BMP header declares ends. The decoder fills rows missing
/// from a cut-short file instead of failing, so the length has to be checked beforehand.
qint64 pixelDataEnd(const QByteArray &bytes, qint64 width, qint64 height)
{
    constexpr quint32 RgbCompression = 0, Rle8 = 1, Rle4 = 2, BitFields = 3, AlphaBitFields = 6;
    const qint64 pixelsOffset = littleEndianAt(bytes, 10, 4);
    const quint32 headerSize = littleEndianAt(bytes, 14, 4);
    const bool coreHeader = headerSize == 12;
    const qint64 bitsPerPixel = littleEndianAt(bytes, coreHeader ? 24 : 28, 2);
    const quint32 compression = coreHeader ? RgbCompression : littleEndianAt(bytes, 30, 4);
    switch (compression) {
    case RgbCompression:
    case BitFields:
    case AlphaBitFields: {
        const qint64 rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
        return pixelsOffset + rowBytes * height;
    }
    case Rle8:
    case Rle4:
        return pixelsOffset + littleEndianAt(bytes, 34, 4);
    default:
        return pixelsOffset;
    }
}

} // namespace

PictureFile PictureFile::read(const QString &fileName)
{
    const QString shownName = NativeFile::shownName(fileName);
    std::unique_ptr<QFile> file;
    try {
        file = NativeFile::openRegular(fileName);
    } catch (const Failure &failure) {
        throw Failure(QString("%1 cannot be opened: %2").arg(shownName, failure.message()));
    }
    if (file->size() > MaxFileBytes)
        throw Failure(
            QString("%1 is larger than %2 MB").arg(shownName).arg(MaxFileBytes / Megabyte));
    // The size is asked again of the bytes: a file that grows while it is read stays bounded.
    const QByteArray bytes = file->read(MaxFileBytes + 1);
    if (bytes.size() > MaxFileBytes)
        throw Failure(
            QString("%1 is larger than %2 MB").arg(shownName).arg(MaxFileBytes / Megabyte));
    try {
        return decode(bytes);
    } catch (const Failure &failure) {
        throw Failure(QString("%1: %2").arg(shownName, failure.message()));
    }
}

PictureFile PictureFile::decode(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        throw Failure("the file is empty");
    QByteArray readable = bytes;
    QBuffer buffer(&readable);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    reader.setDecideFormatFromContent(false);
    if (!reader.canRead())
        throw Failure("the file is not a BMP picture");

    // A picture stored top row first gives a negative height.
    const qint64 width = reader.size().width();
    const qint64 height = qAbs(qint64(reader.size().height()));
    if (width <= 0 || height == 0)
        throw Failure("the file is not a BMP picture");
    if (width > MaxSide || height > MaxSide)
        throw Failure(QString("the picture is %1 × %2 pixels, more than %3 a side")
                          .arg(width)
                          .arg(height)
                          .arg(MaxSide));
    if (width * height * BytesPerPixel > MaxDecodedBytes)
        throw Failure(QString("the picture would take more than %1 MB once decoded")
                          .arg(MaxDecodedBytes / Megabyte));
    if (pixelDataEnd(bytes, width, height) > bytes.size())
        throw Failure("the picture is cut short");

    // The decoder's own limit (128 MB in Qt 6.4) would refuse some pictures within the
    // bounds above. It is one setting for the whole process, so it is set at every decode.
    QImageReader::setAllocationLimit(int(MaxDecodedBytes / Megabyte));
    const QImage image = reader.read();
    if (image.isNull())
        throw Failure(QString("the picture cannot be decoded: %1").arg(reader.errorString()));
    return PictureFile {bytes, image};
}
