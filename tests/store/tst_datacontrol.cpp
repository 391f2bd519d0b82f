/*
 * Tests DataControl, the navigation bar that binds widgets to the fields of a Recordset, against
 * real store files built by StoreFixture. A ScriptedDialogs object collects the message boxes the
 * control asks for in its messages list. BoundPage binds a title, a description, an optional extra
 * field and a page-number label to table Geral. storedField opens the file a second time to read
 * what was actually written. The cases cover failed opening, filling on open, writing changed
 * values back before each move or update, the four navigation buttons and how they are drawn, a
 * store that refuses writes, and line-edit and callback bindings.
 */
#include "ScriptedDialogs.h"
#include "StoreFixture.h"

#include "platform/data/BoundControls.h"
#include "platform/data/DataControl.h"
#include "store/Database.h"

#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <functional>

namespace {

/// A window's worth of controls bound to a data control over table Geral.
struct BoundPage
{
    // extraField binds one more field only when given, so a test can name a field the table lacks;
    // the title and number start out as stale so a test can tell whether open cleared or filled
    // them.
    explicit BoundPage(const QString &extraField = {})
    {
        data.bind(QStringLiteral("Capitulo"), std::make_unique<LineEditBinding>(&title));
        data.bind(QStringLiteral("SubCapitulo"), std::make_unique<LineEditBinding>(&description));
        // The page number is bound through a label binding, and pageNumberLabelIsNeverWrittenBack
        // checks that its text never reaches the store.
        data.bind(QStringLiteral("NPag"), std::make_unique<LabelBinding>(&number));
        if (!extraField.isEmpty())
            data.bind(extraField, std::make_unique<LineEditBinding>(&extra));
        title.setText(QStringLiteral("stale"));
        number.setText(QStringLiteral("stale"));
    }

    // Declared first, so it is destroyed last and outlives the data control that is built over it.
    ScriptedDialogs dialogs;
    // The window is declared before its child widgets, so they are destroyed first and leave their
    // parent, and the window never deletes them a second time.
    QWidget window;
    QLineEdit title {&window};
    QLineEdit description {&window};
    QLineEdit extra {&window};
    QLabel number {&window};
    DataControl data {dialogs, &window};
};

// A second Recordset stepped to the 1-based row reads what the file holds, not what the controls
// show; for example, row 3 takes two MoveNext calls.
QVariant storedField(const StoreFixture &store, int row, const QString &field)
{
    auto rows = store.open();
    for (int i = 1; i < row; ++i)
        rows->MoveNext();
    return rows->Field(field);
}

void click(DataControl &data, const QString &button)
{
    // Buttons are found by object name (First, Previous, Next, Last), and a missing one fails the
    // test with its name as the message.
    auto *found = data.findChild<QPushButton *>(button);
    QVERIFY2(found, qPrintable(button));
    found->click();
}

} // namespace

class DataControlTest : public QObject
{
    Q_OBJECT

private slots:
    void failedOpeningShowsTheEnginesMessageAndLeavesControlsEmpty_data();
    void failedOpeningShowsTheEnginesMessageAndLeavesControlsEmpty();
    void openingFillsTheFirstRowAndRepositions();
    void changedValuesAreStoredIntoTheRowLeftBeforeTheNextBecomesCurrent_data();
    void changedValuesAreStoredIntoTheRowLeftBeforeTheNextBecomesCurrent();
    void pageNumberLabelIsNeverWrittenBack();
    void updateRecordStoresBoundAndEditedValuesAndStaysOnTheRow();
    void unloadStoresChangedValues();
    void navigationBarStaysOnTheEndRows_data();
    void navigationBarStaysOnTheEndRows();
    void navigationBarIsFourButtonsAroundTheCaption();
    void navigationButtonsShowTheirArrows_data();
    void navigationButtonsShowTheirArrows();
    void navigationBarOnAnEmptyTableDoesNothing();
    void failingStoreOnAMoveShowsTheMessageAndKeepsRowAndTypedText();
    void lineEditReportsChangesSinceItWasLastFilled();
    void valueLongerThanItsBoxTakesIsShownAndKeptWhole_data();
    void valueLongerThanItsBoxTakesIsShownAndKeptWhole();
    void callbackBindingCarriesPictureBytes();
};

