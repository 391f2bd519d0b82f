/*
 * Checks the search panel SSPanelPesquisa: the class, place, look, stacking and tab order of its
 * children, how the menu label and the green button open it, and how BotFechaPesquisa closes it.
 * It also covers what selecting one of three radio options and clicking BotaoPesquisa do. A search
 * asks for its key in an input box, answered beforehand through dialogs.answerNextInput. It then
 * shows the page reached, leaves the page table on an index named by the option, and shows result
 * labels. Results are read as the set of visible result labels. Selecting an option hides them and
 * shows the search button, so the order of clicks in each test matters.
 */
#include "WindowFixture.h"

#include "platform/BgrColor.h"
#include "platform/ImageControl.h"
#include "platform/LabelControl.h"
#include "platform/ThreeDButton.h"
#include "platform/ThreeDPanel.h"

#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QRadioButton>

using PageList = QList<WindowStores::Page>;

class SearchPanelTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { w.setUp(); }
    void cleanup() { w.tearDown(); }

    void panelControlsHaveTheirKindPlaceAndStartingState_data();
    void panelControlsHaveTheirKindPlaceAndStartingState();
    void panelLabelsAndOptionsHaveTheirLook_data();
    void panelLabelsAndOptionsHaveTheirLook();
    void backgroundLiesBeneathTheWholePanel();
    void optionsFormOneGroupThatSelectsOneAtATime();
    void focusMovesThroughThePanelInItsOrder();

    void menuLabelAndGreenButtonOpenThePanel_data();
    void menuLabelAndGreenButtonOpenThePanel();
    void selectingAnOptionHidesTheResultsAndShowsTheSearchButton();
    void optionStepsRunOnlyAsTheOptionBecomesSelected_data();
    void optionStepsRunOnlyAsTheOptionBecomesSelected();
    void searchFindsOrReportsAndClearsTheOptions_data();
    void searchFindsOrReportsAndClearsTheOptions();
    void searchWithNoOptionAsksForOne();
    void closingThePanelKeepsTheSelectionAndTheResults();

private:
    QStringList shownResults() const;
    void search(const char *option, const QString &key);

    WindowFixture w;
};

namespace {
// Result labels in the order shownResults reports them; Options lists the three options from top
// to bottom of the panel.
const QStringList ResultLabels = {"LabelPesqEfectuada", "LabelEncontra", "LabelNaoEncontra"};
const QStringList Options = {"OptionNumPag", "OptionCapitulo", "OptionSubCapitulo"};
} // namespace

// Uses isHidden, the control's own hidden flag, so a label counts as shown even while the panel
// around it is hidden.
QStringList SearchPanelTest::shownResults() const
{
    QStringList shown;
    for (const QString &name : ResultLabels) {
        if (!w.control(name.toLatin1().constData())->isHidden())
            shown << name;
    }
    return shown;
}

// Opens the panel, selects an option and queues the input answer before the click that asks for
// it.
void SearchPanelTest::search(const char *option, const QString &key)
{
    w.click("LabelPesquisa");
    w.click(option);
    w.dialogs.answerNextInput(key);
    w.click("BotaoPesquisa");
}

