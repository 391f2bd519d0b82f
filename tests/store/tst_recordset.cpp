#include "StoreFixture.h"

#include "store/Database.h"
#include "store/Recordset.h"

#include <QFile>
#include <QTest>

namespace {

const QString Null = QStringLiteral("<null>");

QVariant cell(const QString &text, bool number)
{
    if (text == Null)
        return {};
    return number ? QVariant(text.toInt()) : QVariant(text);
}

/// Pages labelled r1, r2, ... in their description, with the given numbers, titles and markers.
QList<StoreBuilder::Page> labelledPages(const QStringList &numbers, const QStringList &titles,
                                        const QStringList &markers)
{
    QList<StoreBuilder::Page> pages;
    for (int i = 0; i < titles.size(); ++i) {
        StoreBuilder::Page page;
        page.number = cell(numbers.value(i, QString::number(i + 1)), true);
        page.title = titles[i];
        page.description = QStringLiteral("r%1").arg(i + 1);
        page.marker = markers.value(i);
        pages.append(page);
    }
    return pages;
}

QStringList labelsForward(Recordset &rows)
{
    QStringList labels;
    for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext())
        labels.append(rows.Field(QStringLiteral("SubCapitulo")).toString());
    return labels;
}

QStringList labelsBackward(Recordset &rows)
{
    QStringList labels;
    for (rows.MoveLast(); !rows.Bof(); rows.MovePrevious())
        labels.prepend(rows.Field(QStringLiteral("SubCapitulo")).toString());
    return labels;
}

QString title(const Recordset &rows)
{
    return rows.Field(QStringLiteral("Capitulo")).toString();
}

} // namespace

class RecordsetTest : public QObject
{
    Q_OBJECT

private slots:
    void openingABadStoreFailsNamingTheFileInPlainWords_data();
    void openingABadStoreFailsNamingTheFileInPlainWords();
    void movesFollowTheSelectedOrderBothWays_data();
    void movesFollowTheSelectedOrderBothWays();
    void seekMakesTheFirstEqualRowInIndexOrderCurrent_data();
    void seekMakesTheFirstEqualRowInIndexOrderCurrent();
    void seekThatFailsOutrightLeavesNoMatchTrueAndTheRowUnchanged_data();
    void seekThatFailsOutrightLeavesNoMatchTrueAndTheRowUnchanged();
    void afterASeekMovesFollowTheIndexUntilReopened();
    void settingAnIndexTheTableLacksFails();
    void sixteenBitReadsRefuseNullFractionsAndOutOfRange_data();
    void sixteenBitReadsRefuseNullFractionsAndOutOfRange();
    void movingPastTheEndsLeavesNoRowCurrent();
    void emptyTableHasEofAndNoRows();
    void addedRowIsStoredLastAndLastModifiedFindsIt();
    void repeatedPageNumberIsStored();
    void valueThatDoesNotFitItsFieldIsRefusedAndNothingStored();
    void editedValuesAreStoredByUpdate();
    void settingAFieldNeedsAddNewOrEdit();
    void deleteLeavesNoRowCurrentAndTheNextMoveStepsOn();
    void deletingTheOnlyRowLeavesAnEmptyTable();
    void recordCountSeesRowsAnotherConnectionAdded();
    void namesFromTheFileAreQuotedWhateverTheyHold();
    void readOnlyFileRefusesWritesWithTheEnginesMessageAndKeepsTheRows();
};

void RecordsetTest::openingABadStoreFailsNamingTheFileInPlainWords_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("plainWords");

    QTest::newRow("missing file") << "missing" << "Geral" << "the file does not exist";
    QTest::newRow("text file") << "text" << "Geral" << "the file is not a database";
    QTest::newRow("garbage header") << "header" << "Geral" << "the file is not a database";
    QTest::newRow("truncated file") << "truncated" << "Geral" << "the file is damaged";
    QTest::newRow("missing table") << "none" << "Tabela" << "the table \"Tabela\" is missing";
}