void DataControlTest::failedOpeningShowsTheEnginesMessageAndLeavesControlsEmpty_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("extraField");
    QTest::addColumn<QString>("plainWords");

    // Damage picks the broken case: missing leaves no file, text writes a file that is not a
    // store, and empty builds a good two-page store that the table or the extra field then fails
    // against.
    QTest::newRow("missing file") << "missing"
                                  << "Geral"
                                  << ""
                                  << "the file does not exist";
    QTest::newRow("not a database") << "text"
                                    << "Geral"
                                    << ""
                                    << "the file is not a database";
    QTest::newRow("missing table") << ""
                                   << "Paginas"
                                   << ""
                                   << "the table \"Paginas\" is missing";
    QTest::newRow("missing field") << ""
                                   << "Geral"
                                   << "Titulo"
                                   << "the field \"Titulo\" is missing";
}

void DataControlTest::failedOpeningShowsTheEnginesMessageAndLeavesControlsEmpty()
{
    QFETCH(QString, damage);
    QFETCH(QString, table);
    QFETCH(QString, extraField);
    QFETCH(QString, plainWords);

    StoreFixture store;
    if (damage == u"text")
        store.writeFile("not a store\n");
    else if (damage.isEmpty())
        store.createNumberedPages(2);

    BoundPage page(extraField);
    QSignalSpy repositions(&page.data, &DataControl::Reposition);
    page.data.open(store.path(), table);

    QCOMPARE(page.dialogs.messages.size(), 1);
    const MessageRequest box = page.dialogs.messages.first();
    // The box carries the application's title and only an OK button.
    QCOMPARE(box.title, QStringLiteral("Quorvena"));
    QCOMPARE(box.buttons, MessageButtons::Ok);
    // The store is named by its file name alone, wherever it lies.
    QVERIFY2(box.prompt.contains(QStringLiteral("\"KT.qzd\"")), qPrintable(box.prompt));
    QVERIFY2(!box.prompt.contains(store.folder()), qPrintable(box.prompt));
    QVERIFY2(box.prompt.contains(plainWords), qPrintable(box.prompt));
    QVERIFY(!page.data.isOpen());
    QCOMPARE(page.title.text(), QString());
    QCOMPARE(page.number.text(), QString());
    QCOMPARE(repositions.count(), 0);
    // recordset() on a closed control throws a StoreError whose message is the very text the box
    // showed.
    try {
        page.data.recordset();
        QFAIL("a closed data control gave a recordset");
    } catch (const StoreError &error) {
        QCOMPARE(error.message(), box.prompt);
    }
    // Opening a missing file reports it without creating the file.
    QVERIFY(damage != u"missing" || !QFile::exists(store.path()));
}

void DataControlTest::openingFillsTheFirstRowAndRepositions()
{
    StoreFixture store;
    store.createNumberedPages(3);
    BoundPage page;
    QSignalSpy repositions(&page.data, &DataControl::Reposition);
    page.data.open(store.path(), QStringLiteral("Geral"));

    QVERIFY(page.data.isOpen());
    QCOMPARE(page.title.text(), QStringLiteral("Page 1"));
    QCOMPARE(page.number.text(), QStringLiteral("1"));
    // open emits Reposition once, with the first row already filled.
    QCOMPARE(repositions.count(), 1);
    QVERIFY(page.dialogs.messages.isEmpty());
}

void DataControlTest::changedValuesAreStoredIntoTheRowLeftBeforeTheNextBecomesCurrent_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("shownAfter");

    // Each operation leaves row 1 after its title has been edited, and shownAfter is what the
    // title shows when Reposition fires; MoveFirst and Refresh stay on row 1, so the stored edit
    // comes back.
    QTest::newRow("MoveLast") << "MoveLast"
                              << "Page 3";
    QTest::newRow("MoveNext") << "MoveNext"
                              << "Page 2";
    QTest::newRow("MoveFirst") << "MoveFirst"
                               << "Edited";
    QTest::newRow("Seek") << "Seek"
                          << "Page 3";
    QTest::newRow("Bookmark") << "Bookmark"
                              << "Page 2";
    QTest::newRow("Refresh") << "Refresh"
                             << "Edited";
    QTest::newRow("navigation bar") << "Next"
                                    << "Page 2";
}

