// While a page is edited, the text side loads a text file into the page's rich text and
// the picture side a bitmap into the page's picture.

#include "catalogue/ImportPanel.h"

#include "base/Steps.h"
#include "formats/FolderListing.h"
#include "formats/PictureFile.h"
#include "platform/BgrColor.h"
#include "platform/CommonDialog.h"
#include "platform/Dialogs.h"
#include "platform/DirList.h"
#include "platform/DriveList.h"
#include "platform/FileList.h"
#include "platform/ImageControl.h"
#include "platform/Looks.h"
#include "platform/MakeControl.h"
#include "platform/ThreeDButton.h"
#include "platform/richtext/RichTextBox.h"
#include "resources/Resources.h"
#include "sound/SoundEffects.h"

#include <QLineEdit>

namespace {

// The lists and text boxes show white on black.
void whiteOnBlack(QWidget *control)
{
    // Each colour goes to three roles, so the control takes it whichever role it fills its
    // background or draws its text with.
    Looks::setColour(control, {QPalette::Base, QPalette::Window, QPalette::Button}, Qt::black);
    Looks::setColour(control, {QPalette::Text, QPalette::WindowText, QPalette::ButtonText},
                     Qt::white);
}

// Returns the box it was given, so the caller can wrap makeControl in one expression; Text1 is
// made frameless, Text2 framed.
QLineEdit *pathBox(QLineEdit *box, const QString &text, bool border)
{
    box->setText(text);
    box->setFrame(border);
    box->setAlignment(Qt::AlignCenter);
    whiteOnBlack(box);
    return box;
}

// Joined as the lists give them, with no test: a root folder gives "//name".
QString fullName(const FileList *files)
{
    return files->Path() + u'/' + files->FileName();
}

} // namespace

// The panel holds references to the rich-text box, the picture, the dialogs and the sound, so all
// four must outlive it.
ImportPanel::ImportPanel(RichTextBox &richtextboxdocumento, ImageControl &ImageFoto,
                         Dialogs &dialogs, SoundEffects &sound, const QString &folder,
                         QWidget *parent)
    : ThreeDPanel(parent),
      richtextboxdocumento(richtextboxdocumento),
      ImageFoto(ImageFoto),
      m_dialogs(dialogs),
      m_sound(sound)
{
    setCaption(QStringLiteral(" "));
    setBackColor(colorFromBgr(0xC0C0C0));
    setBackground(Resources::bitmap(Resources::PanelBackground));
    // Starts hidden; edit mode shows it and view mode hides it again.
    hide();
    createControls(folder);
    // Handlers are connected only after createControls has set each list's starting folder, so
    // none of them runs during construction.
    connectHandlers();
}

void ImportPanel::createControls(const QString &folder)
{
    // Made first, so it lies beneath every other child of the panel.
    ImageCaixa2 = makeControl<ImageControl>(this, "ImageCaixa2", {0, 0, 2340, 4035});
    ImageCaixa2->setStretch(true);
    ImageCaixa2->setPicture(Resources::bitmap(Resources::PanelBackground));

    Drive1 = makeControl<DriveList>(this, "Drive1", {120, 135, 2115, 315});
    Dir1 = makeControl<DirList>(this, "Dir1", {105, 495, 2130, 480});
    File1 = makeControl<FileList>(this, "File1", {105, 990, 2115, 810});
    // The file list filters by this pattern; Text1's pattern text is only shown, and Dir1_Change
    // replaces it with the folder path.
    File1->setPattern(QStringLiteral("*.rtf;*.txt"));
    Text1 = pathBox(makeControl<QLineEdit>(this, "Text1", {105, 1800, 2100, 225}),
                    QStringLiteral("*.Rtf; *.Txt"), false);
    Drive2 = makeControl<DriveList>(this, "Drive2", {105, 2025, 2160, 315});
    Dir2 = makeControl<DirList>(this, "Dir2", {75, 2325, 2175, 480});
    File2 = makeControl<FileList>(this, "File2", {90, 2835, 2145, 840});
    File2->setPattern(QStringLiteral("*.bmp"));
    Text2 = pathBox(makeControl<QLineEdit>(this, "Text2", {90, 3705, 885, 285}),
                    QStringLiteral("*.bmp"), true);
    for (QWidget *list :
         std::initializer_list<QWidget *> {Drive1, Dir1, File1, Drive2, Dir2, File2})
        whiteOnBlack(list);

    // Both sides start in the program's folder.
    for (DriveList *drives : {Drive1, Drive2})
        drives->setDrive(FolderListing::volumeRootOf(folder));
    for (DirList *folders : {Dir1, Dir2})
        folders->setPath(folder);
    for (FileList *files : {File1, File2})
        files->setPath(folder);

    BotaoFechaListaImagens =
        makeControl<ThreeDButton>(this, "BotaoFechaListaImagens", {1200, 3690, 1080, 285});
    BotaoFechaListaImagens->setPicture(Resources::bitmap(Resources::CloseBarCapped));

    // Made with makePart rather than makeControl: File1_Click sets its filter and folder but never
    // shows it.
    CommonDialog1 = makePart<CommonDialog>(this, "CommonDialog1");
}