void RecordsetTest::openingABadStoreFailsNamingTheFileInPlainWords()
{
    QFETCH(QString, damage);
    QFETCH(QString, table);
    QFETCH(QString, plainWords);

    StoreFixture store;
    if (damage != u"missing" && damage != u"text") {
        // Enough pages that the table's rows lie beyond the first pages of the file.
        QList<StoreBuilder::Page> pages;
        for (int i = 0; i < 200; ++i)
            pages.append(StoreFixture::page(i + 1, QString(300, u'x')));
        store.createPages(pages);
    }
    QFile file(store.path());
    if (damage == u"text") {
        store.writeFile("Page list\nHarbour at Dusk\n");
    } else if (damage == u"header") {
        QVERIFY(file.open(QIODevice::ReadWrite));
        file.write(QByteArray(16, 'Z'));
        file.close();
    } else if (damage == u"truncated") {
        QVERIFY(file.resize(4096 * 3));
    }

    try {
        Recordset::open(store.path(), table);
        QFAIL("opened a bad store");
    } catch (const StoreError &error) {
        // Named by its file name alone: a box tells the reader which store, not where it lies.
        QVERIFY2(error.message().startsWith(QStringLiteral("Record store \"KT.qzd\": ")),
                 qPrintable(error.message()));
        QVERIFY2(error.message().contains(plainWords), qPrintable(error.message()));
    }
    QVERIFY2(damage != u"missing" || !QFile::exists(store.path()), "opening created the file");
}

void RecordsetTest::movesFollowTheSelectedOrderBothWays_data()
{
    QTest::addColumn<QString>("index");
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("markers");
    QTest::addColumn<QStringList>("expected");

    const QStringList fourTitles{"d", "c", "b", "a"};
    QTest::newRow("table order is row order") << "" << QStringList{"4", "3", "2", "1"} << fourTitles
                                              << QStringList{} << QStringList{"r1", "r2", "r3", "r4"};
    QTest::newRow("titles ignore letter case, equal keys in row order")
        << "CAP" << QStringList{} << QStringList{"banana", "Apple", "cherry", "apple"} << QStringList{}
        << QStringList{"r2", "r4", "r1", "r3"};
    QTest::newRow("empty titles first") << "CAP" << QStringList{} << QStringList{"b", Null, "a", Null}
                                        << QStringList{} << QStringList{"r2", "r4", "r3", "r1"};
    QTest::newRow("numbers, repeated ones in row order") << "Num" << QStringList{"3", "1", "3", "2"} << fourTitles
                                                         << QStringList{} << QStringList{"r2", "r4", "r1", "r3"};
    QTest::newRow("empty numbers first") << "Num" << QStringList{"2", Null, "-1", Null} << fourTitles
                                         << QStringList{} << QStringList{"r2", "r4", "r3", "r1"};
    QTest::newRow("markers") << "Ponteiro" << QStringList{} << fourTitles << QStringList{"S", "N", "s", QString()}
                             << QStringList{"r4", "r2", "r1", "r3"};
}

void RecordsetTest::movesFollowTheSelectedOrderBothWays()
{
    QFETCH(QString, index);
    QFETCH(QStringList, numbers);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, markers);
    QFETCH(QStringList, expected);

    StoreFixture store;
    QList<StoreBuilder::Page> pages = labelledPages(numbers, titles, markers);
    std::unique_ptr<Database> database = StoreBuilder::createStore(store.path());
    for (int i = 0; i < pages.size(); ++i) {
        StoreBuilder::addRow(*database, QStringLiteral("Geral"),
                             {{QStringLiteral("NPag"), pages[i].number},
                              {QStringLiteral("Capitulo"), cell(titles[i], false)},
                              {QStringLiteral("SubCapitulo"), pages[i].description},
                              {QStringLiteral("Marca"), markers.value(i).isNull() ? QVariant() : markers[i]}});
    }
    database.reset();

    auto rows = store.open();
    if (!index.isEmpty())
        rows->SetIndex(index);
    QCOMPARE(labelsForward(*rows), expected);
    QCOMPARE(labelsBackward(*rows), expected);
}