void DataControlTest::changedValuesAreStoredIntoTheRowLeftBeforeTheNextBecomesCurrent()
{
    QFETCH(QString, operation);
    QFETCH(QString, shownAfter);

    StoreFixture store;
    store.createNumberedPages(3);
    BoundPage page;
    page.data.open(store.path(), QStringLiteral("Geral"));
    // The test moves the control's own Recordset, so even direct moves on it are expected to store
    // the edit and refill the controls.
    Recordset &rows = page.data.recordset();
    rows.MoveNext();
    // The bookmark of row 2 is taken before the edit, so the Bookmark case has a row to go to.
    const Bookmark second = rows.GetBookmark();
    rows.MoveFirst();

    QStringList shownAtReposition;
    // Connected after the setup moves, so only the operation under test is recorded; the window as
    // context ends the connection along with the page.
    QObject::connect(&page.data, &DataControl::Reposition, &page.window,
                     [&] { shownAtReposition.append(page.title.text()); });
    page.title.setText(QStringLiteral("Edited"));

    if (operation == u"MoveLast") {
        rows.MoveLast();
    } else if (operation == u"MoveNext") {
        rows.MoveNext();
    } else if (operation == u"MoveFirst") {
        rows.MoveFirst();
    } else if (operation == u"Seek") {
        // Seeks through the Num index to page 3.
        rows.SetIndex(QStringLiteral("Num"));
        rows.Seek(QStringLiteral("="), QStringLiteral("3"));
    } else if (operation == u"Bookmark") {
        rows.SetBookmark(second);
    } else if (operation == u"Refresh") {
        page.data.Refresh();
    } else {
        click(page.data, operation);
    }

    // Whatever the operation, row 1 now holds the edit, so it was written when row 1 was left.
    QCOMPARE(storedField(store, 1, QStringLiteral("Capitulo")).toString(),
             QStringLiteral("Edited"));
    // The description, which was never edited, is left as it was.
    QCOMPARE(storedField(store, 1, QStringLiteral("SubCapitulo")).toString(), QString());
    QCOMPARE(shownAtReposition, QStringList {shownAfter});
    QVERIFY(page.dialogs.messages.isEmpty());
}

void DataControlTest::pageNumberLabelIsNeverWrittenBack()
{
    StoreFixture store;
    store.createNumberedPages(3);
    BoundPage page;
    page.data.open(store.path(), QStringLiteral("Geral"));
    Recordset &rows = page.data.recordset();
    rows.MoveLast();
    page.number.setText(QStringLiteral("12")); // a page count written over the number
    page.data.UpdateRecord();
    // Written over again, so the move below also meets an altered label.
    page.number.setText(QStringLiteral("12"));
    rows.MoveFirst();

    // Neither UpdateRecord nor the move stored the label's 12, so row 3 keeps its number 3.
    QCOMPARE(storedField(store, 3, QStringLiteral("NPag")).toInt(), 3);
}

void DataControlTest::updateRecordStoresBoundAndEditedValuesAndStaysOnTheRow()
{
    StoreFixture store;
    store.createNumberedPages(3);
    BoundPage page;
    page.data.open(store.path(), QStringLiteral("Geral"));
    Recordset &rows = page.data.recordset();
    rows.MoveNext();
    const Bookmark current = rows.GetBookmark();
    QSignalSpy repositions(&page.data, &DataControl::Reposition);

    // Edit and SetField change a column with no bound control, and UpdateRecord has to keep that
    // change along with the typed description.
    rows.Edit();
    rows.SetField(QStringLiteral("Marca"), QStringLiteral("S"));
    page.description.setText(QStringLiteral("Oil on canvas"));
    page.data.UpdateRecord();

    // UpdateRecord leaves the same row current, marks it as last modified and emits no Reposition.
    QCOMPARE(rows.GetBookmark(), current);
    QCOMPARE(rows.LastModified(), current);
    QCOMPARE(repositions.count(), 0);
    QCOMPARE(storedField(store, 2, QStringLiteral("Marca")).toString(), QStringLiteral("S"));
    QCOMPARE(storedField(store, 2, QStringLiteral("SubCapitulo")).toString(),
             QStringLiteral("Oil on canvas"));
}

void DataControlTest::unloadStoresChangedValues()
{
    StoreFixture store;
    store.createNumberedPages(2);
    BoundPage page;
    page.data.open(store.path(), QStringLiteral("Geral"));
    page.title.setText(QStringLiteral("Last words"));
    // unload writes the pending edit and then closes the control.
    page.data.unload();

    QVERIFY(!page.data.isOpen());
    QCOMPARE(storedField(store, 1, QStringLiteral("Capitulo")).toString(),
             QStringLiteral("Last words"));
}