// Each row is named after a control, and that name is read back as the data tag to find it; place
// is relative to the panel.
void SearchPanelTest::panelControlsHaveTheirKindPlaceAndStartingState_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("place"); // pixels, within SSPanelPesquisa
    QTest::addColumn<bool>("visible");

    const struct
    {
        const char *name;
        const char *kind;
        QRect place;
        bool visible;
    } rows[] = {
        {"FundoPesquisa", "ImageControl", {0, 0, 137, 305}, true},
        {"LabelPesqEfectuada", "LabelControl", {8, 32, 121, 17}, false},
        {"Label1", "LabelControl", {32, 72, 65, 17}, true},
        {"OptionNumPag", "QRadioButton", {104, 72, 17, 17}, true},
        {"Label2", "LabelControl", {32, 96, 65, 17}, true},
        {"OptionCapitulo", "QRadioButton", {104, 96, 17, 19}, true},
        {"Label3", "LabelControl", {32, 120, 65, 17}, true},
        {"OptionSubCapitulo", "QRadioButton", {104, 120, 17, 18}, true},
        {"BotaoPesquisa", "ThreeDButton", {48, 152, 38, 38}, false},
        {"LabelEncontra", "LabelControl", {7, 208, 121, 17}, false},
        {"LabelNaoEncontra", "LabelControl", {8, 240, 121, 17}, false},
        {"BotFechaPesquisa", "ThreeDButton", {32, 272, 65, 19}, true},
        {"BotRepaginar2", "ImageControl", {104, 272, 20, 20}, true},
    };
    for (const auto &row : rows)
        QTest::newRow(row.name) << QString::fromLatin1(row.kind) << row.place << row.visible;
}

void SearchPanelTest::panelControlsHaveTheirKindPlaceAndStartingState()
{
    QFETCH(QString, kind);
    QFETCH(QRect, place);
    QFETCH(bool, visible);
    w.openWindow(numberedPages(1));

    auto *panel = w.control<ThreeDPanel>("SSPanelPesquisa");
    QWidget *found = w.control(QTest::currentDataTag());
    QCOMPARE(found->parentWidget(), panel);
    // The class name must match exactly, so a subclass would fail.
    QCOMPARE(QString::fromLatin1(found->metaObject()->className()), kind);
    QCOMPARE(found->geometry(), place);
    // Compared with isVisibleTo the panel, because the panel itself starts hidden and isVisible
    // would be false for every child.
    QCOMPARE(found->isVisibleTo(panel), visible);
    QVERIFY(found->isEnabled());
    if (auto *option = qobject_cast<QRadioButton *>(found))
        QVERIFY(!option->isChecked());
    // The panel starts hidden, whatever its children's own flags.
    QVERIFY(panel->isHidden());
}

// Colours are given as BGR numbers and turned into QColor by colorFromBgr.
void SearchPanelTest::panelLabelsAndOptionsHaveTheirLook_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("foreColor");
    QTest::addColumn<QString>("fontFamily");

    const QString arial = QStringLiteral("Arial");
    const QString windowFont = QStringLiteral("MS Sans Serif");
    const struct
    {
        const char *name;
        QString text;
        quint32 bgr;
        QString family;
    } rows[] = {
        {"LabelPesqEfectuada", "Search Made !", 0xFFFFC0, windowFont},
        {"Label1", "Number", 0xFFFFFF, windowFont},
        {"Label2", "Title", 0xFFFFFF, windowFont},
        {"Label3", "Description", 0xFFFFFF, windowFont},
        {"LabelEncontra", "Found it!", 0xC0FFFF, windowFont},
        {"LabelNaoEncontra", "Not Found it !", 0x0000FF, windowFont},
        {"OptionNumPag", "Picture Nr", 0xFFFFC0, arial},
        {"OptionCapitulo", "Picture Title", 0xFFFFC0, arial},
        {"OptionSubCapitulo", "Picture Description", 0xFFFFC0, arial},
    };
    for (const auto &row : rows)
        QTest::newRow(row.name) << row.text << colorFromBgr(row.bgr) << row.family;
}

void SearchPanelTest::panelLabelsAndOptionsHaveTheirLook()
{
    QFETCH(QString, text);
    QFETCH(QColor, foreColor);
    QFETCH(QString, fontFamily);
    w.openWindow(numberedPages(1));

    QWidget *found = w.control(QTest::currentDataTag());
    // Labels have centred text and no filled background; options fill a black background instead.
    if (auto *label = qobject_cast<LabelControl *>(found)) {
        QCOMPARE(label->text(), text);
        QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QVERIFY(!label->autoFillBackground()); // transparent
    } else {
        auto *option = qobject_cast<QRadioButton *>(found);
        QCOMPARE(option->text(), text);
        QCOMPARE(option->palette().color(QPalette::Window), QColor(Qt::black));
        QVERIFY(option->autoFillBackground());
    }
    QCOMPARE(found->palette().color(QPalette::WindowText), foreColor);
    QCOMPARE(found->font().family(), fontFamily);
    // Every label and option uses 8.25 points.
    QCOMPARE(found->font().pointSizeF(), 8.25);
}

