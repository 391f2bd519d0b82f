/*
 * Data-driven Qt Test cases for RtfReader::read, checked through the DocumentFacts helpers text,
 * charFormatAt, describe and model. Each slot ending in _data builds named rows of RTF bytes and
 * expected results; the slot of the same name fetches one row, reads it into a fresh QTextDocument
 * and compares. In the expected strings, font sizes are in points and lengths are the twip values
 * divided by 15, so 300 twips appear as 20. The shape rows also write the document back with
 * RtfWriter and read it again. The picture rows use two local helpers: one encodes small images
 * and the other collects image fragments.
 */
#include "DocumentFacts.h"

#include "formats/rtf/RtfReader.h"
#include "formats/rtf/RtfWriter.h"

#include <QBuffer>
#include <QImage>
#include <QTest>
#include <QTextDocument>
#include <QTextFragment>

using namespace DocumentFacts;

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows its
// partner slot runs once each.
class RtfReaderTest : public QObject
{
    Q_OBJECT
private slots:
    void readsTextAndCharacterFormats_data();
    void readsTextAndCharacterFormats();
    void readsTheShapesRealWritersWrite_data();
    void readsTheShapesRealWritersWrite();
    void readsParagraphFormats_data();
    void readsParagraphFormats();
    void givesEveryTableColumnOneWidth_data();
    void givesEveryTableColumnOneWidth();
    void showsPngAndJpegPicturesInlineAndPlaceholdersForOtherKinds_data();
    void showsPngAndJpegPicturesInlineAndPlaceholdersForOtherKinds();
    void endsHostileInputWithADocument_data();
    void endsHostileInputWithADocument();
    void dropsTextBeyondTheCap();
    void readsRtfHeldAsTextWithCharactersBeyondAscii();
};

