/*
 * Checks WaveImage::parse, which turns a RIFF WAVE byte image into a format and its samples, or
 * into an error code. The table rows are built with the WaveFixture helpers riff, chunk, pcmFormat
 * and fmtBody. Each accepted layout is paired with its expected rate, channels, bits and samples,
 * and each refused one with its WaveError. A second test feeds every proper prefix of good images
 * to the parser and requires all of them to be refused. A third pins the format and sizes of the
 * built-in sounds.
 */
#include "WaveFixture.h"

#include "formats/WaveImage.h"
#include "resources/Resources.h"

#include <QTest>

#include <memory>

using namespace WaveFixture;

namespace QTest {
template<>
char *toString(const WaveError &error)
{
    // Lets QCOMPARE print a mismatched WaveError as its number; qstrdup gives the heap copy that
    // QTest frees after printing.
    return qstrdup(QByteArray::number(int(error)).prepend("WaveError #"));
}
} // namespace QTest

class WaveImageTest : public QObject
{
    Q_OBJECT
private slots:
    void parsesOnlyWellFormedPlayablePcm_data();
    void parsesOnlyWellFormedPlayablePcm();
    void everyTruncationOfAnImageIsRejectedWithoutReadingPastIt_data();
    void everyTruncationOfAnImageIsRejectedWithoutReadingPastIt();
    void builtInSoundsHaveTheirListedFormats_data();
    void builtInSoundsHaveTheirListedFormats();
};

void WaveImageTest::parsesOnlyWellFormedPlayablePcm_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<WaveError>("error");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("bits");
    QTest::addColumn<QByteArray>("samples");

    const QByteArray mono16 = pcmFormat(1, 11025, 16);
    const QByteArray fourBytes("\x01\x02\x03\x04", 4);
    const QByteArray data4 = chunk("data", fourBytes);
    // Accepted rows carry the expected format and samples, with WaveError::None.
    const auto good = [](const char *name, const QByteArray &bytes, int rate, int channels,
                         int bits, const QByteArray &samples) {
        QTest::newRow(name) << bytes << WaveError::None << rate << channels << bits << samples;
    };
    const auto bad = [](const char *name, const QByteArray &bytes, WaveError error) {
        // Refused rows fill the format columns with zeros and an empty sample array, since the
        // test reads those only for playable images.
        QTest::newRow(name) << bytes << error << 0 << 0 << 0 << QByteArray();
    };

    good("16-bit mono", riff(mono16 + data4), 11025, 1, 16, fourBytes);
    good("8-bit stereo", riff(pcmFormat(2, 22050, 8) + chunk("data", "abcdef")), 22050, 2, 8,
         "abcdef");
    good("format chunk with an extension size",
         riff(chunk("fmt ", fmtBody(1, 1, 8000, 16, 2) + le16(0)) + data4), 8000, 1, 16, fourBytes);
    // LIST has 3 bytes, an odd count, so the parser has to skip a pad byte to reach the format
    // chunk behind it.
    good("odd unknown chunk skipped with its pad byte", riff(chunk("LIST", "abc") + mono16 + data4),
         11025, 1, 16, fourBytes);
    // Chunk order is free: data may come before fmt.
    good("data before format", riff(data4 + mono16), 11025, 1, 16, fourBytes);
    good("odd last chunk without its pad byte",
         riff(pcmFormat(1, 8000, 8) + chunk("data", "xyz", -1, false)), 8000, 1, 8, "xyz");
    // A frame is 2 channels × 2 bytes = 4 bytes, so 7 data bytes hold one whole frame and 3 bytes
    // left over, and the samples come out as "1234".
    good("trailing partial frame left out", riff(pcmFormat(2, 8000, 16) + chunk("data", "1234567")),
         8000, 2, 16, "1234");
    // Parsing is bounded by the RIFF chunk's own size, so bytes after it are never looked at.
    good("bytes after the RIFF chunk ignored", riff(mono16 + data4) + "trailer", 11025, 1, 16,
         fourBytes);
    // Zero data bytes still make a playable image, with empty samples.
    good("empty data", riff(mono16 + chunk("data", {})), 11025, 1, 16, {});

    bad("empty", {}, WaveError::NotRiffWave);
    // 4 bytes of RIFF, 4 of size and 3 of WAV make 11, one short of the full WAVE tag, so even a
    // correct prefix counts as not RIFF WAVE.
    bad("shorter than the header", QByteArray("RIFF\x04\0\0\0WAV", 11), WaveError::NotRiffWave);
    bad("not RIFF", "RIFX" + riff(mono16 + data4).mid(4), WaveError::NotRiffWave);
    bad("not WAVE", riff(mono16 + data4).replace("WAVE", "AVI "), WaveError::NotRiffWave);
    bad("RIFF size past the end", riff(mono16 + data4, 2), WaveError::ChunkPastEnd);
    bad("chunk header cut short", riff(mono16 + data4 + "LIS"), WaveError::ChunkPastEnd);
    // A data size of 6 over only 4 bytes present is refused, not cut down to what is there.
    bad("data size past the end", riff(mono16 + chunk("data", fourBytes, 6)),
        WaveError::ChunkPastEnd);
    // The largest 32-bit size gets the same ChunkPastEnd as a size just two bytes too long.
    bad("data size at the 32-bit limit", riff(mono16 + chunk("data", fourBytes, 0xFFFFFFFF)),
        WaveError::ChunkPastEnd);
    bad("format size past the end", riff(chunk("fmt ", fmtBody(1, 1, 8000, 16, 2), 40)),
        WaveError::ChunkPastEnd);
    // 14 bytes of format body are too few for the fields that parse reads, so the image counts as
    // having no format at all.
    bad("format chunk too short", riff(chunk("fmt ", fmtBody(1, 1, 8000, 16, 2).left(14)) + data4),
        WaveError::NoFormat);
    bad("no format chunk", riff(data4), WaveError::NoFormat);
    bad("no data chunk", riff(mono16), WaveError::NoData);
    bad("IEEE float", riff(chunk("fmt ", fmtBody(3, 1, 8000, 32, 4)) + data4),
        WaveError::UnsupportedFormat);
    bad("extensible format", riff(chunk("fmt ", fmtBody(0xFFFE, 1, 8000, 16, 2)) + data4),
        WaveError::UnsupportedFormat);
    bad("24-bit", riff(pcmFormat(1, 8000, 24) + data4), WaveError::UnsupportedFormat);
    bad("three channels", riff(pcmFormat(3, 8000, 16) + data4), WaveError::UnsupportedFormat);
    bad("no channels", riff(chunk("fmt ", fmtBody(1, 0, 8000, 16, 2)) + data4),
        WaveError::UnsupportedFormat);
    bad("zero sample rate", riff(pcmFormat(1, 0, 16) + data4), WaveError::UnsupportedFormat);
    // Two 16-bit channels need a block alignment of 2 × 2 = 4, so a stated 2 is refused as
    // unsupported.
    bad("block alignment not that of the format",
        riff(chunk("fmt ", fmtBody(1, 2, 8000, 16, 2)) + data4), WaveError::UnsupportedFormat);
    // A zero alignment has an error of its own, apart from a wrong nonzero one.
    bad("zero block alignment", riff(chunk("fmt ", fmtBody(1, 1, 8000, 16, 0)) + data4),
        WaveError::ZeroBlockAlign);
}

