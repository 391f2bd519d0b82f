/*
 * Drives the mark, unmark and find-marked-page commands by clicking LabelMarca, LabelDesmarca and
 * LabelGOMarca. It then checks the sounds, the message boxes, the page shown, the page table's
 * index and the Marca column read back from Geral. init and cleanup set the fixture up fresh for
 * each test function and data row. Rows describe a page table only by its markers, through
 * pagesMarked. storedMarkers reads them back in row order, so a write to the wrong row shows as a
 * changed neighbour.
 */
#include "WindowFixture.h"

#include <QLineEdit>

using PageList = QList<WindowStores::Page>;

class PageMarkersTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { w.setUp(); }
    void cleanup() { w.tearDown(); }

    void markAndUnmarkStoreTheMarkerOnTheCurrentPageOnly_data();
    void markAndUnmarkStoreTheMarkerOnTheCurrentPageOnly();
    void markerIsStoredWithTheValuesTypedIntoThePage();
    void markAndUnmarkWithNoPageReportTheirFailure_data();
    void markAndUnmarkWithNoPageReportTheirFailure();
    void findMakesTheFirstMarkedPageCurrentOrSaysThereIsNone_data();
    void findMakesTheFirstMarkedPageCurrentOrSaysThereIsNone();
    void findRefreshesOnlyOnceTheNoneBoxIsClosed();
    void findWithNoStoreTakesTheFoundBranchThenReportsTheFailure();

private:
    QStringList storedMarkers() const;

    WindowFixture w;
};

namespace {

// Builds one page per marker, passing 1, 2, 3, ... to page in list order and setting Marca to that
// marker; {"N", "", "S"} gives three pages whose Marca is "N", empty and "S", and an empty list
// gives an empty table.
PageList pagesMarked(const QStringList &markers)
{
    PageList pages;
    for (qsizetype n = 0; n < markers.size(); ++n) {
        pages.append(page(int(n) + 1));
        pages.last().Marca = markers[n];
    }
    return pages;
}

} // namespace

// Opens the Geral table again from the store file, so the result shows what was written to the
// store rather than what the window holds; yields each row's Marca in row order.
QStringList PageMarkersTest::storedMarkers() const
{
    QStringList markers;
    std::unique_ptr<Recordset> stored = Recordset::open(w.storePath(), "Geral");
    // An empty table returns the empty list at once, before any MoveFirst on it.
    if (stored->RecordCount() == 0)
        return markers;
    for (stored->MoveFirst(); !stored->Eof(); stored->MoveNext())
        markers << stored->Field("Marca").toString();
    return markers;
}

// Both commands write a plain "S" or "N" whatever was there, so marking a marked page and
// unmarking an unmarked one are expected to leave that same value.
void PageMarkersTest::markAndUnmarkStoreTheMarkerOnTheCurrentPageOnly_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("before"); // the middle page's marker; empty: never marked
    QTest::addColumn<QString>("after");

    QTest::newRow("mark an unmarked page") << "LabelMarca"
                                           << "N"
                                           << "S";
    QTest::newRow("mark a page never marked") << "LabelMarca"
                                              << ""
                                              << "S";
    QTest::newRow("mark a marked page") << "LabelMarca"
                                        << "S"
                                        << "S";
    QTest::newRow("unmark a marked page") << "LabelDesmarca"
                                          << "S"
                                          << "N";
    QTest::newRow("unmark an unmarked page") << "LabelDesmarca"
                                             << "N"
                                             << "N";
    QTest::newRow("unmark a page never marked") << "LabelDesmarca"
                                                << ""
                                                << "N";
}

void PageMarkersTest::markAndUnmarkStoreTheMarkerOnTheCurrentPageOnly()
{
    QFETCH(QString, command);
    QFETCH(QString, before);
    QFETCH(QString, after);
    w.openWindow(pagesMarked({"N", before, "S"}));
    // Makes the middle page current, so a command that wrote to the first or last row would change
    // the "N" or "S" beside it.
    w.pages().MoveNext();

    w.click(command.toLatin1().constData());
    // One sound, 20, and no box is the whole output of a successful mark or unmark.
    QCOMPARE(w.soundsPlayed(), QList<int>({20}));
    QCOMPARE(storedMarkers(), QStringList({"N", after, "S"}));
    // The current page is still page 2: the command stores the marker without moving.
    QCOMPARE(w.shownPage(), QStringLiteral("2"));
    QVERIFY(w.dialogs.messages.isEmpty());
}

// Marking stores the page's other fields as typed, not only Marca: after the title box is changed,
// the first stored row holds "S" in Marca and "Retitled" in Capitulo.
void PageMarkersTest::markerIsStoredWithTheValuesTypedIntoThePage()
{
    w.openWindow(pagesMarked({"N", "N"}));
    auto *title = w.control<QLineEdit>("TextNomeDoc");
    title->setReadOnly(false); // as while editing
    title->setText(QStringLiteral("Retitled"));

    w.click("LabelMarca");
    std::unique_ptr<Recordset> stored = Recordset::open(w.storePath(), "Geral");
    stored->MoveFirst();
    QCOMPARE(stored->Field("Marca").toString(), QStringLiteral("S"));
    QCOMPARE(stored->Field("Capitulo").toString(), QStringLiteral("Retitled"));
    QVERIFY(w.dialogs.messages.isEmpty());
}

// Each row expects one box, titled by the command, with the same prompt; the missing-store row has
// no table to read back afterwards.
void PageMarkersTest::markAndUnmarkWithNoPageReportTheirFailure_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("storeMissing"); // else an empty page table

    QTest::newRow("mark, empty table") << "LabelMarca"
                                       << "Invalid Marker!" << false;
    QTest::newRow("unmark, empty table") << "LabelDesmarca"
                                         << "Invalid Unmarker!" << false;
    QTest::newRow("mark, no store") << "LabelMarca"
                                    << "Invalid Marker!" << true;
}

