/*
 * Qt Test cases for Recordset, a cursor over one table of a store file. Each test builds a file
 * through StoreFixture, StoreBuilder or raw Database statements. It then opens the file with
 * store.open() or Recordset::open and drives moves, index selection, seeks, typed reads and
 * AddNew/Edit/SetField/Update/Delete writes. Data-driven cases pair a name_data slot, which adds
 * rows of named columns, with its namesake, which QFETCHes them. Several tests open a second
 * Recordset or Database on the same path. These check that another copy's writes are seen, and
 * that writing a row another copy changed or deleted is refused. TypedValues plays the bound
 * controls whose typed values are offered when a row is stored, left or reopened.
 */
#include "StoreFixture.h"

#include "store/Database.h"
#include "store/Recordset.h"

#include <QFile>
#include <QTest>

namespace {

// Marker text in a numbers or titles list for a cell that must be stored as Null; cell() turns it
// into an invalid QVariant.
const QString Null = QStringLiteral("<null>");

// Turns one list entry into a value to store. The Null marker gives an invalid QVariant. Otherwise
// number picks toInt, so "-1" gives -1 and text that is no number gives 0, or else the text
// itself.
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
    // The titles list decides how many pages are built; numbers and markers may be shorter or
    // empty.
    for (int i = 0; i < titles.size(); ++i) {
        StoreBuilder::Page page;
        // A missing number defaults to the row's position. With an empty numbers list, i = 2 gives
        // "3", so rows are numbered 1, 2, 3 and so on.
        page.number = cell(numbers.value(i, QString::number(i + 1)), true);
        page.title = titles[i];
        page.description = QStringLiteral("r%1").arg(i + 1);
        // value(i) past the list's end gives a null QString, so an empty markers list leaves every
        // marker unset.
        page.marker = markers.value(i);
        pages.append(page);
    }
    return pages;
}

// Walks from MoveFirst until Eof in whatever order is selected and collects each row's SubCapitulo
// label, so the result shows the order the recordset presents.
QStringList labelsForward(Recordset &rows)
{
    QStringList labels;
    for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext())
        labels.append(rows.Field(QStringLiteral("SubCapitulo")).toString());
    return labels;
}

// Same walk as labelsForward, but for any field, so tests that did not label their rows can still
// read the order.
QStringList labelsOf(Recordset &rows, const QString &field)
{
    QStringList labels;
    for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext())
        labels.append(rows.Field(field).toString());
    return labels;
}

// Walks from MoveLast back until Bof, prepending each label. A correct backward walk therefore
// yields the same list as labelsForward, and any difference shows the two directions disagree.
QStringList labelsBackward(Recordset &rows)
{
    QStringList labels;
    for (rows.MoveLast(); !rows.Bof(); rows.MovePrevious())
        labels.prepend(rows.Field(QStringLiteral("SubCapitulo")).toString());
    return labels;
}

// Reads Capitulo of the current row; the tests expect Field to throw StoreError when no row is
// current.
QString title(const Recordset &rows)
{
    return rows.Field(QStringLiteral("Capitulo")).toString();
}

/// Bound controls as the data control keeps them: values typed and not yet stored, which
/// go when the controls are filled from another row.
class TypedValues : public RecordsetObserver
{
public:
    // Hands the recordset whatever a test put in typed, as if a user had typed it into the
    // controls.
    FieldValues changedValues() override { return typed; }
    // Filling from another row drops the typed values, so a change refused once is not offered
    // again after the next move.
    void positioned(bool) override { typed.clear(); }

    // Set by a test just before storeCurrentRow, a move or reopen; when empty, nothing counts as
    // typed.
    FieldValues typed;
};

} // namespace

// Private slots run in the order declared; every test makes its own StoreFixture, so no test reads
// another's file.
class RecordsetTest : public QObject
{
    Q_OBJECT

private slots:
    // Each name_data slot fills the table that the slot of the same name reads with QFETCH.
    void openingABadStoreFailsNamingTheFileInPlainWords_data();
    void openingABadStoreFailsNamingTheFileInPlainWords();
    void movesFollowTheSelectedOrderBothWays_data();
    void movesFollowTheSelectedOrderBothWays();
    void seekMakesTheFirstEqualRowInIndexOrderCurrent_data();
    void seekMakesTheFirstEqualRowInIndexOrderCurrent();
    void seekThatFailsOutrightLeavesNoMatchTrueAndTheRowUnchanged_data();
    void seekThatFailsOutrightLeavesNoMatchTrueAndTheRowUnchanged();
    void seekOnTextIgnoresLetterCaseForEveryLetter_data();
    void seekOnTextIgnoresLetterCaseForEveryLetter();
    void seekOnAFieldComparedExactlyKeepsLetterCase_data();
    void seekOnAFieldComparedExactlyKeepsLetterCase();
    void afterASeekMovesFollowTheIndexUntilReopened();
    void movesAfterASeekStepOnFromTheRowFoundBothWays_data();
    void movesAfterASeekStepOnFromTheRowFoundBothWays();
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
    void anotherProgramWritesBetweenTwoCallsUnhinderedAndIsSeen_data();
    void anotherProgramWritesBetweenTwoCallsUnhinderedAndIsSeen();
    void writeOfARowAnotherCopyChangedFailsAndStoresNothing_data();
    void writeOfARowAnotherCopyChangedFailsAndStoresNothing();
    void ownWritesAndChangesReadBeforeNeverTripTheCheck();
    void namesFromTheFileAreQuotedWhateverTheyHold();
    void tablesOtherToolsMadeAreOpenedOrRefusedInPlainWords_data();
    void tablesOtherToolsMadeAreOpenedOrRefusedInPlainWords();
    void readOnlyFileRefusesWritesWithTheEnginesMessageAndKeepsTheRows();
};

