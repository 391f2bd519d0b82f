/*
 * Exercises the page commands through their buttons: cmdNova makes a new page, cmdAdd edits the
 * current one, cmdUpdate saves and cmdDelete deletes. Each test then checks the Geral rows read
 * back by storedField, the boxes as title|prompt texts, TotalPages and whether TextNomeDoc is
 * writable. Most tests let openWindow build the store from a page list. Those that need a unique
 * index or a refusing trigger build it with WindowStores::create, alter it through Database and
 * open the window on it with openWindowHere. New and blank pages are stamped with a label and
 * timeOfDayText, which is also checked per locale.
 */
#include "WindowFixture.h"

#include "catalogue/TimeOfDay.h"
#include "formats/rtf/RtfReader.h"
#include "platform/LabelControl.h"
#include "platform/data/DataControl.h"
#include "platform/richtext/RichTextBox.h"
#include "store/Database.h"

#include <QApplication>
#include <QLineEdit>
#include <QTextDocument>

using PageList = QList<WindowStores::Page>;

namespace {

// A page with only NPag and Capitulo set; the title defaults to "Cais".
WindowStores::Page numbered(int number, const QString &title = QStringLiteral("Cais"))
{
    WindowStores::Page page;
    page.NPag = number;
    page.Capitulo = title;
    return page;
}

PageList pagesNumbered(const QList<int> &numbers)
{
    PageList pages;
    for (int number : numbers)
        pages.append(numbered(number));
    return pages;
}

// Inclusive at both ends: range(1, 5) is 1, 2, 3, 4, 5, and a first above last gives an empty
// list.
QList<int> range(int first, int last)
{
    QList<int> numbers;
    for (int number = first; number <= last; ++number)
        numbers.append(number);
    return numbers;
}

// Converts numbers to the QVariantList form storedField returns, so the two compare directly.
QVariantList variants(const QList<int> &numbers)
{
    QVariantList values;
    for (int number : numbers)
        values.append(number);
    return values;
}

// Each box text is its title and prompt joined by '|', the form compared against messageTexts.
const QString ActiveBox = QStringLiteral("Arquivo Activo !|Edição de nova página.]");
const QString EmptyBox = QStringLiteral("Arquivo Vazio !|Edição de nova página]");
const QString NewPageFailureBox =
    QStringLiteral("Adição invalida!|Posição incorrecta no Arquivo .");
const QString SaveFailureBox = QStringLiteral("Gravação invalida!|Proválvel nº pag. repetido .");
const QString EarlierStepsBox = QStringLiteral("Invalid Operation!|Page not found.");
const QString NoTitleBox = QStringLiteral("AVISO|Têm de inserire o nº de página");
const QString Confirmation = QStringLiteral("Apaga documento|Quer mesmo apagar este documento ?");
const QString LastDeletedBox = QStringLiteral(
    "Arquivo vazio !|Apagou o ultimo Documento - Edição de novo documento. Agora deve activar o "
    "botão: "
    "[Edição ou Alteração de documento] e não esqueça de gravar no botão:[Grava documento.] ");
const QString DeleteFailureBox = QStringLiteral("Delecção invalida!|Posição incorrecta no eBook .");

} // namespace

class PagesTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_fixture.setUp(); }
    void cleanup() { m_fixture.tearDown(); }

    void newPageIsNumberedCountPlusOneStoredAndOpened_data();
    void newPageIsNumberedCountPlusOneStoredAndOpened();
    void timeOfDayIsTheLocaleTimeWithSecondsAndNoZone_data();
    void timeOfDayIsTheLocaleTimeWithSecondsAndNoZone();

    void saveStoresTheLastPageAndReturnsToViewMode_data();
    void saveStoresTheLastPageAndReturnsToViewMode();
    void saveWithAnEmptyTitleAsksForOneAndKeepsEditing();
    void saveReportsAFailedCountBeforeStoringAndStillStores();
    void saveReportsAStoreRefusalOnceForEachStepThatFailed();
    void wordProcessorTextIsStoredAgainOnlyWhenEditedAndThenKeepsWhatItHolds();

    void deleteAsksFirstWithNoAsTheDefault();
    void deleteAnsweredNoChangesNothing();
    void deleteOfOnePageOfSeveralShowsTheFirstPage();
    void deleteOfTheOnlyPageLeavesABlankPageInItsPlace();

