/*
 * Builds the farewell window: a picture with two notes over it, a hidden caption that appears
 * while the pointer is over the emblem, an "Exit" label, and hidden drive, folder and file lists
 * that all start at the working folder. Clicking the emblem puts the name Linkmirv.url, in the
 * file list's folder, into the common dialog and hands that name to the shell opener. Exit plays a
 * click and ends the program through the callback, which skips unload steps. Closing the window
 * the ordinary way unloads the other companion windows instead.
 */
#include "companions/Despedida.h"

#include "companions/CompanionWindows.h"
#include "formats/FolderListing.h"
#include "platform/BgrColor.h"
#include "platform/CommonDialog.h"
#include "platform/DirList.h"
#include "platform/DriveList.h"
#include "platform/FileList.h"
#include "platform/Fonts.h"
#include "platform/ImageControl.h"
#include "platform/LabelControl.h"
#include "platform/Looks.h"
#include "platform/MakeControl.h"
#include "platform/Twips.h"
#include "resources/Resources.h"
#include "shell/ShellLink.h"
#include "sound/SoundEffects.h"

#include <QMouseEvent>

namespace {
// Given in BGR order, as colorFromBgr expects; both notes use it.
constexpr quint32 NoteColour = 0x00C0E0FF; // light peach

const char *const ThanksNote =
    "Thank you for visiting this catalogue of works by Teodora Valesk.\n\n"
    "Studios Tarnel, Rua das Oliveiras 12, Porto Velho\n"
    "studio@tarnel.example\n\n"
    "The catalogue is meant to let collectors, galleries and friends of the studio "
    "see the works and their prices in one place.";
const char *const UseNote =
    "The works shown here belong to the artist. They are shown for viewing only: "
    "please do not copy, print or publish them without the studio's written consent.\n\n"
    "Click the emblem to visit the studio's site.";
} // namespace

// A sizable tool window at (2715, 1590) twips with a 7125 by 6015 client area.
Despedida::Despedida(CompanionWindows &windows, SoundEffects &sound, ShellOpener &shell,
                     const QString &folder, std::function<void()> endProgram)
    : CompanionWindow(Frame::SizableTool, 2715, 1590, 7125, 6015),
      m_windows(windows),
      m_sound(sound),
      m_shell(shell),
      m_endProgram(std::move(endProgram))
{
    setObjectName(QStringLiteral("Despedida"));
    setWindowTitle(QStringLiteral("Quorvena, a catalogue of works by Teodora Valesk"));
    setWindowIcon(Resources::bitmap(Resources::IndexCardIcon));
    Looks::setBackgroundColour(this, colorFromBgr(0x00000000));
    // A tool window would not keep the program running once the catalogue window has closed.
    setAttribute(Qt::WA_QuitOnClose, true);
    // Tracking lets moves with no button held reach mouseMoveEvent, so the caption hides as soon
    // as the pointer leaves the emblem for the background.
    setMouseTracking(true);
    createControls(folder);
    connectHandlers();
}