void RecordsetTest::openingABadStoreFailsNamingTheFileInPlainWords_data()
{
    // damage picks how the file is spoiled, table is the table asked for, and plainWords must
    // appear in the error message.
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("plainWords");

    QTest::newRow("missing file") << "missing"
                                  << "Geral"
                                  << "the file does not exist";
    QTest::newRow("text file") << "text"
                               << "Geral"
                               << "the file is not a database";
    QTest::newRow("garbage header") << "header"
                                    << "Geral"
                                    << "the file is not a database";
    QTest::newRow("truncated file") << "truncated"
                                    << "Geral"
                                    << "the file is damaged";
    // none leaves a sound store and asks for a table it does not hold.
    QTest::newRow("missing table") << "none"
                                   << "Tabela"
                                   << "the table \"Tabela\" is missing";
}

void RecordsetTest::openingABadStoreFailsNamingTheFileInPlainWords()
{
    QFETCH(QString, damage);
    QFETCH(QString, table);
    QFETCH(QString, plainWords);

    StoreFixture store;
    // Only header, truncated and none get a real store; missing gets no file at all and text gets
    // plain text written below.
    if (damage != u"missing" && damage != u"text") {
        // Enough pages that the table's rows lie beyond the first pages of the file.
        QList<StoreBuilder::Page> pages;
        // 200 titles of 300 characters make about 60000 bytes of text, far past the 4096 * 3 =
        // 12288 bytes the truncated case keeps, so the cut removes rows.
        for (int i = 0; i < 200; ++i)
            pages.append(StoreFixture::page(i + 1, QString(300, u'x')));
        store.createPages(pages);
    }
    QFile file(store.path());
    if (damage == u"text") {
        store.writeFile("Page list\nHarbour at Dusk\n");
    } else if (damage == u"header") {
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Overwrites only the first 16 bytes in place, leaving the rest of the store as written.
        file.write(QByteArray(16, 'Z'));
        file.close();
    } else if (damage == u"truncated") {
        // Shrinks the file to 12288 bytes; the expected words call this damage rather than a
        // non-database.
        QVERIFY(file.resize(4096 * 3));
    }

    try {
        // The returned recordset is discarded: only the throw matters, and reaching QFAIL means a
        // bad store opened.
        Recordset::open(store.path(), table);
        QFAIL("opened a bad store");
    } catch (const StoreError &error) {
        // Named by its file name alone: a box tells the reader which store, not where it lies.
        QVERIFY2(error.message().startsWith(QStringLiteral("Record store \"KT.qzd\": ")),
                 qPrintable(error.message()));
        // Beyond the file-name prefix, the message must carry the case's plain words, for example
        // "the table \"Tabela\" is missing".
        QVERIFY2(error.message().contains(plainWords), qPrintable(error.message()));
    }
    // Opening a missing store must not leave a new file behind; for every other kind of damage the
    // check passes at once.
    QVERIFY2(damage != u"missing" || !QFile::exists(store.path()), "opening created the file");
}

void RecordsetTest::movesFollowTheSelectedOrderBothWays_data()
{
    QTest::addColumn<QString>("index");
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("markers");
    // expected lists the r-labels in the order both walks must present them.
    QTest::addColumn<QStringList>("expected");

    const QStringList fourTitles {"d", "c", "b", "a"};
    // No index is set, so moves follow row order even though the numbers run from 4 down to 1.
    QTest::newRow("table order is row order")
        << "" << QStringList {"4", "3", "2", "1"} << fourTitles << QStringList {}
        << QStringList {"r1", "r2", "r3", "r4"};
    // CAP treats Apple and apple as equal, and r2 comes before r4 because equal keys keep row
    // order; the same holds for banana and cherry after them.
    QTest::newRow("titles ignore letter case, equal keys in row order")
        << "CAP" << QStringList {} << QStringList {"banana", "Apple", "cherry", "apple"}
        << QStringList {} << QStringList {"r2", "r4", "r1", "r3"};
    // The two Null titles (r2, r4) sort before a (r3) and b (r1).
    QTest::newRow("empty titles first")
        << "CAP" << QStringList {} << QStringList {"b", Null, "a", Null} << QStringList {}
        << QStringList {"r2", "r4", "r3", "r1"};
    // Numbers 3, 1, 3, 2 sort as 1 r2, 2 r4, 3 r1, 3 r3, the two 3s keeping row order.
    QTest::newRow("numbers, repeated ones in row order")
        << "Num" << QStringList {"3", "1", "3", "2"} << fourTitles << QStringList {}
        << QStringList {"r2", "r4", "r1", "r3"};
    // Null numbers sort before -1, so r2 and r4 come ahead of r3 and r1.
    QTest::newRow("empty numbers first")
        << "Num" << QStringList {"2", Null, "-1", Null} << fourTitles << QStringList {}
        << QStringList {"r2", "r4", "r3", "r1"};
    // The unset marker (r4) comes first, then N (r2), then S and s as equals in row order (r1,
    // r3).
    QTest::newRow("markers") << "Ponteiro" << QStringList {} << fourTitles
                             << QStringList {"S", "N", "s", QString()}
                             << QStringList {"r4", "r2", "r1", "r3"};
}

void RecordsetTest::movesFollowTheSelectedOrderBothWays()
{
    QFETCH(QString, index);
    QFETCH(QStringList, numbers);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, markers);
    QFETCH(QStringList, expected);

    StoreFixture store;
    // labelledPages supplies numbers and labels; titles and markers are written from the raw lists
    // below so that Null can be stored.
    QList<StoreBuilder::Page> pages = labelledPages(numbers, titles, markers);
    std::unique_ptr<Database> database = StoreBuilder::createStore(store.path());
    for (int i = 0; i < pages.size(); ++i) {
        // Rows are written field by field so cell() can turn the Null marker into an invalid
        // QVariant and an absent marker is written as one too.
        StoreBuilder::addRow(
            *database, QStringLiteral("Geral"),
            {{QStringLiteral("NPag"), pages[i].number},
             {QStringLiteral("Capitulo"), cell(titles[i], false)},
             {QStringLiteral("SubCapitulo"), pages[i].description},
             {QStringLiteral("Marca"), markers.value(i).isNull() ? QVariant() : markers[i]}});
    }
    // Ends the builder's connection before store.open() reads the same file.
    database.reset();

    auto rows = store.open();
    if (!index.isEmpty())
        rows->SetIndex(index);
    // Both walks must give the same list, so a move that disagreed with the index in either
    // direction fails here.
    QCOMPARE(labelsForward(*rows), expected);
    QCOMPARE(labelsBackward(*rows), expected);
}