private:
    void click(const char *button) { m_fixture.click(button); }
    QString text(const char *box) const { return m_fixture.control<QLineEdit>(box)->text(); }
    // Edit mode is read from the title box being writable.
    bool inEditMode() const { return !m_fixture.control<QLineEdit>("TextNomeDoc")->isReadOnly(); }
    QString note(const QString &label) const
    {
        // The text stamped on a new page: the label followed by FixedClock's time in the system
        // locale.
        return label + timeOfDayText(FixedClock().time, QLocale::system());
    }

    WindowFixture m_fixture;
};

// NPag of the new page is the row count plus one: five pages give 6, and {1, 2, 4} gives 4,
// repeating page 4, which only a unique index turns away. In the 32767-page row the new row is the
// 32768th stored, yet it is numbered 32767 again.
void PagesTest::newPageIsNumberedCountPlusOneStoredAndOpened_data()
{
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<bool>("uniqueNumbers"); // the store refuses a repeated number
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QList<int>>("lastStoredNumbers");
    QTest::addColumn<int>("storedRows");
    QTest::addColumn<int>("totalPages");

    QTest::newRow("five pages") << range(1, 5) << false << QStringList {ActiveBox} << range(1, 6)
                                << 6 << 6;
    // The first move fails on the empty table; the page is stored all the same.
    QTest::newRow("empty table") << QList<int>() << false
                                 << QStringList {EmptyBox, NewPageFailureBox} << QList<int> {1} << 1
                                 << 1;
    QTest::newRow("after a deletion in the middle")
        << QList<int> {1, 2, 4} << false << QStringList {ActiveBox} << QList<int> {1, 2, 4, 4} << 4
        << 4;
    QTest::newRow("repeated number refused")
        << QList<int> {1, 2, 4} << true << QStringList {ActiveBox, NewPageFailureBox}
        << QList<int> {1, 2, 4} << 3 << 3;
    // The sum does not fit 16 bits: the total stays, and so does the number given.
    QTest::newRow("32767 pages") << range(1, 32767) << false
                                 << QStringList {ActiveBox, NewPageFailureBox}
                                 << QList<int> {32766, 32767, 32767} << 32768 << 32767;
}

void PagesTest::newPageIsNumberedCountPlusOneStoredAndOpened()
{
    QFETCH(QList<int>, numbers);
    QFETCH(bool, uniqueNumbers);
    QFETCH(QStringList, boxes);
    QFETCH(QList<int>, lastStoredNumbers);
    QFETCH(int, storedRows);
    QFETCH(int, totalPages);
    WindowStores::create(m_fixture.storePath(), pagesNumbered(numbers));
    // The unique index on NPag makes the store refuse the repeated number, so no row is added.
    if (uniqueNumbers)
        Database::open(m_fixture.storePath())
            ->execute("CREATE UNIQUE INDEX OneOfEach ON Geral (NPag)");
    Quorvena &window = m_fixture.openWindowHere();

    click("cmdNova");

    QCOMPARE(m_fixture.dialogs.messageTexts(), boxes);
    // NPag of every stored row in row order; only its tail is compared, to spare listing 32767
    // numbers.
    const QVariantList stored = m_fixture.storedField("NPag");
    QCOMPARE(stored.size(), storedRows);
    QCOMPARE(stored.mid(stored.size() - lastStoredNumbers.size()), variants(lastStoredNumbers));
    QCOMPARE(window.variables().TotalPages, totalPages);
    QCOMPARE(m_fixture.control<LabelControl>("TextNumDoc")->text(), QString::number(totalPages));
    QVERIFY(inEditMode());
    // After a new page DataGeral is hidden and both total labels are shown, whatever the store
    // did.
    QVERIFY(m_fixture.control("DataGeral")->isHidden());
    QVERIFY(!m_fixture.control("LabelTotalDoc")->isHidden());
    QVERIFY(!m_fixture.control("LabelDispTotalDoc")->isHidden());
    if (!uniqueNumbers) {
        // The new page is the last row and the current one.
        QCOMPARE(m_fixture.storedField("Capitulo").last().toString(), note("Page created at:"));
        QCOMPARE(text("TextNomeDoc"), note("Page created at:"));
    }
}