void RtfReaderTest::readsTextAndCharacterFormats_data()
{
    // The columns are the RTF bytes, the whole text expected from DocumentFacts::text, a character
    // index to inspect, and the describe string expected for the character format at that index.
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("format");

    // These shared tables are concatenated into later rows; \f0 is Arial and \f1 is Times New
    // Roman, so \deff and \f choose between them.
    const QByteArray fonts =
        "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\froman Times New Roman;}}";
    // The table opens with an empty entry, so index 0 is the automatic colour, 1 is red and 2 is
    // blue; the auto colour row expects no fg at all.
    const QByteArray colours = "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}";

    // A NUL byte is appended after the final brace. Position 2 is the á from \'e1, and \fs17
    // counts half-points, which gives 8.5pt.
    QTest::newRow("classic rich-text box document")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang2070{\\fonttbl{"
                      "\\f0\\fnil\\fcharset0 MS Sans Serif;}}\r\n"
                      "\\viewkind4\\uc1\\pard\\lang2070\\f0\\fs17 Ol\\'e1 mundo\\par\r\n}\r\n")
            + '\0'
        << "Olá mundo" << 2 << "MS Sans Serif 8.5pt lang=2070";
    // With no \fs the size is 12pt, which is also the size every other row expects.
    QTest::newRow("plain text") << QByteArray("{\\rtf1\\ansi Hello}") << "Hello" << 0 << "12pt";
    QTest::newRow("bold on") << QByteArray("{\\rtf1 a\\b b\\b0 c}") << "abc" << 1 << "12pt b";
    QTest::newRow("bold off with 0") << QByteArray("{\\rtf1 a\\b b\\b0 c}") << "abc" << 2 << "12pt";
    // Position 2 is the c after the italic group, which shows that closing the group restores the
    // outer state; the next row checks the b inside it.
    QTest::newRow("italic ends with its group")
        << QByteArray("{\\rtf1 a{\\i b}c}") << "abc" << 2 << "12pt";
    QTest::newRow("italic in its group")
        << QByteArray("{\\rtf1 a{\\i b}c}") << "abc" << 1 << "12pt i";
    QTest::newRow("underline") << QByteArray("{\\rtf1\\ul a\\ulnone b}") << "ab" << 0 << "12pt u";
    QTest::newRow("ulnone") << QByteArray("{\\rtf1\\ul a\\ulnone b}") << "ab" << 1 << "12pt";
    QTest::newRow("dotted underline") << QByteArray("{\\rtf1\\uld a}") << "a" << 0 << "12pt u";
    QTest::newRow("strike") << QByteArray("{\\rtf1\\strike a}") << "a" << 0 << "12pt s";
    QTest::newRow("font and size") << "{\\rtf1\\deff0" + fonts + "\\f1\\fs20 x}"
                                   << "x" << 0 << "Times New Roman 10pt";
    QTest::newRow("default font") << "{\\rtf1\\deff1" + fonts + "x}"
                                  << "x" << 0 << "Times New Roman 12pt";
    QTest::newRow("font table without groups")
        << QByteArray("{\\rtf1{\\fonttbl\\f0\\fnil Arial;\\f1\\fnil Courier New;}\\f1 x}") << "x"
        << 0 << "Courier New 12pt";
    QTest::newRow("font alternates skipped") << QByteArray(
        "{\\rtf1{\\fonttbl{\\f0{\\*\\panose 020b0604020202020204}Arial{\\*\\falt Helv};}}\\f0 x}")
                                             << "x" << 0 << "Arial 12pt";
    QTest::newRow("text colour") << "{\\rtf1" + colours + "\\cf1 x}"
                                 << "x" << 0 << "12pt fg=#ff0000";
    QTest::newRow("background colour") << "{\\rtf1" + colours + "\\cb2 x}"
                                       << "x" << 0 << "12pt bg=#0000ff";
    QTest::newRow("highlight") << "{\\rtf1" + colours + "\\highlight1 x}"
                               << "x" << 0 << "12pt bg=#ff0000";
    QTest::newRow("auto colour") << "{\\rtf1" + colours + "\\cf0 x}"
                                 << "x" << 0 << "12pt";
    // \plain drops bold, italic, underline and the 20pt from \fs40, returning to the 12pt default.
    QTest::newRow("plain resets") << QByteArray("{\\rtf1\\b\\i\\ul\\fs40 a\\plain b}") << "ab" << 1
                                  << "12pt";
    QTest::newRow("language") << QByteArray("{\\rtf1\\lang2070 x}") << "x" << 0 << "12pt lang=2070";
    // Indexes that are missing from the font and colour tables leave the default format instead of
    // failing.
    QTest::newRow("undeclared font and colours")
        << QByteArray("{\\rtf1\\f7\\cf9\\cb3 a}") << "a" << 0 << "12pt";
    // \fs counts half-points, and the expected 1638pt shows that the huge value is capped rather
    // than wrapped.
    QTest::newRow("size past 32 bits bounded")
        << QByteArray("{\\rtf1\\fs99999999999 a}") << "a" << 0 << "1638pt";
    QTest::newRow("negative size is the default")
        << QByteArray("{\\rtf1\\fs-5 a}") << "a" << 0 << "12pt";

    // A hex escape takes exactly two digits, so the space after \'e9 is text and appears in the
    // result.
    QTest::newRow("hex in windows-1252")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1252 caf\\'e9 \\'80}") << "café €" << 0 << "12pt";
    QTest::newRow("raw bytes in windows-1252")
        << QByteArray("{\\rtf1\\ansi caf\xe9}") << "café" << 0 << "12pt";
    // The font's \fcharset chooses the code page for its text even without \ansicpg; charset 238
    // in the next row works the same way.
    QTest::newRow("code page of the font charset")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0\\fcharset204 Arial;}}\\f0 \\'cf\\'f0\\'e8}") << "При"
        << 0 << "Arial 12pt";
    QTest::newRow("code page 1250 of charset 238")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0\\fcharset238 Arial;}}\\f0 \\'b9}") << "ą" << 0
        << "Arial 12pt";
    // An unrecognised \ansicpg falls back to windows-1252 instead of dropping the text.
    QTest::newRow("unknown code page read as windows-1252")
        << QByteArray("{\\rtf1\\ansi\\ansicpg99999 caf\\'e9}") << "café" << 0 << "12pt";
    QTest::newRow("document code page 1253")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1253 \\'e1\\'e2}") << "αβ" << 0 << "12pt";
    // In a double-byte code page two hex escapes form one character, and the x after them stays
    // plain ASCII.
    QTest::newRow("double-byte code page 932")
        << QByteArray("{\\rtf1\\ansi\\ansicpg932 \\'82\\'a0x}") << "あx" << 0 << "12pt";
    QTest::newRow("unicode with fallback")
        << QByteArray("{\\rtf1\\uc1\\u8364?x}") << "€x" << 0 << "12pt";
    QTest::newRow("uc2 skips two")
        << QByteArray("{\\rtf1\\uc2\\u8364\\'80\\'80x}") << "€x" << 0 << "12pt";
    QTest::newRow("uc0 skips none") << QByteArray("{\\rtf1\\uc0\\u8364 x}") << "€x" << 0 << "12pt";
    QTest::newRow("uc ends with its group")
        << QByteArray("{\\rtf1{\\uc2 a}\\u8364?b}") << "a€b" << 0 << "12pt";
    // Negative values are read as unsigned 16 bits: -24576 + 65536 = 40960, which is 0xA000.
    QTest::newRow("negative unicode")
        << QByteArray("{\\rtf1\\u-24576?}") << QString(QChar(0xA000)) << 0 << "12pt";
    // -10179 + 65536 = 0xD83D and -8704 + 65536 = 0xDE00, a high and a low surrogate that join
    // into U+1F600.
    QTest::newRow("surrogate pair")
        << QByteArray("{\\rtf1\\u-10179?\\u-8704?}") << "😀" << 0 << "12pt";
    QTest::newRow("escaped braces and backslash")
        << QByteArray("{\\rtf1 \\{\\}\\\\}") << "{}\\" << 0 << "12pt";
    QTest::newRow("no-break space, soft and no-break hyphens")
        << QByteArray("{\\rtf1 a\\~b\\-c\\_d}") << QString("a\u00A0b\u00ADc\u2011d") << 0 << "12pt";
    QTest::newRow("named punctuation")
        << QByteArray("{\\rtf1 \\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote}")
        << "—–•‘’“”" << 0 << "12pt";
    // \par ends a block, which text shows as a newline; \line becomes U+2028 and \tab a tab.
    QTest::newRow("paragraphs, line breaks and tabs")
        << QByteArray("{\\rtf1 a\\par b\\line c\\tab d}") << QString("a\nb\u2028c\td") << 0
        << "12pt";
    // The final \par closes the last paragraph without opening an empty one, so the next row's
    // second \par adds exactly one empty paragraph.
    QTest::newRow("closing par adds no empty paragraph")
        << QByteArray("{\\rtf1 a\\par\n}") << "a" << 0 << "12pt";
    QTest::newRow("empty paragraph before the closing par")
        << QByteArray("{\\rtf1 a\\par\\par}") << "a\n"
        << 0 << "12pt";
    // A backslash followed by a newline acts as \par, while bare CR and LF in the source are
    // ignored, as the next row shows.
    QTest::newRow("backslash and newline is a paragraph")
        << QByteArray("{\\rtf1 a\\\nb}") << "a\nb" << 0 << "12pt";
    QTest::newRow("line ends in the source are not text")
        << QByteArray("{\\rtf1 a\r\nb}") << "ab" << 0 << "12pt";
    // Known destinations such as info, stylesheet, header and footnote are dropped together with
    // their text, and so is the \* group.
    QTest::newRow("destinations skipped")
        << QByteArray("{\\rtf1{\\info{\\title T}}{\\stylesheet{\\s0 Normal;}}{\\*\\generator G;}"
                      "{\\header H}{\\footnote F}x}")
        << "x" << 0 << "12pt";
    // Unknown control words vanish whether or not they carry a number, and unknown \* destinations
    // hide their text.
    QTest::newRow("unknown words ignored, unknown destinations kept unseen")
        << QByteArray("{\\rtf1\\foo a\\bar12 b{\\*\\unknowndest zzz}c}") << "abc" << 0 << "12pt";
    // A field shows only its \fldrslt text, never its instruction.
    QTest::newRow("field shows its result")
        << QByteArray("{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}}}") << "link"
        << 0 << "12pt";
    // \bin3 takes the three bytes after its delimiting space (the two braces and the backslash) as
    // data, so b is plain text at position 1 and not bold.
    QTest::newRow("binary data is not text")
        << QByteArray("{\\rtf1 a\\bin3 {}\\b}") << "ab" << 1 << "12pt";
}