void RecordsetTest::seekMakesTheFirstEqualRowInIndexOrderCurrent_data()
{
    QTest::addColumn<QString>("index");
    QTest::addColumn<QVariant>("key");
    // Store used: 1 Dunes, 2 orchard (N), 3 Harbour (S), 2 Orchard (s), 4 Market (S).
    QTest::addColumn<QString>("found"); // empty: no match

    QTest::newRow("number as text") << "Num" << QVariant("3") << "Harbour";
    // Blanks around the digits are ignored.
    QTest::newRow("number with blanks") << "Num" << QVariant(" 3 ") << "Harbour";
    QTest::newRow("number as number") << "Num" << QVariant(3) << "Harbour";
    QTest::newRow("number with a fraction of nothing") << "Num" << QVariant("3.0") << "Harbour";
    // 0.3e1 is 3, so an exponent is accepted after a leading blank.
    QTest::newRow("number with an exponent") << "Num" << QVariant(" 0.3e1") << "Harbour";
    // 2.5 lies halfway between 2 and 3 and goes to the even 2, whose first row in row order is
    // orchard.
    QTest::newRow("a half rounds down to the even number") << "Num" << QVariant("2.5") << "orchard";
    // 3.5 lies halfway between 3 and 4 and goes to the even 4, which is Market.
    QTest::newRow("a half rounds up to the even number") << "Num" << QVariant("3.5") << "Market";
    // A non-text 2.6 rounds to 3.
    QTest::newRow("fraction as number rounds") << "Num" << QVariant(2.6) << "Harbour";
    // Rows 2 and 4 both hold 2; the first in index order, row 2, is found.
    QTest::newRow("repeated number finds the first row") << "Num" << QVariant("2") << "orchard";
    QTest::newRow("number not there") << "Num" << QVariant("99") << "";
    QTest::newRow("title in other letter case") << "CAP" << QVariant("HARBOUR") << "Harbour";
    // Seek asks for equality, so a title's beginning does not match.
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
    // SetIndex must come before Seek; the seek runs on the index just chosen.
    rows->SetIndex(index);
    rows->Seek(QStringLiteral("="), key);

    // A seek that runs and finds nothing sets NoMatch and leaves no row current, so reading a
    // field throws.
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

    QTest::newRow("no index selected") << ""
                                       << "=" << QVariant("2");
    QTest::newRow("text that is no number") << "Num"
                                            << "=" << QVariant("By: Nr");
    QTest::newRow("empty text for a number") << "Num"
                                             << "=" << QVariant("");
    // 70000 is past 32767, the largest 16-bit number.
    QTest::newRow("number too big for 16 bits") << "Num"
                                                << "=" << QVariant("70000");
    QTest::newRow("number too small for 16 bits") << "Num"
                                                  << "=" << QVariant("-32769");
    // 32767.5 lies halfway and goes to the even 32768, one past the 16-bit maximum.
    QTest::newRow("fraction too big once rounded") << "Num"
                                                   << "=" << QVariant("32767.5");
    QTest::newRow("number as number too big") << "Num"
                                              << "=" << QVariant(70000);
    QTest::newRow("two decimal points") << "Num"
                                        << "=" << QVariant("2.0.0");
    // Only the digits 0 to 9 count; a digit of another script is refused.
    QTest::newRow("digits of another script") << "Num"
                                              << "=" << QVariant(QStringLiteral("\u0663"));
    QTest::newRow("Null key") << "CAP"
                              << "=" << QVariant();
    // Only "=" is accepted as the comparison.
    QTest::newRow("other comparison") << "Num"
                                      << ">=" << QVariant("2");
}

void RecordsetTest::seekThatFailsOutrightLeavesNoMatchTrueAndTheRowUnchanged()
{
    QFETCH(QString, index);
    QFETCH(QString, comparison);
    QFETCH(QVariant, key);

    StoreFixture store;
    // Three pages, titled "Page 1" to "Page 3" and numbered 1 to 3, as the seek below relies on.
    store.createNumberedPages(3);
    auto rows = store.open();
    // With an index, a first seek moves to row 3, so an unchanged bookmark is not just the first
    // row; with none, the first row stays current.
    if (!index.isEmpty()) {
        rows->SetIndex(index);
        rows->Seek(QStringLiteral("="), index == u"Num" ? QVariant(3) : QVariant("Page 3"));
        QVERIFY(!rows->NoMatch());
    }
    const Bookmark before = rows->GetBookmark();

    // Unlike a seek that merely finds nothing, each of these must throw, yet still set NoMatch and
    // keep the current row.
    QVERIFY_THROWS_EXCEPTION(StoreError, rows->Seek(comparison, key));
    QVERIFY(rows->NoMatch());
    QCOMPARE(rows->GetBookmark(), before);
}

