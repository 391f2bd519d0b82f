/*
 * Checks that RTF read by RtfReader, edited, and written by RtfWriter keeps what word processors
 * put in it. A single table of small documents, one per construct, drives three tests. The first
 * checks what the reader shows. The second checks that writing and reading back gives the same
 * model. The third types one letter at each position in a RichTextBox, saves, and checks that
 * every listed piece of RTF is still stored. Further tests cover font and colour numbers inside
 * kept groups, the number given to a new font, link targets taken from field instructions, and
 * refusing text too long to read whole.
 */
#include "DocumentFacts.h"

#include "formats/rtf/RtfReader.h"
#include "formats/rtf/RtfWriter.h"
#include "platform/richtext/RichTextBox.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QTest>
#include <QTextDocument>

using namespace DocumentFacts;

namespace {
// Encodes a 4 by 3 image in the given format and returns it as hex, the form in which RTF carries
// picture data. These exact bytes are expected to reappear in the written file.
QByteArray imageHex(const char *format)
{
    QImage image(QSize(4, 3), QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toHex();
}

// Reads RTF into a fresh document and returns its model lines, so two files can be compared by
// content rather than by bytes.
QStringList modelOf(const QByteArray &rtf)
{
    QTextDocument document;
    RtfReader::read(rtf, document);
    return model(document);
}

// What the box stores after one letter typed at a position and a save, read back.
struct Edited
{
    // What the box showed right after the RTF was set.
    QString shownBefore;
    // What the box showed after the letter was typed.
    QString shownInBox;
    // The RTF the box gave after the edit.
    QByteArray stored;
    // What that stored RTF shows when read into a new document.
    QString shownStored;
};

Edited typeOneLetter(const QByteArray &rtf, int position)
{
    // A fresh box is built for every call, so each edit starts from the original file and no
    // earlier letter is carried over.
    RichTextBox box;
    box.resize(400, 300);
    // fromLatin1 maps each byte to the character with the same code, so the RTF reaches the box
    // byte for byte.
    box.setTextRTF(QString::fromLatin1(rtf));
    Edited edited;
    edited.shownBefore = shown(*box.document());
    QTextCursor cursor(box.document());
    cursor.setPosition(position);
    box.setTextCursor(cursor);
    // The letter goes through the box's own key handling, just as a user's key press would.
    QTest::keyClick(&box, Qt::Key_Z);
    edited.shownInBox = shown(*box.document());
    // toLatin1 reverses the byte-to-character mapping used when the text was set.
    edited.stored = box.textRTF().toLatin1();
    QTextDocument readBack;
    RtfReader::read(edited.stored, readBack);
    edited.shownStored = shown(readBack);
    return edited;
}
} // namespace

class RtfModelTest : public QObject
{
    Q_OBJECT
private slots:
    void wordProcessorConstructs_data();
    void showsWhatItCan();
    // The three construct tests share one data table, so each of them runs on every construct.
    void showsWhatItCan_data() { wordProcessorConstructs_data(); }
    void readingWhatWasWrittenGivesTheSameDocument();
    void readingWhatWasWrittenGivesTheSameDocument_data() { wordProcessorConstructs_data(); }
    void oneLetterTypedAnywhereKeepsEveryItem();
    void oneLetterTypedAnywhereKeepsEveryItem_data() { wordProcessorConstructs_data(); }
    void keptGroupsKeepTheFileNumbersOfFontsAndColours();
    void newFontsTakeANumberTheFileLeftFree_data();
    void newFontsTakeANumberTheFileLeftFree();
    void linksShowTheirTarget_data();
    void linksShowTheirTarget();
    void textTooLargeToReadWholeIsRefusedAndKept();
};

// One small document per construct, in the shapes word processors write it: what it shows,
// and pieces of RTF that a one-letter edit and a save must still store.
void RtfModelTest::wordProcessorConstructs_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QByteArrayList>("kept");

    // The shared head declares two fonts, f0 and f1 with \fcharset2, and a colour table whose
    // first entry is empty and whose second is blue.
    const QByteArray head =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
        "{\\f1\\froman\\fcharset2 Symbol;}}{\\colortbl ;\\red0\\green0\\blue255;}\n";
    const QByteArray png = imageHex("PNG");
    const QByteArray jpeg = imageHex("JPEG");
    // Metafile data as hex. It is only checked to be stored unchanged.
    const QByteArray wmf =
        "010009000003c200000000001c00000000000400000003010800050000000b0200000000";

