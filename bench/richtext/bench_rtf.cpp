// What the user waits for with RTF, in the catalogue window's rich-text box at its size:
// a 1 MB file read and laid out, beside `unrtf --text` on the same file in interleaved rounds
// (goal: at most 1.0 x); the writer's rate over the size of the RTF it was read from (goal: at
// least 20 MB/s); and a page change on a page with tables, lists and pictures (goal: under 5 ms).

#include "formats/rtf/RtfWriter.h"
#include "platform/richtext/RichTextBox.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryFile>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
// Eleven rounds, so the median is the sixth of the sorted times, the true middle.
constexpr int Rounds = 11;
// An odd count for the same reason; the changes alternate between two pages, so each load replaces
// a different page.
constexpr int PageChanges = 51;
// The catalogue window's rich-text box, 5655 x 1095 twips.
constexpr QSize BoxSize(5655 / 15, 1095 / 15);

// Builds RTF of at least `size` bytes: a header with two fonts and two colours, then justified
// paragraphs of 12 runs each, taken in turn from six runs of plain, bold, italic, coloured and
// restyled text with byte escapes. A paragraph is appended whole while the text is still short, so
// the result passes `size` by less than one paragraph, plus the closing brace.
QByteArray mixedRtf(qsizetype size)
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss "
                     "Arial;}{\\f1\\froman Times New Roman;}}"
                     "{\\colortbl;\\red200\\green0\\blue0;\\red0\\green0\\blue160;}\n";
    const QByteArray runs[] = {
        "Cat\\'e1logo das obras, ",
        "{\\b edi\\'e7\\'e3o revista} ",
        "{\\i t\\'e9cnica mista sobre tela} ",
        "{\\cf1 pre\\'e7o a pedido} ",
        "{\\f1\\fs28\\b\\i\\cf2 T\\'edtulo} ",
        "cole\\'e7\\'e3o particular. ",
    };
    int i = 0;
    while (rtf.size() < size) {
        rtf += "\\pard\\qj\\li120\\sa60 ";
        // `i` carries over between paragraphs; with six runs and 12 per paragraph, each paragraph
        // holds every run twice and starts from the same one.
        for (int run = 0; run < 12; ++run)
            rtf += runs[i++ % std::size(runs)];
        rtf += "\\par\n";
    }
    return rtf + "}";
}

// Draws a small picture, an inset ellipse on a filled ground, saves it in `format` into memory and
// returns it as hex digits, the form a \pict group holds its data in.
QByteArray pictureHex(const char *format, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(image.rect(), QColor(90, 60, 140));
    painter.setBrush(QColor(230, 200, 80));
    painter.drawEllipse(image.rect().adjusted(10, 10, -10, -10));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toHex();
}

