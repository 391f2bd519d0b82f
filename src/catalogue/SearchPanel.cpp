/*
 * A search panel over the data control it is given: three radio options each pick an index, and
 * the search button appears only once one of them becomes selected. A click on that button asks
 * for a key, seeks it on the chosen index and shows the found or not-found labels. It then clears
 * the options and hides the button again, so each search starts from a new selection. The panel
 * starts hidden and is shown by its owner, which also chains its tab stops through orderTabStops
 * and listens for repaginateClicked.
 */
#include "catalogue/SearchPanel.h"

#include "base/Steps.h"
#include "platform/BgrColor.h"
#include "platform/Dialogs.h"
#include "platform/Fonts.h"
#include "platform/ImageControl.h"
#include "platform/LabelControl.h"
#include "platform/Looks.h"
#include "platform/MakeControl.h"
#include "platform/ThreeDButton.h"
#include "platform/data/DataControl.h"
#include "resources/Resources.h"
#include "sound/SoundEffects.h"

#include <QButtonGroup>
#include <QRadioButton>

#include <algorithm>
#include <iterator>

// The data control, dialogs and sound are held as references, so they must outlive the panel; it
// is hidden before its controls are made.
SearchPanel::SearchPanel(DataControl &DataGeral, Dialogs &dialogs, SoundEffects &sound,
                         QWidget *parent)
    : ThreeDPanel(parent), DataGeral(DataGeral), m_dialogs(dialogs), m_sound(sound)
{
    setCaption(QStringLiteral("Opções de Pesquisa"));
    setBackground(Resources::bitmap(Resources::PanelBackground));
    hide();
    createControls();
    connectHandlers();
}

void SearchPanel::createControls()
{
    // Same size as the panel, so the background picture covers all of it.
    FundoPesquisa = makeControl<ImageControl>(this, "FundoPesquisa", {0, 0, 2055, 4575});
    FundoPesquisa->setStretch(true);
    FundoPesquisa->setPicture(Resources::bitmap(Resources::PanelBackground));

    auto label = [this](const char *name, Twips::Rect place, const QString &caption,
                        quint32 foreBgr) {
        auto *control = makeControl<LabelControl>(this, name, place, caption);
        control->setForeColor(colorFromBgr(foreBgr));
        return control;
    };
    LabelPesqEfectuada = label("LabelPesqEfectuada", {120, 480, 1815, 255},
                               QStringLiteral("Search Made !"), 0xFFFFC0);
    Label1 = label("Label1", {480, 1080, 975, 255}, QStringLiteral("Number"), 0xFFFFFF);
    Label2 = label("Label2", {480, 1440, 975, 255}, QStringLiteral("Title"), 0xFFFFFF);
    Label3 = label("Label3", {480, 1800, 975, 255}, QStringLiteral("Description"), 0xFFFFFF);
    LabelEncontra =
        label("LabelEncontra", {105, 3120, 1815, 255}, QStringLiteral("Found it!"), 0xC0FFFF);
    LabelNaoEncontra = label("LabelNaoEncontra", {120, 3600, 1815, 255},
                             QStringLiteral("Not Found it !"), 0x0000FF);
    // Only a search shows these labels; each new selection hides them again.
    for (LabelControl *result : {LabelPesqEfectuada, LabelEncontra, LabelNaoEncontra})
        result->hide();

    // Only the selection circle shows: the label to its left names the option.
    searchOptions = new QButtonGroup(this);
    // Every option joins one group, which a QButtonGroup makes exclusive by default.
    auto option = [this](const char *name, Twips::Rect place, const QString &caption) {
        auto *control = makeControl<QRadioButton>(this, name, place, caption);
        control->setFont(definedFont(QStringLiteral("Arial"), 8.25));
        Looks::setColour(control, {QPalette::WindowText}, colorFromBgr(0xFFFFC0));
        Looks::setFilledColour(control, {QPalette::Window}, Qt::black);
        searchOptions->addButton(control);
        return control;
    };
    OptionNumPag = option("OptionNumPag", {1560, 1080, 255, 255}, QStringLiteral("Picture Nr"));
    OptionCapitulo =
        option("OptionCapitulo", {1560, 1440, 255, 285}, QStringLiteral("Picture Title"));
    OptionSubCapitulo =
        option("OptionSubCapitulo", {1560, 1800, 255, 270}, QStringLiteral("Picture Description"));

    auto button = [this](const char *name, Twips::Rect place, Resources::Picture face) {
        auto *control = makeControl<ThreeDButton>(this, name, place);
        control->setPicture(Resources::bitmap(face));
        control->setText(QStringLiteral(" "));
        return control;
    };
    // Hidden until an option becomes selected.
    BotaoPesquisa = button("BotaoPesquisa", {720, 2280, 570, 570}, Resources::SearchButtonP);
    BotaoPesquisa->hide();
    BotFechaPesquisa = button("BotFechaPesquisa", {480, 4080, 975, 285}, Resources::CloseBar);

    BotRepaginar2 = makeControl<ImageControl>(this, "BotRepaginar2", {1560, 4080, 300, 300});
    BotRepaginar2->setPicture(Resources::bitmap(Resources::GreySphere));

    // Sends the background behind every other control of the panel, all of them made after it.
    FundoPesquisa->lower();
}