void DataControlTest::navigationBarStaysOnTheEndRows_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("shown");

    QTest::newRow("previous on the first row")
        << "first" << QStringList {"Previous", "Previous"} << "Page 1";
    QTest::newRow("next on the last row") << "last" << QStringList {"Next", "Next"} << "Page 3";
    // MoveNext from the last row puts the recordset past its end, and the Next button then brings
    // back the last row.
    QTest::newRow("next past the end by code") << "past end" << QStringList {"Next"} << "Page 3";
    QTest::newRow("next then previous")
        << "first" << QStringList {"Next", "Next", "Previous"} << "Page 2";
    QTest::newRow("last") << "first" << QStringList {"Last"} << "Page 3";
    QTest::newRow("first") << "last" << QStringList {"First"} << "Page 1";
}

void DataControlTest::navigationBarStaysOnTheEndRows()
{
    QFETCH(QString, start);
    QFETCH(QStringList, buttons);
    QFETCH(QString, shown);

    StoreFixture store;
    store.createNumberedPages(3);
    BoundPage page;
    page.data.open(store.path(), QStringLiteral("Geral"));
    Recordset &rows = page.data.recordset();
    if (start != u"first")
        rows.MoveLast();
    if (start == u"past end")
        rows.MoveNext();
    QSignalSpy repositions(&page.data, &DataControl::Reposition);

    for (const QString &button : buttons)
        click(page.data, button);

    QCOMPARE(page.title.text(), shown);
    QCOMPARE(rows.Field(QStringLiteral("Capitulo")).toString(), shown);
    // There is at least one Reposition per click, even when the button cannot move any further.
    QVERIFY(repositions.count() >= buttons.size());
    QVERIFY(page.dialogs.messages.isEmpty());
}

void DataControlTest::navigationBarIsFourButtonsAroundTheCaption()
{
    ScriptedDialogs dialogs;
    DataControl data(dialogs);
    // A fixed size and an immediate layout pass give the children real geometry without showing
    // the widget.
    data.resize(400, 24);
    data.layout()->activate();
    auto x = [&](const QString &name) { return data.findChild<QWidget *>(name)->geometry().x(); };

    QCOMPARE(data.findChild<QLabel *>(QStringLiteral("Caption"))->text(),
             QStringLiteral("<< Navigation >>"));
    // Left edges run First, Previous, caption, Next, Last.
    QVERIFY(x("First") < x("Previous"));
    QVERIFY(x("Previous") < x("Caption"));
    QVERIFY(x("Caption") < x("Next"));
    QVERIFY(x("Next") < x("Last"));
}

void DataControlTest::navigationButtonsShowTheirArrows_data()
{
    QTest::addColumn<QString>("arrows");
    // Black columns inside the bevel, left to right: '|' a column of the bar, '<' or '>' a
    // triangle pointing that way.
    QTest::newRow("First") << "|<";
    QTest::newRow("Previous") << "<";
    QTest::newRow("Next") << ">";
    QTest::newRow("Last") << ">|";
}

void DataControlTest::navigationButtonsShowTheirArrows()
{
    QFETCH(QString, arrows);
    ScriptedDialogs dialogs;
    DataControl data(dialogs);
    data.resize(166, 18);
    data.layout()->activate();
    // Each data tag is also the object name of the button it checks.
    auto *button = data.findChild<QPushButton *>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(button);
    const QImage face = button->grab().toImage();

    // How many black pixels each column holds, within the bevel.
    QList<int> columns;
    // Two pixels are skipped on each side to leave out the bevel, and a pixel counts as black when
    // its gray level is below 40.
    for (int x = 2; x < face.width() - 2; ++x) {
        int black = 0;
        for (int y = 2; y < face.height() - 2; ++y)
            black += qGray(face.pixel(x, y)) < 40;
        // Columns with no black are dropped, so the list holds only the drawn glyph, from left to
        // right.
        if (black > 0)
            columns.append(black);
    }
    QVERIFY(!columns.isEmpty());
    // A bar is a run of at least two full-height columns at either end; between them the
    // triangle's columns grow towards its base.
    const int tallest = *std::max_element(columns.begin(), columns.end());
    // A bar needs more than two columns in all and two tallest columns at that end; for example, 9
    // 9 1 3 5 7 has a bar before, and the rest, 1 3 5 7, rises, so the shape is |<.
    auto barAt = [&](bool front) {
        const int first = front ? 0 : int(columns.size()) - 2;
        return columns.size() > 2 && columns[first] == tallest && columns[first + 1] == tallest;
    };
    const bool barBefore = barAt(true);
    const bool barAfter = barAt(false);
    const QList<int> triangle =
        columns.mid(barBefore ? 2 : 0, columns.size() - (barBefore ? 2 : 0) - (barAfter ? 2 : 0));
    QString shape;
    if (barBefore)
        shape += u'|';
    // A triangle that is missing, flat or mixed reads as ?, which never matches an expected shape.
    if (triangle.isEmpty())
        shape += u'?';
    else if (std::is_sorted(triangle.begin(), triangle.end(), std::less<>())
             && triangle.first() < triangle.last())
        shape += u'<';
    else if (std::is_sorted(triangle.begin(), triangle.end(), std::greater<>())
             && triangle.first() > triangle.last())
        shape += u'>';
    else
        shape += u'?';
    if (barAfter)
        shape += u'|';
    // The column counts go into the failure message, so a mismatch shows the profile that was
    // seen.
    QString profile;
    for (int black : columns)
        profile += QString::number(black) + u' ';
    QVERIFY2(shape == arrows, qPrintable(shape + u' ' + profile));

    // The rest of the face is the light grey of the old control.
    QCOMPARE(face.pixelColor(3, 3), QColor(0xC0, 0xC0, 0xC0));
}