// Each row is read once, and then both the text and the character format at the given index are
// compared.
void RtfReaderTest::readsTextAndCharacterFormats()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QFETCH(int, position);
    QFETCH(QString, format);

    QTextDocument document;
    RtfReader::read(rtf, document);
    QCOMPARE(DocumentFacts::text(document), text);
    QCOMPARE(describe(charFormatAt(document, position)), format);
}

void RtfReaderTest::readsTheShapesRealWritersWrite_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");

    // macFont builds a \mac document whose single font F has the given \fcharset and is selected
    // before the bytes.
    const auto macFont = [](int charset, QByteArray bytes) {
        return "{\\rtf1\\mac{\\fonttbl{\\f0\\fnil\\fcharset" + QByteArray::number(charset)
            + " F;}}\\f0 " + bytes + "}";
    };
    // macCodePage names the code page through \ansicpg instead, so that Mac code pages are checked
    // by number.
    const auto macCodePage = [](int codePage, QByteArray bytes) {
        return "{\\rtf1\\ansi\\ansicpg" + QByteArray::number(codePage) + " " + bytes + "}";
    };
    // 300 nested braces place the later groups past the reader's depth bound.
    const QByteArray deep(300, '{');
    const QByteArray deepEnd(300, '}');

    // A \* that is not the group's first word hides nothing here, while in the next row {\*\cs16
    // gone}, with the mark first, drops its text.
    QTest::newRow("ignorable mark after a group's first word")
        << QByteArray("{\\rtf1 {\\b0\\*\\cs7 Hello} world}") << "Hello world";
    QTest::newRow("ignorable mark in a style run of an office suite") << QByteArray(
        "{\\rtf1\\ansi\\pard\\plain {\\f1\\fs20\\*\\cs16\\lang1033 First}{\\*\\cs16 gone}\\par}")
                                                                      << "First";

    // \mac on its own makes hex escapes Mac Roman.
    QTest::newRow("mac roman") << QByteArray("{\\rtf1\\mac\\deff0 caf\\'8e \\'a5}") << "café •";
    QTest::newRow("mac roman by code page") << macCodePage(10000, "\\'8e") << "é";
    QTest::newRow("mac japanese by code page") << macCodePage(10001, "\\'82\\'a0") << "あ";
    QTest::newRow("mac traditional chinese") << macCodePage(10002, "\\'a4\\'a4") << "中";
    QTest::newRow("mac korean") << macCodePage(10003, "\\'b0\\'a1") << "가";
    QTest::newRow("mac arabic") << macCodePage(10004, "\\'c7") << "ا";
    QTest::newRow("mac hebrew") << macCodePage(10005, "\\'e0") << "א";
    QTest::newRow("mac greek") << macCodePage(10006, "\\'e1") << "α";
    QTest::newRow("mac cyrillic") << macCodePage(10007, "\\'80") << "А";
    QTest::newRow("mac simplified chinese") << macCodePage(10008, "\\'d6\\'d0") << "中";
    QTest::newRow("mac central european") << macCodePage(10029, "\\'88") << "ą";
    QTest::newRow("mac icelandic") << macCodePage(10079, "\\'a0") << "Ý";
    QTest::newRow("mac turkish") << macCodePage(10081, "\\'da") << "Ğ";
    QTest::newRow("charset 77 mac roman") << macFont(77, "\\'8e") << "é";
    QTest::newRow("charset 78 mac japanese") << macFont(78, "\\'93\\'fa\\'96\\'7b") << "日本";
    QTest::newRow("charset 79 mac korean") << macFont(79, "\\'b0\\'a1") << "가";
    QTest::newRow("charset 80 mac simplified chinese") << macFont(80, "\\'d6\\'d0") << "中";
    QTest::newRow("charset 81 mac traditional chinese") << macFont(81, "\\'a4\\'a4") << "中";
    QTest::newRow("charset 83 mac hebrew") << macFont(83, "\\'e0") << "א";
    QTest::newRow("charset 84 mac arabic") << macFont(84, "\\'c7") << "ا";
    QTest::newRow("charset 85 mac greek") << macFont(85, "\\'e1") << "α";
    QTest::newRow("charset 86 mac turkish") << macFont(86, "\\'da") << "Ğ";
    QTest::newRow("charset 87 mac thai") << macFont(87, "\\'a1") << "ก";
    QTest::newRow("charset 88 mac central european") << macFont(88, "\\'88") << "ą";
    QTest::newRow("charset 89 mac cyrillic") << macFont(89, "\\'80") << "А";

    // The Shift-JIS lead bytes are escaped, but their trail bytes appear as the plain ASCII e, X
    // and g, and these must join the lead bytes rather than print.
    QTest::newRow("shift-jis trail bytes written as ascii")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f1\\fnil\\fcharset128 MS "
                      "Gothic;}}\\f1 \\'83e\\'83X\\'83g}")
        << "テスト";
    // Here the trail byte is the escaped backslash, and the x after it is plain text.
    QTest::newRow("shift-jis trail byte written as an escaped backslash")
        << QByteArray("{\\rtf1{\\fonttbl{\\f1\\fnil\\fcharset128 MS Mincho;}}\\f1 \\'83\\\\x}")
        << "ソx";
    // Once \'82\'a0 completes a character, the e does not start a new pair.
    QTest::newRow("ascii after a whole double-byte character stays ascii")
        << QByteArray("{\\rtf1\\ansi\\ansicpg932 \\'82\\'a0e}") << "あe";

    // Past the depth bound an ignorable destination and a known one are both still dropped, while
    // the text around them remains.
    QTest::newRow("ignorable destination past the depth bound")
        << "{\\rtf1 " + deep + "a{\\*\\bkmkstart x}b" + deepEnd + "c}"
        << "abc";
    QTest::newRow("known destination past the depth bound")
        << "{\\rtf1 " + deep + "a{\\info{\\title T}}b" + deepEnd + "c}"
        << "abc";

    // A group opening with * is treated as ignorable even though its backslash is missing, yet the
    // next row shows that {*} alone is kept as text.
    QTest::newRow("destination with its backslash lost")
        << QByteArray("{\\rtf1 a{*\\themedata 504b030414000600080000002100}b}") << "ab";
    QTest::newRow("a group starting with a star is text otherwise")
        << QByteArray("{\\rtf1 {*} a}") << "* a";

    // Escaped control bytes are dropped, except \'09, which becomes a tab.
    QTest::newRow("control bytes are not text")
        << QByteArray("{\\rtf1 a\\'00b\\'07c\\'1fd\\'0d\\'0ae\\'09f}") << "abcde\tf";

    // The text of \shptxt is shown once, and the copy held in \shprslt is not added again.
    QTest::newRow("text box of a shape") << QByteArray(
        "{\\rtf1\\pard "
        "before\\par{\\shp{\\*\\shpinst\\shpleft0\\shptop0\\shpright2880\\shpbottom1440"
        "\\shpwr2\\shpz0{\\sp{\\sn shapeType}{\\sv 202}}{\\sp{\\sn fFilled}{\\sv 0}}"
        "{\\shptxt \\pard\\plain inside\\par}}{\\shprslt{\\*\\do\\dobxcolumn\\dptxbx"
        "{\\dptxbxtext\\pard\\plain inside\\par}}}}\\pard after\\par}")
                                         << "before\ninside\nafter";
    QTest::newRow("text box whose result repeats the text")
        << QByteArray("{\\rtf1 a{\\shp{\\*\\shpinst{\\shptxt b}}{\\shprslt b}}c}") << "abc";
    // A shape without \shptxt shows neither its instance nor its \shprslt.
    QTest::newRow("shape without text is kept whole and shows no result twice") << QByteArray(
        "{\\rtf1 a{\\shp{\\*\\shpinst{\\sp{\\sn shapeType}{\\sv 75}}}{\\shprslt b}}c}")
                                                                                << "ac";
}