// Every locale gets the same time, 14:05:09; the row names note where each locale's format puts a
// time zone, and no expected text contains one.
void PagesTest::timeOfDayIsTheLocaleTimeWithSecondsAndNoZone_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("expected");
    QTest::newRow("C") << "C"
                       << "14:05:09";
    QTest::newRow("pt_PT") << "pt_PT"
                           << "14:05:09";
    QTest::newRow("en_US, zone after the marker") << "en_US"
                                                  << "2:05:09 PM";
    QTest::newRow("zh_CN, zone first") << "zh_CN"
                                       << "14:05:09";
    QTest::newRow("fr_CA, quoted letters") << "fr_CA"
                                           << "14 h 05 min 09 s";
    QTest::newRow("fa_IR, zone in brackets") << "fa_IR" << QString::fromUtf8("۱۴:۰۵:۰۹");
}

void PagesTest::timeOfDayIsTheLocaleTimeWithSecondsAndNoZone()
{
    QFETCH(QString, locale);
    QFETCH(QString, expected);
    QCOMPARE(timeOfDayText(QTime(14, 5, 9), QLocale(locale)), expected);
}

void PagesTest::saveStoresTheLastPageAndReturnsToViewMode_data()
{
    QTest::addColumn<bool>("newPage"); // else the first page is edited
    QTest::addColumn<QStringList>("storedTitles");

    // The move to the last page stores the edit into the page being left; the last page is
    // then saved as shown.
    QTest::newRow("new page, the last")
        << true << QStringList {"Cais", "Ponte", "Farol", "Retrato"};
    QTest::newRow("first page, not the last") << false << QStringList {"Retrato", "Ponte", "Farol"};
}

// The box from entering new-page or edit mode is cleared, so only boxes raised by the save are
// checked.
void PagesTest::saveStoresTheLastPageAndReturnsToViewMode()
{
    QFETCH(bool, newPage);
    QFETCH(QStringList, storedTitles);
    m_fixture.openWindow({numbered(1, "Cais"), numbered(2, "Ponte"), numbered(3, "Farol")});
    click(newPage ? "cmdNova" : "cmdAdd");
    // Typed while editing, this title is what the save must store on the page being edited.
    m_fixture.control<QLineEdit>("TextNomeDoc")->setText("Retrato");
    m_fixture.dialogs.clear();

    click("cmdUpdate");

    QVariantList titles;
    for (const QString &title : storedTitles)
        titles.append(title);
    QCOMPARE(m_fixture.storedField("Capitulo"), titles);
    QCOMPARE(text("TextNomeDoc"), storedTitles.last());
    // EditTitle follows the title left shown after the save.
    QCOMPARE(m_fixture.variables().EditTitle, storedTitles.last());
    QVERIFY(!inEditMode());
    QVERIFY(m_fixture.dialogs.messages.isEmpty());
}

// The last page has a value but no title; saving it must show NoTitleBox with no icon, move focus
// from TextValorDoc to TextNomeDoc, and keep edit mode with the save button shown.
void PagesTest::saveWithAnEmptyTitleAsksForOneAndKeepsEditing()
{
    WindowStores::Page untitled = numbered(2, QString());
    untitled.ValorObra = "300 €";
    Quorvena &window = m_fixture.openWindow({numbered(1, "Cais"), untitled});
    // The window must be active for focusWidget to report the focus move.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    click("cmdAdd");
    m_fixture.control<QLineEdit>("TextValorDoc")->setFocus();

    click("cmdUpdate");

    QCOMPARE(m_fixture.dialogs.messageTexts(), QStringList {NoTitleBox});
    QCOMPARE(m_fixture.dialogs.messages.first().icon, MessageIcon::None);
    QCOMPARE(QApplication::focusWidget(), m_fixture.control("TextNomeDoc"));
    QVERIFY(inEditMode());
    QVERIFY(!m_fixture.control("cmdUpdate")->isHidden());
    QCOMPARE(text("TextValorDoc"), QString("300 €")); // the last page is shown, not saved
}

