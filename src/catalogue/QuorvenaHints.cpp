// Hover hints: the hint line's text for the control under the pointer, the menu and music
// labels lighting up, and the background putting them back and stopping the animations.

#include "catalogue/ImportPanel.h"
#include "catalogue/Quorvena.h"
#include "catalogue/SearchPanel.h"
#include "platform/BgrColor.h"
#include "platform/ImageControl.h"
#include "platform/LabelControl.h"
#include "platform/ThreeDButton.h"
#include "platform/ThreeDPanel.h"

#include <QTimer>

namespace {
// Colours are kept as BGR numbers and turned into colours by colorFromBgr at each use. Highlight
// marks the label under the pointer, and MenuAtRest and MusicAtRest are the colours the background
// handler puts back.
constexpr quint32 Highlight = 0x0000FF;
constexpr quint32 MenuAtRest = 0x808080;
constexpr quint32 MusicAtRest = 0xC0FFFF;
} // namespace

// Each control's pointer movement goes to the handler of its name. Among the handlers shown, only
// the background image's handler undoes the highlighting and stops the icon animations.
void Quorvena::connectHintHandlers()
{
    connect(LabelPesquisa, &LabelControl::mouseMoved, this, &Quorvena::LabelPesquisa_MouseMove);
    connect(LabelPrefacio, &LabelControl::mouseMoved, this, &Quorvena::LabelPrefacio_MouseMove);
    connect(LabelFicha, &LabelControl::mouseMoved, this, &Quorvena::LabelFicha_MouseMove);
    connect(LabelResumo, &LabelControl::mouseMoved, this, &Quorvena::LabelResumo_MouseMove);
    connect(LabelMusicaON, &LabelControl::mouseMoved, this, &Quorvena::LabelMusicaON_MouseMove);
    connect(LabelMusicaOFF, &LabelControl::mouseMoved, this, &Quorvena::LabelMusicaOFF_MouseMove);
    connect(BotPausa, &ImageControl::mouseMoved, this, &Quorvena::BotPausa_MouseMove);
    connect(BotRepaginar, &ImageControl::mouseMoved, this, &Quorvena::BotRepaginar_MouseMove);
    connect(Contador, &ThreeDButton::mouseMoved, this, &Quorvena::Contador_MouseMove);
    connect(cmdNova, &ThreeDButton::mouseMoved, this, &Quorvena::cmdNova_MouseMove);
    connect(cmdAdd, &ThreeDButton::mouseMoved, this, &Quorvena::cmdAdd_MouseMove);
    connect(cmdUpdate, &ThreeDButton::mouseMoved, this, &Quorvena::cmdUpdate_MouseMove);
    connect(cmdDelete, &ThreeDButton::mouseMoved, this, &Quorvena::cmdDelete_MouseMove);
    connect(cmdRefresh, &ThreeDButton::mouseMoved, this, &Quorvena::cmdRefresh_MouseMove);
    connect(LabelMarca, &LabelControl::mouseMoved, this, &Quorvena::LabelMarca_MouseMove);
    connect(LabelDesmarca, &LabelControl::mouseMoved, this, &Quorvena::LabelDesmarca_MouseMove);
    connect(LabelGOMarca, &LabelControl::mouseMoved, this, &Quorvena::LabelGOMarca_MouseMove);
    connect(BotLabelSai, &ImageControl::mouseMoved, this, &Quorvena::BotLabelSai_MouseMove);
    connect(SSPanelPesquisa, &ThreeDPanel::mouseMoved, this, &Quorvena::SSPanelPesquisa_MouseMove);
    // The search panel sends a second signal for its own search button, so the button gets its own
    // hint while the rest of the panel keeps the repaginate advice.
    connect(SSPanelPesquisa, &SearchPanel::searchButtonMouseMoved, this,
            &Quorvena::BotaoPesquisa_MouseMove);
    connect(ImageFundo, &ImageControl::mouseMoved, this, &Quorvena::ImageFundo_MouseMove);
}

// These connections are kept apart from the others because their senders belong to the import
// panel. The panel pointer must already hold the panel when this runs, or Qt makes no connection.
void Quorvena::connectImportPanelHintHandlers()
{
    connect(SSPanelListaImagens, &ImportPanel::textFilesMouseMoved, this,
            &Quorvena::File1_MouseMove);
    connect(SSPanelListaImagens, &ImportPanel::pictureFilesMouseMoved, this,
            &Quorvena::File2_MouseMove);
}

// The hint stays on the line until another hover replaces it; moving onto the background stops the
// animations and resets the colours but leaves this text.
void Quorvena::showHint(const QString &hint)
{
    LabelInfo->setText(hint);
}