    QTest::newRow("bookmarks kept where they are")
        << head + "\\pard\\f0\\fs20 Ver {\\*\\bkmkstart obra}a obra{\\*\\bkmkend obra} aqui.\\par}"
        << "Ver a obra aqui." << QByteArrayList {"{\\*\\bkmkstart obra}", "{\\*\\bkmkend obra}"};
    // Kept pieces are expected in the form the writer spaces them, with a space after each control
    // word: "\ql\f0" read in is expected back as "\ql \f0 ".
    QTest::newRow("style sheet, information and generator before the text")
        << head
            + "{\\stylesheet{\\ql \\f0\\fs20 Normal;}{\\s1\\b Heading 1;}}{\\info{\\title "
              "Cat\\'e1logo}"
              "{\\author A}}{\\*\\generator Writer 1.0;}\\pard\\plain\\f0 Texto\\par}"
        << "Texto"
        << QByteArrayList {"{\\stylesheet {\\ql \\f0 \\fs20 Normal;}{\\s1 \\b Heading 1;}}",
                           "{\\info {\\title Cat\\'e1logo}{\\author A}}",
                           "{\\*\\generator Writer 1.0;}"};
    QTest::newRow("unknown destination in the text")
        << head + "\\pard a{\\*\\xmlnstbl {\\xmlns1 http://x}}b\\par}"
        << "ab" << QByteArrayList {"{\\*\\xmlnstbl {\\xmlns1 http://x}}"};
    QTest::newRow("header and footer after the text starts")
        << head
            + "\\pard a\\sect\\sectd{\\header \\pard Cabe\\'e7alho\\par}{\\footer \\pard "
              "P\\par}b\\par}"
        << "a\nb"
        << QByteArrayList {"{\\header \\pard Cabe\\'e7alho\\par }", "{\\footer \\pard P\\par }"};
    // The goal size of 1440 by 720 twips shows as 96 by 48 pixels, at 15 twips per pixel.
    QTest::newRow("metafile shown as a placeholder of its size")
        << head + "\\pard a{\\pict\\wmetafile8\\picw2540\\pich1270\\picwgoal1440\\pichgoal720 "
            + wmf + "}b\\par}"
        << "a[placeholder 96x48]b"
        << QByteArrayList {"{\\pict \\wmetafile8 \\picw2540 \\pich1270 ", wmf};
    // Without a goal size, \picw and \pich give the size in hundredths of a millimetre. 2540 by
    // 1270 is one inch by half an inch, which is again 96 by 48 pixels.
    QTest::newRow("metafile without a goal size")
        << head + "\\pard {\\pict\\wmetafile8\\picw2540\\pich1270 " + wmf + "}\\par}"
        << "[placeholder 96x48]" << QByteArrayList {wmf};
    // Both the shape picture and its \nonshppict fallback must be stored, but only the PNG is
    // shown. Its goal of 60 by 45 twips is 4 by 3 pixels.
    QTest::newRow("png shape picture with its metafile alternative")
        << head
            + "\\pard "
              "a{\\*\\shppict{\\pict{\\*\\picprop}"
              "\\picw106\\pich79\\picwgoal60\\pichgoal45\\pngblip\n"
            + png + "}}{\\nonshppict{\\pict\\wmetafile8\\picwgoal60\\pichgoal45 " + wmf
            + "}}b\\par}"
        << "a[picture 4x3]b"
        << QByteArrayList {"{\\*\\shppict {\\pict {\\*\\picprop }", png, "{\\nonshppict {\\pict ",
                           wmf};
    // When the shape picture is EMF, the PNG in the \nonshppict group is what shows, while the EMF
    // bytes are still stored.
    QTest::newRow("emf shape picture shows its png alternative")
        << head
            + "\\pard {\\*\\shppict{\\pict\\emfblip\\picwgoal60\\pichgoal45 0100000058}}"
              "{\\nonshppict{\\pict\\pngblip\\picwgoal60\\pichgoal45 "
            + png + "}}\\par}"
        << "[picture 4x3]" << QByteArrayList {"\\emfblip", "0100000058", png};
    // A goal of 120 by 90 twips shows as 8 by 6 pixels, twice the image's own size, so the shown
    // size follows the goal and not the image.
    QTest::newRow("jpeg kept byte for byte")
        << head + "\\pard {\\pict\\jpegblip\\picwgoal120\\pichgoal90 " + jpeg + "}\\par}"
        << "[picture 8x6]" << QByteArrayList {"\\jpegblip", jpeg};
    // A picture kind with nothing to draw gives a placeholder sized by \picw and \pich, here 10 by
    // 20.
    QTest::newRow("bitmap of another kind")
        << head + "\\pard {\\pict\\dibitmap0\\picw10\\pich20 28000000}\\par}"
        << "[placeholder 10x20]" << QByteArrayList {"\\dibitmap0", "28000000"};
    // The PNG inside the shape's properties is what shows. The \shprslt fallback is stored but not
    // shown.
    QTest::newRow("floating picture in a shape")
        << head
            + "\\pard a{\\shp{\\*\\shpinst\\shpleft0\\shptop0\\shpright1440\\shpbottom720\\shpwr3"
              "{\\sp{\\sn shapeType}{\\sv 75}}{\\sp{\\sn pib}{\\sv "
              "{\\pict\\pngblip\\picwgoal60\\pichgoal45 "
            + png + "}}}}{\\shprslt\\par\\pard {\\pict\\wmetafile8 " + wmf + "}\\par}}b\\par}"
        << "a[picture 4x3]b"
        << QByteArrayList {"{\\shp {\\*\\shpinst \\shpleft0 ", "{\\sn pib}", png, "{\\shprslt ",
                           wmf};
    // An embedded object shows its result picture, and 600 by 300 twips is 40 by 20 pixels. Its
    // class and data groups are stored as they were.
    QTest::newRow("embedded object shows its result")
        << head
            + "\\pard {\\object\\objemb{\\*\\objclass "
              "Paint.Picture}\\objw600\\objh300{\\*\\objdata 01050000}"
              "{\\result{\\pict\\wmetafile8\\picwgoal600\\pichgoal300 "
            + wmf + "}}}\\par}"
        << "[placeholder 40x20]"
        << QByteArrayList {"{\\*\\objdata 01050000}", "{\\*\\objclass Paint.Picture}", wmf};
    // The field shows its result text with the target after it. The instruction and the start of
    // the result group must be stored for the link to survive a save.
    QTest::newRow("hyperlink field")
        << head
            + "\\pard Veja {\\field{\\*\\fldinst{HYPERLINK "
              "\"http://example.org/obra\"}}{\\fldrslt{\\ul\\cf1 o site}}}.\\par}"
        << "Veja o site→http://example.org/obra."
        << QByteArrayList {
               "{\\field{\\*\\fldinst {HYPERLINK \"http://example.org/obra\"}}{\\fldrslt "};
    // In the RTF source the field holds an escaped backslash, so its instruction reads \l, which
    // names a bookmark. The bookmark shows as "#" followed by its name.
    QTest::newRow("hyperlink to a bookmark")
        << head + "\\pard {\\field{\\*\\fldinst HYPERLINK \\\\l \"obra\" }{\\fldrslt acima}}\\par}"
        << "acima→#obra" << QByteArrayList {"HYPERLINK \\\\l \"obra\""};
    QTest::newRow("page field shows its result")
        << head + "\\pard P\\'e1gina {\\field{\\*\\fldinst { PAGE }}{\\fldrslt {3}}}\\par}"
        << "Página 3" << QByteArrayList {"{\\field{\\*\\fldinst { PAGE }}{\\fldrslt "};
    // A field with no result shows nothing, but its instruction is still stored.
    QTest::newRow("field without a result")
        << head + "\\pard a{\\field{\\*\\fldinst NUMPAGES}}b\\par}"
        << "ab" << QByteArrayList {"{\\field {\\*\\fldinst NUMPAGES}}"};
    // \v hides text. Of the two spaces after it, the first ends the control word and the second is
    // part of the hidden text.
    QTest::newRow("hidden text") << head + "\\pard vis\\'edvel{\\v  oculto}!\\par}"
                                 << "visível!" << QByteArrayList {"\\v  oculto}"};
    // \v0 ends hidden text inside the same group, so "c" shows again.
    QTest::newRow("hidden text switched off by v0") << head + "\\pard a\\v b\\v0 c\\par}"
                                                    << "ac" << QByteArrayList {"\\v b}"};
    // \chftn shows the footnote's number, here 1. The footnote's own text is not shown but is
    // stored.
    QTest::newRow("footnote shown as its mark")
        << head
            + "\\pard Obra{\\super\\chftn}{\\footnote\\pard\\plain{\\super\\chftn} Nota de "
              "rodap\\'e9.} fim.\\par}"
        << "Obra1 fim."
        << QByteArrayList {"\\super \\chftn ",
                           "{\\footnote \\pard \\plain {\\super \\chftn } Nota de rodap\\'e9.}"};
    // Each \cellx gives the right edge of a cell in twips. The two rows make a 2 by 2 table
    // between two ordinary paragraphs.
    QTest::newRow("table, row definition before the cells")
        << head
            + "\\pard "
              "Antes\\par\n\\trowd\\trgaph108\\trleft-"
              "108\\clbrdrt\\brdrs\\brdrw10\\cellx3000\\cellx6000\n"
              "\\pard\\intbl Obra\\cell Pre\\'e7o\\cell\\row\n\\trowd\\cellx3000\\cellx6000\n"
              "\\pard\\intbl Cais\\cell 100\\cell\\row\n\\pard Depois\\par}"
        << "Antes\n[Obra | Preço / Cais | 100]\nDepois"
        << QByteArrayList {"\\cellx3000", "\\cellx6000", "\\row"};
    // The row definition appears again inside a group just before \row. The result is still one
    // row of two cells, with an empty paragraph on each side of the table.
    QTest::newRow("table, row definition repeated before the row end")
        << head
            + "\\trowd\\irow0\\cellx4428\\cellx8964\\pard\\plain\\intbl{\\f0 A}{\\cell }{\\f0 "
              "B}{\\cell }"
              "\\pard\\plain\\intbl{\\trowd\\irow0\\cellx4428\\cellx8964\\row }\\pard\\plain\\par}"
        << "\n[A | B]\n"
        << QByteArrayList {"\\cellx4428", "\\cellx8964"};
    // Three \cellx give three cells. \par inside a cell splits it into two paragraphs, and
    // \cell\cell leaves the middle cell empty.
    QTest::newRow("cells with two paragraphs and an empty cell") << head
            + "\\trowd\\cellx2000\\cellx4000\\cellx6000\\pard\\intbl um\\par dois\\cell\\cell "
              "tr\\'eas\\cell\\row\\pard\\par}"
                                                                 << "\n[um\ndois |  | três]\n"
                                                                 << QByteArrayList {"\\cellx6000"};
    // \itap2 marks the inner level, whose cells and row are closed by \nestcell and \nestrow. The
    // \nonesttables text is meant for readers without nested tables and is not shown.
    QTest::newRow("nested table") << head
            + "\\trowd\\cellx4000\\cellx8000\\pard\\intbl\\itap1 Fora\\par"
              "\\pard\\intbl\\itap2 x\\nestcell "
              "y\\nestcell{\\*\\nesttableprops\\trowd\\cellx1500\\cellx3000\\nestrow}"
              "{\\nonesttables\\par }\\pard\\intbl\\itap1 \\cell "
              "fim\\cell{\\trowd\\cellx4000\\cellx8000\\row}\\pard\\par}"
                                  << "\n[Fora\n[x | y]\n | fim]\n"
                                  << QByteArrayList {"\\itap2", "\\nestcell", "\\nesttableprops",
                                                     "\\cellx1500"};
    // Two list definitions. Id 100 is numbered, and its second level uses letters. Id 200 is a
    // single-level bullet list in f1. Overrides \ls1 and \ls2 point at them.
    const QByteArray lists =
        "{\\*\\listtable{\\list\\listtemplateid1\\listhybrid{"
        "\\listlevel\\levelnfc0\\levelnfcn0\\leveljc0\\levelstartat1"
        "{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}\\fi-360\\li720}{"
        "\\listlevel\\levelnfc4\\levelnfcn4"
        "{\\leveltext\\'02\\'01.;}{\\levelnumbers\\'01;}\\fi-360\\li1440}{\\listname ;}\\listid100}"
        "{\\list\\listtemplateid2\\listsimple{\\listlevel\\levelnfc23\\levelnfcn23{\\leveltext\\'"
        "01\\u-3913 ?;}"
        "{\\levelnumbers;}\\f1\\fi-360\\li720}{\\listname ;}\\listid200}}"
        "{\\*\\listoverridetable{\\listoverride\\listid100\\listoverridecount0\\ls1}"
        "{\\listoverride\\listid200\\listoverridecount0\\ls2}}\n";
    QTest::newRow("numbered list with its numbers as text")
        << head + lists
            + "\\pard{\\listtext 1.\\tab}\\ls1\\ilvl0\\fi-360\\li720 Um\\par{\\listtext "
              "2.\\tab}Dois\\par"
              "\\pard Fim\\par}"
        << "1. Um\n2. Dois\nFim"
        << QByteArrayList {"{\\*\\listtable {\\list ", "{\\*\\listoverridetable ", "\\ls1\\ilvl0"};
    // The source gives no \ilvl on the first paragraph, yet "\ls1\ilvl0" is expected in the
    // output. \ilvl1 gives the second level, lettered from a.
    QTest::newRow("numbered list without its numbers as text")
        << head + lists
            + "\\pard\\ls1\\fi-360\\li720 Um\\par Dois\\par\\pard\\ls1\\ilvl1\\li1440 Sub\\par}"
        << "1. Um\n2. Dois\na. Sub" << QByteArrayList {"\\ls1\\ilvl0", "\\ls1\\ilvl1"};
    QTest::newRow("symbol font bullets")
        << head + lists + "\\pard{\\listtext\\f1 \\'b7\\tab}\\ls2\\fi-360\\li720 Item\\par}"
        << "• Item" << QByteArrayList {"\\ls2\\ilvl0", "\\levelnfc23 "};
    // The older \pn numbering must show like a list. Its group is expected back in a shorter form,
    // without the font, indent and start words.
    QTest::newRow("older paragraph numbering")
        << head
            + "\\pard{\\pntext\\f0 "
              "1.\\tab}{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0\\pnstart1\\pndec{\\pntxta.}}"
              "\\fi-360\\li720 Um\\par{\\pntext\\f0 2.\\tab}Dois\\par}"
        << "1. Um\n2. Dois" << QByteArrayList {"{\\*\\pn\\pnlvlbody\\pndec{\\pntxta .}}"};
    // The bullet byte in the symbol font is expected back written as \bullet.
    QTest::newRow("older bullets in a symbol font")
        << head
            + "\\pard{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'b7}}"
              "\\fi-360\\li720 Item\\par}"
        << "• Item" << QByteArrayList {"{\\*\\pn\\pnlvlblt{\\pntxtb \\bullet}}"};
    // The file ends inside a group. The reader must still keep that group, and the writer closes
    // it with its brace.
    QTest::newRow("kept group cut short by the end of the file")
        << head + "\\pard a\\par b{\\*\\bkmkstart x"
        << "a\nb" << QByteArrayList {"{\\*\\bkmkstart x}"};
    // \ftnalt marks endnotes, which are numbered in turn, 1 and then 2.
    QTest::newRow("two endnotes") << head
            + "\\pard a{\\super\\chftn}{\\footnote\\ftnalt\\pard "
              "x}b{\\super\\chftn}{\\footnote\\ftnalt\\pard y}\\par}"
                                  << "a1b2"
                                  << QByteArrayList {"{\\footnote \\ftnalt \\pard x}",
                                                     "{\\footnote \\ftnalt \\pard y}"};
}