// Each row is read, written with RtfWriter and read again, and both reads must give the same text.
void RtfReaderTest::readsTheShapesRealWritersWrite()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);

    QTextDocument document;
    RtfReader::read(rtf, document);
    QCOMPARE(DocumentFacts::text(document), text);

    QTextDocument reread;
    RtfReader::read(RtfWriter::write(document), reread);
    QCOMPARE(DocumentFacts::text(reread), text);
}

void RtfReaderTest::readsParagraphFormats_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<int>("paragraph");
    QTest::addColumn<QString>("format");

    QTest::newRow("left") << QByteArray("{\\rtf1\\ql a}") << 0 << "left";
    QTest::newRow("centre") << QByteArray("{\\rtf1\\qc a}") << 0 << "center";
    QTest::newRow("right") << QByteArray("{\\rtf1\\qr a}") << 0 << "right";
    QTest::newRow("justified") << QByteArray("{\\rtf1\\qj a}") << 0 << "justify";
    // The expected values are the twips divided by 15: 300→20, 150→10, -150→-10, 60→4 and 120→8.
    QTest::newRow("indents and spacing in twips")
        << QByteArray("{\\rtf1\\li300\\ri150\\fi-150\\sb60\\sa120 a}") << 0
        << "left left=20 right=10 indent=-10 top=4 bottom=8";
    // Paragraph formats carry across \par until \pard, so paragraph 1, b, is still centred.
    QTest::newRow("formats hold until pard")
        << QByteArray("{\\rtf1\\qc a\\par b\\par\\pard c}") << 1 << "center";
    // \pard drops both the centring and the indent, so c is plain left.
    QTest::newRow("pard resets") << QByteArray("{\\rtf1\\qc\\li300 a\\par\\pard c}") << 1 << "left";
    // The formats in force at a \par belong to the paragraph it ends, so \qr right-aligns a, and
    // \pard keeps that alignment off b.
    QTest::newRow("a paragraph takes the formats at its par")
        << QByteArray("{\\rtf1 a\\qr\\par\\pard b}") << 0 << "right";
    // The indent is capped: 2112 × 15 is 31680 twips.
    QTest::newRow("huge indent bounded")
        << QByteArray("{\\rtf1\\li99999999999 a}") << 0 << "left left=2112";
}