void RecordsetTest::seekOnTextIgnoresLetterCaseForEveryLetter_data()
{
    QTest::addColumn<QString>("index");
    QTest::addColumn<QString>("key");
    // Rows 1 to 10 hold the titles listed in the test, in that order.
    QTest::addColumn<int>("foundRow"); // 0: no match

    QTest::newRow("accented capitals find small letters") << "CAP"
                                                          << "ÓBIDOS" << 1;
    QTest::newRow("small letters find accented capitals") << "CAP"
                                                          << "óbidos" << 1;
    // évora (row 2) and Évora (row 3) are equal for the seek, but the index puts Évora first, so
    // row 3 is found.
    QTest::newRow("equal keys: the first in index order, not in row order") << "CAP"
                                                                            << "ÉVORA" << 3;
    QTest::newRow("description in other letter case") << "SubCAP"
                                                      << "CASTELO DE óbidos" << 1;
    // E and É are different letters; no folding strips the accent.
    QTest::newRow("an unaccented letter is another letter") << "CAP"
                                                            << "Evora" << 0;
    QTest::newRow("Greek capitals and final sigma") << "CAP"
                                                    << "οδος" << 4;
    // The Kelvin sign in row 5 must compare equal to the K of the key.
    QTest::newRow("Kelvin sign folds to k") << "CAP"
                                            << "KELVIN" << 5;
    QTest::newRow("capital sharp s folds to sharp s") << "CAP"
                                                      << "STRA\u1E9EE" << 6;
    // ẞ and ß fold to one letter, which is not equal to the two letters ss.
    QTest::newRow("sharp s is not ss") << "CAP"
                                       << "STRASSE" << 0;
    // The long s at the start of the key must find Sintra in row 7.
    QTest::newRow("long s folds to s") << "CAP"
                                       << "\u017Fintra" << 7;
    // Too many spellings to look up one by one: ranges of the key's beginning are read.
    QTest::newRow("many spellings, found past a shorter title") << "CAP"
                                                                << "ssssssss kiss" << 9;
    // The key matches row 8's beginning "SSSSSSSS KIS" but row 8 goes on with " S", and no title
    // equals the key, so nothing is found.
    QTest::newRow("many spellings, no title") << "CAP"
                                              << "ssssssss kis" << 0;
    // The key's capital Z must still find row 10, stored with a small z.
    QTest::newRow("many spellings, the beginning read ends in Z") << "CAP"
                                                                  << "ssssZsss" << 10;
    // An empty key finds nothing, even on a title index.
    QTest::newRow("empty key finds no empty title") << "CAP"
                                                    << "" << 0;
}

void RecordsetTest::seekOnTextIgnoresLetterCaseForEveryLetter()
{
    QFETCH(QString, index);
    QFETCH(QString, key);
    QFETCH(int, foundRow);

    StoreFixture store;
    // Row n holds titles[n-1]; its page number is n as well.
    const QStringList titles = {"Óbidos",        "évora",   "Évora",  "ΟΔΟΣ",
                                "\u212Aelvin",   "Straße",  "Sintra", "SSSSSSSS KIS S",
                                "SSſSSSSS KISS", "SSSSzSSS"};
    QList<StoreBuilder::Page> pages;
    for (const QString &title : titles)
        pages.append(StoreFixture::page(pages.size() + 1, title));
    // Only row 1 gets a description, for the SubCAP case.
    pages[0].description = QStringLiteral("Castelo de Óbidos");
    store.createPages(pages);

    auto rows = store.open();
    rows->SetIndex(index);
    rows->Seek(QStringLiteral("="), key);
    QCOMPARE(rows->NoMatch(), foundRow == 0);
    // The test takes Bookmark(n) to name the n-th row added to a fresh store.
    if (foundRow != 0)
        QCOMPARE(rows->GetBookmark(), Bookmark(foundRow));
}

void RecordsetTest::seekOnAFieldComparedExactlyKeepsLetterCase_data()
{
    QTest::addColumn<bool>("exactly");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("foundRow");

    // Compared exactly, S skips row 1's small s and lands on row 3, the first capital S in row
    // order.
    QTest::newRow("exactly: S passes the small s before it") << true << "S" << 3;
    QTest::newRow("exactly: s finds only s") << true << "s" << 1;
    // No marker is a small n, so the exact comparison finds nothing.
    QTest::newRow("exactly: a letter none holds") << true << "n" << 0;
    // Without compareKeysExactly, s and S are equal and row 1 comes first.
    QTest::newRow("ignoring case: S finds the small s first") << false << "S" << 1;
}

void RecordsetTest::seekOnAFieldComparedExactlyKeepsLetterCase()
{
    QFETCH(bool, exactly);
    QFETCH(QString, key);
    QFETCH(int, foundRow);

    StoreFixture store;
    store.createPages({StoreFixture::page(1, "a", "s"), StoreFixture::page(2, "b", "N"),
                       StoreFixture::page(3, "c", "S"), StoreFixture::page(4, "d", "S")});
    auto rows = store.open();
    // The name is given as marca, in small letters, for the Marca field, and before SetIndex; the
    // exact cases pass only if that call takes effect.
    if (exactly)
        rows->compareKeysExactly(QStringLiteral("marca"));
    rows->SetIndex(QStringLiteral("Ponteiro"));
    rows->Seek(QStringLiteral("="), key);
    QCOMPARE(rows->NoMatch(), foundRow == 0);
    if (foundRow != 0)
        QCOMPARE(rows->GetBookmark(), Bookmark(foundRow));
}

void RecordsetTest::afterASeekMovesFollowTheIndexUntilReopened()
{
    StoreFixture store;
    store.createPages({StoreFixture::page(1, QStringLiteral("Cedar")),
                       StoreFixture::page(2, QStringLiteral("Ash")),
                       StoreFixture::page(3, QStringLiteral("birch")),
                       StoreFixture::page(4, QStringLiteral("Alder"))});
    auto rows = store.open();
    rows->SetIndex(QStringLiteral("CAP"));
    // The key in small letters finds Ash, and MoveNext then follows the index to birch.
    rows->Seek(QStringLiteral("="), QStringLiteral("ash"));
    QCOMPARE(title(*rows), QStringLiteral("Ash"));
    rows->MoveNext();
    QCOMPARE(title(*rows), QStringLiteral("birch"));

    // reopen drops the index: Index() is empty, NoMatch is cleared and Cedar, first in row order,
    // is current. MoveNext then follows row order to Ash, though Cedar is last in title order.
    rows->reopen();
    QCOMPARE(rows->Index(), QString());
    QVERIFY(!rows->NoMatch());
    QCOMPARE(title(*rows), QStringLiteral("Cedar"));
    rows->MoveNext();
    QCOMPARE(title(*rows), QStringLiteral("Ash"));
}