void RtfModelTest::showsWhatItCan()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, shown);

    QTextDocument document;
    // The reader must report success for every construct, including the file that is cut short.
    QVERIFY(RtfReader::read(rtf, document));
    QCOMPARE(DocumentFacts::shown(document), shown);
}

void RtfModelTest::readingWhatWasWrittenGivesTheSameDocument()
{
    QFETCH(QByteArray, rtf);

    QTextDocument document;
    RtfReader::read(rtf, document);
    const QByteArray written = RtfWriter::write(document);
    // The written file may differ in bytes from the input, but it must read back to the same
    // model.
    QCOMPARE(modelOf(written), model(document));
    // Writing a second time must give identical bytes, so the output does not depend on anything
    // left over from the first write.
    QCOMPARE(RtfWriter::write(document), written);
}

void RtfModelTest::oneLetterTypedAnywhereKeepsEveryItem()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, shown);
    QFETCH(QByteArrayList, kept);

    QTextDocument document;
    RtfReader::read(rtf, document);
    // characterCount includes the final paragraph separator, so the last position tried is the
    // very end of the text.
    for (int position = 0; position < document.characterCount(); ++position) {
        const Edited edited = typeOneLetter(rtf, position);
        const QString where = QStringLiteral("typed at %1: ").arg(position);
        QCOMPARE(edited.shownBefore, shown);
        // The letter must add exactly one shown character, and no other item may appear or
        // disappear.
        QVERIFY2(edited.shownInBox.size() == shown.size() + 1,
                 qPrintable(where + edited.shownInBox));
        // What was saved must show exactly what the box showed.
        QVERIFY2(edited.shownStored == edited.shownInBox, qPrintable(where + edited.shownStored));
        for (const QByteArray &piece : kept)
            QVERIFY2(edited.stored.contains(piece),
                     qPrintable(where + piece + "\n" + edited.stored));
    }
}