void RtfReaderTest::readsParagraphFormats()
{
    QFETCH(QByteArray, rtf);
    QFETCH(int, paragraph);
    QFETCH(QString, format);

    QTextDocument document;
    RtfReader::read(rtf, document);
    QVERIFY(paragraph < document.blockCount());
    QCOMPARE(describe(document.findBlockByNumber(paragraph).blockFormat()), format);
}

// A row definition may give more or fewer widths than the row has cells, and later rows may
// have more cells than the first: the table keeps one width per column.
void RtfReaderTest::givesEveryTableColumnOneWidth_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("table");

    // \cellx gives each cell's right edge in twips, so the widths are differences divided by 15:
    // 1500/15 = 100 and (4500 − 1500)/15 = 200.
    QTest::newRow("a width per cell")
        << QByteArray("{\\rtf1\\trowd\\cellx1500\\cellx4500\\intbl a\\cell b\\cell\\row}")
        << "table 1x2 widths 100,200 borders 0";
    // Columns 2 and 3 have no edge of their own and repeat the 100 before them.
    QTest::newRow("fewer widths than cells")
        << QByteArray("{\\rtf1\\trowd\\cellx1500\\intbl a\\cell b\\cell c\\cell\\row}")
        << "table 1x3 widths 100,100,100 borders 0";
    // The edges at 4500 and 9000 have no cells and are dropped.
    QTest::newRow("more widths than cells")
        << QByteArray("{\\rtf1\\trowd\\cellx1500\\cellx4500\\cellx9000\\intbl a\\cell\\row}")
        << "table 1x1 widths 100 borders 0";
    // Only the first row's definition counts; columns added later take the width before them.
    QTest::newRow("a later row with more cells") << QByteArray(
        "{\\rtf1\\trowd\\cellx1500\\intbl a\\cell b\\cell\\row"
        "\\trowd\\cellx1500\\cellx4500\\cellx6000\\intbl c\\cell d\\cell e\\cell f\\cell\\row}")
                                                 << "table 2x4 widths 100,100,100,100 borders 0";
    // Without \trowd or \cellx the width list is empty, and the column count comes from the wider
    // row, three.
    QTest::newRow("no widths") << QByteArray(
        "{\\rtf1\\intbl a\\cell b\\cell\\row c\\cell d\\cell e\\cell\\row}")
                               << "table 2x3 widths  borders 0";
}