// A catalogue page as a word processor writes it: style and list tables, a heading, a numbered
// list, a table of the work's facts, a hyperlink, a footnote, a shown picture and a metafile
// with its shown alternative.
QString pageWithTablesListsAndPictures(const QByteArray &title)
{
    // The title is spliced in as raw RTF, so it must be text without braces or backslashes, or it
    // would be read as control syntax.
    QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang2070"
        "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\froman\\fcharset0 Times New Roman;}"
        "{\\f2\\fnil\\fcharset2 Symbol;}}"
        "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;\\red120\\green40\\blue20;}"
        "{\\stylesheet{\\ql \\f0\\fs20 \\snext0 Normal;}{\\s1\\ql\\sb240\\sa60\\b\\f0\\fs28 "
        "\\sbasedon0 \\snext0 "
        "heading 1;}{\\*\\cs10 \\additive Default Paragraph Font;}}"
        "{\\*\\listtable{\\list\\listtemplateid1{"
        "\\listlevel\\levelnfc0\\levelstartat1\\levelfollow0"
        "{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}\\fi-360\\li720}\\listid1}"
        "{\\list\\listtemplateid2{\\listlevel\\levelnfc23\\levelstartat1{\\leveltext\\'01\\u-3913 "
        "?;}"
        "{\\levelnumbers;}\\f2\\fi-360\\li720}\\listid2}}"
        "{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}"
        "{\\listoverride\\listid2\\listoverridecount0\\ls2}}"
        "{\\info{\\title Catalogue page}{\\author Studio}}"
        "\\paperw11906\\paperh16838\\margl1134\\margr1134\\viewkind4\\uc1\n"
        "\\pard\\s1\\sb240\\sa60\\b\\f0\\fs28 "
        + title
        + "\\par\n"
          "\\pard\\plain\\f0\\fs20\\qj Oil on canvas, painted in one sitting from the old "
          "pier{\\cs10\\super"
          "\\chftn}{\\footnote\\pard\\plain\\f0\\fs16{\\super\\chftn} Dated on the back.}"
          ", {\\i before the lamps were lit}; the boats rest in a {\\cf3 violet} evening.\\par\n";
    // The same four steps fill both lists: first the numbered list ls1, whose listtext carries
    // "1.", "2." and so on, then list ls2 with its listtext in font f2.
    const char *steps[] = {"Ground of lead white", "Underdrawing in umber",
                           "Glazes of madder and ultramarine", "Varnish after six months"};
    int number = 1;
    for (const char *step : steps) {
        rtf +=
            "\\pard\\plain\\f0\\fs20\\fi-360\\li720\\ls1\\ilvl0{\\listtext\\pard\\plain\\f0\\fs20 "
            + QByteArray::number(number++) + ".\\tab}" + step + "\\par\n";
    }
    for (const char *step : steps) {
        rtf += "\\pard\\plain\\f0\\fs20\\fi-360\\li720\\ls2\\ilvl0{"
               "\\listtext\\pard\\plain\\f2\\fs20 \\'b7\\tab}"
            + QByteArray(step) + "\\par\n";
    }
    // The first row is the header; every one of the four rows repeats the row definition, with
    // cell right edges at 3000, 5000 and 7500 twips and a bottom border on each cell.
    const char *facts[][3] = {{"Title", "Year", "Price"},
                              {"Boats at dusk", "1958", "on request"},
                              {"The old pier", "1961", "1 200"},
                              {"Violet evening", "1963", "sold"}};
    for (const auto &row : facts) {
        rtf += "\\trowd\\trgaph108\\trleft0\\trbrdrt\\brdrs\\brdrw10\\trbrdrb\\brdrs\\brdrw10"
               "\\clbrdrb\\brdrs\\brdrw10\\cellx3000\\clbrdrb\\brdrs\\brdrw10\\cellx5000"
               "\\clbrdrb\\brdrs\\brdrw10\\cellx7500\n";
        for (const char *cell : row)
            rtf += QByteArray("\\pard\\plain\\intbl\\f0\\fs20 ") + cell + "\\cell ";
        rtf += "\\row\n";
    }
    // The PNG sits in \shppict with the metafile as its \nonshppict alternative; a JPEG follows as
    // a plain \pict.
    rtf += "\\pard\\plain\\f0\\fs20 More at {\\field{\\*\\fldinst{HYPERLINK "
           "\"https://example.org/works\"}}"
           "{\\fldrslt{\\ul\\cf2 the studio's list of works}}}.\\par\n"
           "\\pard\\qc{\\*\\shppict{\\pict\\pngblip\\picw160\\pich120\\picwgoal2400\\pichgoal1800 "
        + pictureHex("PNG", QSize(160, 120))
        + "}}{\\nonshppict{\\pict\\wmetafile8\\picw160\\pich120 "
          "0100090000035000000000002700000000000400000003010800050000000b0200000000050000000c027800"
          "78000400"
          "00002e0118001c000000fb021000070000000000bc02000000000102022253797374656d0000000000000000"
          "00000000"
          "00000000000000000000000000040000002d010000030000000000}}\\par\n"
          "\\pard\\qc\\sa120{\\pict\\jpegblip\\picwgoal1800\\pichgoal1350 "
        + pictureHex("JPEG", QSize(120, 90)) + "}\\par\n";
    const QByteArray paragraph = "\\pard\\plain\\f0\\fs20\\qj{\\b Notes on the work.} The water "
                                 "holds the last light, and the "
                                 "{\\i horizon} is a single stroke of {\\cf3 madder}; the frame is "
                                 "the painter's own.\\par\n";
    // Filler paragraphs are appended until the page reaches 20 KB, so the two pages are about the
    // same size whatever their title.
    while (rtf.size() < 20 * 1024)
        rtf += paragraph;
    // Every byte built here is ASCII, so Latin-1 decoding keeps the text exactly as written.
    return QString::fromLatin1(rtf + "}");
}

// Takes the vector by value, sorts the copy and returns the element at size / 2; with the odd
// counts used here that is the exact median, e.g. index 5 of 11.
double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double secondsOf(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e9;
}

// Laying out the whole document, not only the part the box shows first, is what the user's
// machine does before the box is idle again.
void layOut(RichTextBox &box)
{
    // documentSize() makes the layout compute every block of the document; the size itself is
    // discarded.
    box.document()->documentLayout()->documentSize();
}

