/*
 * Drives the catalogue window's editing commands through a WindowFixture. After each sequence of
 * clicks it checks which input-panel controls are shown, whether the entry fields accept typing
 * and which message boxes were recorded. Data-driven rows give the clicks as step strings that the
 * click helper parses, so a step can answer a confirmation or run a hidden button's handler. Each
 * test gets a fresh fixture from init and cleanup. It then opens the window either on three
 * prepared pages or with no store, and checks what finishing writes back and when the click sound
 * starts.
 */
#include "WindowFixture.h"

#include "platform/ThreeDButton.h"
#include "platform/data/DataControl.h"
#include "platform/richtext/RichTextBox.h"
#include "resources/Resources.h"

#include <QLineEdit>

using PageList = QList<WindowStores::Page>;

namespace {

// Only the number and title differ between pages; the other fields are identical, so a value typed
// by a test stands out in the stored column (three equal SubCapitulo values and then the typed
// one).
WindowStores::Page numbered(int number, const QString &title)
{
    WindowStores::Page page;
    page.NPag = number;
    page.Capitulo = title;
    page.SubCapitulo = QStringLiteral("Óleo sobre tela");
    page.ValorObra = QStringLiteral("900 €");
    return page;
}

// Three pages keep the table non-empty; page 1's title "Cais" is what finishing is expected to
// show.
const PageList ThreePages = {numbered(1, "Cais"), numbered(2, "Ponte"), numbered(3, "Farol")};

// Every control that an editing step shows or hides.
const QStringList Switched = {"LabelValorDoc",       "cmdNova",       "cmdAdd",
                              "cmdUpdate",           "cmdDelete",     "Contador",
                              "cmdRefresh",          "LabelTotalDoc", "LabelDispTotalDoc",
                              "SSPanelListaImagens", "DataGeral"};

// Compared verbatim with the fixture's recorded message texts, so any change to the window's
// wording must be copied here.
const QString EmptyTableBox = QStringLiteral(
    "Arquivo vazio !|Deve primeiro criare uma nova página. activando o botão: [Nova página].");
const QString AddFailureBox = QStringLiteral("Edição invalida! |Fim de arquivo.");

} // namespace

class EditingTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_fixture.setUp(); }
    void cleanup() { m_fixture.tearDown(); }

    void eachEditingStepLeavesItsArrangement_data();
    void eachEditingStepLeavesItsArrangement();
    void editOnAnEmptyTableAsksForANewPageAndChangesNothing();
    void editWithTheStoreMissingTakesTheEmptyTableBranchThenReportsTheFailure();
    void finishingStoresWhatWasTypedAndShowsTheFirstPage();
    void finishingWithTheStoreMissingStillReturnsToViewModeAndSaysWhy();
    void editingCommandsPlayTheClickSoundBeforeAnythingElse_data();
    void editingCommandsPlayTheClickSoundBeforeAnythingElse();

private:
    void click(const QString &step);
    QStringList shownControls() const;
    bool fieldsUnlocked() const;

    // Rebuilt by init and torn down by cleanup, so no state carries between test functions or data
    // rows.
    WindowFixture m_fixture;
};

// A click of the reader's on a shown control. "cmdDelete:Yes" answers the confirmation
// with Yes; "cmdRefresh:hidden" runs the handler of a button that is hidden at that point.
void EditingTest::click(const QString &step)
{
    // A step without a colon has one part, and value(1) then returns a default QString that
    // matches neither suffix, so it becomes a plain click.
    const QStringList parts = step.split(u':');
    const QByteArray name = parts.first().toLatin1();
    // The answer is queued before the click because the confirmation opens inside the handler the
    // click runs.
    if (parts.value(1) == "Yes")
        m_fixture.dialogs.answerNextMessage(MessageAnswer::Yes);
    if (parts.value(1) == "hidden") {
        // Checked first so the row fails outright if the button turns out to be visible.
        // QAbstractButton::click then runs its handler regardless of visibility.
        QVERIFY(m_fixture.control(name.constData())->isHidden());
        m_fixture.control<QAbstractButton>(name.constData())->click();
    } else {
        m_fixture.click(name.constData());
    }
}

