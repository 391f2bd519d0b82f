// libFuzzer entry for opening the record store: the input is written as the store file and
// opened as the program opens it, then its pages are walked in table and index order, read
// field by field, and one page is added. A file that is not quite a store must end in a
// StoreError, never a crash, a sanitizer report or a hang.

#include "store/Recordset.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

const QStringList Fields = {"NPag",   "Capitulo", "SubCapitulo", "ValorObra",
                            "pagina", "Imagem",   "Marca"};
const QStringList Indexes = {"Num", "CAP", "SubCAP", "Ponteiro"};
constexpr int MostRowsWalked = 64;

QString storePath()
{
    static QTemporaryDir folder;
    return folder.filePath("KT.qzd");
}

/// Each input starts afresh: no journal or write-ahead log left by the one before.
void writeStore(const std::uint8_t *data, std::size_t size)
{
    for (const char *suffix : {"", "-journal", "-wal", "-shm"})
        QFile::remove(storePath() + suffix);
    QFile file(storePath());
    if (!file.open(QIODevice::WriteOnly)
        || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        qFatal("cannot write the store file");
}

void walk(Recordset &pages)
{
    pages.MoveFirst();
    for (int row = 0; row < MostRowsWalked && !pages.Eof(); ++row) {
        for (const QString &field : Fields)
            pages.Field(field);
        pages.MoveNext();
    }
}

void exercise(Recordset &pages)
{
    pages.RecordCount();
    walk(pages);
    for (const QString &index : Indexes) {
        pages.SetIndex(index);
        walk(pages);
        pages.MoveLast();
        pages.MovePrevious();
    }
    pages.Seek("=", 1);
    pages.AddNew();
    pages.SetField("NPag", 1);
    pages.SetField("Capitulo", "added");
    pages.Update();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    writeStore(data, size);
    try {
        std::unique_ptr<Recordset> pages = Recordset::open(storePath(), "Geral");
        exercise(*pages);
    } catch (const StoreError &) { }
    return 0;
}
