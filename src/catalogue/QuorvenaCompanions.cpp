#include "base/Steps.h"
#include "catalogue/Quorvena.h"
#include "companions/CompanionWindows.h"
#include "platform/Dialogs.h"
#include "platform/ImageControl.h"
#include "platform/LabelControl.h"
#include "platform/data/DataControl.h"
#include "sound/SoundEffects.h"

#include <QCloseEvent>
#include <QThread>
#include <QTimer>

using Window = CompanionWindows::Window;

namespace {

/// Shows a companion window for a handler that has no failure box of its own: a window
/// that cannot be made is still told, in the words of its failure.
void showOrReport(CompanionWindows &companions, Window window, Dialogs &dialogs, QWidget *parent)
{
    Steps steps;
    steps.run([&] { companions.show(window); });
    if (steps.anyFailed())
        dialogs.warn(parent, steps.firstMessage(), QStringLiteral("Quorvena"));
}

} // namespace

void Quorvena::connectCompanionHandlers()
{
    connect(ImgMovVermelho, &ImageControl::clicked, this, &Quorvena::ImgMovVermelho_Click);
    connect(ImgMovAmarelo, &ImageControl::clicked, this, &Quorvena::ImgMovAmarelo_Click);
    connect(ImgMovLaranja, &ImageControl::clicked, this, &Quorvena::ImgMovLaranja_Click);
    connect(LabelResumo, &LabelControl::clicked, this, &Quorvena::LabelResumo_Click);
    connect(LabelFicha, &LabelControl::clicked, this, &Quorvena::LabelFicha_Click);
    connect(LabelPrefacio, &LabelControl::clicked, this, &Quorvena::LabelPrefacio_Click);
    connect(LabelMusicaON, &LabelControl::clicked, this, &Quorvena::LabelMusicaON_Click);
    connect(LabelMusicaOFF, &LabelControl::clicked, this, &Quorvena::LabelMusicaOFF_Click);
    connect(BotLabelSai, &ImageControl::clicked, this, &Quorvena::BotLabelSai_Click);
}

// The picture buttons are silent: their hover has already sounded.
void Quorvena::ImgMovVermelho_Click()
{
    showOrReport(m_companions, Window::Resumo, m_dialogs, this);
}

void Quorvena::ImgMovAmarelo_Click()
{
    showOrReport(m_companions, Window::FichaAutor, m_dialogs, this);
}

void Quorvena::ImgMovLaranja_Click()
{
    showOrReport(m_companions, Window::Prefacio, m_dialogs, this);
}

void Quorvena::LabelResumo_Click()
{
    m_sound.playSoundSequence(SoundEffects::Click);
    showOrReport(m_companions, Window::Resumo, m_dialogs, this);
}

void Quorvena::LabelFicha_Click()
{
    m_sound.playSoundSequence(SoundEffects::Click);
    showOrReport(m_companions, Window::FichaAutor, m_dialogs, this);
}

void Quorvena::LabelPrefacio_Click()
{
    m_sound.playSoundSequence(SoundEffects::Click);
    showOrReport(m_companions, Window::Prefacio, m_dialogs, this);
}

void Quorvena::LabelMusicaON_Click()
{
    m_sound.playSoundSequence(SoundEffects::Click);
    Steps steps;
    // A piece that cannot start is the chooser's own box, not a failed show.
    steps.run([&] { m_companions.show(Window::ActivaZuvomusicas); });
    LabelMusicaON->setVisible(false);
    LabelMusicaOFF->setVisible(true);
    if (steps.anyFailed())
        m_dialogs.warn(this, QStringLiteral("Action Cancelled ."), QStringLiteral("Music OFF!"));
}

void Quorvena::LabelMusicaOFF_Click()
{
    m_sound.playSoundSequence(SoundEffects::Click);
    m_companions.unload(Window::ActivaZuvomusicas);
    LabelMusicaOFF->setVisible(false);
    LabelMusicaON->setVisible(true);
}

void Quorvena::BotLabelSai_Click()
{
    m_sound.playSoundSequence(SoundEffects::Click);
    m_companions.unloadCompanions();
    showOrReport(m_companions, Window::Despedida, m_dialogs, this);
}

void Quorvena::Form_Unload()
{
    m_companions.unloadCompanions();
    showOrReport(m_companions, Window::Despedida, m_dialogs, this);
}

void Quorvena::holdClose()
{
    m_heldCloseLevel = QThread::currentThread()->loopLevel();
    if (!m_heldClose) {
        m_heldClose = new QTimer(this);
        m_heldClose->setInterval(50);
        connect(m_heldClose, &QTimer::timeout, this, &Quorvena::closeIfHandlerEnded);
    }
    m_heldClose->start();
}

void Quorvena::closeIfHandlerEnded()
{
    // Events that run inside the handler, for its sound or in a box it shows, are not its end.
    if (m_sound.lettingEventsRun() || QThread::currentThread()->loopLevel() > m_heldCloseLevel)
        return;
    m_heldClose->stop();
    close();
}

void Quorvena::closeEvent(QCloseEvent *event)
{
    if (m_sound.lettingEventsRun()) {
        holdClose();
        event->ignore();
        return;
    }
    if (m_heldClose)
        m_heldClose->stop();
    Form_Unload();
    // An unloaded window runs nothing more: its timers stop, and typing not yet in the
    // current row reaches it as the data control goes.
    for (QTimer *timer : {TimerSlide, TimerObjEye, TimerObjVermelho, TimerObjAmarelo,
                          TimerObjLaranja, TimerObjVerde})
        timer->stop();
    DataGeral->unload();
    event->accept();
}