void RecordsetTest::seekMakesTheFirstEqualRowInIndexOrderCurrent_data()
{
    QTest::addColumn<QString>("index");
    QTest::addColumn<QVariant>("key");
    QTest::addColumn<QString>("found");   // empty: no match

    QTest::newRow("number as text") << "Num" << QVariant("3") << "Harbour";
    QTest::newRow("number with blanks") << "Num" << QVariant(" 3 ") << "Harbour";
    QTest::newRow("number as number") << "Num" << QVariant(3) << "Harbour";
    QTest::newRow("repeated number finds the first row") << "Num" << QVariant("2") << "orchard";
    QTest::newRow("number not there") << "Num" << QVariant("99") << "";
    QTest::newRow("title in other letter case") << "CAP" << QVariant("HARBOUR") << "Harbour";
    QTest::newRow("title not there") << "CAP" << QVariant("Harb") << "";
    QTest::newRow("empty title finds no empty key") << "CAP" << QVariant("") << "";
    // Marked rows "S" (row 3), "s" (row 4) and "S" (row 5) compare equal: row order decides.
    QTest::newRow("first marked page") << "Ponteiro" << QVariant("S") << "Harbour";
}

void RecordsetTest::seekMakesTheFirstEqualRowInIndexOrderCurrent()
{
    QFETCH(QString, index);
    QFETCH(QVariant, key);
    QFETCH(QString, found);

    StoreFixture store;
    store.createPages({StoreFixture::page(1, QStringLiteral("Dunes")),
                       StoreFixture::page(2, QStringLiteral("orchard"), QStringLiteral("N")),
                       StoreFixture::page(3, QStringLiteral("Harbour"), QStringLiteral("S")),
                       StoreFixture::page(2, QStringLiteral("Orchard"), QStringLiteral("s")),
                       StoreFixture::page(4, QStringLiteral("Market"), QStringLiteral("S"))});
    auto rows = store.open();
    rows->SetIndex(index);
    rows->Seek(QStringLiteral("="), key);

    QCOMPARE(rows->NoMatch(), found.isEmpty());
    if (found.isEmpty()) {
        QVERIFY_THROWS_EXCEPTION(StoreError, rows->Field(QStringLiteral("Capitulo")));
    } else {
        QCOMPARE(title(*rows), found);
    }
}

void RecordsetTest::seekThatFailsOutrightLeavesNoMatchTrueAndTheRowUnchanged_data()
{
    QTest::addColumn<QString>("index");
    QTest::addColumn<QString>("comparison");
    QTest::addColumn<QVariant>("key");

    QTest::newRow("no index selected") << "" << "=" << QVariant("2");
    QTest::newRow("text that is no number") << "Num" << "=" << QVariant("By: Nr");
    QTest::newRow("empty text for a number") << "Num" << "=" << QVariant("");
    QTest::newRow("fraction for a number") << "Num" << "=" << QVariant("2.5");
    QTest::newRow("Null key") << "CAP" << "=" << QVariant();
    QTest::newRow("other comparison") << "Num" << ">=" << QVariant("2");
}

void RecordsetTest::seekThatFailsOutrightLeavesNoMatchTrueAndTheRowUnchanged()
{
    QFETCH(QString, index);
    QFETCH(QString, comparison);
    QFETCH(QVariant, key);

    StoreFixture store;
    store.createNumberedPages(3);
    auto rows = store.open();
    if (!index.isEmpty()) {
        rows->SetIndex(index);
        rows->Seek(QStringLiteral("="), index == u"Num" ? QVariant(3) : QVariant("Page 3"));
        QVERIFY(!rows->NoMatch());
    }
    const Bookmark before = rows->GetBookmark();

    QVERIFY_THROWS_EXCEPTION(StoreError, rows->Seek(comparison, key));
    QVERIFY(rows->NoMatch());
    QCOMPARE(rows->GetBookmark(), before);
}

