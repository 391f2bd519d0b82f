// The catalogue window's controls: what each is, where it lies, how it looks, what lies in
// front of what, and the order the keyboard focus takes among them.

#include "catalogue/ImportPanel.h"
#include "catalogue/Quorvena.h"
#include "catalogue/SearchPanel.h"
#include "platform/BgrColor.h"
#include "platform/Fonts.h"
#include "platform/ImageControl.h"
#include "platform/LabelControl.h"
#include "platform/Looks.h"
#include "platform/MakeControl.h"
#include "platform/ThreeDButton.h"
#include "platform/Twips.h"
#include "platform/data/DataControl.h"
#include "platform/richtext/RichTextBox.h"
#include "resources/Resources.h"

#include <QApplication>
#include <QFrame>
#include <QIcon>
#include <QLineEdit>
#include <QTimer>
#include <QtConcurrent>

namespace {

// The empty document the rich-text box holds until a page fills it.
const char EmptyDocument[] =
    R"({\rtf1\ansi\deff0\deflang2070{\fonttbl{\f0\fswiss MS Sans Serif;}}\pard\f0\fs17\par})";

QFont arial()
{
    return definedFont(QStringLiteral("Arial"), 8.25);
}

} // namespace

void Quorvena::createControls()
{
    // The largest picture is decoded on a worker thread while the other controls are made.
    QFuture<QImage> backdrop =
        QtConcurrent::run([] { return Resources::image(Resources::Backdrop); });
    setWindowTitle(QStringLiteral(
        "Quorvena  \u2014  the works of Teodora Valesk  \u2014  made by Studios Tarnel"));
    setWindowIcon(QIcon(Resources::bitmap(Resources::AppIcon)));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    Looks::setFilledColour(this, {QPalette::Window}, colorFromBgr(0xE0E0E0));

    // Every control lies on this frame, in twips from its top-left corner.
    auto *frame = makeControl<QFrame>(this, "PainelEntrada", {0, -60, 11925, 8655});
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    frame->setPalette(QApplication::palette());
    frame->setAutoFillBackground(true);
    frame->setFont(definedFont(QStringLiteral("MS Sans Serif"), 8.25));
    PainelEntrada = frame;

    createTimers();

    DataGeral = makeControl<DataControl>(frame, "DataGeral", {7080, 6840, 2490, 270}, m_dialogs);

    auto textBox = [frame](const char *name, Twips::Rect place, quint32 foreBgr) {
        auto *box = makeControl<QLineEdit>(frame, name, place);
        box->setFrame(false);
        box->setAlignment(Qt::AlignCenter);
        box->setReadOnly(true);
        Looks::setColour(box, {QPalette::Text}, colorFromBgr(foreBgr));
        Looks::setColour(box, {QPalette::Base}, Qt::black);
        return box;
    };
    TextValorDoc = textBox("TextValorDoc", {5040, 6840, 1935, 195}, 0xFFFFC0);
    TextTipoDoc = textBox("TextTipoDoc", {2040, 600, 7935, 330}, 0xC0C0C0);
    TextTipoDoc->setFont(definedFont(QStringLiteral("Verdana"), 9, true));
    TextTipoDoc->setMaxLength(2500);
    TextTipoDoc->setText(QStringLiteral("Description"));
    TextNomeDoc = textBox("TextNomeDoc", {2040, 240, 7935, 375}, 0xC0E0FF);
    TextNomeDoc->setFont(definedFont(QStringLiteral("Times New Roman"), 12, true));
    TextNomeDoc->setText(QStringLiteral("Title"));

    richtextboxdocumento =
        makeControl<RichTextBox>(frame, "richtextboxdocumento", {3960, 7200, 5655, 1095});
    richtextboxdocumento->setTextRTF(QString::fromLatin1(EmptyDocument));
    richtextboxdocumento->setLocked(true);

    auto image = [frame](const char *name, Twips::Rect place, const QPixmap &picture,
                         bool stretch) {
        auto *control = makeControl<ImageControl>(frame, name, place);
        control->setStretch(stretch);
        control->setPicture(picture);
        return control;
    };
    auto label = [frame](const char *name, Twips::Rect place, const QString &caption,
                         quint32 foreBgr, const QFont &labelFont) {
        auto *control = makeControl<LabelControl>(frame, name, place, caption);
        control->setForeColor(colorFromBgr(foreBgr));
        control->setFont(labelFont);
        return control;
    };
    const QFont defaultFont = frame->font();

    ImageLogo = image("ImageLogo", {0, 120, 2505, 2010}, Resources::bitmap(Resources::Logo), false);
    TextNumDoc = label("TextNumDoc", {10920, 360, 495, 255}, QString(), 0xC0FFFF, defaultFont);
    BotPausa =
        image("BotPausa", {10560, 1080, 795, 540}, Resources::bitmap(Resources::PauseSign), false);
    BotPausa->hide();
    ImgMovVermelho = image("ImgMovVermelho", {480, 6720, 855, 735},
                           Resources::bitmap(Resources::RedButton), true);
    ImgMovAmarelo = image("ImgMovAmarelo", {600, 5400, 615, 735},
                          Resources::bitmap(Resources::YellowButton), true);
    ImgMovLaranja = image("ImgMovLaranja", {600, 4200, 615, 615}, QPixmap(), true);
    ImgMovGren =
        image("ImgMovGren", {720, 2760, 495, 735}, Resources::bitmap(Resources::GreenButton), true);
    BotEye = image("BotEye", {10560, 1080, 795, 540}, Resources::bitmap(Resources::Eye), false);
    BotRepaginar = image("BotRepaginar", {11280, 5760, 300, 300},
                         Resources::bitmap(Resources::GreySphere), false);
    BotLabelSai =
        image("BotLabelSai", {10560, 8040, 465, 390}, Resources::bitmap(Resources::ExitX), false);

    LabelGOMarca =
        label("LabelGOMarca", {9600, 8040, 255, 210}, QStringLiteral("G"), 0xC0C0C0, arial());
    LabelDesmarca =
        label("LabelDesmarca", {9600, 7800, 255, 255}, QStringLiteral("U"), 0xC0C0C0, arial());
    LabelMarca =
        label("LabelMarca", {9600, 7560, 270, 255}, QStringLiteral("M"), 0xC0C0C0, arial());
    LabelMusicaOFF =
        label("LabelMusicaOFF", {3120, 6960, 285, 255}, QStringLiteral("OFF"), 0xC0FFFF, arial());
    LabelMusicaOFF->hide();
    LabelMusicaON =
        label("LabelMusicaON", {3120, 6960, 390, 255}, QStringLiteral("ON"), 0xC0FFFF, arial());
    LabelPrefacio =
        label("LabelPrefacio", {600, 3960, 735, 255}, QStringLiteral("Artist"), 0x808080, arial());
    LabelFicha =
        label("LabelFicha", {465, 5175, 945, 240}, QStringLiteral("QV Author"), 0x808080, arial());
    LabelPesquisa = label("LabelPesquisa", {480, 2370, 855, 300}, QStringLiteral("Searching"),
                          0x808080, arial());
    LabelResumo =
        label("LabelResumo", {435, 6465, 945, 300}, QStringLiteral("Concept"), 0x808080, arial());

    // No sample picture to decode: opening the store always fills this control before the
    // window is shown, with the first page's picture or none.
    ImageFoto = image("ImageFoto", {2760, 1440, 6075, 4680}, QPixmap(), false);

    LabelDispTotalDoc =
        label("LabelDispTotalDoc", {10920, 840, 615, 255}, QString(), 0xFFFFFF, defaultFont);
    LabelDispTotalDoc->hide();
    LabelTotalDoc = label("LabelTotalDoc", {10560, 840, 255, 255}, QStringLiteral("/"), 0xFFFFC0,
                          definedFont(QStringLiteral("Arial"), 9));
    LabelTotalDoc->hide();
    LabelInfo = label("LabelInfo", {600, 7800, 1815, 255}, QString(), 0xFFFFFF, arial());
    LabelInfo->setBackColor(Qt::black);
    LabelNumDoc =
        label("LabelNumDoc", {10440, 360, 405, 255}, QStringLiteral("Page"), 0xFFFFC0, arial());
    LabelValorDoc = label("LabelValorDoc", {3720, 6840, 1215, 255}, QStringLiteral("Work Price"),
                          0xFFFFC0, arial());
    LabelValorDoc->hide();
    LabelAutor =
        label("LabelAutor", {4200, 8400, 5190, 255},
              QStringLiteral("Works, texts and pictures by Teodora Valesk"), 0xC0FFFF, arial());

    // Framed before it gets its picture, which is then stretched once, to the framed size.
    ImageFundo = image("ImageFundo", {0, 120, 11955, 8655}, QPixmap(), true);
    ImageFundo->setBorder(true);
    ImageFundo->setPicture(QPixmap::fromImage(backdrop.takeResult()));

    auto button = [frame](const char *name, Twips::Rect place, Resources::Picture face,
                          const QString &caption) {
        auto *control = makeControl<ThreeDButton>(frame, name, place);
        control->setPicture(Resources::bitmap(face));
        control->setText(caption);
        control->setFont(definedFont(QStringLiteral("MS Sans Serif"), 8.25));
        return control;
    };
    const QString blank = QStringLiteral(" ");
    Contador = button("Contador", {10560, 6600, 990, 435}, Resources::PlateTPag, blank);
    Contador->setBevel(false);
    Contador->hide();
    cmdDelete = button("cmdDelete", {10560, 7080, 990, 435}, Resources::PlateApaga, blank);
    cmdDelete->hide();
    cmdNova = button("cmdNova", {9960, 6120, 540, 540}, Resources::TileN, blank);
    cmdRefresh = button("cmdRefresh", {10560, 7560, 990, 435}, Resources::PlateFecha, blank);
    cmdRefresh->hide();
    cmdUpdate = button("cmdUpdate", {10560, 6120, 1020, 465}, Resources::PlateGrava, QString());
    cmdUpdate->hide();
    cmdAdd = button("cmdAdd", {9960, 6720, 540, 540}, Resources::TileE, QString());

    createPanels();
}

