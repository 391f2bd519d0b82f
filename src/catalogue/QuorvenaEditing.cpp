// Edit mode and view mode: the page's fields locked or not, and the editing commands shown
// or hidden. There is no mode variable; these steps are the mode.

#include "base/Steps.h"
#include "catalogue/ImportPanel.h"
#include "catalogue/Quorvena.h"
#include "platform/Dialogs.h"
#include "platform/LabelControl.h"
#include "platform/ThreeDButton.h"
#include "platform/data/DataControl.h"
#include "platform/richtext/RichTextBox.h"
#include "sound/SoundEffects.h"

#include <QLineEdit>

// cmdAdd_Click enters edit mode and cmdRefresh_Click leaves it; each button's click reaches the
// handler that carries its own name.
void Quorvena::connectEditingHandlers()
{
    connect(cmdAdd, &ThreeDButton::clicked, this, &Quorvena::cmdAdd_Click);
    connect(cmdRefresh, &ThreeDButton::clicked, this, &Quorvena::cmdRefresh_Click);
    connect(cmdNova, &ThreeDButton::clicked, this, &Quorvena::cmdNova_Click);
    connect(cmdUpdate, &ThreeDButton::clicked, this, &Quorvena::cmdUpdate_Click);
    connect(cmdDelete, &ThreeDButton::clicked, this, &Quorvena::cmdDelete_Click);
}

// The edit-mode half of the switch: the three text fields and the rich text become writable, and
// the save command and the import panel appear. Nothing is hidden here, so cmdAdd_Click hides the
// view commands itself.
void Quorvena::UnlockPageFields()
{
    LabelValorDoc->show();
    TextValorDoc->setReadOnly(false);
    TextNomeDoc->setReadOnly(false);
    TextTipoDoc->setReadOnly(false);
    richtextboxdocumento->setLocked(false);
    cmdUpdate->show();
    importPanel()->show();
}

// The view-mode half: the fields are locked again and the save command is hidden, while delete,
// counter, refresh and new are shown. cmdRefresh_Click hides delete, counter and refresh again
// right after this call, so the caller decides which commands end up visible.
void Quorvena::LockPageFields()
{
    TextValorDoc->setReadOnly(true);
    TextNomeDoc->setReadOnly(true);
    TextTipoDoc->setReadOnly(true);
    richtextboxdocumento->setLocked(true);
    cmdDelete->show();
    cmdUpdate->hide();
    Contador->show();
    cmdRefresh->show();
    cmdNova->show();
    // The import panel pointer is tested first, so this also works before the panel has been made.
    if (SSPanelListaImagens)
        SSPanelListaImagens->hide();
}

void Quorvena::cmdAdd_Click()
{
    m_sound.playSoundSequence(SoundEffects::Click);
    Steps steps;
    // A read that fails gives true, so a position that cannot be read counts as no page and shows
    // the empty-file warning instead of entering edit mode.
    const bool noPage = steps.read([this] { return DataGeral->recordset().Eof(); }, true);
    if (noPage) {
        m_dialogs.warn(
            this,
            QStringLiteral(
                "Deve primeiro criare uma nova página. activando o botão: [Nova página]."),
            QStringLiteral("Arquivo vazio !"));
    } else {
        Contador->hide();
        cmdDelete->hide();
        cmdRefresh->hide();
        // These run as steps, so UnlockPageFields and the lines after it still run when Edit
        // fails; the failure is reported only at the end.
        steps.run([this] { DataGeral->recordset().Edit(); });
        steps.run([this] { UnlockPageFields(); });
        DataGeral->show();
        LabelTotalDoc->show();
        LabelDispTotalDoc->show();
    }
    // Any failed step, including the end-of-file read, gives this one fixed warning rather than
    // the step's own message.
    if (steps.anyFailed())
        m_dialogs.warn(this, QStringLiteral("Fim de arquivo."),
                       QStringLiteral("Edição invalida! "));
}

void Quorvena::cmdRefresh_Click()
{
    m_sound.playSoundSequence(SoundEffects::Click);
    // Every step runs even past a failure, so that finishing always returns to view mode.
    Steps steps;
    steps.run([this] { DataGeral->Refresh(); });
    steps.run([this] { LockPageFields(); });
    cmdDelete->hide();
    cmdUpdate->hide();
    Contador->hide();
    cmdRefresh->hide();
    cmdNova->show();
    LabelTotalDoc->hide();
    LabelDispTotalDoc->hide();
    DataGeral->show();
    if (steps.anyFailed())
        m_dialogs.warn(this, steps.firstMessage(), QStringLiteral("Quorvena"));
}