void RtfReaderTest::givesEveryTableColumnOneWidth()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, table);

    QTextDocument document;
    RtfReader::read(rtf, document);
    QStringList tables;
    // Only the model lines describing tables are kept, and exactly one table is expected.
    for (const QString &line : model(document)) {
        if (line.startsWith("table "))
            tables << line;
    }
    QCOMPARE(tables, QStringList {table});
}

namespace {
// Encodes a monochrome image of the given size in the named Qt format and returns its bytes as
// hex, the form that \pict data takes in the rows; the default 4×3 is the size the image rows
// check.
QByteArray imageHex(const char *format, QSize size = QSize(4, 3))
{
    QImage image(size, QImage::Format_Mono);
    image.fill(1);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toHex();
}

// Walks every block and fragment in document order and returns the image format of each fragment
// that holds one.
QList<QTextImageFormat> images(const QTextDocument &document)
{
    QList<QTextImageFormat> found;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat())
                found << it.fragment().charFormat().toImageFormat();
        }
    }
    return found;
}
} // namespace

void RtfReaderTest::showsPngAndJpegPicturesInlineAndPlaceholdersForOtherKinds_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("shown"); // "image", "placeholder" or "nothing"
    QTest::addColumn<QSizeF>("size");

    // Without goal sizes the image keeps its own 4×3 pixel size.
    QTest::newRow("png at its own size") << "{\\rtf1 a{\\pict\\pngblip " + imageHex("PNG") + "}b}"
                                         << "image" << QSizeF(4, 3);
    // \picwgoal300 and \pichgoal150 divided by 15 give 20 by 10, and the picture inside \*\shppict
    // is read rather than skipped.
    QTest::newRow("jpeg at its goal size")
        << "{\\rtf1 a{\\*\\shppict{\\pict\\jpegblip\\picwgoal300\\pichgoal150 " + imageHex("JPEG")
            + "}}b}"
        << "image" << QSizeF(20, 10);
    // The scales are percentages: 4 × 50% = 2 and 3 × 200% = 6.
    QTest::newRow("scaled") << "{\\rtf1 a{\\pict\\pngblip\\picscalex50\\picscaley200 "
            + imageHex("PNG") + "}b}"
                            << "image" << QSizeF(2, 6);
    // Raw bytes after \bin, counted as half the hex length, decode like the hex form.
    QTest::newRow("binary png") << "{\\rtf1 a{\\pict\\pngblip\\bin"
            + QByteArray::number(imageHex("PNG").size() / 2) + " "
            + QByteArray::fromHex(imageHex("PNG")) + "}b}"
                                << "image" << QSizeF(4, 3);
    // A metafile is not decoded, and its placeholder takes the goal size: 150 and 300 twips give
    // 10 by 20.
    QTest::newRow("metafile") << QByteArray(
        "{\\rtf1 a{\\pict\\wmetafile8\\picwgoal150\\pichgoal300 0100090000}b}")
                              << "placeholder" << QSizeF(10, 20);
    // A \nonshppict group is skipped even when no \shppict comes with it, so nothing is shown.
    QTest::newRow("alternative of a shape picture, alone")
        << "{\\rtf1 a{\\nonshppict{\\pict\\pngblip " + imageHex("PNG") + "}}b}"
        << "nothing" << QSizeF();
    // Bytes that fail to decode give a 32×32 placeholder.
    QTest::newRow("broken png") << QByteArray("{\\rtf1 a{\\pict\\pngblip 89504e470d0a1a0a0000}b}")
                                << "placeholder" << QSizeF(32, 32);
    // The 4100×4100 image is past the pixel bound, so a placeholder is shown at the \picw and
    // \pich size.
    QTest::newRow("picture past the pixel bound")
        << "{\\rtf1 a{\\pict\\pngblip\\picw4100\\pich4100 " + imageHex("PNG", QSize(4100, 4100))
            + "}b}"
        << "placeholder" << QSizeF(4100, 4100);
    QTest::newRow("odd hex") << QByteArray("{\\rtf1 a{\\pict\\pngblip abc}b}") << "placeholder"
                             << QSizeF(32, 32);
}

