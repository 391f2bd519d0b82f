// The import panel: while a page is edited, its text side loads a text file into the
// page's rich text and its picture side a bitmap into the page's picture.

#include "catalogue/Quorvena.h"

#include "platform/CommonDialog.h"
#include "platform/Dialogs.h"
#include "platform/DirList.h"
#include "platform/DriveList.h"
#include "platform/FileList.h"
#include "formats/FolderListing.h"
#include "platform/ImageControl.h"
#include "formats/PictureFile.h"
#include "base/Steps.h"
#include "platform/ThreeDButton.h"
#include "platform/ThreeDPanel.h"
#include "platform/Twips.h"
#include "platform/richtext/RichTextBox.h"
#include "resources/Resources.h"
#include "sound/SoundEffects.h"

#include <QLineEdit>

namespace {

template <typename Control>
Control *placed(Control *control, const char *name, int left, int top, int width, int height)
{
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(Twips::rect(left, top, width, height));
    return control;
}

// The lists and text boxes show white on black.
void whiteOnBlack(QWidget *control)
{
    QPalette colours = control->palette();
    for (QPalette::ColorRole back : {QPalette::Base, QPalette::Window, QPalette::Button})
        colours.setColor(back, Qt::black);
    for (QPalette::ColorRole text : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        colours.setColor(text, Qt::white);
    control->setPalette(colours);
}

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

void Quorvena::createImportPanel()
{
    ThreeDPanel *panel = SSPanelListaImagens;
    // Made first, so it lies beneath every other child of the panel.
    ImageCaixa2 = placed(new ImageControl(panel), "ImageCaixa2", 0, 0, 2340, 4035);
    ImageCaixa2->setStretch(true);
    ImageCaixa2->setPicture(Resources::bitmap(Resources::PanelBackground));

    Drive1 = placed(new DriveList(panel), "Drive1", 120, 135, 2115, 315);
    Dir1 = placed(new DirList(panel), "Dir1", 105, 495, 2130, 480);
    File1 = placed(new FileList(panel), "File1", 105, 990, 2115, 810);
    File1->setPattern(QStringLiteral("*.rtf;*.txt"));
    Text1 = pathBox(placed(new QLineEdit(panel), "Text1", 105, 1800, 2100, 225),
                    QStringLiteral("*.Rtf; *.Txt"), false);
    Drive2 = placed(new DriveList(panel), "Drive2", 105, 2025, 2160, 315);
    Dir2 = placed(new DirList(panel), "Dir2", 75, 2325, 2175, 480);
    File2 = placed(new FileList(panel), "File2", 90, 2835, 2145, 840);
    File2->setPattern(QStringLiteral("*.bmp"));
    Text2 = pathBox(placed(new QLineEdit(panel), "Text2", 90, 3705, 885, 285), QStringLiteral("*.bmp"), true);
    for (QWidget *list : {static_cast<QWidget *>(Drive1), static_cast<QWidget *>(Dir1),
                          static_cast<QWidget *>(File1), static_cast<QWidget *>(Drive2),
                          static_cast<QWidget *>(Dir2), static_cast<QWidget *>(File2)})
        whiteOnBlack(list);

    // Both sides start in the program's folder.
    for (DriveList *drives : {Drive1, Drive2})
        drives->setDrive(FolderListing::volumeRootOf(m_folder));
    for (DirList *folders : {Dir1, Dir2})
        folders->setPath(m_folder);
    for (FileList *files : {File1, File2})
        files->setPath(m_folder);

    BotaoFechaListaImagens = placed(new ThreeDButton(panel), "BotaoFechaListaImagens", 1200, 3690, 1080, 285);
    BotaoFechaListaImagens->setPicture(Resources::bitmap(Resources::CloseBarCapped));
}

void Quorvena::orderImportPanelTabStops()
{
    // The panel takes no focus itself, so its children follow the last command before it.
    // A list takes the focus through its inner widget, which is what the chain must hold.
    QWidget *previous = cmdDelete;
    for (QWidget *control : std::initializer_list<QWidget *>{Dir1, Drive1, Text2, File2, Dir2, Drive2, File1,
                                                             Text1, BotaoFechaListaImagens}) {
        QWidget *focusTaker = control->focusProxy() ? control->focusProxy() : control;
        QWidget::setTabOrder(previous, focusTaker);
        previous = focusTaker;
    }
}

void Quorvena::connectImportPanelHandlers()
{
    connect(Drive1, &DriveList::changed, this, &Quorvena::Drive1_Change);
    connect(Dir1, &DirList::changed, this, &Quorvena::Dir1_Change);
    connect(Drive2, &DriveList::changed, this, &Quorvena::Drive2_Change);
    connect(Dir2, &DirList::changed, this, &Quorvena::Dir2_Change);
    connect(File1, &FileList::clicked, this, &Quorvena::File1_Click);
    connect(File2, &FileList::clicked, this, &Quorvena::File2_Click);
    connect(BotaoFechaListaImagens, &ThreeDButton::clicked, this, &Quorvena::BotaoFechaListaImagens_Click);
}

void Quorvena::Drive1_Change()
{
    Dir1->setPath(Drive1->Drive());
}

void Quorvena::Dir1_Change()
{
    File1->setPath(Dir1->Path());
    Text1->setText(File1->Path());
}

void Quorvena::Drive2_Change()
{
    Dir2->setPath(Drive2->Drive());
}

void Quorvena::Dir2_Change()
{
    File2->setPath(Dir2->Path());
    Text2->setText(File2->Path());
}

void Quorvena::File1_Click()
{
    // The common dialog only carries the name on to the load; it is never shown.
    CommonDialog1->setFilter(QStringLiteral("Documents: *.rtf|*.doc|*.wri|*.txt"));
    CommonDialog1->setInitDir(File1->Path());
    CommonDialog1->setFileName(fullName(File1));
    const QString fileName = CommonDialog1->FileName();
    Steps steps;
    steps.run([&] { richtextboxdocumento->LoadFile(fileName); });
    if (steps.anyFailed())
        m_dialogs.warn(this, steps.firstMessage(), QStringLiteral("Quorvena"));
}

void Quorvena::File2_Click()
{
    const QString fileName = fullName(File2);
    Steps steps;
    // Read only as a picture, within bounds; the page keeps the file's bytes as read.
    steps.run([&] {
        const PictureFile picture = PictureFile::read(fileName);
        ImageFoto->setPictureData(picture.bytes, picture.image);
    });
    if (steps.anyFailed())
        m_dialogs.notice(this, QStringLiteral("File *.BMP not find"), QStringLiteral("Quorvena"));
}

void Quorvena::BotaoFechaListaImagens_Click()
{
    m_sound.playSoundSequence(SoundEffects::Click);
    SSPanelListaImagens->hide();
}
