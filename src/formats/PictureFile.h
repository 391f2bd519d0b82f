#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

/// A picture file read for a page: the bytes as they were read, which the page stores,
/// and the picture they decode to. Only BMP pictures are taken, checked against bounds
/// before anything is decoded, and never handed to anything but the image decoder.
struct PictureFile
{
    /// The largest side, in pixels, of a picture that is decoded.
    static constexpr qint64 MaxSide = 16384;
    /// The most memory a decoded picture may take (4 bytes a pixel).
    static constexpr qint64 MaxDecodedBytes = 256 * 1024 * 1024;
    /// The largest file that is read; a bigger one is refused unread.
    static constexpr qint64 MaxFileBytes = MaxDecodedBytes;

    QByteArray bytes;
    QImage image;

    /// Reads and decodes `fileName`; throws Failure with the reason when the file cannot
    /// be read, is larger than MaxFileBytes, or is not a whole BMP picture within the bounds.
    static PictureFile read(const QString &fileName);
    /// Decodes bytes already read, under the same checks as read().
    static PictureFile decode(const QByteArray &bytes);
};
