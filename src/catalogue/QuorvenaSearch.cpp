// The search panel: its controls, and finding a page by number, title or description.

#include "catalogue/Quorvena.h"

#include "platform/Fonts.h"

#include "platform/data/DataControl.h"
#include "platform/BgrColor.h"
#include "platform/ImageControl.h"
#include "platform/LabelControl.h"
#include "base/Steps.h"
#include "platform/ThreeDButton.h"
#include "platform/ThreeDPanel.h"
#include "platform/Twips.h"
#include "platform/richtext/RichTextBox.h"
#include "resources/Resources.h"
#include "sound/SoundEffects.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <algorithm>
#include <iterator>

namespace {

template <typename Control>
Control *placed(Control *control, const char *name, QRect twips)
{
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(Twips::rect(twips.x(), twips.y(), twips.width(), twips.height()));
    return control;
}

} // namespace

void Quorvena::createSearchPanelControls()
{
    ThreeDPanel *panel = SSPanelPesquisa;

    FundoPesquisa = placed(new ImageControl(panel), "FundoPesquisa", {0, 0, 2055, 4575});
    FundoPesquisa->setStretch(true);
    FundoPesquisa->setPicture(Resources::bitmap(Resources::PanelBackground));

    auto label = [panel](const char *name, const QString &caption, QRect place, quint32 foreBgr) {
        auto *control = placed(new LabelControl(caption, panel), name, place);
        control->setForeColor(colorFromBgr(foreBgr));
        return control;
    };
    LabelPesqEfectuada = label("LabelPesqEfectuada", QStringLiteral("Search Made !"),
                               {120, 480, 1815, 255}, 0xFFFFC0);
    Label1 = label("Label1", QStringLiteral("Number"), {480, 1080, 975, 255}, 0xFFFFFF);
    Label2 = label("Label2", QStringLiteral("Title"), {480, 1440, 975, 255}, 0xFFFFFF);
    Label3 = label("Label3", QStringLiteral("Description"), {480, 1800, 975, 255}, 0xFFFFFF);
    LabelEncontra = label("LabelEncontra", QStringLiteral("Found it!"), {105, 3120, 1815, 255},
                          0xC0FFFF);
    LabelNaoEncontra = label("LabelNaoEncontra", QStringLiteral("Not Found it !"),
                             {120, 3600, 1815, 255}, 0x0000FF);
    for (LabelControl *result : {LabelPesqEfectuada, LabelEncontra, LabelNaoEncontra})
        result->hide();

    // Only the selection circle shows: the label to its left names the option.
    searchOptions = new QButtonGroup(this);
    auto option = [this, panel](const char *name, const QString &caption, QRect place) {
        auto *control = placed(new QRadioButton(caption, panel), name, place);
        control->setFont(definedFont(QStringLiteral("Arial"), 8.25));
        QPalette colours = control->palette();
        colours.setColor(QPalette::Window, Qt::black);
        colours.setColor(QPalette::WindowText, colorFromBgr(0xFFFFC0));
        control->setPalette(colours);
        control->setAutoFillBackground(true);
        searchOptions->addButton(control);
        return control;
    };
    OptionNumPag = option("OptionNumPag", QStringLiteral("Picture Nr"), {1560, 1080, 255, 255});
    OptionCapitulo = option("OptionCapitulo", QStringLiteral("Picture Title"), {1560, 1440, 255, 285});
    OptionSubCapitulo = option("OptionSubCapitulo", QStringLiteral("Picture Description"),
                               {1560, 1800, 255, 270});

    auto button = [panel](const char *name, Resources::Picture face, QRect place) {
        auto *control = placed(new ThreeDButton(panel), name, place);
        control->setPicture(Resources::bitmap(face));
        control->setText(QStringLiteral(" "));
        return control;
    };
    BotaoPesquisa = button("BotaoPesquisa", Resources::SearchButtonP, {720, 2280, 570, 570});
    BotaoPesquisa->hide();
    BotFechaPesquisa = button("BotFechaPesquisa", Resources::CloseBar, {480, 4080, 975, 285});

    BotRepaginar2 = placed(new ImageControl(panel), "BotRepaginar2", {1560, 4080, 300, 300});
    BotRepaginar2->setPicture(Resources::bitmap(Resources::GreySphere));

    FundoPesquisa->lower();
}