void WaveImageTest::parsesOnlyWellFormedPlayablePcm()
{
    QFETCH(QByteArray, bytes);
    QFETCH(WaveError, error);

    const WaveImage image = WaveImage::parse(bytes);

    QCOMPARE(image.error, error);
    // isPlayable has to hold exactly when error is None, in both directions.
    QCOMPARE(image.isPlayable(), error == WaveError::None);
    if (image.isPlayable()) {
        QTEST(image.sampleRate, "rate");
        QTEST(image.channels, "channels");
        QTEST(image.bitsPerSample, "bits");
        // The samples are converted to a QByteArray so their contents can be compared with the
        // expected bytes.
        QTEST(image.samples.toByteArray(), "samples");
    }
}

void WaveImageTest::everyTruncationOfAnImageIsRejectedWithoutReadingPastIt_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::newRow("built-in hover sound") << Resources::load("ATM_SOUND", 29);
    QTest::newRow("odd chunks") << riff(chunk("LIST", "abc") + pcmFormat(1, 8000, 8)
                                        + chunk("data", "xyz"));
}

// Each prefix sits in a buffer of exactly its size, so a sanitizer build catches any read past it.
void WaveImageTest::everyTruncationOfAnImageIsRejectedWithoutReadingPastIt()
{
    QFETCH(QByteArray, image);
    // The whole image has to parse first, so every refusal below comes from the truncation alone.
    QVERIFY(WaveImage::parse(image).isPlayable());

    // Every size from 0 up to one byte short of the whole image is tried, and none may parse as
    // playable.
    for (qsizetype size = 0; size < image.size(); ++size) {
        const auto buffer = std::make_unique<char[]>(size_t(size));
        std::copy_n(image.constData(), size, buffer.get());
        const WaveImage truncated = WaveImage::parse(QByteArrayView(buffer.get(), size));
        if (truncated.isPlayable())
            QFAIL(qPrintable(QStringLiteral("a prefix of %1 bytes was accepted").arg(size)));
    }
}

void WaveImageTest::builtInSoundsHaveTheirListedFormats_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("sampleBytes");
    QTest::addColumn<int>("fileBytes"); // 0 where the file's size is not fixed

    // 12936 bytes of 16-bit mono are 6468 frames, which at 11025 Hz last about 0.587 s; the file
    // is 44 bytes longer, which is 12 for the RIFF header, 24 for the fmt chunk and 8 for the data
    // header.
    QTest::newRow("20 click") << 20 << 11025 << 1 << 12936 << 12980;
    QTest::newRow("29 hover") << 29 << 44100 << 1 << 32654 << 32848;
    // 158912 bytes in 4-byte stereo frames at 22050 Hz last about 1.80 s, and again the file adds
    // 44 bytes.
    QTest::newRow("31 start-up") << 31 << 22050 << 2 << 158912 << 158956;
    // The ids without a label have no fixed file size, so only their format and sample count are
    // checked.
    QTest::newRow("26") << 26 << 22050 << 1 << 4408 << 0;
    QTest::newRow("27") << 27 << 22050 << 1 << 4448 << 0;
    QTest::newRow("28") << 28 << 22050 << 1 << 9584 << 0;
}

void WaveImageTest::builtInSoundsHaveTheirListedFormats()
{
    QFETCH(int, id);
    QFETCH(int, fileBytes);

    const QByteArray file = Resources::load("ATM_SOUND", id);
    const WaveImage image = WaveImage::parse(file);

    QCOMPARE(image.error, WaveError::None);
    // Every listed sound is 16-bit, so the bit depth is checked outside the table.
    QCOMPARE(image.bitsPerSample, 16);
    QTEST(image.sampleRate, "rate");
    QTEST(image.channels, "channels");
    QTEST(int(image.samples.size()), "sampleBytes");
    // The file size is compared only for rows that give one.
    if (fileBytes)
        QCOMPARE(file.size(), fileBytes);
}

QTEST_GUILESS_MAIN(WaveImageTest)
#include "tst_waveimage.moc"
