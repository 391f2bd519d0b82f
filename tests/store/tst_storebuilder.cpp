/*
 * Checks that a new store has the tables, fields and indexes the program reads. It checks that the
 * store tool, run as a child process, makes an empty or demo store and refuses to overwrite an
 * existing file. It also checks that a foreign SQLite file with those tables opens. Each test
 * fills its own StoreFixture through createPages, the tool, or raw SQL with StoreBuilder::addRow,
 * then reads it back as a cursor walked with MoveFirst, Eof and MoveNext.
 */
#include "StoreFixture.h"

#include "demo/DemoCatalogue.h"

#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTest>

namespace {

// Returns the tool's exit code, or -1 when it does not finish within 60 seconds or ends by a
// crash, so a hung or crashed tool fails any comparison against 0, 1 or 2.
int runStoreTool(const QStringList &arguments)
{
    QProcess tool;
    tool.start(QStringLiteral(STORE_TOOL), arguments);
    if (!tool.waitForFinished(60000))
        return -1;
    return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
}

} // namespace

class StoreBuilderTest : public QObject
{
    Q_OBJECT

private slots:
    void newStoreHasTheTablesFieldsAndIndexesTheProgramReads_data();
    void newStoreHasTheTablesFieldsAndIndexesTheProgramReads();
    void storeToolMakesAnEmptyStoreAndNeverOverwritesAFile();
    void storeToolMakesTheDemoCatalogue();
    void anySqliteFileWithTheTablesFieldsAndIndexesOpens();
};

// One row per table; an empty index list means only the fields are checked.
void StoreBuilderTest::newStoreHasTheTablesFieldsAndIndexesTheProgramReads_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("indexes");

    QTest::newRow("Geral") << "Geral"
                           << QStringList {"NPag",   "Capitulo", "SubCapitulo", "ValorObra",
                                           "pagina", "Imagem",   "Marca",       "NomeDoc"}
                           << QStringList {"Num", "CAP", "SubCAP", "Ponteiro"};
    QTest::newRow("Ficha") << "Ficha"
                           << QStringList {"TOriginal", "Autor", "Capa", "Editora", "Copyrigth"}
                           << QStringList {};
    QTest::newRow("Resumo") << "Resumo" << QStringList {"Sumario"} << QStringList {};
    QTest::newRow("Prefacio") << "Prefacio" << QStringList {"Epilogo"} << QStringList {};
}

void StoreBuilderTest::newStoreHasTheTablesFieldsAndIndexesTheProgramReads()
{
    QFETCH(QString, table);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, indexes);

    StoreFixture store;
    // No pages are passed, so every table must exist yet hold zero records.
    store.createPages({});
    auto rows = store.open(table);
    QCOMPARE(rows->RecordCount(), 0);
    for (const QString &field : fields)
        rows->requireField(field);
    for (const QString &index : indexes) {
        // Reading the index back confirms SetIndex took an index of exactly that name.
        rows->SetIndex(index);
        QCOMPARE(rows->Index(), index);
    }
}

void StoreBuilderTest::storeToolMakesAnEmptyStoreAndNeverOverwritesAFile()
{
    StoreFixture store;
    QCOMPARE(runStoreTool({store.path()}), 0);
    QCOMPARE(store.open()->RecordCount(), 0);

    store.writeFile("precious");
    // Exit code 1 when the target already exists; the bytes are then reread to show the file kept
    // its contents.
    QCOMPARE(runStoreTool({QStringLiteral("--demo"), store.path()}), 1);
    QFile file(store.path());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("precious"));

    // No arguments at all gives exit code 2.
    QCOMPARE(runStoreTool({}), 2);
}

void StoreBuilderTest::storeToolMakesTheDemoCatalogue()
{
    StoreFixture store;
    QCOMPARE(runStoreTool({QStringLiteral("--demo"), store.path()}), 0);

    auto pages = store.open();
    QCOMPARE(pages->RecordCount(), DemoCatalogue::PageCount);
    QSet<QString> titles;
    int number = 0;
    for (pages->MoveFirst(); !pages->Eof(); pages->MoveNext()) {
        // Pages come back numbered 1, 2, 3 and so on in record order, with no gap or repeat.
        QCOMPARE(pages->FieldInt16(QStringLiteral("NPag")), qint16(++number));
        titles.insert(pages->Field(QStringLiteral("Capitulo")).toString());
        QVERIFY(!pages->Field(QStringLiteral("SubCapitulo")).toString().isEmpty());
        QVERIFY(!pages->Field(QStringLiteral("ValorObra")).toString().isEmpty());
        const QString richText = pages->Field(QStringLiteral("pagina")).toString();
        // Each page text is RTF using bold, italic, colour 1 and paragraph breaks.
        QVERIFY(richText.startsWith(QStringLiteral("{\\rtf1")));
        for (const char *word : {"\\b ", "\\i ", "\\cf1 ", "\\par"})
            QVERIFY2(richText.contains(QString::fromLatin1(word)), word);
        const QByteArray picture = pages->Field(QStringLiteral("Imagem")).toByteArray();
        QVERIFY(picture.startsWith("BM"));
        // The picture has a BMP "BM" header and decodes to 405 by 312 pixels.
        QCOMPARE(QImage::fromData(picture, "BMP").size(), QSize(405, 312));
    }
    // Every page has a distinct chapter title.
    QCOMPARE(titles.size(), DemoCatalogue::PageCount);

    // Each companion table holds one row with a non-empty main field.
    const QList<QPair<QString, QString>> companions {
        {"Ficha", "Autor"}, {"Resumo", "Sumario"}, {"Prefacio", "Epilogo"}};
    for (const auto &[table, field] : companions) {
        auto rows = store.open(table);
        QCOMPARE(rows->RecordCount(), 1);
        QVERIFY(!rows->Field(field).toString().isEmpty());
    }
}

void StoreBuilderTest::anySqliteFileWithTheTablesFieldsAndIndexesOpens()
{
    // Another program's file: other declared types, an extra table and field, and
    // indexes without a case-insensitive collation.
    StoreFixture store;
    {
        std::unique_ptr<Database> database = Database::create(store.path());
        database->execute(
            QStringLiteral("CREATE TABLE Outra (x);"
                           "CREATE TABLE Geral (Capitulo VARCHAR(80), NPag SMALLINT, Extra BLOB);"
                           "CREATE INDEX CAP ON Geral (Capitulo);"
                           "CREATE INDEX Num ON Geral (NPag);"));
        // Only Capitulo is set; the two spellings of alpha differ only by case.
        for (const char *title : {"beta", "Alpha", "gamma", "ALPHA"})
            StoreBuilder::addRow(*database, QStringLiteral("Geral"),
                                 {{QStringLiteral("Capitulo"), title}});
    }
    auto rows = store.open();
    rows->SetIndex(QStringLiteral("CAP"));
    QStringList order;
    for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext())
        order.append(rows->Field(QStringLiteral("Capitulo")).toString());
    // Under CAP the order ignores case, with Alpha and ALPHA in the order they were added.
    QCOMPARE(order, (QStringList {"Alpha", "ALPHA", "beta", "gamma"}));
    // An exact seek also ignores case: GAMMA finds the row stored as gamma.
    rows->Seek(QStringLiteral("="), QStringLiteral("GAMMA"));
    QVERIFY(!rows->NoMatch());
}

QTEST_GUILESS_MAIN(StoreBuilderTest)
#include "tst_storebuilder.moc"
