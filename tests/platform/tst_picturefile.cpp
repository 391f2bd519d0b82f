/*
 * Tests PictureFile, which reads a BMP file into both its raw bytes and a decoded image, and
 * refuses unfit input by throwing a Failure whose message names the file and the reason. Fixtures
 * are BMPs written by Qt from a gradient pattern; some are then edited in place at their
 * little-endian header fields to claim other sizes, store rows top down, or pass the decoder's
 * default allocation limit. The tests cover well-formed files, each reason for refusal, and things
 * that are not regular files or are too large to read at all.
 */
#include "OddFiles.h"

#include "base/Failure.h"
#include "formats/PictureFile.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {

// Encodes the image as a BMP in memory; a failed encode aborts the whole run, since no test could
// mean anything without its fixture.
QByteArray bmpOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "BMP"))
        qFatal("cannot write a BMP fixture");
    return bytes;
}

// Fills a true-colour image with a pattern whose red varies along x, green along y and blue
// alternates as a checkerboard, so a mirrored or shifted decode gives different pixels.
QImage gradient(int width, int height, QImage::Format format)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 37 % 256, y * 53 % 256, (x + y) % 2 ? 255 : 0));
    // Threshold dithering keeps the conversion to palette and one-bit formats deterministic, so
    // the same call always gives the same fixture.
    return image.convertToFormat(format, Qt::ThresholdDither);
}

// Overwrites four bytes at offset with value in little-endian order, the byte order of BMP header
// fields.
void putInt32(QByteArray &bytes, int offset, qint32 value)
{
    qToLittleEndian(value, bytes.data() + offset);
}

/// A real BMP whose header was changed to claim another size.
QByteArray bmpClaiming(int width, int height)
{
    // Offsets 18 and 22 are the header's width and height; the pixel data stays that of a 4 x 4
    // picture.
    QByteArray bytes = bmpOf(gradient(4, 4, QImage::Format_RGB32));
    putInt32(bytes, 18, width);
    putInt32(bytes, 22, height);
    return bytes;
}

} // namespace

class PictureFileTest : public QObject
{
    Q_OBJECT
private slots:
    void wholeBmpIsReadAsItsBytesAndItsPicture_data();
    void wholeBmpIsReadAsItsBytesAndItsPicture();
    void topDownBmpIsReadTheRightWayUp();
    void pictureWithinTheBoundsButOverTheDecodersDefaultLimitIsDecoded();
    void unfitFileIsRefusedWithItsReason_data();
    void unfitFileIsRefusedWithItsReason();
    void missingFileIsRefused();
    void whatIsNoRegularFileIsRefusedWithoutWaiting_data();
    void whatIsNoRegularFileIsRefusedWithoutWaiting();
    void fileLargerThanTheBoundIsRefusedUnread();

private:
    QString write(const QString &name, const QByteArray &bytes);
    QTemporaryDir m_folder;
};

QString PictureFileTest::write(const QString &name, const QByteArray &bytes)
{
    const QString fileName = m_folder.filePath(name);
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the fixture %s", qPrintable(fileName));
    return fileName;
}

void PictureFileTest::wholeBmpIsReadAsItsBytesAndItsPicture_data()
{
    QTest::addColumn<QImage>("picture");
    // Odd widths make rows end in padding, which the length check must count.
    QTest::newRow("24-bit colour") << gradient(40, 30, QImage::Format_RGB32);
    QTest::newRow("8-bit palette, odd width") << gradient(13, 7, QImage::Format_Indexed8);
    QTest::newRow("1-bit, odd width") << gradient(9, 5, QImage::Format_Mono);
    // A width of exactly MaxSide must still be accepted.
    QTest::newRow("at the side limit")
        << gradient(int(PictureFile::MaxSide), 1, QImage::Format_RGB32);
}

void PictureFileTest::wholeBmpIsReadAsItsBytesAndItsPicture()
{
    QFETCH(QImage, picture);
    const QByteArray bytes = bmpOf(picture);
    const PictureFile read = PictureFile::read(write("page.bmp", bytes));
    // The bytes returned must be the file's bytes unchanged, not a re-encoding of the picture.
    QCOMPARE(read.bytes, bytes);
    QCOMPARE(read.image.size(), picture.size());
    // Both sides are brought to one format so palette and one-bit fixtures compare by colour
    // rather than by storage.
    QCOMPARE(read.image.convertToFormat(QImage::Format_RGB32),
             picture.convertToFormat(QImage::Format_RGB32));
}

void PictureFileTest::topDownBmpIsReadTheRightWayUp()
{
    // Rows stored top row first: the header's height is negative and the rows are reversed.
    const QImage picture = gradient(6, 3, QImage::Format_RGB32);
    QByteArray bytes = bmpOf(picture);
    // Offset 10 holds where the pixel rows begin; everything before it is copied unchanged.
    const int pixels = qFromLittleEndian<qint32>(bytes.constData() + 10);
    // Rows are padded to a multiple of four bytes: 6 pixels x 24 bits = 144 bits, (144 + 31) / 32
    // = 5 words, 5 x 4 = 20 bytes a row; this assumes the writer stored 24 bits a pixel.
    const int rowBytes = (6 * 24 + 31) / 32 * 4;
    QByteArray topDown = bytes.left(pixels);
    // Bottom-up data holds the last row first, so copying stored rows 2, 1, 0 puts the top row
    // first.
    for (int row = 2; row >= 0; --row)
        topDown += bytes.mid(pixels + row * rowBytes, rowBytes);
    // A negative height is what marks the rows as stored top down.
    putInt32(topDown, 22, -3);

    const PictureFile read = PictureFile::read(write("topdown.bmp", topDown));
    QCOMPARE(read.image.convertToFormat(QImage::Format_RGB32), picture);
}