void RtfModelTest::keptGroupsKeepTheFileNumbersOfFontsAndColours()
{
    // Font numbers 3 and 7 and colour number 2 differ from a fresh numbering from 0. The kept
    // group's \f7\cf2 therefore stays right only if the writer keeps the file's own numbers.
    const QByteArray rtf =
        "{\\rtf1\\ansi\\deff3{\\fonttbl{\\f3\\fswiss\\fcharset0 Arial;}{\\f7\\fmodern\\fcharset204 "
        "Courier New Cyr;}}{\\colortbl;\\red10\\green20\\blue30;\\red200\\green0\\blue0;}"
        "\\pard\\f7\\cf2 \\'cf{\\*\\keptref\\f7\\cf2 z}\\par}";
    QTextDocument document;
    RtfReader::read(rtf, document);
    // Text inserted at the start of a non-empty paragraph takes the format of the character after
    // it, so "x" gets \f7 and \cf2.
    QTextCursor(&document).insertText("x");
    const QByteArray written = RtfWriter::write(document);

    QVERIFY2(written.contains("{\\f7 \\fmodern \\fcharset204 Courier New Cyr;}"),
             written.constData());
    QVERIFY2(written.contains("\\red10\\green20\\blue30;\\red200\\green0\\blue0;"),
             written.constData());
    // The \'cf byte, read in its font's charset, is written back as a Unicode escape followed by
    // "?".
    QVERIFY2(written.contains("\\cf2 x\\u1055?"), written.constData());
    QVERIFY2(written.contains("{\\*\\keptref \\f7 \\cf2 z}"), written.constData());
    QTextDocument readBack;
    RtfReader::read(written, readBack);
    QCOMPARE(DocumentFacts::text(readBack), DocumentFacts::text(document));
}