void Despedida::createControls(const QString &folder)
{
    // The picture is drawn unscaled from its top-left corner.
    Image1 = makeControl<QLabel>(this, "Image1", {480, 480, 6075, 4680});
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setPixmap(Resources::bitmap(Resources::FarewellPicture));

    Label1 = makeControl<LabelControl>(this, "Label1", {480, 840, 6015, 2565},
                                       QString::fromUtf8(ThanksNote));
    Label1->setFont(definedFont(QStringLiteral("Times New Roman"), 8.25, true));

    Label2 = makeControl<LabelControl>(this, "Label2", {600, 3360, 5895, 1695},
                                       QString::fromUtf8(UseNote));
    Label2->setFont(definedFont(QStringLiteral("Arial"), 8.25, true));
    Label1->setForeColor(colorFromBgr(NoteColour));
    Label2->setForeColor(colorFromBgr(NoteColour));

    // Starts hidden; hovering over or clicking the emblem shows it, and moves over the background
    // hide it.
    Label3 = makeControl<LabelControl>(this, "Label3", {2040, 480, 2655, 285},
                                       QStringLiteral("Studios Tarnel Online"));
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setForeColor(colorFromBgr(0x0080C0FF));
    Label3->setVisible(false);

    LabelSaida = makeControl<LabelControl>(this, "LabelSaida", {5760, 5280, 750, 375},
                                           QStringLiteral("Exit"));
    LabelSaida->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    LabelSaida->setFont(definedFont(QStringLiteral("MS Sans Serif"), 13.5));
    LabelSaida->setForeColor(colorFromBgr(0x000000FF));

    // A part with no place on the window, used only to hold the shortcut's file name.
    CommonDialog1 = makePart<CommonDialog>(this, "CommonDialog1");

    // The three lists only know the folder they start in; nothing changes their paths.
    Drive1 = makeControl<DriveList>(this, "Drive1", {4800, 120, 1995, 315});
    File1 = makeControl<FileList>(this, "File1", {2400, 120, 2385, 255});
    File1->setPattern(QStringLiteral("*.url"));
    Dir1 = makeControl<DirList>(this, "Dir1", {4800, 480, 2010, 255});
    // The drive is set before the folder and file lists, so even if its change handler runs at
    // once, the setPath calls that follow leave both lists at `folder`.
    Drive1->setDrive(FolderListing::volumeRootOf(folder));
    Dir1->setPath(folder);
    File1->setPath(folder);
    Drive1->setVisible(false);
    File1->setVisible(false);
    Dir1->setVisible(false);

    LogoLink = makeControl<ImageControl>(this, "LogoLink", {480, 5160, 735, 735});
    LogoLink->setStretch(true);
    LogoLink->setPicture(Resources::bitmap(Resources::Emblem));
    LogoLink->setCursor(QCursor(Resources::bitmap(Resources::EmblemPointer),
                                Resources::EmblemPointerHotSpot.x(),
                                Resources::EmblemPointerHotSpot.y()));

    // The picture lies at the back, so both notes and the caption draw over it.
    Looks::stackFrontToBack(
        {Dir1, File1, Drive1, LogoLink, LabelSaida, Label3, Label2, Label1, Image1});
}

void Despedida::connectHandlers()
{
    // A drive change re-roots the folder list, and a folder change re-roots the file list, so the
    // file list follows both.
    connect(Drive1, &DriveList::changed, this, &Despedida::Drive1_Change);
    connect(Dir1, &DirList::changed, this, &Despedida::Dir1_Change);
    connect(LogoLink, &ImageControl::mouseMoved, this, &Despedida::LogoLink_MouseMove);
    connect(LogoLink, &ImageControl::clicked, this, &Despedida::LogoLink_Click);
    connect(LabelSaida, &LabelControl::clicked, this, &Despedida::LabelSaida_Click);
}

// Moving from the emblem onto the background hides the emblem's caption again.
void Despedida::mouseMoveEvent(QMouseEvent *)
{
    // Only moves over the bare background arrive here: the controls keep their own.
    Label3->setVisible(false);
}

void Despedida::Drive1_Change()
{
    Dir1->setPath(Drive1->Drive());
}

void Despedida::Dir1_Change()
{
    File1->setPath(Dir1->Path());
}

// Hovering only shows the caption; this handler never hides it.
void Despedida::LogoLink_MouseMove()
{
    Label3->setVisible(true);
}

// The caption's text becomes "Loading Page..." and nothing in this window sets it back.
void Despedida::LogoLink_Click()
{
    Label3->setVisible(true);
    Label3->setText(QStringLiteral("Loading Page..."));
    // With the file list at /data/cat, the name is /data/cat/Linkmirv.url. The filter and starting
    // folder are set, but only the file name is read back.
    const QString linkName = File1->Path() + u'/' + QStringLiteral("Linkmirv.url");
    CommonDialog1->setFilter(QStringLiteral("Dia: *.url"));
    CommonDialog1->setInitDir(File1->Path());
    CommonDialog1->setFileName(linkName);
    ShellLink::OpenWithShell(m_shell, CommonDialog1->FileName());
}

// The click sound is requested before the program ends at once, without any window's unload steps.
void Despedida::LabelSaida_Click()
{
    m_sound.playSoundSequence(SoundEffects::Click);
    m_endProgram();
}

void Despedida::unloadSteps()
{
    // Closing the farewell window closes the music chooser and the three read-only windows; this
    // window is not among them, so this call does not come back here.
    m_windows.unloadCompanions();
}
