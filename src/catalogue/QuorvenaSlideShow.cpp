// The slide show and the page count.

#include "base/Int16.h"
#include "base/Steps.h"
#include "catalogue/Quorvena.h"
#include "catalogue/SearchPanel.h"
#include "platform/ImageControl.h"
#include "platform/LabelControl.h"
#include "platform/ThreeDButton.h"
#include "platform/data/DataControl.h"
#include "sound/SoundEffects.h"

#include <QTimer>

void Quorvena::connectSlideShowHandlers()
{
    connect(BotEye, &ImageControl::clicked, this, &Quorvena::BotEye_Click);
    connect(BotPausa, &ImageControl::clicked, this, &Quorvena::BotPausa_Click);
    connect(TimerSlide, &QTimer::timeout, this, &Quorvena::TimerSlide_Timer);
    connect(Contador, &ThreeDButton::clicked, this, &Quorvena::Contador_Click);
    connect(BotRepaginar, &ImageControl::clicked, this, &Quorvena::BotRepaginar_Click);
    connect(SSPanelPesquisa, &SearchPanel::repaginateClicked, this, &Quorvena::BotRepaginar2_Click);
}

void Quorvena::CountPages()
{
    countInto(TextNumDoc);
}

void Quorvena::countInto(LabelControl *label)
{
    Recordset &pages = DataGeral->recordset();
    pages.MoveLast();
    vars.TotalPages = toInt16(pages.RecordCount());
    label->setText(QString::number(vars.TotalPages));
}

void Quorvena::BotEye_Click()
{
    m_sound.playSoundSequence(SoundEffects::Click);
    TimerSlide->start();
    BotEye->hide();
    BotPausa->show();
}

void Quorvena::BotPausa_Click()
{
    TimerSlide->stop();
    BotEye->show();
    BotPausa->hide();
}

void Quorvena::TimerSlide_Timer()
{
    // The show waits while a box of the window is open; otherwise every tick would stack
    // one more box on a show that is ending, its own box among them.
    if (m_dialogs.anyOpen())
        return;
    // A step that fails ends the show as a catalogue too short for one does.
    Steps steps;
    if (steps.read([this] { return showNextSlide(); }, false))
        return;
    m_dialogs.warn(this, QStringLiteral("Quorvena."), QStringLiteral("End Auto Display."));
    TimerSlide->stop();
}

bool Quorvena::showNextSlide()
{
    Recordset &pages = DataGeral->recordset();
    const qint32 count = pages.RecordCount();
    if (pages.NoMatch() || count <= 1)
        return false;
    pages.MoveNext();
    if (pages.Eof())
        pages.MoveFirst();
    return true;
}

// The counts have no box of their own: a failing step ends them, and what the steps
// before it did stays done.
void Quorvena::Contador_Click()
{
    m_sound.playSoundSequence(SoundEffects::Click);
    Steps steps;
    steps.run([this] { countInto(LabelDispTotalDoc); });
}

void Quorvena::BotRepaginar_Click()
{
    m_sound.playSoundSequence(SoundEffects::Click);
    Steps steps;
    steps.run([this] {
        countInto(LabelDispTotalDoc);
        DataGeral->Refresh();
    });
}

void Quorvena::BotRepaginar2_Click()
{
    Steps steps;
    steps.run([this] { DataGeral->Refresh(); });
}
