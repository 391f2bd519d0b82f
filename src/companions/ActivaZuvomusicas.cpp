/*
 * Builds the music chooser window: seven hidden media clips, each bound to musicaN.mp3 in the
 * music directory and captioned with a title, a background picture, and a list whose first entry
 * means silence and whose other entries name the clips. Loading plays the first clip; choosing an
 * entry closes every clip, then plays the one the entry's row points at. Plays and closes run
 * through Steps, and when any step fails one "Music off!" box is shown. A clip that fails after it
 * has started shows the same box.
 */
#include "companions/ActivaZuvomusicas.h"

#include "base/Steps.h"
#include "companions/MediaClip.h"
#include "companions/MusicList.h"
#include "platform/BgrColor.h"
#include "platform/Dialogs.h"
#include "platform/Fonts.h"
#include "platform/Looks.h"
#include "platform/MakeControl.h"
#include "platform/Twips.h"
#include "resources/Resources.h"

#include <QDir>
#include <QLabel>

namespace {
// Indexed by clip: title i captions the clip for musica(i+1).mp3, and the list shows that caption.
const char *const PieceTitles[7] = {
    "Ember Tide",     "Glass Orchard", "Slow Lantern", "Copper Rain",
    "Salt and Ochre", "North Window",  "Last Gallery",
};
// The clips' places, OLE1 to OLE7: right of the client area, never seen.
const Twips::Rect ClipPlaces[7] = {
    {2370, 45, 210, 240}, {2355, 345, 210, 240}, {2355, 615, 210, 240}, {2370, 915, 210, 240},
    {2625, 45, 210, 240}, {2640, 345, 210, 240}, {2640, 645, 210, 240},
};
} // namespace

// A borderless window at (3795, 7455) twips with a 1920 by 1275 client area.
ActivaZuvomusicas::ActivaZuvomusicas(Dialogs &dialogs, MediaPlayerFactory &media,
                                     const QString &musicDirectory)
    : CompanionWindow(Frame::Borderless, 3795, 7455, 1920, 1275), m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("ActivaZuvomusicas"));
    setWindowTitle(QStringLiteral("Quorvena Night Suite"));
    setWindowIcon(Resources::bitmap(Resources::CompactDiscIcon));
    Looks::setBackgroundColour(this, colorFromBgr(0x00000000));
    createControls(media, musicDirectory);
    connectHandlers();
}

void ActivaZuvomusicas::createControls(MediaPlayerFactory &media, const QString &musicDirectory)
{
    const QDir directory(musicDirectory);
    // Piece 0 gets musica1.mp3 and the name OLE1, piece 6 gets musica7.mp3 and OLE7; each clip
    // gets a player of its own from the factory.
    for (int piece = 0; piece < 7; ++piece) {
        const QString file = directory.filePath(QStringLiteral("musica%1.mp3").arg(piece + 1));
        const QByteArray name = "OLE" + QByteArray::number(piece + 1);
        auto *clip =
            makeControl<MediaClip>(this, name.constData(), ClipPlaces[piece], media.create(), file,
                                   QString::fromLatin1(PieceTitles[piece]));
        Looks::setBackgroundColour(clip, colorFromBgr(0x00000000));
        m_clips[piece] = clip;
    }

    FundoMusicBox = makeControl<QLabel>(this, "FundoMusicBox", {0, 0, 1935, 1215});
    FundoMusicBox->setScaledContents(true);
    FundoMusicBox->setPixmap(Resources::bitmap(Resources::PanelBackground));

    ListMusicasZuvo = makeControl<MusicList>(this, "ListMusicasZuvo", {120, 0, 1695, 1155});
    ListMusicasZuvo->setFont(definedFont(QStringLiteral("Arial Narrow"), 8.25));
    Looks::setTextColour(ListMusicasZuvo, colorFromBgr(0x00FFFFFF));
    Looks::setBackgroundColour(ListMusicasZuvo, colorFromBgr(0x00000000));
    // Row 0 means "no music" and carries 1; the clip entries fill rows 1 to 7 and carry 2 to 8,
    // the same numbers their text starts with.
    auto *silence = new QListWidgetItem(QStringLiteral("1 - Sem Musica"), ListMusicasZuvo);
    silence->setData(Qt::UserRole, 1);
    for (int piece = 0; piece < 7; ++piece) {
        auto *entry = new QListWidgetItem(
            QStringLiteral("%1 - %2").arg(piece + 2).arg(m_clips[piece]->caption()),
            ListMusicasZuvo);
        entry->setData(Qt::UserRole, piece + 2);
    }

    // The list lies in front of the background picture, and the clips lie behind both.
    Looks::stackFrontToBack({ListMusicasZuvo, FundoMusicBox, m_clips[6], m_clips[5], m_clips[4],
                             m_clips[3], m_clips[2], m_clips[1], m_clips[0]});
}

void ActivaZuvomusicas::connectHandlers()
{
    connect(ListMusicasZuvo, &MusicList::entryChosen, this,
            &ActivaZuvomusicas::ListMusicasZuvo_Click);
    // A failure after a clip has started gives the same box as a failure to start one.
    for (MediaClip *clip : m_clips)
        connect(clip, &MediaClip::failedWhilePlaying, this, &ActivaZuvomusicas::showFailureBox);
}

void ActivaZuvomusicas::load()
{
    Steps steps;
    // Only OLE1 plays on load.
    steps.run([&] { m_clips[0]->play(); });
    if (steps.anyFailed())
        showFailureBox();
}

void ActivaZuvomusicas::ListMusicasZuvo_Click()
{
    Steps steps;
    // Every clip closes first, so at most one plays after a choice; closing a clip that has not
    // started does nothing.
    for (MediaClip *clip : m_clips)
        steps.run([&] { clip->closeClip(); });
    // Row 0 only stops the music; row 3 plays m_clips[2], musica3.mp3, listed as "4 - ...". Rows
    // outside 1 to 7, such as -1 with no current row, play nothing.
    const int position = ListMusicasZuvo->currentRow();
    if (position >= 1 && position <= 7)
        steps.run([&] { m_clips[position - 1]->play(); });
    if (steps.anyFailed())
        showFailureBox();
}

void ActivaZuvomusicas::unloadSteps()
{
    for (MediaClip *clip : m_clips)
        clip->closeClip();
}

void ActivaZuvomusicas::showFailureBox()
{
    // Load failures, choice failures and failures while playing all show this same box.
    m_dialogs.warn(this, QStringLiteral("Canceled action"), QStringLiteral("Music off!"));
}