void RtfReaderTest::showsPngAndJpegPicturesInlineAndPlaceholdersForOtherKinds()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, shown);
    QFETCH(QSizeF, size);

    QTextDocument document;
    RtfReader::read(rtf, document);
    const QList<QTextImageFormat> found = images(document);
    // Each shown picture or placeholder is one U+FFFC object character between a and b.
    QCOMPARE(DocumentFacts::text(document),
             shown == "nothing" ? QString("ab") : QString("a\uFFFCb"));
    QCOMPARE(found.size(), shown == "nothing" ? 0 : 1);
    if (shown == "nothing")
        return;
    QCOMPARE(QSizeF(found[0].width(), found[0].height()), size);
    // The resource is looked up under the format's name; placeholders must also have a non-null
    // image, and their names end in placeholder.
    const QImage image =
        document.resource(QTextDocument::ImageResource, QUrl(found[0].name())).value<QImage>();
    QVERIFY(!image.isNull());
    QCOMPARE(found[0].name().endsWith("placeholder"), shown == "placeholder");
    // Only decoded pictures keep the encoded 4×3 pixels, even when their shown size differs.
    if (shown == "image")
        QCOMPARE(image.size(), QSize(4, 3));
}

void RtfReaderTest::endsHostileInputWithADocument_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");

    // 100000 braces far exceed any nesting bound.
    const int deep = 100000;
    // The last of the 20000 fonts is selected, and the read must still finish with x.
    QByteArray fontTable = "{\\rtf1{\\fonttbl";
    for (int i = 0; i < 20000; ++i)
        fontTable += "{\\f" + QByteArray::number(i) + "\\fnil Font " + QByteArray::number(i) + ";}";
    fontTable += "}\\f19999 x}";

    QTest::newRow("nesting past the bound")
        << "{\\rtf1 " + QByteArray(deep, '{') + "x" + QByteArray(deep, '}') + "y}"
        << "xy";
    QTest::newRow("nesting never closed") << "{\\rtf1 a" + QByteArray(deep, '{') + "b"
                                          << "ab";
    // Closing braces that come before the first opening brace are ignored.
    QTest::newRow("close before any open") << QByteArray("}}{\\rtf1 a}") << "a";
    QTest::newRow("missing final brace") << QByteArray("{\\rtf1 a\\b b") << "ab";
    // Text after the outermost group closes is dropped.
    QTest::newRow("text after the final brace") << QByteArray("{\\rtf1 a}b{c}") << "a";
    // A 40-letter control word is dropped together with its delimiting space.
    QTest::newRow("control word of 40 letters") << "{\\rtf1 a\\" + QByteArray(40, 'b') + " c}"
                                                << "ac";
    QTest::newRow("backslash at the end") << QByteArray("{\\rtf1 a\\") << "a";
    QTest::newRow("hex escape at the end") << QByteArray("{\\rtf1 a\\'") << "a";
    // An incomplete or invalid hex escape keeps its characters as text: the lone 4, and zz.
    QTest::newRow("hex escape cut short") << QByteArray("{\\rtf1 a\\'4") << "a4";
    QTest::newRow("bad hex") << QByteArray("{\\rtf1 a\\'zzb}") << "azzb";
    QTest::newRow("unicode past 16 bits") << QByteArray("{\\rtf1 a\\u65536?b}") << "ab";
    QTest::newRow("unicode past 32 bits") << QByteArray("{\\rtf1 a\\u-99999999999?b}") << "ab";
    // A high surrogate without a low one becomes U+FFFD.
    QTest::newRow("lone surrogate") << QByteArray("{\\rtf1 a\\u-10179?b}") << "a\uFFFDb";
    // The skip is capped at 16: after the delimiting space, a through p are skipped and q onward
    // remain.
    QTest::newRow("huge unicode skip bounded")
        << QByteArray("{\\rtf1\\uc999999\\u8364 abcdefghijklmnopqrstuvwxyz}") << "€qrstuvwxyz";
    // A negative \bin reads no data, while a huge one, or one longer than what is left, consumes
    // the rest and ends the text after a.
    QTest::newRow("negative bin") << QByteArray("{\\rtf1 a\\bin-5 b}") << "ab";
    QTest::newRow("huge bin") << QByteArray("{\\rtf1 a\\bin99999999999 bcd}") << "a";
    QTest::newRow("bin past the end") << QByteArray("{\\rtf1 a\\bin10 b}") << "a";
    // The explicit length keeps the NUL byte but leaves out the closing brace, so this row also
    // ends inside the group.
    QTest::newRow("nul bytes") << QByteArray("{\\rtf1 a\0b}", 10) << "ab";
    QTest::newRow("font table of 20000 entries") << fontTable << "x";
    // Cell ends past the column bound all end the last cell, formatting its paragraph again.
    QTest::newRow("list paragraphs in cells past the column bound") << "{\\rtf1\\intbl"
            + QByteArray("\\cell").repeated(63)
            + "\\ls1 a\\cell\\ls1 b\\cell\\ls1 c\\cell}" << QString(64, u'\n') + "abc\n";
    // Twice MaxPictureBytes plus 64 hex digits decode to 32 bytes past the cap, and the row still
    // expects one object character.
    QTest::newRow("endless picture hex") << "{\\rtf1 a{\\pict\\pngblip "
            + QByteArray(2 * RtfReader::MaxPictureBytes + 64, '0') + "}b}"
                                         << "a\uFFFCb";
    QTest::newRow("picture claiming a huge size") << QByteArray(
        "{\\rtf1 a{\\pict\\pngblip 89504e470d0a1a0a0000000d4948445200007fff00007fff0806000000}b}")
                                                  << "a\uFFFCb";
    // Empty input and input that is not RTF leave an empty document.
    QTest::newRow("empty input") << QByteArray() << "";
    QTest::newRow("not rtf at all") << QByteArray("just text") << "";
}