void ImportPanel::orderTabStops(QWidget *previous)
{
    // A list takes the focus through its inner widget, which is what the chain must hold.
    for (QWidget *control : std::initializer_list<QWidget *> {
             Dir1, Drive1, Text2, File2, Dir2, Drive2, File1, Text1, BotaoFechaListaImagens}) {
        // Each stop is linked after the one before, in the listed order rather than the order of
        // creation. For example, Dir1 follows `previous`, then Drive1 follows Dir1.
        QWidget *focusTaker = control->focusProxy() ? control->focusProxy() : control;
        QWidget::setTabOrder(previous, focusTaker);
        previous = focusTaker;
    }
}

void ImportPanel::connectHandlers()
{
    // Each side chains drive to folder to file: a drive change sets the folder list's path, and a
    // folder change sets the file list's path and its path box.
    connect(Drive1, &DriveList::changed, this, &ImportPanel::Drive1_Change);
    connect(Dir1, &DirList::changed, this, &ImportPanel::Dir1_Change);
    connect(Drive2, &DriveList::changed, this, &ImportPanel::Drive2_Change);
    connect(Dir2, &DirList::changed, this, &ImportPanel::Dir2_Change);
    connect(File1, &FileList::clicked, this, &ImportPanel::File1_Click);
    connect(File2, &FileList::clicked, this, &ImportPanel::File2_Click);
    connect(BotaoFechaListaImagens, &ThreeDButton::clicked, this,
            &ImportPanel::BotaoFechaListaImagens_Click);

    // Signal-to-signal connections: the window hears the panel's own signals and never touches the
    // lists.
    connect(File1, &FileList::mouseMoved, this, &ImportPanel::textFilesMouseMoved);
    connect(File2, &FileList::mouseMoved, this, &ImportPanel::pictureFilesMouseMoved);
}

void ImportPanel::Drive1_Change()
{
    Dir1->setPath(Drive1->Drive());
}

void ImportPanel::Dir1_Change()
{
    File1->setPath(Dir1->Path());
    // Shows the folder the file list now lists, overwriting the pattern text set at creation.
    Text1->setText(File1->Path());
}

void ImportPanel::Drive2_Change()
{
    Dir2->setPath(Drive2->Drive());
}

void ImportPanel::Dir2_Change()
{
    File2->setPath(Dir2->Path());
    Text2->setText(File2->Path());
}

void ImportPanel::File1_Click()
{
    // The common dialog only carries the name on to the load; it is never shown.
    CommonDialog1->setFilter(QStringLiteral("Documents: *.rtf|*.doc|*.wri|*.txt"));
    // The name comes straight from the file list; the filter set above is never applied, because
    // the dialog is never shown.
    CommonDialog1->setInitDir(File1->Path());
    CommonDialog1->setFileName(fullName(File1));
    const QString fileName = CommonDialog1->FileName();
    // Only a Failure from LoadFile is caught here; it is shown in a warning box in the engine's
    // own words.
    Steps steps;
    steps.run([&] { richtextboxdocumento.LoadFile(fileName); });
    if (steps.anyFailed())
        m_dialogs.warn(window(), steps.firstMessage(), QStringLiteral("Quorvena"));
}

void ImportPanel::File2_Click()
{
    // The picture side skips the common dialog and reads the joined name directly.
    const QString fileName = fullName(File2);
    Steps steps;
    // Read only as a picture, within bounds; the page keeps the file's bytes as read.
    steps.run([&] {
        const PictureFile picture = PictureFile::read(fileName);
        // Both the raw bytes and the decoded image are handed over, so the page stores the file as
        // read and not a re-encoding.
        ImageFoto.setPictureData(picture.bytes, picture.image);
    });
    // Any failure, whether an unreadable file or one that is not a picture, gives the same fixed
    // notice, unlike the text side.
    if (steps.anyFailed())
        m_dialogs.notice(window(), QStringLiteral("File *.BMP not find"),
                         QStringLiteral("Quorvena"));
}

void ImportPanel::BotaoFechaListaImagens_Click()
{
    // The click sound plays before the panel hides.
    m_sound.playSoundSequence(SoundEffects::Click);
    hide();
}