void RecordsetTest::movesAfterASeekStepOnFromTheRowFoundBothWays_data()
{
    QTest::addColumn<QString>("index");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("found");
    QTest::addColumn<QString>("next");
    QTest::addColumn<QString>("previous");

    // Title order: b r2, lousã r7, Sintra r5, Évora r1, ÉVORA r3, ÓBIDOS r6, évora r4.
    QTest::newRow("title key in capitals, equal titles follow in row order") << "CAP"
                                                                             << "ÉVORA"
                                                                             << "r1"
                                                                             << "r3"
                                                                             << "r5";
    // Any spelling of the key finds the first equal title in index order, Évora (r1), not évora
    // (r4).
    QTest::newRow("title key in small letters finds the capital spelling first") << "CAP"
                                                                                 << "évora"
                                                                                 << "r1"
                                                                                 << "r3"
                                                                                 << "r5";
    // The found row lousã sits between b and Sintra in index order, so moves step to r5 forward
    // and r2 back.
    QTest::newRow("title found by a later spelling of the key") << "CAP"
                                                                << "LOUSÃ"
                                                                << "r7"
                                                                << "r5"
                                                                << "r2";
    // A key starting with a long s finds Sintra (r5), whose neighbours in index order are Évora
    // (r1) and lousã (r7).
    QTest::newRow("title found by a spelling beyond A to Z") << "CAP"
                                                             << "\u017Fintra"
                                                             << "r5"
                                                             << "r1"
                                                             << "r7";
    // Number order: 1 r2, 2 r4, 3 r1, 3 r3, 4 r5, 5 r6, 6 r7.
    QTest::newRow("number key as text") << "Num"
                                        << "3.0"
                                        << "r1"
                                        << "r3"
                                        << "r4";
}

void RecordsetTest::movesAfterASeekStepOnFromTheRowFoundBothWays()
{
    QFETCH(QString, index);
    QFETCH(QString, key);
    QFETCH(QString, found);
    QFETCH(QString, next);
    QFETCH(QString, previous);

    StoreFixture store;
    // labelledPages numbers the rows r1 to r7 with the numbers given, so the Num case sees 3, 1,
    // 3, 2, 4, 5, 6.
    store.createPages(labelledPages({"3", "1", "3", "2", "4", "5", "6"},
                                    {"Évora", "b", "ÉVORA", "évora", "Sintra", "ÓBIDOS", "lousã"},
                                    {}));
    auto rows = store.open();
    rows->SetIndex(index);
    const QString label = QStringLiteral("SubCapitulo");
    rows->Seek(QStringLiteral("="), key);
    QCOMPARE(rows->Field(label).toString(), found);
    rows->MoveNext();
    QCOMPARE(rows->Field(label).toString(), next);
    // The second seek puts the found row back, since MoveNext moved off it before MovePrevious is
    // tried.
    rows->Seek(QStringLiteral("="), key);
    rows->MovePrevious();
    QCOMPARE(rows->Field(label).toString(), previous);
}

void RecordsetTest::settingAnIndexTheTableLacksFails()
{
    StoreFixture store;
    store.createNumberedPages(2);
    auto rows = store.open();
    // The table has no index of that name.
    QVERIFY_THROWS_EXCEPTION(StoreError, rows->SetIndex(QStringLiteral("Titulo")));
    // A refused SetIndex leaves no index set, so MoveNext still follows row order to Page 2.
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
    // Text holding a whole number with blanks around it reads as that number.
    QTest::newRow("whole number as text") << QVariant(" 7 ") << true << 7;
    QTest::newRow("Null") << QVariant() << false << 0;
    QTest::newRow("too large") << QVariant(32768) << false << 0;
    QTest::newRow("too small") << QVariant(-32769) << false << 0;
    // A fraction is refused here, unlike a seek key, which is rounded.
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
        // The braces close this connection before store.open() reads the file.
        std::unique_ptr<Database> database = Database::create(store.path());
        database->execute(QStringLiteral("CREATE TABLE Geral (NPag)"));
        StoreBuilder::addRow(*database, QStringLiteral("Geral"),
                             {{QStringLiteral("NPag"), stored}});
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
    // Past the last row Eof is set, Field throws and a further MoveNext throws. MovePrevious from
    // there returns to the last row, Page 2.
    rows->MoveNext();
    QVERIFY(rows->Eof());
    QVERIFY_THROWS_EXCEPTION(StoreError, rows->Field(QStringLiteral("NPag")));
    QVERIFY_THROWS_EXCEPTION(StoreError, rows->MoveNext());
    rows->MovePrevious();
    QCOMPARE(title(*rows), QStringLiteral("Page 2"));

    rows->MoveFirst();
    // Before the first row Bof is set without Eof, and MoveNext returns to Page 1.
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
    // On an empty table, MoveFirst and MoveLast throw and Eof stays set, as the last check shows.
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
    // Row 2 is current while the new row is added.
    rows->MoveNext();

    rows->AddNew();
    rows->SetField(QStringLiteral("NPag"), 4);
    rows->SetField(QStringLiteral("Capitulo"), QStringLiteral("Page created at:10:00:00"));
    rows->Update();

    QCOMPARE(title(*rows), QStringLiteral("Page 2")); // the row current before stays current
    QCOMPARE(rows->RecordCount(), 4);
    rows->MoveFirst();
    // LastModified gives the new row's bookmark; SetBookmark makes it current regardless of where
    // MoveFirst left the cursor.
    rows->SetBookmark(rows->LastModified());
    QCOMPARE(title(*rows), QStringLiteral("Page created at:10:00:00"));
    // The added row is stored after the three existing ones, so MoveLast reaches it.
    rows->MoveLast();
    QCOMPARE(rows->FieldInt16(QStringLiteral("NPag")), qint16(4));
}

