// The catalogue window's controls: what each is, how it looks, where it lies, what lies in
// front of what, and the order the keyboard focus takes among them.

#include "catalogue/Quorvena.h"

#include "platform/Fonts.h"

#include "platform/data/DataControl.h"
#include "platform/BgrColor.h"
#include "platform/CommonDialog.h"
#include "platform/ImageControl.h"
#include "platform/LabelControl.h"
#include "platform/ThreeDButton.h"
#include "platform/ThreeDPanel.h"
#include "platform/Twips.h"
#include "platform/richtext/RichTextBox.h"
#include "resources/Resources.h"

#include <QApplication>
#include <QFrame>
#include <QIcon>
#include <QLineEdit>
#include <QTimer>
#include <span>

namespace {

struct Place
{
    const char *name;
    int left, top, width, height;   // twips, within PainelEntrada
};

// Labels and images, front to back.
constexpr Place LabelsAndImages[] = {
    {"ImageLogo", 0, 120, 2505, 2010},
    {"TextNumDoc", 10920, 360, 495, 255},
    {"BotPausa", 10560, 1080, 795, 540},
    {"ImgMovVermelho", 480, 6720, 855, 735},
    {"ImgMovAmarelo", 600, 5400, 615, 735},
    {"ImgMovLaranja", 600, 4200, 615, 615},
    {"ImgMovGren", 720, 2760, 495, 735},
    {"BotEye", 10560, 1080, 795, 540},
    {"BotRepaginar", 11280, 5760, 300, 300},
    {"BotLabelSai", 10560, 8040, 465, 390},
    {"LabelGOMarca", 9600, 8040, 255, 210},
    {"LabelDesmarca", 9600, 7800, 255, 255},
    {"LabelMarca", 9600, 7560, 270, 255},
    {"LabelMusicaOFF", 3120, 6960, 285, 255},
    {"LabelMusicaON", 3120, 6960, 390, 255},
    {"LabelPrefacio", 600, 3960, 735, 255},
    {"LabelFicha", 465, 5175, 945, 240},
    {"LabelPesquisa", 480, 2370, 855, 300},
    {"LabelResumo", 435, 6465, 945, 300},
    {"ImageFoto", 2760, 1440, 6075, 4680},
    {"LabelDispTotalDoc", 10920, 840, 615, 255},
    {"LabelTotalDoc", 10560, 840, 255, 255},
    {"LabelInfo", 600, 7800, 1815, 255},
    {"LabelNumDoc", 10440, 360, 405, 255},
    {"LabelValorDoc", 3720, 6840, 1215, 255},
    {"LabelAutor", 4200, 8400, 5190, 255},
    {"ImageFundo", 0, 120, 11955, 8655},
};

// Text boxes, panels, the rich-text box, the 3-D buttons and the navigation bar, front to
// back; all of them lie in front of every label and image.
constexpr Place WindowedControls[] = {
    {"DataGeral", 7080, 6840, 2490, 270},
    {"SSPanelListaImagens", 1920, 2280, 2355, 4035},
    {"TextValorDoc", 5040, 6840, 1935, 195},
    {"TextTipoDoc", 2040, 600, 7935, 330},
    {"TextNomeDoc", 2040, 240, 7935, 375},
    {"SSPanelPesquisa", 1920, 2280, 2055, 4575},
    {"richtextboxdocumento", 3960, 7200, 5655, 1095},
    {"Contador", 10560, 6600, 990, 435},
    {"cmdDelete", 10560, 7080, 990, 435},
    {"cmdNova", 9960, 6120, 540, 540},
    {"cmdRefresh", 10560, 7560, 990, 435},
    {"cmdUpdate", 10560, 6120, 1020, 465},
    {"cmdAdd", 9960, 6720, 540, 540},
};

// The panels take no focus themselves: their children join the chain right after them.
constexpr const char *TabOrder[] = {
    "TextNomeDoc", "TextTipoDoc", "TextValorDoc", "cmdAdd", "cmdUpdate", "cmdRefresh",
    "cmdNova", "Contador", "cmdDelete", "SSPanelListaImagens", "SSPanelPesquisa",
    "richtextboxdocumento",
};

// The empty document the rich-text box holds until a page fills it.
const char EmptyDocument[] =
    R"({\rtf1\ansi\deff0\deflang2070{\fonttbl{\f0\fswiss MS Sans Serif;}}\pard\f0\fs17\par})";

QFont arial() { return definedFont(QStringLiteral("Arial"), 8.25); }

QWidget *childNamed(const QWidget *frame, const char *name)
{
    auto *control = frame->findChild<QWidget *>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    Q_ASSERT(control);
    return control;
}

template <typename Control>
Control *named(Control *control, const char *name)
{
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

} // namespace

void Quorvena::createControls()
{
    setWindowTitle(QStringLiteral(
        "Quorvena  \u2014  the works of Teodora Valesk  \u2014  made by Studios Tarnel"));
    setWindowIcon(QIcon(Resources::bitmap(Resources::AppIcon)));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    QPalette windowColours = palette();
    windowColours.setColor(QPalette::Window, colorFromBgr(0xE0E0E0));
    setPalette(windowColours);
    setAutoFillBackground(true);

    auto *frame = named(new QFrame(this), "PainelEntrada");
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    frame->setPalette(QApplication::palette());
    frame->setAutoFillBackground(true);
    frame->setFont(definedFont(QStringLiteral("MS Sans Serif"), 8.25));
    PainelEntrada = frame;

    createTimers();

    DataGeral = named(new DataControl(m_dialogs, frame), "DataGeral");

    // The panels' own children are built with their features, parented to the panel.
    SSPanelListaImagens = named(new ThreeDPanel(frame), "SSPanelListaImagens");
    SSPanelListaImagens->setCaption(QStringLiteral(" "));
    SSPanelListaImagens->setBackColor(colorFromBgr(0xC0C0C0));
    SSPanelPesquisa = named(new ThreeDPanel(frame), "SSPanelPesquisa");
    SSPanelPesquisa->setCaption(QStringLiteral("Opções de Pesquisa"));
    const QPixmap panelBackground = Resources::bitmap(Resources::PanelBackground);
    for (ThreeDPanel *panel : {SSPanelListaImagens, SSPanelPesquisa}) {
        panel->setBackground(panelBackground);
        panel->hide();
    }
    createSearchPanelControls();

    auto textBox = [frame](const char *name, quint32 foreBgr) {
        auto *box = named(new QLineEdit(frame), name);
        box->setFrame(false);
        box->setAlignment(Qt::AlignCenter);
        box->setReadOnly(true);
        QPalette colours = box->palette();
        colours.setColor(QPalette::Text, colorFromBgr(foreBgr));
        colours.setColor(QPalette::Base, Qt::black);
        box->setPalette(colours);
        return box;
    };
    TextValorDoc = textBox("TextValorDoc", 0xFFFFC0);
    TextTipoDoc = textBox("TextTipoDoc", 0xC0C0C0);
    TextTipoDoc->setFont(definedFont(QStringLiteral("Verdana"), 9, true));
    TextTipoDoc->setMaxLength(2500);
    TextTipoDoc->setText(QStringLiteral("Description"));
    TextNomeDoc = textBox("TextNomeDoc", 0xC0E0FF);
    TextNomeDoc->setFont(definedFont(QStringLiteral("Times New Roman"), 12, true));
    TextNomeDoc->setText(QStringLiteral("Title"));

    richtextboxdocumento = named(new RichTextBox(frame), "richtextboxdocumento");
    richtextboxdocumento->setTextRTF(QString::fromLatin1(EmptyDocument));
    richtextboxdocumento->setLocked(true);

    auto image = [frame](const char *name, const QPixmap &picture, bool stretch) {
        auto *control = named(new ImageControl(frame), name);
        control->setStretch(stretch);
        control->setPicture(picture);
        return control;
    };
    auto label = [frame](const char *name, const QString &caption, quint32 foreBgr,
                         const QFont &labelFont) {
        auto *control = named(new LabelControl(caption, frame), name);
        control->setForeColor(colorFromBgr(foreBgr));
        control->setFont(labelFont);
        return control;
    };
    const QFont defaultFont = frame->font();

    ImageLogo = image("ImageLogo", Resources::bitmap(Resources::Logo), false);
    TextNumDoc = label("TextNumDoc", QString(), 0xC0FFFF, defaultFont);
    BotPausa = image("BotPausa", Resources::bitmap(Resources::PauseSign), false);
    BotPausa->hide();
    ImgMovVermelho = image("ImgMovVermelho", Resources::bitmap(Resources::RedButton), true);
    ImgMovAmarelo = image("ImgMovAmarelo", Resources::bitmap(Resources::YellowButton), true);
    ImgMovLaranja = image("ImgMovLaranja", QPixmap(), true);
    ImgMovGren = image("ImgMovGren", Resources::bitmap(Resources::GreenButton), true);
    BotEye = image("BotEye", Resources::bitmap(Resources::Eye), false);
    BotRepaginar = image("BotRepaginar", Resources::bitmap(Resources::GreySphere), false);
    BotLabelSai = image("BotLabelSai", Resources::bitmap(Resources::ExitX), false);

    LabelGOMarca = label("LabelGOMarca", QStringLiteral("G"), 0xC0C0C0, arial());
    LabelDesmarca = label("LabelDesmarca", QStringLiteral("U"), 0xC0C0C0, arial());
    LabelMarca = label("LabelMarca", QStringLiteral("M"), 0xC0C0C0, arial());
    LabelMusicaOFF = label("LabelMusicaOFF", QStringLiteral("OFF"), 0xC0FFFF, arial());
    LabelMusicaOFF->hide();
    LabelMusicaON = label("LabelMusicaON", QStringLiteral("ON"), 0xC0FFFF, arial());
    LabelPrefacio = label("LabelPrefacio", QStringLiteral("Artist"), 0x808080, arial());
    LabelFicha = label("LabelFicha", QStringLiteral("QV Author"), 0x808080, arial());
    LabelPesquisa = label("LabelPesquisa", QStringLiteral("Searching"), 0x808080, arial());
    LabelResumo = label("LabelResumo", QStringLiteral("Concept"), 0x808080, arial());

    // No sample picture to decode: opening the store always fills this control before the
    // window is shown, with the first page's picture or none.
    ImageFoto = image("ImageFoto", QPixmap(), false);

    LabelDispTotalDoc = label("LabelDispTotalDoc", QString(), 0xFFFFFF, defaultFont);
    LabelDispTotalDoc->hide();
    LabelTotalDoc = label("LabelTotalDoc", QStringLiteral("/"), 0xFFFFC0, definedFont(QStringLiteral("Arial"), 9));
    LabelTotalDoc->hide();
    LabelInfo = label("LabelInfo", QString(), 0xFFFFFF, arial());
    LabelInfo->setBackColor(Qt::black);
    LabelNumDoc = label("LabelNumDoc", QStringLiteral("Page"), 0xFFFFC0, arial());
    LabelValorDoc = label("LabelValorDoc", QStringLiteral("Work Price"), 0xFFFFC0, arial());
    LabelValorDoc->hide();
    LabelAutor = label("LabelAutor", QStringLiteral("Works, texts and pictures by Teodora Valesk"),
                       0xC0FFFF, arial());

    ImageFundo = image("ImageFundo", Resources::bitmap(Resources::Backdrop), true);
    ImageFundo->setBorder(true);

    auto button = [frame](const char *name, Resources::Picture face, const QString &caption) {
        auto *control = named(new ThreeDButton(frame), name);
        control->setPicture(Resources::bitmap(face));
        control->setText(caption);
        control->setFont(definedFont(QStringLiteral("MS Sans Serif"), 8.25));
        return control;
    };
    const QString blank = QStringLiteral(" ");
    Contador = button("Contador", Resources::PlateTPag, blank);
    Contador->setBevel(false);
    Contador->hide();
    cmdDelete = button("cmdDelete", Resources::PlateApaga, blank);
    cmdDelete->hide();
    cmdNova = button("cmdNova", Resources::TileN, blank);
    cmdRefresh = button("cmdRefresh", Resources::PlateFecha, blank);
    cmdRefresh->hide();
    cmdUpdate = button("cmdUpdate", Resources::PlateGrava, QString());
    cmdUpdate->hide();
    cmdAdd = button("cmdAdd", Resources::TileE, QString());

    CommonDialog1 = named(new CommonDialog(this), "CommonDialog1");
    createImportPanel();
}

void Quorvena::createTimers()
{
    auto timer = [this](const char *name, int interval) {
        auto *control = named(new QTimer(this), name);
        control->setInterval(interval);
        return control;
    };
    TimerSlide = timer("TimerSlide", 2200);
    TimerObjEye = timer("TimerObjEye", 150);
    TimerObjVermelho = timer("TimerObjVermelho", 150);
    TimerObjAmarelo = timer("TimerObjAmarelo", 150);
    TimerObjLaranja = timer("TimerObjLaranja", 150);
    TimerObjVerde = timer("TimerObjVerde", 150);
}

void Quorvena::placeControls()
{
    setGeometry(Twips::rect(45, 330, 11925, 8595));
    PainelEntrada->setGeometry(Twips::rect(0, -60, 11925, 8655));
    for (auto table : {std::span<const Place>(LabelsAndImages), std::span<const Place>(WindowedControls)}) {
        for (const Place &place : table)
            childNamed(PainelEntrada, place.name)
                ->setGeometry(Twips::rect(place.left, place.top, place.width, place.height));
    }
}

void Quorvena::stackControls()
{
    // Raising from the back to the front leaves the first of each list in front.
    for (auto table : {std::span<const Place>(LabelsAndImages), std::span<const Place>(WindowedControls)}) {
        for (auto place = table.rbegin(); place != table.rend(); ++place)
            childNamed(PainelEntrada, place->name)->raise();
    }
}

void Quorvena::orderTabStops()
{
    QWidget *previous = nullptr;
    for (const char *name : TabOrder) {
        QWidget *control = childNamed(PainelEntrada, name);
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
    orderImportPanelTabStops();
    orderSearchPanelTabStops();
    TextNomeDoc->setFocus();
}