void SearchPanelTest::backgroundLiesBeneathTheWholePanel()
{
    w.openWindow(numberedPages(1));
    auto *panel = w.control<ThreeDPanel>("SSPanelPesquisa");
    auto *background = w.control<ImageControl>("FundoPesquisa");

    // Children stack in their order: the first lies behind all the others.
    QCOMPARE(panel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).first(), background);
    QVERIFY(background->stretch());
    // Pictures are compared as QImage, since QPixmap has no equality operator.
    QCOMPARE(background->picture().toImage(),
             Resources::bitmap(Resources::PanelBackground).toImage());
    QCOMPARE(w.control<ThreeDButton>("BotaoPesquisa")->picture().toImage(),
             Resources::bitmap(Resources::SearchButtonP).toImage());
    QCOMPARE(w.control<ThreeDButton>("BotFechaPesquisa")->picture().toImage(),
             Resources::bitmap(Resources::CloseBar).toImage());
    QCOMPARE(w.control<ImageControl>("BotRepaginar2")->picture().toImage(),
             Resources::bitmap(Resources::GreySphere).toImage());
    // Both buttons carry a single space as their text.
    for (const char *button : {"BotaoPesquisa", "BotFechaPesquisa"})
        QCOMPARE(w.control<ThreeDButton>(button)->text(), QStringLiteral(" "));
}

// After each click all three options are checked, so a previous selection that stayed checked
// would fail.
void SearchPanelTest::optionsFormOneGroupThatSelectsOneAtATime()
{
    w.openWindow(numberedPages(1));
    w.click("LabelPesquisa");
    for (const QString &selected :
         QStringList {"OptionCapitulo", "OptionSubCapitulo", "OptionNumPag"}) {
        w.click(selected.toLatin1().constData());
        for (const QString &name : Options)
            QCOMPARE(w.control<QRadioButton>(name.toLatin1().constData())->isChecked(),
                     name == selected);
    }
}

void SearchPanelTest::focusMovesThroughThePanelInItsOrder()
{
    Quorvena &window = w.openWindow(numberedPages(1));
    // Keyboard focus and Tab need the window to be active.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    w.click("LabelPesquisa");

    QStringList chain;
    // Follows nextInFocusChain for six widgets, tab stops or not, starting at the last option; the
    // options come in reverse panel order.
    for (QWidget *next = w.control("OptionSubCapitulo"); chain.size() < 6;
         next = next->nextInFocusChain())
        chain << next->objectName();
    QCOMPARE(chain,
             QStringList({"OptionSubCapitulo", "OptionCapitulo", "OptionNumPag", "BotaoPesquisa",
                          "BotFechaPesquisa", "richtextboxdocumento"}));

    // The option group is one tab stop: its selected option, or its first while none is.
    const auto tabStops = [] {
        QStringList order;
        // Tabs from TextNomeDoc until focus returns to it; the 30-step bound ends the loop if it
        // never does.
        for (int step = 0; step < 30; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            const QString name = QApplication::focusWidget()->objectName();
            if (name == "TextNomeDoc")
                break;
            order << name;
        }
        return order;
    };
    const QStringList before = {"TextTipoDoc", "TextValorDoc", "cmdAdd", "cmdNova"};
    w.control("TextNomeDoc")->setFocus();
    // With no option selected the group is entered at OptionSubCapitulo and the hidden
    // BotaoPesquisa is not a stop; once OptionCapitulo is selected the group stop is that option,
    // and BotaoPesquisa, now shown, follows it.
    QCOMPARE(tabStops(),
             before
                 + QStringList({"OptionSubCapitulo", "BotFechaPesquisa", "richtextboxdocumento"}));
    w.click("OptionCapitulo");
    w.control("TextNomeDoc")->setFocus();
    QCOMPARE(tabStops(),
             before
                 + QStringList({"OptionCapitulo", "BotaoPesquisa", "BotFechaPesquisa",
                                "richtextboxdocumento"}));
}