void Quorvena::orderSearchPanelTabStops()
{
    // Qt chains nothing after a widget that takes no focus, as the panel does: its stops
    // go in just before the rich text, which follows the panel in the window's order.
    QWidget *previous = richtextboxdocumento->previousInFocusChain();
    for (QWidget *control : std::initializer_list<QWidget *>{
             OptionSubCapitulo, OptionCapitulo, OptionNumPag, BotaoPesquisa, BotFechaPesquisa}) {
        QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

void Quorvena::connectSearchHandlers()
{
    connect(LabelPesquisa, &LabelControl::clicked, this, &Quorvena::LabelPesquisa_Click);
    connect(ImgMovGren, &ImageControl::clicked, this, &Quorvena::ImgMovGren_Click);
    // Only the reader's clicks select an option; clearing them after a search is no click.
    connect(OptionNumPag, &QRadioButton::clicked, this, &Quorvena::OptionNumPag_Click);
    connect(OptionCapitulo, &QRadioButton::clicked, this, &Quorvena::OptionCapitulo_Click);
    connect(OptionSubCapitulo, &QRadioButton::clicked, this, &Quorvena::OptionSubCapitulo_Click);
    connect(BotaoPesquisa, &ThreeDButton::clicked, this, &Quorvena::BotaoPesquisa_Click);
    connect(BotFechaPesquisa, &ThreeDButton::clicked, this, &Quorvena::BotFechaPesquisa_Click);
}

void Quorvena::LabelPesquisa_Click()
{
    m_sound.playSoundSequence(SoundEffects::Click);
    SSPanelPesquisa->show();
}

void Quorvena::ImgMovGren_Click()
{
    SSPanelPesquisa->show();
}

void Quorvena::OptionNumPag_Click()
{
    searchOptionSelected();
}

void Quorvena::OptionCapitulo_Click()
{
    searchOptionSelected();
}

void Quorvena::OptionSubCapitulo_Click()
{
    searchOptionSelected();
}

void Quorvena::searchOptionSelected()
{
    LabelPesqEfectuada->hide();
    LabelEncontra->hide();
    LabelNaoEncontra->hide();
    BotaoPesquisa->show();
}

void Quorvena::BotaoPesquisa_Click()
{
    m_sound.playSoundSequence(SoundEffects::Click);
    Steps steps;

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
    const auto search = std::find_if(std::begin(searches), std::end(searches),
                                     [](const auto &row) { return row.option->isChecked(); });
    if (search != std::end(searches)) {
        const QString key = m_dialogs.inputBox(this, QStringLiteral("Insert Data to Find"),
                                               QStringLiteral("Searching Started"), search->defaultText);
        steps.run([&] { DataGeral->recordset().SetIndex(search->index); });
        steps.run([&] { DataGeral->recordset().Seek(QStringLiteral("="), key); });
        // An unreadable flag counts as a page found.
        if (!steps.read([this] { return DataGeral->recordset().NoMatch(); }, false)) {
            LabelPesqEfectuada->show();
            LabelEncontra->show();
        } else {
            steps.run([this] { DataGeral->recordset().MoveFirst(); });
            steps.run([this] { DataGeral->Refresh(); });
            LabelPesqEfectuada->show();
            LabelNaoEncontra->show();
        }
    } else {
        m_dialogs.notice(this, QStringLiteral("First you have to select one search option."),
                         QStringLiteral("Searching not made it!"));
    }
    clearSearchOptions();

    BotaoPesquisa->hide();
    if (steps.anyFailed())
        m_dialogs.warn(this, QStringLiteral("Do not exist."), QStringLiteral("Invalid Searching!"));
}

void Quorvena::clearSearchOptions()
{
    // An exclusive group keeps one option selected; it lets go only while not exclusive.
    searchOptions->setExclusive(false);
    for (QRadioButton *option : {OptionNumPag, OptionCapitulo, OptionSubCapitulo})
        option->setChecked(false);
    searchOptions->setExclusive(true);
}

void Quorvena::BotFechaPesquisa_Click()
{
    m_sound.playSoundSequence(SoundEffects::Click);
    BotaoPesquisa->hide();
    SSPanelPesquisa->hide();
}