void RtfModelTest::newFontsTakeANumberTheFileLeftFree_data()
{
    QTest::addColumn<QByteArray>("fontTable");
    QTest::addColumn<QByteArray>("newFont");

    // A new font takes the lowest number the table leaves free. That is 1 after f0, 1 in the gap
    // before f2, and 1 again when the other number is the largest int.
    QTest::newRow("after the last") << QByteArray("{\\f0 Arial;}") << QByteArray("{\\f1\\fnil");
    QTest::newRow("in a gap") << QByteArray("{\\f0 Arial;}{\\f2 Tahoma;}")
                              << QByteArray("{\\f1\\fnil");
    QTest::newRow("beside the largest number")
        << QByteArray("{\\f0 Arial;}{\\f2147483647 Tahoma;}") << QByteArray("{\\f1\\fnil");
}

void RtfModelTest::newFontsTakeANumberTheFileLeftFree()
{
    QFETCH(QByteArray, fontTable);
    QFETCH(QByteArray, newFont);

    QTextDocument document;
    RtfReader::read("{\\rtf1{\\fonttbl" + fontTable + "}\\f0 a}", document);
    QTextCharFormat serif;
    serif.setFontFamilies({ QStringLiteral("Quorvena Test Serif") });
    // A family that no font table entry names makes the writer add a new font.
    QTextCursor(&document).insertText("b", serif);
    const QByteArray written = RtfWriter::write(document);

    // The added font is written with \fnil and \fcharset0.
    QVERIFY2(written.contains(newFont + "\\fcharset0 Quorvena Test Serif;}"), written.constData());
    QTextDocument readBack;
    RtfReader::read(written, readBack);
    QCOMPARE(DocumentFacts::text(readBack), DocumentFacts::text(document));
}