void RecordsetTest::repeatedPageNumberIsStored()
{
    StoreFixture store;
    store.createPages(
        {StoreFixture::page(1, "a"), StoreFixture::page(2, "b"), StoreFixture::page(4, "d")});
    auto rows = store.open();
    rows->AddNew();
    // A second row numbered 4 is accepted: nothing keeps page numbers distinct.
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
    // 32768 is one past the largest 16-bit number, so Update refuses the whole new row, its title
    // included.
    rows->SetField(QStringLiteral("NPag"), 32768);
    rows->SetField(QStringLiteral("Capitulo"), QStringLiteral("too far"));
    QVERIFY_THROWS_EXCEPTION(StoreError, rows->Update());
    QCOMPARE(rows->RecordCount(), 1);

    // After the refused AddNew, Edit works on the first row. Text for NPag is refused, and the new
    // title is not stored either, as a fresh recordset shows.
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
    // Update on an edited row makes LastModified that row, which stays current.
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
    // SetField throws without a pending AddNew or Edit, and Update throws with nothing pending.
    // After Edit, a field the table lacks (Cor) throws too.
    QVERIFY_THROWS_EXCEPTION(StoreError,
                             rows->SetField(QStringLiteral("Marca"), QStringLiteral("S")));
    QVERIFY_THROWS_EXCEPTION(StoreError, rows->Update());
    rows->Edit();
    QVERIFY_THROWS_EXCEPTION(StoreError,
                             rows->SetField(QStringLiteral("Cor"), QStringLiteral("blue")));
}

void RecordsetTest::deleteLeavesNoRowCurrentAndTheNextMoveStepsOn()
{
    StoreFixture store;
    store.createNumberedPages(3);
    auto rows = store.open();
    rows->MoveNext();
    // Deleting row 2 leaves no row current; the following MoveNext steps to Page 3, the row after
    // the deleted one.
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
    // Once the only row is gone, MoveFirst throws and Eof is set.
    QVERIFY_THROWS_EXCEPTION(StoreError, rows->MoveFirst());
    QVERIFY(rows->Eof());
    QCOMPARE(rows->RecordCount(), 0);

    // The blank page that takes the last page's place has no number to read.
    rows->AddNew();
    // Only NomeDoc is set, so NPag stays Null and reading it as 16 bits throws.
    rows->SetField(QStringLiteral("NomeDoc"),
                   QStringLiteral("Documento em branco criado ás:10:00:00"));
    rows->Update();
    rows->SetBookmark(rows->LastModified());
    QVERIFY_THROWS_EXCEPTION(StoreError, rows->FieldInt16(QStringLiteral("NPag")));
    QCOMPARE(rows->Field(QStringLiteral("NomeDoc")).toString(),
             QStringLiteral("Documento em branco criado ás:10:00:00"));
}

void RecordsetTest::recordCountSeesRowsAnotherConnectionAdded()
{
    StoreFixture store;
    store.createNumberedPages(2);
    auto rows = store.open();
    QCOMPARE(rows->RecordCount(), 2);
    // A second connection adds a row; RecordCount must count it on the next call.
    std::unique_ptr<Database> other = Database::open(store.path());
    StoreBuilder::addPage(*other, StoreFixture::page(3, QStringLiteral("Page 3")));
    QCOMPARE(rows->RecordCount(), 3);
}

void RecordsetTest::anotherProgramWritesBetweenTwoCallsUnhinderedAndIsSeen_data()
{
    QTest::addColumn<QString>("call");

    QTest::newRow("move") << "MoveNext";
    QTest::newRow("seek") << "Seek";
    QTest::newRow("field read") << "Field";
    QTest::newRow("row count") << "RecordCount";
}

void RecordsetTest::anotherProgramWritesBetweenTwoCallsUnhinderedAndIsSeen()
{
    QFETCH(QString, call);

    StoreFixture store;
    store.createNumberedPages(3);
    auto rows = store.open();
    rows->SetIndex(QStringLiteral("CAP"));
    rows->MoveFirst();
    // Each case makes one kind of read call before the other connection writes.
    if (call == u"MoveNext")
        rows->MoveNext();
    else if (call == u"Seek")
        rows->Seek(QStringLiteral("="), QStringLiteral("page 2"));
    else if (call == u"Field")
        rows->Field(QStringLiteral("Capitulo"));
    else
        rows->RecordCount();

    // A read the call left open would hold the file: the write would wait, then fail.
    Database::setBusyTimeout(std::chrono::milliseconds(50));
    std::unique_ptr<Database> other = Database::open(store.path());
    // The short timeout is set only around opening other; later connections get the default back.
    // If a read were left open, addPage would fail after a short wait, not stall the test.
    Database::setBusyTimeout(Database::DefaultBusyTimeout);
    StoreBuilder::addPage(*other, StoreFixture::page(4, QStringLiteral("Page 4")));

    // Without reopening, MoveLast and RecordCount see the row the other program added.
    rows->MoveLast();
    QCOMPARE(title(*rows), QStringLiteral("Page 4"));
    QCOMPARE(rows->RecordCount(), 4);
}

void RecordsetTest::writeOfARowAnotherCopyChangedFailsAndStoresNothing_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("otherDeletes"); // else it stores a new title
    QTest::addColumn<QString>("words");

    const QString changed =
        QStringLiteral("the row was changed by another program after it was read here; ");
    const QString deleted =
        QStringLiteral("the row was deleted by another program after it was read here; ");
    // Five operations, each against a changed and a deleted row, plus the two delete cases, make
    // twelve rows.
    for (const char *operation :
         {"save the current row", "leave the row", "update after edit", "mark", "refresh"}) {
        // The message must say what the other program did to the row and that the change was not
        // saved.
        QTest::addRow("%s, row changed", operation)
            << operation << false << changed + "the change was not saved";
        QTest::addRow("%s, row deleted", operation)
            << operation << true << deleted + "the change was not saved";
    }
    QTest::newRow("delete, row changed") << "delete" << false << changed + "it was not deleted";
    QTest::newRow("delete, row deleted") << "delete" << true << deleted + "it was not deleted";
}

