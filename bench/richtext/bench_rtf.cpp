// Reads a 1 MB RTF of mixed runs and compares the time with `unrtf --text` on the same file,
// then times the writer. Goals: reader/unrtf at most 1.0, writer at least 20 MB/s.

#include "formats/rtf/RtfReader.h"
#include "formats/rtf/RtfWriter.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryFile>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {
constexpr int Rounds = 5;

QByteArray mixedRtf(qsizetype size)
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}}"
                     "{\\colortbl;\\red200\\green0\\blue0;\\red0\\green0\\blue160;}\n";
    const QByteArray runs[] = {
        "Cat\\'e1logo das obras, ", "{\\b edi\\'e7\\'e3o revista} ", "{\\i t\\'e9cnica mista sobre tela} ",
        "{\\cf1 pre\\'e7o a pedido} ", "{\\f1\\fs28\\b\\i\\cf2 T\\'edtulo} ", "cole\\'e7\\'e3o particular. ",
    };
    int i = 0;
    while (rtf.size() < size) {
        rtf += "\\pard\\qj\\li120\\sa60 ";
        for (int run = 0; run < 12; ++run)
            rtf += runs[i++ % std::size(runs)];
        rtf += "\\par\n";
    }
    return rtf + "}";
}

// The median of a few rounds, in seconds.
double medianSeconds(const std::function<void()> &work)
{
    double times[Rounds];
    for (double &time : times) {
        QElapsedTimer timer;
        timer.start();
        work();
        time = timer.nsecsElapsed() / 1e9;
    }
    std::sort(std::begin(times), std::end(times));
    return times[Rounds / 2];
}
} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    const QByteArray rtf = mixedRtf(1024 * 1024);
    QTemporaryFile file;
    if (!file.open() || file.write(rtf) != rtf.size() || !file.flush()) {
        std::fprintf(stderr, "cannot write the sample file\n");
        return 1;
    }

    QTextDocument document;
    const double reader = medianSeconds([&] { RtfReader::read(rtf, document); });
    bool peerRan = true;
    const double peer = medianSeconds([&] {
        QProcess unrtf;
        unrtf.setStandardOutputFile(QProcess::nullDevice());
        unrtf.start("unrtf", {"--text", file.fileName()});
        peerRan = peerRan && unrtf.waitForFinished(-1) && unrtf.exitCode() == 0;
    });
    QByteArray written;
    const double writer = medianSeconds([&] { written = RtfWriter::write(document); });

    std::printf("input: %.2f MB of RTF, %d paragraphs\n", rtf.size() / 1048576.0, document.blockCount());
    std::printf("reader: %.1f ms\n", reader * 1000);
    if (peerRan)
        std::printf("unrtf --text: %.1f ms\nreader / unrtf: %.2f (goal at most 1.0)\n", peer * 1000, reader / peer);
    else
        std::printf("unrtf --text did not run (is unrtf installed?)\n");
    std::printf("writer: %.1f ms for %.2f MB, %.1f MB/s (goal at least 20)\n", writer * 1000,
                written.size() / 1048576.0, written.size() / 1048576.0 / writer);
    return 0;
}