// The chain runs from previous through the options in reverse order, then the search button and
// the close bar. previous is used on the first pass without a check, so it must not be null; the
// labels and the sphere get no stop here.
void SearchPanel::orderTabStops(QWidget *previous)
{
    for (QWidget *control : std::initializer_list<QWidget *> {
             OptionSubCapitulo, OptionCapitulo, OptionNumPag, BotaoPesquisa, BotFechaPesquisa}) {
        QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

void SearchPanel::connectHandlers()
{
    // An option's steps run as it becomes selected, by the pointer or the keys; a click on the
    // option already selected, or clearing the options after a search, runs nothing.
    auto whenSelected = [this](QRadioButton *option, void (SearchPanel::*handler)()) {
        // toggled fires on deselection as well, with false, which is skipped.
        connect(option, &QRadioButton::toggled, this, [this, handler](bool selected) {
            if (selected)
                (this->*handler)();
        });
    };
    whenSelected(OptionNumPag, &SearchPanel::OptionNumPag_Click);
    whenSelected(OptionCapitulo, &SearchPanel::OptionCapitulo_Click);
    whenSelected(OptionSubCapitulo, &SearchPanel::OptionSubCapitulo_Click);
    connect(BotaoPesquisa, &ThreeDButton::clicked, this, &SearchPanel::BotaoPesquisa_Click);
    connect(BotFechaPesquisa, &ThreeDButton::clicked, this, &SearchPanel::BotFechaPesquisa_Click);

    connect(BotaoPesquisa, &ThreeDButton::mouseMoved, this, &SearchPanel::searchButtonMouseMoved);
    // The panel's picture covers the whole panel: a move over it is a move over the panel.
    connect(FundoPesquisa, &ImageControl::mouseMoved, this, &ThreeDPanel::mouseMoved);
    // Signal to signal: a click on the sphere is emitted as repaginateClicked, which the window
    // ties to a data refresh.
    connect(BotRepaginar2, &ImageControl::clicked, this, &SearchPanel::repaginateClicked);
}

void SearchPanel::OptionNumPag_Click()
{
    searchOptionSelected();
}

void SearchPanel::OptionCapitulo_Click()
{
    searchOptionSelected();
}

void SearchPanel::OptionSubCapitulo_Click()
{
    searchOptionSelected();
}

// All three options share this; which one is selected is read only when the search runs.
void SearchPanel::searchOptionSelected()
{
    LabelPesqEfectuada->hide();
    LabelEncontra->hide();
    LabelNaoEncontra->hide();
    BotaoPesquisa->show();
}

void SearchPanel::BotaoPesquisa_Click()
{
    m_sound.playSoundSequence(SoundEffects::Click);
    Steps steps;

    // Each row pairs an option with the text the input box starts with and the index to seek on.
    const struct
    {
        QRadioButton *option;
        QString defaultText;
        QString index;
    } searches[] = {
        {OptionNumPag, QStringLiteral("By: Nr"), QStringLiteral("Num")},
        {OptionCapitulo, QStringLiteral("By: Title"), QStringLiteral("CAP")},
        {OptionSubCapitulo, QStringLiteral("By: Description"), QStringLiteral("SubCAP")},
    };
    // At most one option is checked in the exclusive group; with none, the search ends at the
    // notice.
    const auto search = std::find_if(std::begin(searches), std::end(searches),
                                     [](const auto &row) { return row.option->isChecked(); });
    if (search != std::end(searches)) {
        // The returned key goes to the seek unchecked.
        const QString key =
            m_dialogs.inputBox(window(), QStringLiteral("Insert Data to Find"),
                               QStringLiteral("Searching Started"), search->defaultText);
        steps.run([&] { DataGeral.recordset().SetIndex(search->index); });
        steps.run([&] { DataGeral.recordset().Seek(QStringLiteral("="), key); });
        // An unreadable flag counts as a page found.
        if (!steps.read([this] { return DataGeral.recordset().NoMatch(); }, false)) {
            LabelPesqEfectuada->show();
            LabelEncontra->show();
        } else {
            // With no match the data control returns to the first page before the not-found labels
            // show.
            steps.run([this] { DataGeral.recordset().MoveFirst(); });
            steps.run([this] { DataGeral.Refresh(); });
            LabelPesqEfectuada->show();
            LabelNaoEncontra->show();
        }
    } else {
        m_dialogs.notice(window(), QStringLiteral("First you have to select one search option."),
                         QStringLiteral("Searching not made it!"));
    }
    // Runs after both branches, so the next search needs a fresh selection, which brings the
    // button back.
    clearSearchOptions();

    BotaoPesquisa->hide();
    // One warning for any failed step of the search.
    if (steps.anyFailed())
        m_dialogs.warn(window(), QStringLiteral("Do not exist."),
                       QStringLiteral("Invalid Searching!"));
}

void SearchPanel::clearSearchOptions()
{
    // An exclusive group keeps one option selected; it lets go only while not exclusive.
    searchOptions->setExclusive(false);
    // Unchecking these emits toggled with false, so no option handler runs.
    for (QRadioButton *option : {OptionNumPag, OptionCapitulo, OptionSubCapitulo})
        option->setChecked(false);
    searchOptions->setExclusive(true);
}

void SearchPanel::BotFechaPesquisa_Click()
{
    m_sound.playSoundSequence(SoundEffects::Click);
    // The options keep their selection here; only a search clears them.
    BotaoPesquisa->hide();
    hide();
}