void PictureFileTest::pictureWithinTheBoundsButOverTheDecodersDefaultLimitIsDecoded()
{
    // 5000 x 7000 pixels take 133 MB once decoded; the decoder allows 128 MB unless told.
    QByteArray bytes = bmpOf(gradient(4, 4, QImage::Format_RGB32)).left(54);
    // 15000 bytes is already a multiple of four, so the rows need no padding.
    const qint32 rowBytes = 5000 * 3;
    // Offset 2 is the file size and offset 34 the pixel data size; both must agree with the
    // 105,000,000 bytes of rows appended below.
    putInt32(bytes, 2, 54 + rowBytes * 7000);
    putInt32(bytes, 18, 5000);
    putInt32(bytes, 22, 7000);
    putInt32(bytes, 34, rowBytes * 7000);
    bytes += QByteArray(rowBytes * 7000, '\x7f');
    // Sets the decoder's global limit to 128 MB explicitly, so the test does not rest on whatever
    // default applies.
    QImageReader::setAllocationLimit(128);

    // decode works on bytes in memory, so no 105 MB file has to be written.
    const PictureFile decoded = PictureFile::decode(bytes);

    QCOMPARE(decoded.image.size(), QSize(5000, 7000));
    // Every stored byte is 0x7f, so the far pixel of the first row must be that grey, showing that
    // the whole row was decoded.
    QCOMPARE(decoded.image.pixel(4999, 0), qRgb(0x7f, 0x7f, 0x7f));
}

void PictureFileTest::unfitFileIsRefusedWithItsReason_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    const QByteArray whole = bmpOf(gradient(40, 30, QImage::Format_RGB32));
    // Each row pairs a fixture with a phrase the Failure message must contain.
    QTest::newRow("empty") << QByteArray() << "empty";
    QTest::newRow("text") << QByteArray("{\\rtf1 not a picture}") << "not a BMP picture";
    QTest::newRow("PNG under a BMP name")
        << QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAIAAACQd1PeAAAADElEQVR4nGP4z8AA"
                                  "AAMBAQDJ/pLvAAAAAElFTkSuQmCC")
        << "not a BMP picture";
    // The 54 bytes of the header alone, then the whole file less its last byte, must both count as
    // cut short.
    QTest::newRow("header only") << whole.left(54) << "cut short";
    QTest::newRow("last row missing") << whole.left(whole.size() - 1) << "cut short";
    // The decoder's own header check already refuses this one as no picture at all.
    QTest::newRow("100,000 x 100,000") << bmpClaiming(100000, 100000) << "not a BMP picture";
    // 16385 is one more than the side limit, in a picture only one pixel high.
    QTest::newRow("wider than the side limit") << bmpClaiming(16385, 1) << "more than 16384 a side";
    // Both sides are under 16384, yet 81,000,000 pixels at four bytes each would take about 309
    // MB.
    QTest::newRow("within the sides, over the memory bound")
        << bmpClaiming(9000, 9000) << "more than 256 MB";
}

void PictureFileTest::unfitFileIsRefusedWithItsReason()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    const QString fileName = write("unfit.bmp", bytes);
    // read must throw; falling through to QFAIL means the file was accepted.
    try {
        PictureFile::read(fileName);
        QFAIL("the file was taken as a picture");
    } catch (const Failure &failure) {
        QVERIFY2(failure.message().contains(reason), qPrintable(failure.message()));
        // The message must begin with the file's path, so a user can tell which file was refused.
        QVERIFY2(failure.message().startsWith(fileName), qPrintable(failure.message()));
    }
}

void PictureFileTest::missingFileIsRefused()
{
    // A file that does not exist must throw a Failure as well.
    QVERIFY_THROWS_EXCEPTION(Failure, PictureFile::read(m_folder.filePath("absent.bmp")));
}

void PictureFileTest::whatIsNoRegularFileIsRefusedWithoutWaiting_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    // A folder gets its own reason, while a FIFO and a device are both called not a regular file.
    QTest::newRow("FIFO") << "FIFO"
                          << "not a regular file";
    QTest::newRow("folder") << "folder"
                            << "folder";
    QTest::newRow("device") << "device"
                            << "not a regular file";
}

void PictureFileTest::whatIsNoRegularFileIsRefusedWithoutWaiting()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    const QString fileName = m_folder.filePath(kind + ".bmp");
    // The odd kind is given a ".bmp" name, so only its kind can make read refuse it.
    QVERIFY(OddFiles::make(kind, fileName));
    try {
        PictureFile::read(fileName);
        QFAIL("it was taken as a picture");
    } catch (const Failure &failure) {
        QVERIFY2(failure.message().contains(reason), qPrintable(failure.message()));
    }
}

void PictureFileTest::fileLargerThanTheBoundIsRefusedUnread()
{
    // A sparse file: its size is over the bound without the disk holding the bytes.
    const QString fileName = write("huge.bmp", bmpOf(gradient(4, 4, QImage::Format_RGB32)));
    QFile file(fileName);
    // Growing the file with resize leaves a hole, so the size passes MaxFileBytes by one byte
    // while only the real BMP at the start holds data.
    QVERIFY(file.resize(PictureFile::MaxFileBytes + 1));
    try {
        PictureFile::read(fileName);
        QFAIL("the file was read");
    } catch (const Failure &failure) {
        // The reason must be the file's size, so the refusal comes before any decoding.
        QVERIFY2(failure.message().contains("larger than 256 MB"), qPrintable(failure.message()));
    }
}

QTEST_GUILESS_MAIN(PictureFileTest)
#include "tst_picturefile.moc"