void RtfReaderTest::endsHostileInputWithADocument()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);

    QTextDocument document;
    // Old content set first must be gone after the read, even when the input is empty or not RTF.
    document.setPlainText("previous content");
    RtfReader::read(rtf, document);
    QCOMPARE(DocumentFacts::text(document), text);
}

void RtfReaderTest::dropsTextBeyondTheCap()
{
    // MaxTextChars + 100 letters followed by a second paragraph: everything past the cap,
    // including b, is dropped.
    const QByteArray rtf = "{\\rtf1 " + QByteArray(RtfReader::MaxTextChars + 100, 'a') + "\\par b}";
    QTextDocument document;
    RtfReader::read(rtf, document);
    // characterCount includes the final paragraph separator, hence the minus one.
    QCOMPARE(document.characterCount() - 1, RtfReader::MaxTextChars);
}

void RtfReaderTest::readsRtfHeldAsTextWithCharactersBeyondAscii()
{
    QTextDocument document;
    // In the QString overload, characters beyond ASCII given directly, including those in the font
    // name, are kept, while \'e9 is still decoded to é.
    RtfReader::read(QString("{\\rtf1{\\fonttbl{\\f0 Café;}}\\f0 ő caf\\'e9 日本}"), document);
    QCOMPARE(DocumentFacts::text(document), QString("ő café 日本"));
    QCOMPARE(describe(charFormatAt(document, 0)), QString("Café 12pt"));
}

// QTEST_MAIN supplies main and runs every slot; the moc include compiles the Q_OBJECT code for a
// class declared in this .cpp.
QTEST_MAIN(RtfReaderTest)
#include "tst_rtfreader.moc"