void RecordsetTest::afterASeekMovesFollowTheIndexUntilReopened()
{
    StoreFixture store;
    store.createPages({StoreFixture::page(1, QStringLiteral("Cedar")), StoreFixture::page(2, QStringLiteral("Ash")),
                       StoreFixture::page(3, QStringLiteral("birch")), StoreFixture::page(4, QStringLiteral("Alder"))});
    auto rows = store.open();
    rows->SetIndex(QStringLiteral("CAP"));
    rows->Seek(QStringLiteral("="), QStringLiteral("ash"));
    QCOMPARE(title(*rows), QStringLiteral("Ash"));
    rows->MoveNext();
    QCOMPARE(title(*rows), QStringLiteral("birch"));

    rows->reopen();
    QCOMPARE(rows->Index(), QString());
    QVERIFY(!rows->NoMatch());
    QCOMPARE(title(*rows), QStringLiteral("Cedar"));
    rows->MoveNext();
    QCOMPARE(title(*rows), QStringLiteral("Ash"));
}

void RecordsetTest::settingAnIndexTheTableLacksFails()
{
    StoreFixture store;
    store.createNumberedPages(2);
    auto rows = store.open();
    QVERIFY_THROWS_EXCEPTION(StoreError, rows->SetIndex(QStringLiteral("Titulo")));
    QCOMPARE(rows->Index(), QString());
    rows->MoveNext();
    QCOMPARE(title(*rows), QStringLiteral("Page 2"));
}

void RecordsetTest::sixteenBitReadsRefuseNullFractionsAndOutOfRange_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<int>("expected");

    QTest::newRow("whole number") << QVariant(12) << true << 12;
    QTest::newRow("lowest") << QVariant(-32768) << true << -32768;
    QTest::newRow("highest") << QVariant(32767) << true << 32767;
    QTest::newRow("whole number as text") << QVariant(" 7 ") << true << 7;
    QTest::newRow("Null") << QVariant() << false << 0;
    QTest::newRow("too large") << QVariant(32768) << false << 0;
    QTest::newRow("too small") << QVariant(-32769) << false << 0;
    QTest::newRow("fraction") << QVariant(2.5) << false << 0;
    QTest::newRow("text") << QVariant("twelve") << false << 0;
}

void RecordsetTest::sixteenBitReadsRefuseNullFractionsAndOutOfRange()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, readable);
    QFETCH(int, expected);

    // A field of no declared type holds whatever another program stored in it.
    StoreFixture store;
    {
        std::unique_ptr<Database> database = Database::create(store.path());
        database->execute(QStringLiteral("CREATE TABLE Geral (NPag)"));
        StoreBuilder::addRow(*database, QStringLiteral("Geral"), {{QStringLiteral("NPag"), stored}});
    }
    auto rows = store.open();
    if (readable)
        QCOMPARE(rows->FieldInt16(QStringLiteral("NPag")), qint16(expected));
    else
        QVERIFY_THROWS_EXCEPTION(StoreError, rows->FieldInt16(QStringLiteral("NPag")));
}

void RecordsetTest::movingPastTheEndsLeavesNoRowCurrent()
{
    StoreFixture store;
    store.createNumberedPages(2);
    auto rows = store.open();
    rows->MoveLast();
    rows->MoveNext();
    QVERIFY(rows->Eof());
    QVERIFY_THROWS_EXCEPTION(StoreError, rows->Field(QStringLiteral("NPag")));
    QVERIFY_THROWS_EXCEPTION(StoreError, rows->MoveNext());
    rows->MovePrevious();
    QCOMPARE(title(*rows), QStringLiteral("Page 2"));

    rows->MoveFirst();
    rows->MovePrevious();
    QVERIFY(rows->Bof());
    QVERIFY(!rows->Eof());
    rows->MoveNext();
    QCOMPARE(title(*rows), QStringLiteral("Page 1"));
}

void RecordsetTest::emptyTableHasEofAndNoRows()
{
    StoreFixture store;
    store.createPages({});
    auto rows = store.open();
    QVERIFY(rows->Eof());
    QCOMPARE(rows->RecordCount(), 0);
    QVERIFY_THROWS_EXCEPTION(StoreError, rows->MoveFirst());
    QVERIFY_THROWS_EXCEPTION(StoreError, rows->MoveLast());
    QVERIFY_THROWS_EXCEPTION(StoreError, rows->Field(QStringLiteral("NPag")));
    QVERIFY(rows->Eof());
}