// Opening by the menu label plays sound 20; the green button opens the panel silently.
void SearchPanelTest::menuLabelAndGreenButtonOpenThePanel_data()
{
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QList<int>>("sounds");
    QTest::newRow("menu label") << "LabelPesquisa" << QList<int> {20};
    QTest::newRow("green button") << "ImgMovGren" << QList<int> {};
}

void SearchPanelTest::menuLabelAndGreenButtonOpenThePanel()
{
    QFETCH(QString, opener);
    QFETCH(QList<int>, sounds);
    w.openWindow(numberedPages(1));

    w.click(opener.toLatin1().constData());
    QVERIFY(w.control("SSPanelPesquisa")->isVisible());
    QCOMPARE(w.soundsPlayed(), sounds);
    // Showing it again changes nothing inside it.
    w.click("OptionNumPag");
    w.click(opener.toLatin1().constData());
    QVERIFY(w.control<QRadioButton>("OptionNumPag")->isChecked());
    QVERIFY(w.control("BotaoPesquisa")->isVisible());
}

// A found search shows two result labels and hides the button; then each option click hides all
// results and shows the button again, with one input and no message box in all.
void SearchPanelTest::selectingAnOptionHidesTheResultsAndShowsTheSearchButton()
{
    w.openWindow(numberedPages(3));
    search("OptionNumPag", QStringLiteral("2"));
    QCOMPARE(shownResults(), QStringList({"LabelPesqEfectuada", "LabelEncontra"}));
    QVERIFY(w.control("BotaoPesquisa")->isHidden());

    for (const QString &option : Options) {
        w.click(option.toLatin1().constData());
        QCOMPARE(shownResults(), QStringList());
        QVERIFY(w.control("BotaoPesquisa")->isVisible());
    }
    QVERIFY(w.dialogs.inputs.size() == 1 && w.dialogs.messages.isEmpty());
}

// stepsRun means the results are hidden and the search button is shown. Only a change of
// selection, by click or arrow key, should do that. A click or Space on the option already
// selected should not.
void SearchPanelTest::optionStepsRunOnlyAsTheOptionBecomesSelected_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<int>("key"); // a key pressed on the selected option instead of a click
    QTest::addColumn<QString>("selectedAfter");
    QTest::addColumn<bool>("stepsRun");

    for (const QString &option : Options)
        QTest::addRow("%s clicked again", qPrintable(option))
            << option << option << 0 << option << false;
    QTest::newRow("Number, then Title") << "OptionNumPag"
                                        << "OptionCapitulo" << 0 << "OptionCapitulo" << true;
    QTest::newRow("Description, then Number") << "OptionSubCapitulo"
                                              << "OptionNumPag" << 0 << "OptionNumPag" << true;
    QTest::newRow("space on the selected option")
        << "OptionCapitulo"
        << "" << int(Qt::Key_Space) << "OptionCapitulo" << false;
    QTest::newRow("arrow key onto the next option")
        << "OptionNumPag"
        << "" << int(Qt::Key_Down) << "OptionCapitulo" << true;
}