void RecordsetTest::writeOfARowAnotherCopyChangedFailsAndStoresNothing()
{
    QFETCH(QString, operation);
    QFETCH(bool, otherDeletes);
    QFETCH(QString, words);

    StoreFixture store;
    store.createNumberedPages(3);
    auto rows = store.open();
    TypedValues boxes;
    // Typed values are handed to rows through this observer.
    rows->setObserver(&boxes);
    // Row 1 is read here before the other copy writes it, so its write comes after the read.
    QCOMPARE(title(*rows), QStringLiteral("Page 1"));

    // A second recordset on the same file, also on row 1, changes or deletes that row.
    auto other = store.open();
    if (otherDeletes) {
        other->Delete();
    } else {
        other->Edit();
        other->SetField(QStringLiteral("Capitulo"), QStringLiteral("Stored by the other copy"));
        other->Update();
    }
    const QString firstTitleNow =
        otherDeletes ? QStringLiteral("Page 2") : QStringLiteral("Stored by the other copy");
    const int rowsNow = otherDeletes ? 2 : 3;

    const FieldValues typed {{QStringLiteral("Capitulo"), QStringLiteral("Typed here")}};
    try {
        if (operation == u"save the current row") {
            boxes.typed = typed;
            // Storing the row writes the typed values to row 1.
            rows->storeCurrentRow();
        } else if (operation == u"leave the row") {
            boxes.typed = typed;
            // Leaving the row stores the typed values before moving.
            rows->MoveNext();
        } else if (operation == u"update after edit") {
            rows->Edit();
            rows->SetField(QStringLiteral("Capitulo"), QStringLiteral("Typed here"));
            rows->Update();
        } else if (operation == u"mark") {
            rows->Edit();
            rows->SetField(QStringLiteral("Marca"), QStringLiteral("S"));
            // A marker set through Edit and then stored through storeCurrentRow must be refused
            // like typed values.
            rows->storeCurrentRow();
        } else if (operation == u"refresh") {
            boxes.typed = typed;
            // Reopening stores the typed values before reloading, so it meets the same check.
            rows->reopen();
        } else {
            rows->Delete();
        }
        QFAIL("the write went through");
    } catch (const StoreError &error) {
        QVERIFY2(error.message().contains(words), qPrintable(error.message()));
    }

    // Reads the file afresh: the other copy's count and first title must remain, and Marca must
    // still be Null, so nothing from here was stored.
    const auto checkStoredAsTheOtherLeftIt = [&] {
        auto fresh = store.open();
        QCOMPARE(fresh->RecordCount(), rowsNow);
        QCOMPARE(title(*fresh), firstTitleNow);
        QVERIFY(fresh->Field(QStringLiteral("Marca")).isNull());
    };
    checkStoredAsTheOtherLeftIt();
    // The refused write leaves row 1 current.
    QCOMPARE(rows->GetBookmark(), Bookmark(1));

    // The next move lets the refused change go and shows the other copy's version.
    rows->MoveFirst();
    // The changed or deleted row 1 now shows as the other copy left it, and the file is still
    // unchanged afterwards.
    QCOMPARE(title(*rows), firstTitleNow);
    checkStoredAsTheOtherLeftIt();
}

void RecordsetTest::ownWritesAndChangesReadBeforeNeverTripTheCheck()
{
    StoreFixture store;
    store.createNumberedPages(3);
    auto rows = store.open();
    TypedValues boxes;
    rows->setObserver(&boxes);
    // The other copy changes row 2 before rows reads it, so reading it later must not count as a
    // change after the read.
    auto other = store.open();
    other->MoveNext();
    other->Edit();
    other->SetField(QStringLiteral("Capitulo"), QStringLiteral("Changed before it was read"));
    other->Update();

    QCOMPARE(title(*rows), QStringLiteral("Page 1"));
    // An Update followed by storeCurrentRow on the same row: this copy's own earlier write must
    // not trip the check.
    rows->Edit();
    rows->SetField(QStringLiteral("Marca"), QStringLiteral("S"));
    rows->Update();
    boxes.typed = {{QStringLiteral("Capitulo"), QStringLiteral("Saved")}};
    rows->storeCurrentRow();
    boxes.typed = {{QStringLiteral("Capitulo"), QStringLiteral("Saved again")}};
    // Leaving row 1 stores "Saved again" there, then shows row 2 with the other copy's title.
    rows->MoveNext();
    QCOMPARE(title(*rows), QStringLiteral("Changed before it was read"));
    boxes.typed = {{QStringLiteral("Capitulo"), QStringLiteral("Page 2, saved")}};
    // Going back stores "Page 2, saved" in row 2 and shows row 1 as this copy last wrote it.
    rows->MovePrevious();
    QCOMPARE(title(*rows), QStringLiteral("Saved again"));
    rows->Delete();

    auto fresh = store.open();
    QCOMPARE(fresh->RecordCount(), 2);
    // Row 1 was deleted, so the first row left is row 2 with the title typed for it.
    QCOMPARE(title(*fresh), QStringLiteral("Page 2, saved"));
}

void RecordsetTest::namesFromTheFileAreQuotedWhateverTheyHold()
{
    StoreFixture store;
    {
        std::unique_ptr<Database> database = Database::create(store.path());
        // Doubled quotes put a quote inside each name. The names also hold a semicolon, a comment
        // mark, a blank and %1, which must all pass as plain text.
        database->execute(
            QStringLiteral(R"(CREATE TABLE "Ge""ral; --" ("N""Pag %1" INTEGER, "Capi tulo" TEXT);)"
                           R"(CREATE INDEX "N""um" ON "Ge""ral; --" ("N""Pag %1");)"));
        // Names are passed as stored, with the quote single and no quoting around them.
        StoreBuilder::addRow(*database, QStringLiteral("Ge\"ral; --"),
                             {{QStringLiteral("N\"Pag %1"), 2},
                              {QStringLiteral("Capi tulo"), QStringLiteral("two")}});
        StoreBuilder::addRow(*database, QStringLiteral("Ge\"ral; --"),
                             {{QStringLiteral("N\"Pag %1"), 1},
                              {QStringLiteral("Capi tulo"), QStringLiteral("one")}});
    }
    auto rows = store.open(QStringLiteral("Ge\"ral; --"));
    // Ordered by this index, number 1 ("one") comes first, though row order puts "two" first.
    rows->SetIndex(QStringLiteral("N\"um"));
    rows->MoveFirst();
    QCOMPARE(rows->Field(QStringLiteral("Capi tulo")).toString(), QStringLiteral("one"));
    rows->Edit();
    rows->SetField(QStringLiteral("N\"Pag %1"), 5);
    // 5 is now the highest number, so MoveLast in index order lands on the edited row.
    rows->Update();
    rows->MoveLast();
    QCOMPARE(rows->FieldInt16(QStringLiteral("N\"Pag %1")), qint16(5));
}