void RecordsetTest::addedRowIsStoredLastAndLastModifiedFindsIt()
{
    StoreFixture store;
    store.createNumberedPages(3);
    auto rows = store.open();
    rows->MoveNext();

    rows->AddNew();
    rows->SetField(QStringLiteral("NPag"), 4);
    rows->SetField(QStringLiteral("Capitulo"), QStringLiteral("Page created at:10:00:00"));
    rows->Update();

    QCOMPARE(title(*rows), QStringLiteral("Page 2"));   // the row current before stays current
    QCOMPARE(rows->RecordCount(), 4);
    rows->MoveFirst();
    rows->SetBookmark(rows->LastModified());
    QCOMPARE(title(*rows), QStringLiteral("Page created at:10:00:00"));
    rows->MoveLast();
    QCOMPARE(rows->FieldInt16(QStringLiteral("NPag")), qint16(4));
}

void RecordsetTest::repeatedPageNumberIsStored()
{
    StoreFixture store;
    store.createPages({StoreFixture::page(1, "a"), StoreFixture::page(2, "b"), StoreFixture::page(4, "d")});
    auto rows = store.open();
    rows->AddNew();
    rows->SetField(QStringLiteral("NPag"), 4);
    rows->Update();
    QCOMPARE(rows->RecordCount(), 4);
}

void RecordsetTest::valueThatDoesNotFitItsFieldIsRefusedAndNothingStored()
{
    StoreFixture store;
    store.createNumberedPages(1);
    auto rows = store.open();
    rows->AddNew();
    rows->SetField(QStringLiteral("NPag"), 32768);
    rows->SetField(QStringLiteral("Capitulo"), QStringLiteral("too far"));
    QVERIFY_THROWS_EXCEPTION(StoreError, rows->Update());
    QCOMPARE(rows->RecordCount(), 1);

    rows->Edit();
    rows->SetField(QStringLiteral("NPag"), QStringLiteral("one"));
    rows->SetField(QStringLiteral("Capitulo"), QStringLiteral("changed"));
    QVERIFY_THROWS_EXCEPTION(StoreError, rows->Update());
    auto fresh = store.open();
    QCOMPARE(title(*fresh), QStringLiteral("Page 1"));
    QCOMPARE(fresh->FieldInt16(QStringLiteral("NPag")), qint16(1));
}

void RecordsetTest::editedValuesAreStoredByUpdate()
{
    StoreFixture store;
    store.createNumberedPages(2);
    auto rows = store.open();
    rows->MoveLast();
    rows->Edit();
    rows->SetField(QStringLiteral("Marca"), QStringLiteral("S"));
    rows->Update();
    QCOMPARE(rows->LastModified(), rows->GetBookmark());

    auto fresh = store.open();
    fresh->MoveLast();
    QCOMPARE(fresh->Field(QStringLiteral("Marca")).toString(), QStringLiteral("S"));
}

void RecordsetTest::settingAFieldNeedsAddNewOrEdit()
{
    StoreFixture store;
    store.createNumberedPages(1);
    auto rows = store.open();
    QVERIFY_THROWS_EXCEPTION(StoreError, rows->SetField(QStringLiteral("Marca"), QStringLiteral("S")));
    QVERIFY_THROWS_EXCEPTION(StoreError, rows->Update());
    rows->Edit();
    QVERIFY_THROWS_EXCEPTION(StoreError, rows->SetField(QStringLiteral("Cor"), QStringLiteral("blue")));
}

void RecordsetTest::deleteLeavesNoRowCurrentAndTheNextMoveStepsOn()
{
    StoreFixture store;
    store.createNumberedPages(3);
    auto rows = store.open();
    rows->MoveNext();
    rows->Delete();
    QVERIFY_THROWS_EXCEPTION(StoreError, rows->Field(QStringLiteral("Capitulo")));
    QCOMPARE(rows->RecordCount(), 2);
    rows->MoveNext();
    QCOMPARE(title(*rows), QStringLiteral("Page 3"));
}