void RtfModelTest::linksShowTheirTarget_data()
{
    QTest::addColumn<QByteArray>("instruction");
    QTest::addColumn<QString>("target");

    QTest::newRow("address") << QByteArray("HYPERLINK \"http://example.org/\"")
                             << "http://example.org/";
    QTest::newRow("address without quotes")
        << QByteArray("HYPERLINK http://example.org/") << "http://example.org/";
    // The escaped backslash makes the field read \l, so the target is a place in the document,
    // shown with "#".
    QTest::newRow("place in the document") << QByteArray("HYPERLINK \\\\l \"_Toc1\"") << "#_Toc1";
    // Address and place are joined as "a.html#b"; the \o tip is left out of the target.
    QTest::newRow("address, place and tip")
        << QByteArray("HYPERLINK \"a.html\" \\\\l \"b\" \\\\o \"tip\"") << "a.html#b";
    // The keyword is matched regardless of case, and the instruction may be spread over several
    // groups.
    QTest::newRow("lower case, in groups")
        << QByteArray("{hyperlink }{\"mailto:a@b.pt\"}") << "mailto:a@b.pt";
    // A field that is not a link gives no target.
    QTest::newRow("another field") << QByteArray("PAGEREF _Toc1 \\\\h") << "";
}

void RtfModelTest::linksShowTheirTarget()
{
    QFETCH(QByteArray, instruction);
    QFETCH(QString, target);

    QTextDocument document;
    RtfReader::read("{\\rtf1 {\\field{\\*\\fldinst " + instruction + "}{\\fldrslt x}}}", document);
    QCOMPARE(charFormatAt(document, 0).anchorHref(), target);
    // The format counts as an anchor exactly when it has a target.
    QCOMPARE(charFormatAt(document, 0).isAnchor(), !target.isEmpty());
}