// Exactly one of the four menu labels is lit after this: for LabelFicha, Ficha gets Highlight and
// Pesquisa, Prefacio and Resumo get MenuAtRest. A label outside the four is lit while all four are
// dimmed.
void Quorvena::highlightMenuLabel(LabelControl *label)
{
    label->setForeColor(colorFromBgr(Highlight));
    for (LabelControl *menuLabel : {LabelPesquisa, LabelPrefacio, LabelFicha, LabelResumo}) {
        if (menuLabel != label)
            menuLabel->setForeColor(colorFromBgr(MenuAtRest));
    }
}

void Quorvena::LabelPesquisa_MouseMove()
{
    showHint(QStringLiteral("Searching"));
    highlightMenuLabel(LabelPesquisa);
}

void Quorvena::LabelPrefacio_MouseMove()
{
    showHint(QStringLiteral("Artist"));
    highlightMenuLabel(LabelPrefacio);
}

void Quorvena::LabelFicha_MouseMove()
{
    showHint(QStringLiteral("Author Quorvena"));
    highlightMenuLabel(LabelFicha);
}

void Quorvena::LabelResumo_MouseMove()
{
    showHint(QStringLiteral("Conception"));
    highlightMenuLabel(LabelResumo);
}

// The music labels are lit on their own and are not dimmed by menu hovers, so one stays lit until
// the pointer crosses the background.
void Quorvena::LabelMusicaON_MouseMove()
{
    showHint(QStringLiteral("Turn ON"));
    LabelMusicaON->setForeColor(colorFromBgr(Highlight));
}

void Quorvena::LabelMusicaOFF_MouseMove()
{
    showHint(QStringLiteral("Turn OFF"));
    LabelMusicaOFF->setForeColor(colorFromBgr(Highlight));
}

// These remaining handlers only change the hint line and leave every label colour as it is.
void Quorvena::BotPausa_MouseMove()
{
    showHint(QStringLiteral("Pause"));
}

void Quorvena::BotRepaginar_MouseMove()
{
    showHint(QStringLiteral("Page Total/Reindex"));
}

void Quorvena::Contador_MouseMove()
{
    showHint(QStringLiteral("Total de páginas"));
}

void Quorvena::cmdNova_MouseMove()
{
    showHint(QStringLiteral("Nova página"));
}

void Quorvena::cmdAdd_MouseMove()
{
    showHint(QStringLiteral("Edição de página"));
}

void Quorvena::cmdUpdate_MouseMove()
{
    showHint(QStringLiteral("Grava página"));
}

void Quorvena::cmdDelete_MouseMove()
{
    showHint(QStringLiteral("Elimina a corrente página"));
}

void Quorvena::cmdRefresh_MouseMove()
{
    showHint(QStringLiteral("Termina e actualiza alterações na página"));
}

void Quorvena::LabelMarca_MouseMove()
{
    showHint(QStringLiteral("Page Marker"));
}

void Quorvena::LabelDesmarca_MouseMove()
{
    showHint(QStringLiteral("Unmark Page"));
}

void Quorvena::LabelGOMarca_MouseMove()
{
    showHint(QStringLiteral("Find Marked Page"));
}

void Quorvena::BotLabelSai_MouseMove()
{
    showHint(QStringLiteral("Quorvena Exit"));
}

void Quorvena::SSPanelPesquisa_MouseMove()
{
    showHint(QStringLiteral("After searching you have to repaginate."));
}

void Quorvena::BotaoPesquisa_MouseMove()
{
    showHint(QStringLiteral("Start Searching"));
}

// Reached through the import panel's text-files and picture-files signals, not through the file
// lists directly.
void Quorvena::File1_MouseMove()
{
    showHint(QStringLiteral("Text Insert."));
}

void Quorvena::File2_MouseMove()
{
    showHint(QStringLiteral("Pictures Insert."));
}

// Stopping the timers is what ends an icon's frame cycle. Nothing here resets the frame counters,
// and the next hover on a picture button starts its timer again.
void Quorvena::ImageFundo_MouseMove()
{
    for (QTimer *animation :
         {TimerObjVerde, TimerObjLaranja, TimerObjAmarelo, TimerObjVermelho, TimerObjEye})
        animation->stop();
    // The hidden music label too, so it is not shown red later.
    for (LabelControl *musicLabel : {LabelMusicaON, LabelMusicaOFF})
        musicLabel->setForeColor(colorFromBgr(MusicAtRest));
    // All four menu labels get the same resting colour that highlightMenuLabel gives the unlit
    // ones.
    for (LabelControl *menuLabel : {LabelPesquisa, LabelPrefacio, LabelFicha, LabelResumo})
        menuLabel->setForeColor(colorFromBgr(MenuAtRest));
}