void PageMarkersTest::markAndUnmarkWithNoPageReportTheirFailure()
{
    QFETCH(QString, command);
    QFETCH(QString, title);
    QFETCH(bool, storeMissing);
    // openWindowHere opens the window without creating a store first, so for this row no store
    // exists.
    if (storeMissing)
        w.openWindowHere();
    else
        w.openWindow({});
    int soundsBeforeTheBox = -1;
    // Notes how many sounds were played by the time the box is open; a count of 1 then shows the
    // click sound comes before the box.
    w.dialogs.whileOpen([&] { soundsBeforeTheBox = int(w.soundsPlayed().size()); });

    w.click(command.toLatin1().constData());
    QCOMPARE(w.dialogs.messageTexts(), QStringList({title + "|Incorrect Quorvena Position."}));
    QCOMPARE(w.dialogs.messages.first().icon, MessageIcon::Exclamation);
    QCOMPARE(w.dialogs.messages.first().buttons, MessageButtons::Ok);
    QCOMPARE(soundsBeforeTheBox, 1);
    // The empty table must still be empty: the failed command added no row.
    if (!storeMissing)
        QCOMPARE(storedMarkers(), QStringList());
}

void PageMarkersTest::findMakesTheFirstMarkedPageCurrentOrSaysThereIsNone_data()
{
    QTest::addColumn<PageList>("pages");
    QTest::addColumn<QString>("reached"); // the page current after the find
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("index"); // the page table's index afterwards

    // A successful find also shows a box; its title is a single space.
    const QStringList found = {" |Find Page!"};
    const QStringList none = {"End of Book.|There no Marked Pages!"};

    QTest::newRow("one marked page")
        << pagesMarked({"N", "", "S", "N"}) << "3" << found << "Ponteiro";
    QTest::newRow("several marked pages: the first in marker order")
        << pagesMarked({"N", "S", "", "S"}) << "2" << found << "Ponteiro";
    // With no Marca equal to "S" the find ends on page 1 with the none box and no index, even
    // though the test starts from the last page.
    QTest::newRow("none marked") << pagesMarked({"N", "N", "N"}) << "1" << none << "";
    QTest::newRow("never marked or other text") << pagesMarked({"", "X", ""}) << "1" << none << "";
    QTest::newRow("a small s marks nothing") << pagesMarked({"s", "N", "s"}) << "1" << none << "";
    QTest::newRow("the first S after a small s")
        << pagesMarked({"s", "N", "S"}) << "3" << found << "Ponteiro";
    // On an empty table the none box is followed by a position failure box, and no page is shown.
    QTest::newRow("empty table") << PageList {} << ""
                                 << none
            + QStringList {"Invalid Position!|Quorvena Incorrect Position."}
                                 << "";
}

// Each of the two clicks starts from an empty box list and a new sound recorder, so the second
// click is checked on its own output.
void PageMarkersTest::findMakesTheFirstMarkedPageCurrentOrSaysThereIsNone()
{
    QFETCH(PageList, pages);
    QFETCH(QString, reached);
    QFETCH(QStringList, boxes);
    QFETCH(QString, index);
    w.openWindow(pages);
    if (!pages.isEmpty())
        w.pages().MoveLast(); // so that the first page is a move, not where it was

    // A second find reaches the same page again.
    for (int click = 1; click <= 2; ++click) {
        w.dialogs.clear();
        w.sound = RecordingSoundOutput();
        w.click("LabelGOMarca");
        QCOMPARE(w.soundsPlayed(), QList<int>({20}));
        QCOMPARE(w.dialogs.messageTexts(), boxes);
        QCOMPARE(w.dialogs.messages.first().icon, MessageIcon::None);
        QCOMPARE(w.dialogs.messages.first().buttons, MessageButtons::Ok);
        if (boxes.size() > 1)
            QCOMPARE(w.dialogs.messages.last().icon, MessageIcon::Exclamation);
        QCOMPARE(w.shownPage(), reached);
        // The table is left on index "Ponteiro" after a hit and with no index after none.
        QCOMPARE(w.pages().Index(), index);
    }
}

// Worked case: with three "N" pages, while the none box is open the index is still "Ponteiro" and
// page 1 is already shown; only after the box closes is the index cleared, with NoMatch false.
void PageMarkersTest::findRefreshesOnlyOnceTheNoneBoxIsClosed()
{
    w.openWindow(pagesMarked({"N", "N", "N"}));
    w.pages().MoveLast();
    QString indexWhileOpen;
    QString pageWhileOpen;
    w.dialogs.whileOpen([&] {
        indexWhileOpen = w.pages().Index();
        pageWhileOpen = w.shownPage();
    });

    w.click("LabelGOMarca");
    QCOMPARE(indexWhileOpen, QStringLiteral("Ponteiro"));
    QCOMPARE(pageWhileOpen, QStringLiteral("1"));
    QCOMPARE(w.pages().Index(), QString());
    QVERIFY(!w.pages().NoMatch());
}

void PageMarkersTest::findWithNoStoreTakesTheFoundBranchThenReportsTheFailure()
{
    w.openWindowHere(); // no KT.qzd: not even the flag can be read

    // Although nothing could be read, the box for a found page comes first, and the position
    // failure box follows it.
    w.click("LabelGOMarca");
    QCOMPARE(w.dialogs.messageTexts(),
             QStringList({" |Find Page!", "Invalid Position!|Quorvena Incorrect Position."}));
}

QTEST_MAIN(PageMarkersTest)
#include "tst_markers.moc"