void PagesTest::saveReportsAFailedCountBeforeStoringAndStillStores()
{
    // 32,768 pages: the count does not fit 16 bits, so the save's first step fails.
    m_fixture.openWindow(pagesNumbered(range(1, 32767)));
    // The new page makes 32768 rows.
    click("cmdNova");
    m_fixture.control<QLineEdit>("TextNomeDoc")->setText("Retrato");
    m_fixture.dialogs.clear();

    click("cmdUpdate");

    QCOMPARE(m_fixture.dialogs.messageTexts(), QStringList {EarlierStepsBox});
    QCOMPARE(m_fixture.dialogs.messages.first().icon, MessageIcon::Exclamation);
    // Despite the box, the title is stored in the last row and edit mode ends.
    QCOMPARE(m_fixture.storedField("Capitulo").last().toString(), QString("Retrato"));
    QVERIFY(!inEditMode());
}

void PagesTest::saveReportsAStoreRefusalOnceForEachStepThatFailed()
{
    WindowStores::create(m_fixture.storePath(), {numbered(1, "Cais"), numbered(2, "Ponte")});
    // The trigger aborts every UPDATE on Geral, so each write to an existing row fails while reads
    // still work.
    Database::open(m_fixture.storePath())
        ->execute("CREATE TRIGGER NoChanges BEFORE UPDATE ON Geral BEGIN SELECT RAISE(ABORT, "
                  "'refused'); END");
    m_fixture.openWindowHere();
    click("cmdAdd");
    m_fixture.control<QLineEdit>("TextNomeDoc")->setText("Retrato");

    click("cmdUpdate");

    // The move before the count and the save itself both fail to store the title.
    QCOMPARE(m_fixture.dialogs.messageTexts(), QStringList({EarlierStepsBox, SaveFailureBox}));
    // Both titles are as they were, and edit mode ends anyway.
    QCOMPARE(m_fixture.storedField("Capitulo"), QVariantList({"Cais", "Ponte"}));
    QVERIFY(!inEditMode());
}

// A page whose text a word processor wrote: a table, a link, a list, a footnote, a metafile.
void PagesTest::wordProcessorTextIsStoredAgainOnlyWhenEditedAndThenKeepsWhatItHolds()
{
    // Loaded as pagina, this text is first saved with no edit and must come back as the same
    // string; after one typed letter the rewritten text must still carry each group the list below
    // names.
    const QString pagina = QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl "
        ";\\red0\\green0\\blue255;}\n"
        "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}}"
        "\\listid7}}"
        "{\\*\\listoverridetable{\\listoverride\\listid7\\listoverridecount0\\ls1}}\n"
        "\\pard Ver {\\field{\\*\\fldinst HYPERLINK \"http://example.org/\"}{\\fldrslt o site}}"
        "{\\super\\chftn}{\\footnote \\pard Nota.}\\par\n"
        "\\trowd\\cellx3000\\cellx6000\\pard\\intbl Obra\\cell Pre\\'e7o\\cell\\row\n"
        "\\pard\\ls1 Um\\par Dois\\par\n"
        "\\pard {\\pict\\wmetafile8\\picwgoal600\\pichgoal300 0100090000}\\par}");
    WindowStores::Page page = numbered(1, "Cais");
    page.pagina = pagina;
    m_fixture.openWindow({page});
    auto *richText = m_fixture.control<RichTextBox>("richtextboxdocumento");

    click("cmdAdd");
    click("cmdUpdate");
    // A save with no keystroke stores pagina exactly as loaded.
    QCOMPARE(m_fixture.storedField("pagina"), QVariantList {pagina});

    click("cmdAdd");
    QTextCursor cursor(richText->document());
    // Position 1 is after the leading V, so typing z turns "Ver" into "Vzer".
    cursor.setPosition(1);
    richText->setTextCursor(cursor);
    richText->setFocus();
    QTest::keyClick(richText, Qt::Key_Z);
    click("cmdUpdate");

    const QString stored = m_fixture.storedField("pagina").first().toString();
    for (const char *kept :
         {"HYPERLINK \"http://example.org/\"", "{\\footnote \\pard Nota.}", "\\cellx6000", "\\row",
          "\\ls1", "{\\*\\listtable ", "\\wmetafile8", "0100090000"})
        QVERIFY2(stored.contains(QLatin1StringView(kept)), kept);
    // The rewritten text must still parse, and its plain text, with the placeholder characters of
    // embedded objects removed, must read as the edited page.
    QTextDocument document;
    QVERIFY(RtfReader::read(stored, document));
    QCOMPARE(document.toPlainText().remove(QChar::ObjectReplacementCharacter),
             QString("Vzer o site\nObra\nPreço\nUm\nDois\n"));
}

