// libFuzzer entry for the RTF reader: every input must end as a document without a crash,
// a sanitizer report or a hang. What the reader built is written back, so the writer sees
// every kind of document the reader can make.

#include "formats/rtf/RtfReader.h"
#include "formats/rtf/RtfWriter.h"

#include <QGuiApplication>
#include <QTextDocument>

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
    const QByteArray rtf =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QTextDocument document;
    RtfReader::read(rtf, document);
    RtfWriter::write(document);
    return 0;
}
