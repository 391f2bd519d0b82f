/*
 * Checks RtfWriter mostly by round trip: a QTextDocument built from HTML, plain text or a cursor
 * is written to RTF bytes, read back by RtfReader into a fresh document, and the two are compared
 * through the DocumentFacts text and format summaries. One data-driven test inspects the raw bytes
 * for the expected escape of each character instead. The tests share no state, since each builds
 * its own documents.
 */
#include "DocumentFacts.h"

#include "formats/rtf/RtfReader.h"
#include "formats/rtf/RtfWriter.h"

#include <QImage>
#include <QTest>
#include <QTextDocument>

using namespace DocumentFacts;

class RtfWriterTest : public QObject
{
    Q_OBJECT
private slots:
    void readingWhatWasWrittenKeepsTextAndFormats_data();
    void readingWhatWasWrittenKeepsTextAndFormats();
    void writesCharactersBeyondAsciiAsEscapes_data();
    void writesCharactersBeyondAsciiAsEscapes();
    void keepsLanguageOfRuns();
    void keepsPictures();
};

void RtfWriterTest::readingWhatWasWrittenKeepsTextAndFormats_data()
{
    QTest::addColumn<QString>("html");

    QTest::newRow("empty document") << "";
    QTest::newRow("paragraphs") << "<p>one</p><p>two</p>";
    QTest::newRow("empty paragraphs between and at the end") << "<p>a</p><p></p><p>b</p><p></p>";
    QTest::newRow("bold, italic, underline, strike")
        << "<p>a<b>b</b><i>i</i><u>u</u><s>s</s><b><i><u><s>all</s></u></i></b></p>";
    QTest::newRow("families and sizes")
        << "<p><span style=\"font-family:'Times New Roman'; font-size:20pt\">t</span>"
           "<span style=\"font-family:Verdana; font-size:8.5pt\">v</span>"
           "<span style=\"font-family:Arial; font-size:11pt\">a</span></p>";
    QTest::newRow("text and background colours")
        << "<p><span style=\"color:#ff0000\">r</span><span "
           "style=\"background-color:#00ff00\">g</span>"
           "<span style=\"color:#0000ff; background-color:#ffff00\">b</span><span "
           "style=\"color:#ff0000\">r</span></p>";
    QTest::newRow("alignments")
        << "<p align=center>c</p><p align=right>r</p><p align=justify>j</p><p align=left>l</p>";
    QTest::newRow("indents and spacing")
        << "<p style=\"margin-left:20px; margin-right:10px; text-indent:-10px; margin-top:4px; "
           "margin-bottom:8px\">x</p><p style=\"margin-left:7px\">y</p>";
    QTest::newRow("line breaks and tabs") << "<p style=\"white-space:pre\">a<br>b\tc</p>";
    QTest::newRow("characters beyond ascii") << "<p>café – € ő Привет 日本 😀</p>";
    QTest::newRow("characters rtf escapes")
        << "<p>{braces} back\\slash a&nbsp;b soft&shy;hyphen</p>";
}

// Comparing both the text and allFormats means the test fails when the writer drops a format or
// the reader adds one, not only when the text changes.
void RtfWriterTest::readingWhatWasWrittenKeepsTextAndFormats()
{
    QFETCH(QString, html);

    QTextDocument original;
    original.setHtml(html);
    const QByteArray rtf = RtfWriter::write(original);
    QTextDocument readBack;
    RtfReader::read(rtf, readBack);

    QCOMPARE(DocumentFacts::text(readBack), DocumentFacts::text(original));
    QCOMPARE(allFormats(readBack), allFormats(original));
}

void RtfWriterTest::writesCharactersBeyondAsciiAsEscapes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("escaped");

    // A character found in Windows-1252 becomes a hex byte escape: é is byte 0xE9, and € is byte
    // 0x80 in that code page.
    QTest::newRow("latin-1 letter") << "é" << QByteArray("\\'e9");
    QTest::newRow("windows-1252 extra") << "€" << QByteArray("\\'80");
    QTest::newRow("beyond windows-1252") << "ő" << QByteArray("\\u337?");
    QTest::newRow("above 32767 is negative") << QString(QChar(0xA000)) << QByteArray("\\u-24576?");
    // U+1F600 is written as its two surrogate units, 0xD83D and 0xDE00, which give -10179 and
    // -8704.
    QTest::newRow("surrogate pair") << "😀" << QByteArray("\\u-10179?\\u-8704?");
    QTest::newRow("rtf specials") << "{\\}" << QByteArray("\\{\\\\\\}");
}

void RtfWriterTest::writesCharactersBeyondAsciiAsEscapes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, escaped);

    QTextDocument document;
    document.setPlainText(text);
    const QByteArray rtf = RtfWriter::write(document);
    // The escape must sit between a space and a closing brace, and every output byte must stay
    // below 0x80, so the RTF is pure 7-bit ASCII.
    QVERIFY2(rtf.contains(" " + escaped + "}"), rtf.constData());
    for (char c : rtf)
        QVERIFY(static_cast<unsigned char>(c) < 0x80);
}

void RtfWriterTest::keepsLanguageOfRuns()
{
    QTextDocument original;
    QTextCursor cursor(&original);
    QTextCharFormat portuguese;
    portuguese.setProperty(TextLanguage::Property, TextLanguage::PortuguesePortugal);
    // The block's own character format also carries the language, not only the first run.
    cursor.setBlockCharFormat(portuguese);
    cursor.insertText("olá", portuguese);
    cursor.insertText(" hello");

    QTextDocument readBack;
    RtfReader::read(RtfWriter::write(original), readBack);
    QCOMPARE(allFormats(readBack), allFormats(original));
    // The comparison above would also pass if both sides lacked the language, so this line checks
    // that the first format summary really names it.
    QVERIFY(allFormats(readBack).first().endsWith("lang=2070"));
}

void RtfWriterTest::keepsPictures()
{
    QImage image(6, 5, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QTextDocument original;
    original.addResource(QTextDocument::ImageResource, QUrl("picture"), image);
    QTextCursor cursor(&original);
    cursor.insertText("a");
    QTextImageFormat format;
    format.setName("picture");
    // The display size of 12 by 10 differs from the 6 by 5 pixels, so the size and the image data
    // are checked separately after reading.
    format.setWidth(12);
    format.setHeight(10);
    cursor.insertImage(format);
    cursor.insertText("b");

    QTextDocument readBack;
    RtfReader::read(RtfWriter::write(original), readBack);
    // The image reads back as U+FFFC, the object replacement character, between a and b, so
    // position 1 holds its format.
    QCOMPARE(DocumentFacts::text(readBack), QString("a\uFFFCb"));
    const QTextImageFormat shown = charFormatAt(readBack, 1).toImageFormat();
    QVERIFY(shown.isValid());
    QCOMPARE(QSizeF(shown.width(), shown.height()), QSizeF(12, 10));
    const QImage read =
        readBack.resource(QTextDocument::ImageResource, QUrl(shown.name())).value<QImage>();
    QCOMPARE(read.size(), image.size());
    // Pixel (3, 3) lies inside the 6 by 5 image, so its colour shows the pixel data survived and
    // not only the size.
    QCOMPARE(read.pixel(3, 3), image.pixel(3, 3));
}

QTEST_MAIN(RtfWriterTest)
#include "tst_rtfwriter.moc"