// Runs `unrtf --text` on the file once and reports whether it ended normally with exit code 0. Its
// output goes to the null device, so nothing has to be read back. If the program cannot start,
// waitForFinished returns false and so does this.
bool runsUnrtf(const QString &fileName)
{
    QProcess unrtf;
    unrtf.setStandardOutputFile(QProcess::nullDevice());
    unrtf.start(QStringLiteral("unrtf"), {QStringLiteral("--text"), fileName});
    // -1 waits with no time limit.
    return unrtf.waitForFinished(-1) && unrtf.exitStatus() == QProcess::NormalExit
        && unrtf.exitCode() == 0;
}

// Prints one result line in fixed-width columns, ending in "met" or "MISSED".
void printGoal(const char *figure, const QString &value, const char *goal, bool met)
{
    std::printf("  %-40s %-34s goal %-12s %s\n", figure, qPrintable(value), goal,
                met ? "met" : "MISSED");
}
} // namespace

int main(int argc, char *argv[])
{
    // With no platform chosen and no X display, the offscreen platform lets the benchmark run
    // headless; this must be set before QApplication is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // The file is flushed before timing so that unrtf, a separate process, sees all 1 MB; the
    // QTemporaryFile stays open, and the file stays on disk, until main returns.
    const QByteArray rtf = mixedRtf(1024 * 1024);
    QTemporaryFile file;
    if (!file.open() || file.write(rtf) != rtf.size() || !file.flush()) {
        std::fprintf(stderr, "cannot write the sample file\n");
        return 1;
    }

    RichTextBox box;
    // Shown at the box's size so layout wraps lines at the width the user sees: 5655 / 15 = 377 by
    // 1095 / 15 = 73 pixels, at 15 twips per pixel.
    box.resize(BoxSize);
    box.show();

    std::vector<double> ours, peer;
    bool peerRan = true;
    // Each round times our load and layout and then one unrtf run, so a change in the machine's
    // load falls on both alike.
    for (int round = 0; round < Rounds; ++round) {
        ours.push_back(secondsOf([&] {
            box.LoadFile(file.fileName());
            layOut(box);
        }));
        // peerRan stays true only if every one of the 11 unrtf runs succeeded.
        peer.push_back(secondsOf([&] { peerRan = runsUnrtf(file.fileName()) && peerRan; }));
    }
    // Counted from the last load, the document still in the box.
    const int paragraphs = box.document()->blockCount();
    const double reading = median(ours);
    const double unrtf = median(peer);

    std::vector<double> writes;
    QByteArray written;
    // Each round writes the document read from the 1 MB sample; `written` keeps only the last
    // result.
    for (int round = 0; round < Rounds; ++round)
        writes.push_back(secondsOf([&] { written = RtfWriter::write(*box.document()); }));
    const double writing = median(writes);
    // The rate is input size over write time: 1 MB written in 40 ms gives 25 MB/s, which meets the
    // 20 MB/s goal.
    const double megabytes = rtf.size() / 1048576.0;

    const QString pages[] = {pageWithTablesListsAndPictures("Boats at dusk"),
                             pageWithTablesListsAndPictures("The old pier")};
    std::vector<double> changes;
    // change % 2 alternates the two pages, which differ only in their title.
    for (int change = 0; change < PageChanges; ++change) {
        changes.push_back(secondsOf([&] {
            box.setTextRTF(pages[change % 2]);
            layOut(box);
        }));
    }
    const double pageChange = median(changes);

    std::printf("RTF in the rich-text box (%d x %d px): %.2f MB read into %d paragraphs, %d "
                "interleaved rounds\n",
                BoxSize.width(), BoxSize.height(), megabytes, paragraphs, Rounds);
    // When any unrtf run failed, no ratio is printed and the goal is reported as missed.
    if (peerRan) {
        printGoal("reader + layout / unrtf --text",
                  QString::asprintf("%.1f ms / %.1f ms = %.2f", reading * 1000, unrtf * 1000,
                                    reading / unrtf),
                  "<= 1.0", reading <= unrtf);
    } else {
        printGoal("reader + layout / unrtf --text", QStringLiteral("unrtf --text did not run"),
                  "<= 1.0", false);
    }
    printGoal("writer over the input's size",
              QString::asprintf("%.2f MB in %.1f ms = %.1f MB/s", megabytes, writing * 1000,
                                megabytes / writing),
              ">= 20 MB/s", megabytes / writing >= 20);
    printGoal(
        "page change, tables, lists, pictures",
        QString::asprintf("%.2f ms (%.1f KB of RTF)", pageChange * 1000, pages[0].size() / 1024.0),
        "< 5 ms", pageChange < 0.005);
    // Exits with 0 whether or not the goals were met.
    return 0;
}
