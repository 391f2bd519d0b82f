// Creating, saving and deleting pages. Each command goes on past a failing step and shows
// at most one failure box at its end; what the successful steps did stays done.

#include "base/Int16.h"
#include "base/Steps.h"
#include "catalogue/Quorvena.h"
#include "catalogue/TimeOfDay.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/LabelControl.h"
#include "platform/ThreeDButton.h"
#include "platform/data/DataControl.h"
#include "sound/SoundEffects.h"

#include <QLineEdit>

// The label and the time text are joined with no separator, so each label ends with its own colon;
// the time is formatted in the system locale.
QString Quorvena::creationNote(const QString &label) const
{
    return label + timeOfDayText(m_clock.currentTime(), QLocale::system());
}

void Quorvena::cmdNova_Click()
{
    m_sound.playSoundSequence(SoundEffects::Click);
    Steps steps;
    auto pages = [this]() -> Recordset & { return DataGeral->recordset(); };
    steps.run([&] { pages().MoveLast(); });
    // RecordCount is read after MoveLast; for a table of 5 pages TotalPages becomes 5 here and 6
    // on the next line, whose sum is made in qint32 and narrowed again by toInt16.
    steps.run([&] { vars.TotalPages = toInt16(pages().RecordCount()); });
    // The number is the count plus one, not the highest number in use plus one.
    steps.run([&] { vars.TotalPages = toInt16(qint32(vars.TotalPages) + 1); });
    // Copied outside the steps, so a failed count leaves whatever TotalPages held before.
    vars.NewPageNumber = vars.TotalPages;

    // An unreadable end flag counts as an empty table. Either branch shows a box before the page
    // is added, so this command always shows at least one.
    const bool noPage = steps.read([&] { return pages().Eof(); }, true);
    if (noPage)
        m_dialogs.warn(this, QStringLiteral("Edição de nova página]"),
                       QStringLiteral("Arquivo Vazio !"));
    else
        m_dialogs.warn(this, QStringLiteral("Edição de nova página.]"),
                       QStringLiteral("Arquivo Activo !"));
    steps.run([&] { pages().AddNew(); });
    steps.run([&] { pages().SetField(QStringLiteral("NPag"), vars.NewPageNumber); });
    steps.run([&] {
        pages().SetField(QStringLiteral("Capitulo"),
                         creationNote(QStringLiteral("Page created at:")));
    });
    // Shown before the save and whatever the earlier steps did.
    cmdUpdate->show();
    steps.run([&] { pages().Update(); });
    if (noPage)
        steps.run([&] { pages().MoveFirst(); });
    else
        steps.run([&] { pages().MoveLast(); });

    // CountPages moves to the last page again and writes the count into TextNumDoc, so after the
    // MoveFirst of an empty table the single new page is both first and last.
    steps.run([this] { CountPages(); });
    steps.run([this] { UnlockPageFields(); });
    // These run even when steps failed.
    DataGeral->hide();
    LabelTotalDoc->show();
    LabelDispTotalDoc->show();
    if (steps.anyFailed())
        m_dialogs.warn(this, QStringLiteral("Posição incorrecta no Arquivo ."),
                       QStringLiteral("Adição invalida!"));
}

void Quorvena::cmdUpdate_Click()
{
    m_sound.playSoundSequence(SoundEffects::Click);
    // The move to the last page first stores what was typed into the page being edited.
    Steps beforeSave;
    beforeSave.run([this] { CountPages(); });
    vars.EditTitle = TextNomeDoc->text();

    // An empty title saves nothing; the failure of the count, if any, is reported here because
    // VerificaErros is not reached.
    if (vars.EditTitle.isEmpty()) {
        m_dialogs.notice(this, QStringLiteral("Têm de inserire o nº de página"),
                         QStringLiteral("AVISO"));
        TextNomeDoc->setFocus();
        if (beforeSave.anyFailed())
            m_dialogs.warn(this, QStringLiteral("Proválvel nº pag. repetido ."),
                           QStringLiteral("Gravação invalida!"));
        return;
    }

    // Passed through a member so VerificaErros can report it. A failed count then gives its own
    // box before the save, and a failed save can add a second.
    m_failureBeforeSave = beforeSave.anyFailed();
    VerificaErros();
    Steps save;
    save.run([this] { DataGeral->UpdateRecord(); });
    save.run([this] {
        Recordset &pages = DataGeral->recordset();
        // Makes the record just saved the current one.
        pages.SetBookmark(pages.LastModified());
    });
    save.run([this] { LockPageFields(); });
    if (save.anyFailed())
        m_dialogs.warn(this, QStringLiteral("Proválvel nº pag. repetido ."),
                       QStringLiteral("Gravação invalida!"));
}

// Reads and clears the flag, so a second call with no new failure shows nothing.
void Quorvena::VerificaErros()
{
    if (m_failureBeforeSave)
        m_dialogs.warn(this, QStringLiteral("Page not found."),
                       QStringLiteral("Invalid Operation!"));
    m_failureBeforeSave = false;
}

void Quorvena::cmdDelete_Click()
{
    m_sound.playSoundSequence(SoundEffects::Click);
    MessageRequest confirmation;
    confirmation.prompt = QStringLiteral("Quer mesmo apagar este documento ?");
    confirmation.title = QStringLiteral("Apaga documento");
    confirmation.icon = MessageIcon::Stop;
    confirmation.buttons = MessageButtons::YesNo;
    confirmation.defaultButton = MessageAnswer::No;
    confirmation.helpFile = QStringLiteral("DEMO.HLP");
    confirmation.helpContext = 1000;
    // No is the default answer; any answer other than Yes leaves the page in place.
    if (m_dialogs.messageBox(this, confirmation) != MessageAnswer::Yes)
        return;

    Steps steps;
    auto pages = [this]() -> Recordset & { return DataGeral->recordset(); };
    steps.run([&] { pages().Delete(); });
    steps.run([&] { pages().MoveFirst(); });
    steps.run([this] { LockPageFields(); });
    // The table must never be left without a page: a blank one takes the last one's place.
    if (steps.read([&] { return pages().Eof(); }, true)) {
        m_dialogs.warn(
            this,
            QStringLiteral(
                "Apagou o ultimo Documento - Edição de novo documento. Agora deve activar o "
                "botão: [Edição ou Alteração de documento] e não esqueça de gravar no "
                "botão:[Grava documento.] "),
            QStringLiteral("Arquivo vazio !"));
        steps.run([&] { pages().AddNew(); });
        steps.run([&] {
            pages().SetField(QStringLiteral("NomeDoc"),
                             creationNote(QStringLiteral("Documento em branco criado ás:")));
        });
        steps.run([&] { pages().Update(); });
        steps.run([&] { pages().SetBookmark(pages().LastModified()); });
        steps.run([&] { pages().MoveFirst(); });
        steps.run([this] { CountPages(); });
    }
    if (steps.anyFailed())
        m_dialogs.warn(this, QStringLiteral("Posição incorrecta no eBook ."),
                       QStringLiteral("Delecção invalida!"));
}