// A text cut at the reader's cap is never shown for editing, so a save cannot store the cut.
void RtfModelTest::textTooLargeToReadWholeIsRefusedAndKept()
{
    // MaxTextChars letters followed by more text takes the document past the reader's cap.
    const QString rtf = "{\\rtf1 " + QString(RtfReader::MaxTextChars, u'a') + "\\par b}";
    RichTextBox box;
    // The box is unlocked first, so read-only here can only come from the refusal.
    box.setLocked(false);
    box.setTextRTF(rtf);

    QVERIFY(box.isRefused());
    QVERIFY(box.isReadOnly());
    QVERIFY2(box.toPlainText().contains("longer than 16 million characters"),
             qPrintable(box.toPlainText()));
    QTest::keyClick(&box, Qt::Key_Z);
    // Typing into the refused box changes nothing.
    QVERIFY(!box.isChanged());
    // The refused RTF is handed back unchanged, so a save stores the whole file and not the cut
    // one.
    QVERIFY(box.textRTF() == rtf);
    // Unlocking does not lift the refusal.
    box.setLocked(false);
    QVERIFY(box.isReadOnly());

    // Setting text that fits ends the refusal, and the box becomes editable again.
    box.setTextRTF("{\\rtf1 small}");
    QVERIFY(!box.isRefused());
    QVERIFY(!box.isReadOnly());
}

QTEST_MAIN(RtfModelTest)
#include "tst_rtfmodel.moc"