// The confirmation must use the Stop icon and Yes and No buttons with No as the default, and it
// names a help file and context.
void PagesTest::deleteAsksFirstWithNoAsTheDefault()
{
    m_fixture.openWindow({numbered(1), numbered(2)});
    click("cmdAdd");
    click("cmdUpdate"); // view mode, with the delete command shown

    click("cmdDelete");

    QCOMPARE(m_fixture.dialogs.messages.size(), 1);
    const MessageRequest &box = m_fixture.dialogs.messages.first();
    QCOMPARE(box.title + u'|' + box.prompt, Confirmation);
    QCOMPARE(box.icon, MessageIcon::Stop);
    QCOMPARE(box.buttons, MessageButtons::YesNo);
    QCOMPARE(box.defaultButton, MessageAnswer::No);
    QCOMPARE(box.helpFile, QString("DEMO.HLP"));
    QCOMPARE(box.helpContext, 1000);
}

void PagesTest::deleteAnsweredNoChangesNothing()
{
    m_fixture.openWindow({numbered(1, "Cais"), numbered(2, "Ponte")});
    click("cmdAdd");
    click("cmdUpdate"); // view mode on the last page, with the delete command shown
    // Queues No as the answer to the next box, so the confirmation is declined.
    m_fixture.dialogs.answerNextMessage(MessageAnswer::No);

    click("cmdDelete");

    QCOMPARE(m_fixture.dialogs.messageTexts(), QStringList {Confirmation});
    QCOMPARE(m_fixture.storedField("Capitulo"), QVariantList({"Cais", "Ponte"}));
    QCOMPARE(text("TextNomeDoc"), QString("Ponte"));
}

void PagesTest::deleteOfOnePageOfSeveralShowsTheFirstPage()
{
    m_fixture.openWindow({numbered(1, "Cais"), numbered(2, "Ponte"), numbered(3, "Farol")});
    click("cmdAdd");
    click("cmdUpdate"); // the last page is current
    m_fixture.dialogs.answerNextMessage(MessageAnswer::Yes);

    click("cmdDelete");

    QCOMPARE(m_fixture.dialogs.messageTexts(), QStringList {Confirmation});
    QCOMPARE(m_fixture.storedField("Capitulo"), QVariantList({"Cais", "Ponte"}));
    // With the last of three pages deleted, page 1 is shown and edit mode stays off.
    QCOMPARE(text("TextNomeDoc"), QString("Cais"));
    QVERIFY(!inEditMode());
    // No recount: the total is the one the save counted.
    QCOMPARE(m_fixture.variables().TotalPages, 3);
}

void PagesTest::deleteOfTheOnlyPageLeavesABlankPageInItsPlace()
{
    m_fixture.openWindow({numbered(1, "Cais")});
    click("cmdAdd");
    click("cmdUpdate");
    m_fixture.dialogs.answerNextMessage(MessageAnswer::Yes);

    click("cmdDelete");

    // The move to the first page fails on the table left empty; the blank page is stored.
    QCOMPARE(m_fixture.dialogs.messageTexts(),
             QStringList({Confirmation, LastDeletedBox, DeleteFailureBox}));
    // NomeDoc holds the blank page's stamp, and NPag and Capitulo are null, so the title box shows
    // nothing.
    QCOMPARE(m_fixture.storedField("NomeDoc"),
             QVariantList {note("Documento em branco criado ás:")});
    QCOMPARE(m_fixture.storedField("NPag"), QVariantList {QVariant()});
    QCOMPARE(m_fixture.storedField("Capitulo"), QVariantList {QVariant()});
    QCOMPARE(text("TextNomeDoc"), QString());
    // TotalPages is 1 once the only page has given way to the blank one.
    QCOMPARE(m_fixture.variables().TotalPages, 1);
    QVERIFY(!inEditMode());
}

QTEST_MAIN(PagesTest)
#include "tst_pages.moc"
