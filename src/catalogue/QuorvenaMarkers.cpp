// Page markers: mark and unmark the current page, find a marked one.

#include "base/Steps.h"
#include "catalogue/Quorvena.h"
#include "platform/LabelControl.h"
#include "platform/data/DataControl.h"
#include "sound/SoundEffects.h"

namespace {
// Field name and value for a marked page; LabelDesmarca writes "N" into the same field, and the
// find seeks this same value.
const QString Marker = QStringLiteral("Marca");
const QString Marked = QStringLiteral("S");
} // namespace

void Quorvena::connectMarkerHandlers()
{
    connect(LabelMarca, &LabelControl::clicked, this, &Quorvena::LabelMarca_Click);
    connect(LabelDesmarca, &LabelControl::clicked, this, &Quorvena::LabelDesmarca_Click);
    connect(LabelGOMarca, &LabelControl::clicked, this, &Quorvena::LabelGOMarca_Click);
}

void Quorvena::LabelMarca_Click()
{
    setPageMarker(Marked, QStringLiteral("Invalid Marker!"));
}

void Quorvena::LabelDesmarca_Click()
{
    setPageMarker(QStringLiteral("N"), QStringLiteral("Invalid Unmarker!"));
}

// Edit, set and save run in turn, each one even after an earlier one fails. At most one warning,
// titled by the caller, appears at the end.
void Quorvena::setPageMarker(const QString &marker, const QString &failureTitle)
{
    m_sound.playSoundSequence(SoundEffects::Click);
    Steps steps;
    steps.run([this] { DataGeral->recordset().Edit(); });
    steps.run([&] { DataGeral->recordset().SetField(Marker, marker); });
    steps.run([this] { DataGeral->UpdateRecord(); });
    if (steps.anyFailed())
        m_dialogs.warn(this, QStringLiteral("Incorrect Quorvena Position."), failureTitle);
}

// Seeks the first record equal to the marked value on the "Ponteiro" index; only a readable match
// flag of true counts as no page found.
void Quorvena::LabelGOMarca_Click()
{
    m_sound.playSoundSequence(SoundEffects::Click);
    Steps steps;
    steps.run([this] { DataGeral->recordset().SetIndex(QStringLiteral("Ponteiro")); });
    steps.run([this] { DataGeral->recordset().Seek(QStringLiteral("="), Marked); });
    // An unreadable flag counts as a page found.
    if (!steps.read([this] { return DataGeral->recordset().NoMatch(); }, false)) {
        m_dialogs.notice(this, QStringLiteral("Find Page!"), QStringLiteral(" "));
    } else {
        // With no match, the record moves to the first page before the notice, and the data
        // control refreshes only after the notice call returns.
        steps.run([this] { DataGeral->recordset().MoveFirst(); });
        m_dialogs.notice(this, QStringLiteral("There no Marked Pages!"),
                         QStringLiteral("End of Book."));
        steps.run([this] { DataGeral->Refresh(); });
    }
    // One warning covers a failure in any of the run steps of either branch.
    if (steps.anyFailed())
        m_dialogs.warn(this, QStringLiteral("Quorvena Incorrect Position."),
                       QStringLiteral("Invalid Position!"));
}