void SearchPanelTest::optionStepsRunOnlyAsTheOptionBecomesSelected()
{
    QFETCH(QString, selected);
    QFETCH(QString, clicked);
    QFETCH(int, key);
    QFETCH(QString, selectedAfter);
    QFETCH(bool, stepsRun);
    Quorvena &window = w.openWindow(numberedPages(3));
    QVERIFY(QTest::qWaitForWindowActive(&window));
    w.click("LabelPesquisa");
    w.click(selected.toLatin1().constData());
    // Closing hides the search button and keeps the option. The results are shown again by
    // hand, so that steps run by mistake would show in them too.
    w.click("BotFechaPesquisa");
    // Reopening by the green button keeps the option selected but leaves the button hidden, so the
    // button's showing afterwards can only come from the steps.
    w.click("ImgMovGren");
    for (const char *result : {"LabelPesqEfectuada", "LabelEncontra"})
        w.control(result)->show();

    if (key != 0) {
        w.control(selected.toLatin1().constData())->setFocus();
        // Space or an arrow key goes to the option that has focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    } else {
        w.click(clicked.toLatin1().constData());
    }

    QVERIFY(w.control<QRadioButton>(selectedAfter.toLatin1().constData())->isChecked());
    // The button's visibility and the result labels together show whether the option's steps ran.
    QCOMPARE(w.control("BotaoPesquisa")->isVisible(), stepsRun);
    QCOMPARE(shownResults(),
             stepsRun ? QStringList() : QStringList({"LabelPesqEfectuada", "LabelEncontra"}));
}

void SearchPanelTest::searchFindsOrReportsAndClearsTheOptions_data()
{
    QTest::addColumn<PageList>("pages");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("defaultText");
    QTest::addColumn<QVariant>("key"); // invalid: OK on the default text
    QTest::addColumn<QString>("shownPage"); // the page current afterwards; none on an empty table
    QTest::addColumn<QString>("result"); // the label shown beside "Search Made !"
    QTest::addColumn<QString>("index"); // the page table's index afterwards
    QTest::addColumn<bool>("failureBox");

    // Pages 1 to 4 and 7: there is no page 5, and Acácia is the title of both 2 and 4.
    const PageList catalogue = {page(1, "Cedro", "Óleo sobre tela"), page(2, "Acácia", "Aguarela"),
                                page(3, "Bétula", "Carvão"), page(4, "Acácia", "Guache"),
                                page(7, "Dragoeiro", "Aguarela")};
    const QString found = QStringLiteral("LabelEncontra");
    const QString notFound = QStringLiteral("LabelNaoEncontra");
    // With no queued answer the input box is accepted with its default text; cancelled rows answer
    // with an empty string.
    const QVariant okOnDefault;
    const QVariant cancelled = QString();

    QTest::newRow("number found") << catalogue << "OptionNumPag"
                                  << "By: Nr" << QVariant("7") << "7" << found << "Num" << false;
    // A number no page has ends on page 1, not found, with no failure box.
    QTest::newRow("number no page has")
        << catalogue << "OptionNumPag"
        << "By: Nr" << QVariant("5") << "1" << notFound << "" << false;
    // Unlike a title search, a number search answered with its default text, an empty string or
    // text that is not a number shows the failure box.
    QTest::newRow("number, default text")
        << catalogue << "OptionNumPag"
        << "By: Nr" << okOnDefault << "1" << notFound << "" << true;
    QTest::newRow("number, cancelled") << catalogue << "OptionNumPag"
                                       << "By: Nr" << cancelled << "1" << notFound << "" << true;
    QTest::newRow("number, not a number")
        << catalogue << "OptionNumPag"
        << "By: Nr" << QVariant("abc") << "1" << notFound << "" << true;
    // "7.0" and " 2 " count as 7 and 2, while 70000 fails like text that is not a number.
    QTest::newRow("number with a fraction of nothing")
        << catalogue << "OptionNumPag"
        << "By: Nr" << QVariant("7.0") << "7" << found << "Num" << false;
    QTest::newRow("number with blanks around it")
        << catalogue << "OptionNumPag"
        << "By: Nr" << QVariant(" 2 ") << "2" << found << "Num" << false;
    QTest::newRow("number too big for a page number")
        << catalogue << "OptionNumPag"
        << "By: Nr" << QVariant("70000") << "1" << notFound << "" << true;
    QTest::newRow("title found") << catalogue << "OptionCapitulo"
                                 << "By: Title" << QVariant("Bétula") << "3" << found << "CAP"
                                 << false;
    QTest::newRow("several pages with the title: the first in title order")
        << catalogue << "OptionCapitulo"
        << "By: Title" << QVariant("Acácia") << "2" << found << "CAP" << false;
    QTest::newRow("title, default text")
        << catalogue << "OptionCapitulo"
        << "By: Title" << okOnDefault << "1" << notFound << "" << false;
    QTest::newRow("title, cancelled") << catalogue << "OptionCapitulo"
                                      << "By: Title" << cancelled << "1" << notFound << "" << false;
    // Title and description matching ignores case, accented capitals included.
    QTest::newRow("title in capitals, accented letters too")
        << catalogue << "OptionCapitulo"
        << "By: Title" << QVariant("BÉTULA") << "3" << found << "CAP" << false;
    QTest::newRow("description in small letters, accented letters too")
        << catalogue << "OptionSubCapitulo"
        << "By: Description" << QVariant("óleo sobre tela") << "1" << found << "SubCAP" << false;
    // Accepting the default text searches for it as a title, so a page titled "By: Title" is
    // found.
    QTest::newRow("title bearing the default text")
        << PageList {page(1), page(2, "By: Title")} << "OptionCapitulo"
        << "By: Title" << okOnDefault << "2" << found << "CAP" << false;
    QTest::newRow("description found")
        << catalogue << "OptionSubCapitulo"
        << "By: Description" << QVariant("Aguarela") << "2" << found << "SubCAP" << false;
    QTest::newRow("description not found")
        << catalogue << "OptionSubCapitulo"
        << "By: Description" << QVariant("Pastel") << "1" << notFound << "" << false;
    QTest::newRow("description, default text")
        << catalogue << "OptionSubCapitulo"
        << "By: Description" << okOnDefault << "1" << notFound << "" << false;
    // On an empty table no page is shown, and the failure box comes along with not found.
    QTest::newRow("empty table") << PageList {} << "OptionCapitulo"
                                 << "By: Title" << QVariant("Cedro") << "" << notFound << ""
                                 << true;
}