// Names come back in Switched's order, so every expected list in the rows must follow that order.
// A control not yet created under PainelEntrada is skipped rather than failing the lookup.
QStringList EditingTest::shownControls() const
{
    QStringList names;
    // The import panel is made the first time edit mode shows it.
    for (const QString &name : Switched) {
        const auto *control = m_fixture.control("PainelEntrada")->findChild<QWidget *>(name);
        if (control && !control->isHidden())
            names << name;
    }
    return names;
}

bool EditingTest::fieldsUnlocked() const
{
    // The title box decides the answer. The other two boxes and the rich text must agree with it,
    // and a mismatch stops the whole run through qFatal rather than failing one row.
    const bool unlocked = !m_fixture.control<QLineEdit>("TextNomeDoc")->isReadOnly();
    for (const char *box : {"TextTipoDoc", "TextValorDoc"})
        if (m_fixture.control<QLineEdit>(box)->isReadOnly() == unlocked)
            qFatal("%s is not locked as the title box is", box);
    if (m_fixture.control<RichTextBox>("richtextboxdocumento")->Locked() == unlocked)
        qFatal("the rich text is not locked as the title box is");
    return unlocked;
}

void EditingTest::eachEditingStepLeavesItsArrangement_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("unlocked");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("boxes");

    const QString newPageBox = QStringLiteral("Arquivo Activo !|Edição de nova página.]");
    const QString confirmation =
        QStringLiteral("Apaga documento|Quer mesmo apagar este documento ?");
    const QStringList editMode = {"LabelValorDoc",       "cmdNova",       "cmdAdd",
                                  "cmdUpdate",           "LabelTotalDoc", "LabelDispTotalDoc",
                                  "SSPanelListaImagens", "DataGeral"};
    // After finishing, the delete, counter and finishing controls are hidden again along with the
    // edit-only ones.
    const QStringList finished = {"LabelValorDoc", "cmdNova", "cmdAdd", "DataGeral"};
    const QStringList saved = {"LabelValorDoc", "cmdNova",           "cmdAdd",
                               "cmdDelete",     "Contador",          "cmdRefresh",
                               "LabelTotalDoc", "LabelDispTotalDoc", "DataGeral"};

    QTest::newRow("view mode at start")
        << QStringList() << false << QStringList {"LabelValorDoc", "cmdNova", "cmdAdd", "DataGeral"}
        << QStringList();
    QTest::newRow("edit") << QStringList {"cmdAdd"} << true << editMode << QStringList();
    // Editing hides the finishing command; its handler still returns to view mode.
    QTest::newRow("edit, finish") << QStringList {"cmdAdd", "cmdRefresh:hidden"} << false
                                  << finished << QStringList();
    QTest::newRow("edit, save") << QStringList {"cmdAdd", "cmdUpdate"} << false << saved
                                << QStringList();
    QTest::newRow("edit, save, finish")
        << QStringList {"cmdAdd", "cmdUpdate", "cmdRefresh"} << false << finished << QStringList();
    QTest::newRow("edit, save, edit again")
        << QStringList {"cmdAdd", "cmdUpdate", "cmdAdd"} << true << editMode << QStringList();
    // The new page's command hides the bar; saving leaves it hidden.
    QTest::newRow("new page")
        << QStringList {"cmdNova"} << true
        << QStringList {"LabelValorDoc",      "cmdNova",       "cmdAdd",
                        "cmdUpdate",          "LabelTotalDoc", "LabelDispTotalDoc",
                        "SSPanelListaImagens"}
        << QStringList {newPageBox};
    // The saved arrangement minus its last name, DataGeral: the new page's command hid the bar and
    // saving does not bring it back.
    QTest::newRow("new page, save")
        << QStringList {"cmdNova", "cmdUpdate"} << false
        << QStringList(saved.mid(0, saved.size() - 1)) << QStringList {newPageBox};
    QTest::newRow("new page, save, finish") << QStringList {"cmdNova", "cmdUpdate", "cmdRefresh"}
                                            << false << finished << QStringList {newPageBox};
    // The negative lookahead keeps every name except exactly SSPanelListaImagens, so closing the
    // panel leaves the rest of edit mode in place.
    QTest::newRow("edit, close the panel")
        << QStringList {"cmdAdd", "BotaoFechaListaImagens"} << true
        << QStringList(editMode).filter(QRegularExpression("^(?!SSPanelListaImagens$)"))
        << QStringList();
    QTest::newRow("edit, close the panel, edit again")
        << QStringList {"cmdAdd", "BotaoFechaListaImagens", "cmdAdd"} << true << editMode
        << QStringList();
    // Both answers leave the same arrangement and record the same single confirmation. The Yes row
    // checks the arrangement after the page is deleted.
    QTest::newRow("edit, save, delete answered No")
        << QStringList {"cmdAdd", "cmdUpdate", "cmdDelete"} << false << saved
        << QStringList {confirmation};
    QTest::newRow("edit, save, delete answered Yes")
        << QStringList {"cmdAdd", "cmdUpdate", "cmdDelete:Yes"} << false << saved
        << QStringList {confirmation};
}