void RecordsetTest::deletingTheOnlyRowLeavesAnEmptyTable()
{
    StoreFixture store;
    store.createNumberedPages(1);
    auto rows = store.open();
    rows->Delete();
    QVERIFY_THROWS_EXCEPTION(StoreError, rows->MoveFirst());
    QVERIFY(rows->Eof());
    QCOMPARE(rows->RecordCount(), 0);

    // The blank page that takes the last page's place has no number to read.
    rows->AddNew();
    rows->SetField(QStringLiteral("NomeDoc"), QStringLiteral("Documento em branco criado ás:10:00:00"));
    rows->Update();
    rows->SetBookmark(rows->LastModified());
    QVERIFY_THROWS_EXCEPTION(StoreError, rows->FieldInt16(QStringLiteral("NPag")));
    QCOMPARE(rows->Field(QStringLiteral("NomeDoc")).toString(), QStringLiteral("Documento em branco criado ás:10:00:00"));
}

void RecordsetTest::recordCountSeesRowsAnotherConnectionAdded()
{
    StoreFixture store;
    store.createNumberedPages(2);
    auto rows = store.open();
    QCOMPARE(rows->RecordCount(), 2);
    std::unique_ptr<Database> other = Database::open(store.path());
    StoreBuilder::addPage(*other, StoreFixture::page(3, QStringLiteral("Page 3")));
    QCOMPARE(rows->RecordCount(), 3);
}

void RecordsetTest::namesFromTheFileAreQuotedWhateverTheyHold()
{
    StoreFixture store;
    {
        std::unique_ptr<Database> database = Database::create(store.path());
        database->execute(QStringLiteral(
            R"(CREATE TABLE "Ge""ral; --" ("N""Pag %1" INTEGER, "Capi tulo" TEXT);)"
            R"(CREATE INDEX "N""um" ON "Ge""ral; --" ("N""Pag %1");)"));
        StoreBuilder::addRow(*database, QStringLiteral("Ge\"ral; --"),
                             {{QStringLiteral("N\"Pag %1"), 2}, {QStringLiteral("Capi tulo"), QStringLiteral("two")}});
        StoreBuilder::addRow(*database, QStringLiteral("Ge\"ral; --"),
                             {{QStringLiteral("N\"Pag %1"), 1}, {QStringLiteral("Capi tulo"), QStringLiteral("one")}});
    }
    auto rows = store.open(QStringLiteral("Ge\"ral; --"));
    rows->SetIndex(QStringLiteral("N\"um"));
    rows->MoveFirst();
    QCOMPARE(rows->Field(QStringLiteral("Capi tulo")).toString(), QStringLiteral("one"));
    rows->Edit();
    rows->SetField(QStringLiteral("N\"Pag %1"), 5);
    rows->Update();
    rows->MoveLast();
    QCOMPARE(rows->FieldInt16(QStringLiteral("N\"Pag %1")), qint16(5));
}

void RecordsetTest::readOnlyFileRefusesWritesWithTheEnginesMessageAndKeepsTheRows()
{
    StoreFixture store;
    store.createNumberedPages(2);
    const auto readable = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    QFile::setPermissions(store.folder(), readable | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
    QFile::setPermissions(store.path(), readable);
    {
        WithoutPrivileges unprivileged;
        auto rows = store.open();
        rows->Edit();
        rows->SetField(QStringLiteral("Capitulo"), QStringLiteral("changed"));
        try {
            rows->Update();
            QFAIL("a read-only file took a write");
        } catch (const StoreError &error) {
            QVERIFY2(error.message().contains(QStringLiteral("the file is read-only")), qPrintable(error.message()));
            QVERIFY2(error.message().contains(QStringLiteral("readonly database")), qPrintable(error.message()));
        }
        rows->AddNew();
        QVERIFY_THROWS_EXCEPTION(StoreError, rows->Update());
        QVERIFY_THROWS_EXCEPTION(StoreError, rows->Delete());
        QCOMPARE(title(*rows), QStringLiteral("Page 1"));
    }
    QFile::setPermissions(store.folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    auto rows = store.open();
    QCOMPARE(rows->RecordCount(), 2);
    QCOMPARE(title(*rows), QStringLiteral("Page 1"));
}

QTEST_GUILESS_MAIN(RecordsetTest)
#include "tst_recordset.moc"