void SearchPanelTest::searchFindsOrReportsAndClearsTheOptions()
{
    QFETCH(PageList, pages);
    QFETCH(QString, option);
    QFETCH(QString, defaultText);
    QFETCH(QVariant, key);
    QFETCH(QString, shownPage);
    QFETCH(QString, result);
    QFETCH(QString, index);
    QFETCH(bool, failureBox);
    w.openWindow(pages);
    if (!pages.isEmpty())
        w.pages().MoveLast(); // so that "the first page" is a move, not where it was
    w.click("LabelPesquisa");
    w.click(option.toLatin1().constData());
    // Only rows with an answer queue one.
    if (key.isValid())
        w.dialogs.answerNextInput(key.toString());
    int soundsBeforeTheBox = -1;
    w.dialogs.whileOpen([&] {
        // Counts the sounds only at the first box opened, the input box, not at a later failure
        // box.
        if (soundsBeforeTheBox < 0)
            soundsBeforeTheBox = int(w.soundsPlayed().size());
    });
    // Drops the sounds of the setup clicks, so only the search's own sound is recorded.
    w.sound = RecordingSoundOutput();

    w.click("BotaoPesquisa");
    QCOMPARE(soundsBeforeTheBox, 1); // the click sound comes before the input box
    QCOMPARE(w.soundsPlayed(), QList<int>({20}));
    QCOMPARE(w.dialogs.inputs.size(), 1);
    // Prompt and title are the same for every option; only the default text names the option.
    QCOMPARE(w.dialogs.inputs.first().prompt, QStringLiteral("Insert Data to Find"));
    QCOMPARE(w.dialogs.inputs.first().title, QStringLiteral("Searching Started"));
    QCOMPARE(w.dialogs.inputs.first().defaultText, defaultText);

    QCOMPARE(w.shownPage(), shownPage);
    QCOMPARE(shownResults(), QStringList({"LabelPesqEfectuada", result}));
    // The index is "Num", "CAP" or "SubCAP" by option after a hit, and empty after any miss.
    QCOMPARE(w.pages().Index(), index);
    if (failureBox) {
        QCOMPARE(w.dialogs.messageTexts(), QStringList({"Invalid Searching!|Do not exist."}));
        QCOMPARE(w.dialogs.messages.first().icon, MessageIcon::Exclamation);
    } else {
        QCOMPARE(w.dialogs.messageTexts(), QStringList());
    }
    // Every search ends with no option selected, the search button hidden and the panel open.
    for (const QString &name : Options)
        QVERIFY2(!w.control<QRadioButton>(name.toLatin1().constData())->isChecked(),
                 qPrintable(name));
    QVERIFY(w.control("BotaoPesquisa")->isHidden());
    QVERIFY(w.control("SSPanelPesquisa")->isVisible());
}