void EditingTest::eachEditingStepLeavesItsArrangement()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, unlocked);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, boxes);
    // The window is opened before any step, so each row starts from the view mode shown in the
    // first row.
    m_fixture.openWindow(ThreePages);

    for (const QString &step : steps)
        click(step);

    QCOMPARE(shownControls(), shown);
    QCOMPARE(fieldsUnlocked(), unlocked);
    QCOMPARE(m_fixture.dialogs.messageTexts(), boxes);
}

void EditingTest::editOnAnEmptyTableAsksForANewPageAndChangesNothing()
{
    m_fixture.openWindow({});
    // Captured after opening, so the check below only asks that the refused edit changes nothing,
    // whatever the empty window shows.
    const QStringList before = shownControls();

    click("cmdAdd");

    QCOMPARE(m_fixture.dialogs.messageTexts(), QStringList {EmptyTableBox});
    QCOMPARE(m_fixture.dialogs.messages.first().icon, MessageIcon::Exclamation);
    QCOMPARE(shownControls(), before);
    QVERIFY(!fieldsUnlocked());
}

void EditingTest::editWithTheStoreMissingTakesTheEmptyTableBranchThenReportsTheFailure()
{
    // Without the store, the edit handler first takes the empty-table branch and then reports the
    // failed add. That gives two boxes in that order, and the last one must carry the exclamation
    // icon.
    m_fixture.openWindowHere(); // no KT.qzd here

    click("cmdAdd");

    QCOMPARE(m_fixture.dialogs.messageTexts(), QStringList({EmptyTableBox, AddFailureBox}));
    QCOMPARE(m_fixture.dialogs.messages.last().icon, MessageIcon::Exclamation);
    QVERIFY(!fieldsUnlocked());
}