void RecordsetTest::tablesOtherToolsMadeAreOpenedOrRefusedInPlainWords_data()
{
    QTest::addColumn<QString>("table"); // as defined after CREATE TABLE Geral
    QTest::addColumn<QStringList>("shadowing"); // fields that hold 2 in every row
    QTest::addColumn<QString>("refusal"); // empty: the table opens and its rows are told apart

    const QString fields = QStringLiteral("NPag INTEGER, Capitulo TEXT)");
    // Every row holds 2 in rowid, so that name cannot tell rows apart; the edit, delete and seek
    // below must still hit the right rows.
    QTest::newRow("a field named rowid") << "(rowid TEXT, " + fields << QStringList {"rowid"} << "";
    QTest::newRow("fields named rowid and _rowid_")
        << "(ROWID INTEGER, _rowid_ INTEGER, " + fields << QStringList {"ROWID", "_rowid_"} << "";
    // The id field takes the row id under its own name.
    QTest::newRow("the row id under a field's own name")
        << "(id INTEGER PRIMARY KEY, " + fields << QStringList {} << "";
    // With rowid, _rowid_ and oid all taken as fields, the table is refused.
    QTest::newRow("all three names taken")
        << "(rowid TEXT, _ROWID_ TEXT, Oid TEXT, " + fields
        << QStringList {"rowid", "_ROWID_", "Oid"}
        << "the table \"Geral\" has fields named rowid, _rowid_ and oid";
    // A WITHOUT ROWID table is refused.
    QTest::newRow("WITHOUT ROWID")
        << "(NPag INTEGER PRIMARY KEY, Capitulo TEXT) WITHOUT ROWID" << QStringList {}
        << "the table \"Geral\" was made WITHOUT ROWID";
}

void RecordsetTest::tablesOtherToolsMadeAreOpenedOrRefusedInPlainWords()
{
    QFETCH(QString, table);
    QFETCH(QStringList, shadowing);
    QFETCH(QString, refusal);

    StoreFixture store;
    {
        std::unique_ptr<Database> database = Database::create(store.path());
        // table is appended after the table name; every case gets a CAP index that compares
        // Capitulo without letter case.
        database->execute(QStringLiteral("CREATE TABLE Geral %1;").arg(table)
                          + QStringLiteral("CREATE INDEX CAP ON Geral (Capitulo COLLATE NOCASE);"));
        for (int number = 1; number <= 3; ++number) {
            FieldValues row {{QStringLiteral("NPag"), number},
                             {QStringLiteral("Capitulo"), QStringLiteral("Page %1").arg(number)}};
            // Each shadowing field gets 2 in every row, so those names never tell the three rows
            // apart.
            for (const QString &field : shadowing)
                row.insert(field, 2);
            StoreBuilder::addRow(*database, QStringLiteral("Geral"), row);
        }
    }

    // Refused tables must throw with the expected words, and nothing more is checked.
    if (!refusal.isEmpty()) {
        try {
            store.open();
            QFAIL("the table was opened");
        } catch (const StoreError &error) {
            QVERIFY2(error.message().contains(refusal), qPrintable(error.message()));
        }
        return;
    }
    // Retitles row 2, deletes row 1, then seeks row 3 through CAP.
    auto rows = store.open();
    rows->MoveNext();
    rows->Edit();
    rows->SetField(QStringLiteral("Capitulo"), QStringLiteral("Second, retitled"));
    rows->Update();
    rows->MoveFirst();
    rows->Delete();
    rows->SetIndex(QStringLiteral("CAP"));
    rows->Seek(QStringLiteral("="), QStringLiteral("page 3"));
    QCOMPARE(rows->FieldInt16(QStringLiteral("NPag")), qint16(3));

    // Exactly the retitled row 2 and row 3 remain, in row order, so no write hit another row.
    auto fresh = store.open();
    QCOMPARE(labelsOf(*fresh, QStringLiteral("Capitulo")),
             QStringList({"Second, retitled", "Page 3"}));
}

void RecordsetTest::readOnlyFileRefusesWritesWithTheEnginesMessageAndKeepsTheRows()
{
    StoreFixture store;
    store.createNumberedPages(2);
    const auto readable = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    // The folder keeps read and execute but loses write, and the file becomes read-only for
    // everyone.
    QFile::setPermissions(store.folder(),
                          readable | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
    QFile::setPermissions(store.path(), readable);
    {
        WithoutPrivileges unprivileged;
        auto rows = store.open();
        rows->Edit();
        rows->SetField(QStringLiteral("Capitulo"), QStringLiteral("changed"));
        try {
            // The message must carry both the plain words and the engine's own text.
            rows->Update();
            QFAIL("a read-only file took a write");
        } catch (const StoreError &error) {
            QVERIFY2(error.message().contains(QStringLiteral("the file is read-only")),
                     qPrintable(error.message()));
            QVERIFY2(error.message().contains(QStringLiteral("readonly database")),
                     qPrintable(error.message()));
        }
        // A new row and a delete are refused as well, and Page 1 stays current.
        rows->AddNew();
        QVERIFY_THROWS_EXCEPTION(StoreError, rows->Update());
        QVERIFY_THROWS_EXCEPTION(StoreError, rows->Delete());
        QCOMPARE(title(*rows), QStringLiteral("Page 1"));
    }
    // The owner gets write access to the folder again before the rows are checked.
    QFile::setPermissions(store.folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    auto rows = store.open();
    // Both rows are still there and unchanged after every refused write.
    QCOMPARE(rows->RecordCount(), 2);
    QCOMPARE(title(*rows), QStringLiteral("Page 1"));
}

// Runs the tests with a core application and no GUI; the moc include is needed because
// RecordsetTest is declared with Q_OBJECT in this file.
QTEST_GUILESS_MAIN(RecordsetTest)
#include "tst_recordset.moc"