void DataControlTest::navigationBarOnAnEmptyTableDoesNothing()
{
    StoreFixture store;
    // A store with a page table but no rows.
    store.createPages({});
    BoundPage page;
    page.data.open(store.path(), QStringLiteral("Geral"));
    // Every button on an empty table leaves the title empty and raises no message.
    for (const char *button : {"First", "Previous", "Next", "Last"})
        click(page.data, QString::fromLatin1(button));
    QVERIFY(page.dialogs.messages.isEmpty());
    QCOMPARE(page.title.text(), QString());
}

void DataControlTest::failingStoreOnAMoveShowsTheMessageAndKeepsRowAndTypedText()
{
    StoreFixture store;
    store.createNumberedPages(3);
    // Folder and file are left readable but not writable, and with root's rights dropped the write
    // that Next attempts for the edit fails.
    const auto readable = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    QFile::setPermissions(store.folder(),
                          readable | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
    QFile::setPermissions(store.path(), readable);
    {
        WithoutPrivileges unprivileged;
        BoundPage page;
        page.data.open(store.path(), QStringLiteral("Geral"));
        page.title.setText(QStringLiteral("Edited"));
        click(page.data, QStringLiteral("Next"));

        QCOMPARE(page.dialogs.messages.size(), 1);
        QCOMPARE(page.dialogs.messages.first().title, QStringLiteral("Quorvena"));
        QVERIFY(
            page.dialogs.messages.first().prompt.contains(QStringLiteral("the file is read-only")));
        // The failed move leaves row 1 current and the typed text in place.
        QCOMPARE(page.data.recordset().Field(QStringLiteral("NPag")).toInt(), 1);
        QCOMPARE(page.title.text(), QStringLiteral("Edited"));
        // A direct move on the recordset throws StoreError rather than showing a box.
        QVERIFY_THROWS_EXCEPTION(StoreError, page.data.recordset().MoveLast());
    }
    // The owner's write access to the folder comes back so the temporary folder can be removed;
    // row 1 still reads Page 1, so the edit never reached the file.
    QFile::setPermissions(store.folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(storedField(store, 1, QStringLiteral("Capitulo")).toString(),
             QStringLiteral("Page 1"));
}

void DataControlTest::lineEditReportsChangesSinceItWasLastFilled()
{
    QLineEdit box;
    LineEditBinding binding(&box);
    // Filling resets the changed state.
    binding.fill(QVariant());
    QVERIFY(!binding.isChanged());
    box.setText(QStringLiteral("typed"));
    QVERIFY(binding.isChanged());
    QCOMPARE(binding.value(), QVariant(QStringLiteral("typed")));
    binding.fill(QVariant(qint64(7)));
    QCOMPARE(box.text(), QStringLiteral("7"));
    QVERIFY(!binding.isChanged());
    // Typing the filled text again is no change, because isChanged compares the text with the last
    // fill.
    box.setText(QStringLiteral("7"));
    QVERIFY(!binding.isChanged());
}

void DataControlTest::valueLongerThanItsBoxTakesIsShownAndKeptWhole_data()
{
    QTest::addColumn<int>("typingLimit"); // 0: the box's own default
    QTest::addColumn<int>("storedLength");
    QTest::addColumn<QString>(
        "edit"); // "": none; "first letter": replaced by X; else typed at the end
    QTest::addColumn<int>("lengthStored"); // after a move

    // The stored 2600 characters exceed the 2500-character limit yet arrive whole; 2490 characters
    // plus 20 typed z's stop at 2500; typing after 2600 characters adds nothing.
    QTest::newRow("description over 2500, shown and left") << 2500 << 2600 << "" << 2600;
    QTest::newRow("description over 2500, a letter changed")
        << 2500 << 2600 << "first letter" << 2600;
    QTest::newRow("title over the box's default, a letter changed")
        << 0 << 40000 << "first letter" << 40000;
    QTest::newRow("typing stops at the limit") << 2500 << 2490 << QString(20, u'z') << 2500;
    QTest::newRow("typing never lengthens a longer value")
        << 2500 << 2600 << QString(5, u'z') << 2600;
}

void DataControlTest::valueLongerThanItsBoxTakesIsShownAndKeptWhole()
{
    QFETCH(int, typingLimit);
    QFETCH(int, storedLength);
    QFETCH(QString, edit);
    QFETCH(int, lengthStored);

    // repeated(n / 10) gives exactly storedLength characters because every length in the table is
    // a multiple of 10.
    const QString stored = QStringLiteral("0123456789").repeated(storedLength / 10);
    StoreFixture store;
    store.createNumberedPages(2);
    {
        // Written with a direct query, and the database is closed at the end of the block before
        // the data control opens the file.
        std::unique_ptr<Database> database = Database::open(store.path());
        database->query(QStringLiteral("UPDATE Geral SET Capitulo = ?1 WHERE NPag = 1"))
            .bind(1, stored)
            .run();
    }
    ScriptedDialogs dialogs;
    QLineEdit box;
    // With typingLimit 0 the box keeps the QLineEdit default maximum of 32767, which the
    // 40000-character title goes past.
    if (typingLimit > 0)
        box.setMaxLength(typingLimit);
    DataControl data(dialogs);
    data.bind(QStringLiteral("Capitulo"), std::make_unique<LineEditBinding>(&box));
    data.open(store.path(), QStringLiteral("Geral"));
    QCOMPARE(box.text(), stored);

    QString expected = stored;
    if (edit == u"first letter") {
        box.setSelection(0, 1);
        QTest::keyClicks(&box, QStringLiteral("X"));
        expected[0] = u'X';
    } else if (!edit.isEmpty()) {
        // The cursor moves to the end without selecting, so keyClicks appends, and the maximum
        // length caps what is accepted.
        box.end(false);
        QTest::keyClicks(&box, edit);
        // For example, 2490 characters with 20 typed are cut to 2500, while 2600 with 5 typed stay
        // at 2600.
        expected = (stored + edit).left(lengthStored);
    }
    QCOMPARE(box.text(), expected);
    // Moving away and back forces the write-back and a refill, so the box below shows the stored
    // value.
    data.recordset().MoveNext();
    data.recordset().MovePrevious();

    const QString now = storedField(store, 1, QStringLiteral("Capitulo")).toString();
    QCOMPARE(now.size(), lengthStored);
    QCOMPARE(now, expected);
    QCOMPARE(box.text(), expected);
}

void DataControlTest::callbackBindingCarriesPictureBytes()
{
    StoreFixture store;
    store.createNumberedPages(2);
    QByteArray shown;
    bool changed = false;
    ScriptedDialogs dialogs;
    DataControl data(dialogs);
    // The three callbacks fill, report a change and read the value; filling stores the value and
    // clears changed, so the test sets changed by hand to mark an edit.
    data.bind(QStringLiteral("Imagem"),
              std::make_unique<CallbackBinding>(
                  [&](const QVariant &value) {
                      shown = value.toByteArray();
                      changed = false;
                  },
                  [&] { return changed; }, [&] { return QVariant(shown); }));
    data.open(store.path(), QStringLiteral("Geral"));
    // Each new row's Imagem is empty, so the first fill shows nothing.
    QVERIFY(shown.isEmpty());

    shown = QByteArray("BM\0\x01\x02", 5);
    changed = true;
    // Moving away stores all five bytes into row 1, and moving back fills them in again unchanged.
    data.recordset().MoveNext();
    data.recordset().MoveFirst();
    QCOMPARE(shown, QByteArray("BM\0\x01\x02", 5));
    QCOMPARE(storedField(store, 1, QStringLiteral("Imagem")).toByteArray(),
             QByteArray("BM\0\x01\x02", 5));
}

// The full application main is used because these tests create widgets.
QTEST_MAIN(DataControlTest)
#include "tst_datacontrol.moc"