void EditingTest::finishingStoresWhatWasTypedAndShowsTheFirstPage()
{
    m_fixture.openWindow(ThreePages);
    click("cmdAdd");
    // Saving returns to view mode with cmdRefresh visible. The new page's command then adds a
    // fourth page and leaves that button shown.
    click("cmdUpdate"); // view mode, with the finishing command shown
    click("cmdNova"); // it stays shown while the new page is edited
    QTest::keyClicks(m_fixture.control<QLineEdit>("TextTipoDoc"), "Aguarela");
    // Cleared so that the new page's box does not count against the expectation that finishing
    // raises none.
    m_fixture.dialogs.clear();

    click("cmdRefresh");

    // Three untouched values followed by the typed one show that finishing stored the new page's
    // field. The title box showing "Cais" shows it moved back to page 1.
    QCOMPARE(m_fixture.storedField("SubCapitulo"),
             QVariantList({"Óleo sobre tela", "Óleo sobre tela", "Óleo sobre tela", "Aguarela"}));
    QCOMPARE(m_fixture.control<QLineEdit>("TextNomeDoc")->text(), QString("Cais"));
    QVERIFY(m_fixture.dialogs.messages.isEmpty());
}

void EditingTest::finishingWithTheStoreMissingStillReturnsToViewModeAndSaysWhy()
{
    m_fixture.openWindowHere(); // no KT.qzd here, so edit mode never made the import panel
    // These are shown and DataGeral hidden as edit mode would leave them, so returning to view
    // mode has something to hide and to show.
    for (const char *name :
         {"cmdUpdate", "cmdDelete", "Contador", "cmdRefresh", "LabelTotalDoc", "LabelDispTotalDoc"})
        m_fixture.control(name)->show();
    m_fixture.control("DataGeral")->hide();

    click("cmdRefresh");

    QCOMPARE(shownControls(), QStringList({"cmdNova", "cmdAdd", "DataGeral"}));
    QVERIFY(!fieldsUnlocked());
    QCOMPARE(m_fixture.dialogs.messages.size(), 1);
    const MessageRequest &box = m_fixture.dialogs.messages.first();
    QCOMPARE(box.title, QString("Quorvena"));
    QCOMPARE(box.icon, MessageIcon::Exclamation);
    // The prompt must name the missing store file; the full prompt is printed if it does not.
    QVERIFY2(box.prompt.contains("KT.qzd"), qPrintable(box.prompt));
}

void EditingTest::editingCommandsPlayTheClickSoundBeforeAnythingElse_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("cmdAdd") << QStringList {"cmdAdd"};
    QTest::newRow("cmdRefresh") << QStringList {"cmdAdd", "cmdUpdate", "cmdRefresh"};
    QTest::newRow("cmdNova") << QStringList {"cmdNova"};
    QTest::newRow("cmdUpdate") << QStringList {"cmdAdd", "cmdUpdate"};
    QTest::newRow("cmdDelete") << QStringList {"cmdAdd", "cmdUpdate", "cmdDelete"};
    QTest::newRow("BotaoFechaListaImagens") << QStringList {"cmdAdd", "BotaoFechaListaImagens"};
}

void EditingTest::editingCommandsPlayTheClickSoundBeforeAnythingElse()
{
    QFETCH(QStringList, steps);
    m_fixture.openWindow(ThreePages);
    for (const QString &step : steps.mid(0, steps.size() - 1))
        click(step);
    // Reset after the preparing clicks, so only the events of the final click are recorded.
    m_fixture.sound = RecordingSoundOutput();
    QStringList soundAtTheFirstBox;
    // Runs while a box is open and copies the sound events only at the first box, showing how far
    // the sound had got before any box appeared.
    m_fixture.dialogs.whileOpen([&] {
        if (soundAtTheFirstBox.isEmpty())
            soundAtTheFirstBox = m_fixture.sound.events;
    });

    click(steps.last());

    // Exactly one stop followed by one play, and the played bytes must equal that resource.
    QCOMPARE(m_fixture.sound.events, QStringList({"stop", "play"}));
    QCOMPARE(m_fixture.sound.played, QByteArrayList {Resources::load("ATM_SOUND", 20)});
    // Only rows whose command raises a box can check the ordering against a box.
    if (!m_fixture.dialogs.messages.isEmpty())
        QCOMPARE(soundAtTheFirstBox, QStringList({"stop", "play"}));
}

QTEST_MAIN(EditingTest)
#include "tst_editing.moc"