void Quorvena::createPanels()
{
    SSPanelPesquisa = makeControl<SearchPanel>(
        PainelEntrada, "SSPanelPesquisa", {1920, 2280, 2055, 4575}, *DataGeral, m_dialogs, m_sound);
}

void Quorvena::createTimers()
{
    auto timer = [this](const char *name, int interval) {
        auto *control = makePart<QTimer>(this, name);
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
    // The controls took their places on the frame as they were made.
    setGeometry(Twips::rect(45, 330, 11925, 8595));
}

ImportPanel *Quorvena::importPanel()
{
    if (SSPanelListaImagens)
        return SSPanelListaImagens;
    SSPanelListaImagens =
        makeControl<ImportPanel>(PainelEntrada, "SSPanelListaImagens", {1920, 2280, 2355, 4035},
                                 *richtextboxdocumento, *ImageFoto, m_dialogs, m_sound, m_folder);
    // Its tab stops as if it had been made with the other controls; showing a panel brings
    // it to the front, so its stacking needs no step.
    SSPanelListaImagens->orderTabStops(cmdDelete);
    connectImportPanelHintHandlers();
    return SSPanelListaImagens;
}

void Quorvena::stackControls()
{
    // Labels and images, front to back; then the text boxes, panels, rich-text box, 3-D
    // buttons and navigation bar, front to back, all of them in front of every label and image.
    Looks::stackFrontToBack({ImageLogo,         TextNumDoc,     BotPausa,      ImgMovVermelho,
                             ImgMovAmarelo,     ImgMovLaranja,  ImgMovGren,    BotEye,
                             BotRepaginar,      BotLabelSai,    LabelGOMarca,  LabelDesmarca,
                             LabelMarca,        LabelMusicaOFF, LabelMusicaON, LabelPrefacio,
                             LabelFicha,        LabelPesquisa,  LabelResumo,   ImageFoto,
                             LabelDispTotalDoc, LabelTotalDoc,  LabelInfo,     LabelNumDoc,
                             LabelValorDoc,     LabelAutor,     ImageFundo});
    // The import panel, made later, goes just behind the navigation bar.
    Looks::stackFrontToBack({DataGeral, TextValorDoc, TextTipoDoc, TextNomeDoc, SSPanelPesquisa,
                             richtextboxdocumento, Contador, cmdDelete, cmdNova, cmdRefresh,
                             cmdUpdate, cmdAdd});
}

void Quorvena::orderTabStops()
{
    QWidget *previous = nullptr;
    for (QWidget *control : std::initializer_list<QWidget *> {
             TextNomeDoc, TextTipoDoc, TextValorDoc, cmdAdd, cmdUpdate, cmdRefresh, cmdNova,
             Contador, cmdDelete, SSPanelPesquisa, richtextboxdocumento}) {
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
    // The panels take no focus themselves, so their stops follow the last command before
    // them (the import panel's follow cmdDelete once it is made); Qt chains nothing after a
    // widget that takes no focus, so the search panel's go in just before the rich text,
    // which follows that panel in the window's order.
    SSPanelPesquisa->orderTabStops(richtextboxdocumento->previousInFocusChain());
    TextNomeDoc->setFocus();
}