void SearchPanelTest::searchWithNoOptionAsksForOne()
{
    w.openWindow(numberedPages(3));
    w.pages().MoveLast();
    w.click("LabelPesquisa");
    // The panel's steps never show the button without an option; the search guards anyway.
    w.control("BotaoPesquisa")->show();

    w.click("BotaoPesquisa");
    QCOMPARE(w.dialogs.messageTexts(),
             QStringList({"Searching not made it!|First you have to select one search option."}));
    QCOMPARE(w.dialogs.messages.first().icon, MessageIcon::None);
    QCOMPARE(w.dialogs.messages.first().buttons, MessageButtons::Ok);
    QVERIFY(w.dialogs.inputs.isEmpty());
    // The guard shows its box without asking for input or moving from page 3, and hides the button
    // again.
    QCOMPARE(w.shownPage(), QStringLiteral("3"));
    QCOMPARE(shownResults(), QStringList());
    QVERIFY(w.control("BotaoPesquisa")->isHidden());
}

void SearchPanelTest::closingThePanelKeepsTheSelectionAndTheResults()
{
    w.openWindow(numberedPages(3));
    // Searching for 9 among pages 1 to 3 is a miss.
    search("OptionNumPag", QStringLiteral("9"));
    w.click("OptionCapitulo");
    // Results of the last search come back only until an option is selected.
    QCOMPARE(shownResults(), QStringList());
    w.sound = RecordingSoundOutput();

    w.click("BotFechaPesquisa");
    QCOMPARE(w.soundsPlayed(), QList<int>({20}));
    QVERIFY(w.control("SSPanelPesquisa")->isHidden());
    QVERIFY(w.control("BotaoPesquisa")->isHidden());

    // Reopening shows OptionCapitulo still checked but not the button, which closing hid.
    w.click("ImgMovGren");
    QVERIFY(w.control<QRadioButton>("OptionCapitulo")->isChecked());
    QVERIFY(w.control("BotaoPesquisa")->isHidden());

    // The result labels outlast closing too.
    w.click("OptionNumPag");
    w.dialogs.answerNextInput(QStringLiteral("9"));
    w.click("BotaoPesquisa");
    w.click("BotFechaPesquisa");
    // Reopened by the menu label, the panel still shows the labels of the last search, a miss for
    // 9.
    w.click("LabelPesquisa");
    QCOMPARE(shownResults(), QStringList({"LabelPesqEfectuada", "LabelNaoEncontra"}));
}

QTEST_MAIN(SearchPanelTest)
#include "tst_search.moc"
