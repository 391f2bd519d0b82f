#pragma once

#include "platform/ThreeDPanel.h"

class CommonDialog;
class Dialogs;
class DirList;
class DriveList;
class FileList;
class ImageControl;
class QLineEdit;
class RichTextBox;
class SoundEffects;
class ThreeDButton;

/// The import panel `SSPanelListaImagens`, shown while a page is edited: its text side
/// loads a text file into the page's rich text, its picture side a bitmap into the page's
/// picture. Its controls are its own children; it reaches the window only through the
/// rich-text box and the picture it is given.
class ImportPanel : public ThreeDPanel
{
    Q_OBJECT
public:
    /// Both sides' lists start in `folder`. `dialogs` shows the panel's boxes on behalf of
    /// the panel's window.
    ImportPanel(RichTextBox &richtextboxdocumento, ImageControl &ImageFoto, Dialogs &dialogs,
                SoundEffects &sound, const QString &folder, QWidget *parent);

    /// Puts the panel's stops in the window's focus chain right after `previous`.
    void orderTabStops(QWidget *previous);

signals:
    /// The pointer over the text side's file list.
    void textFilesMouseMoved();
    /// The pointer over the picture side's file list.
    void pictureFilesMouseMoved();

private:
    void createControls(const QString &folder);
    void connectHandlers();

    void Drive1_Change();
    void Dir1_Change();
    void Drive2_Change();
    void Dir2_Change();
    void File1_Click();
    void File2_Click();
    void BotaoFechaListaImagens_Click();

    RichTextBox &richtextboxdocumento;
    ImageControl &ImageFoto;
    Dialogs &m_dialogs;
    SoundEffects &m_sound;

    ImageControl *ImageCaixa2 = nullptr;
    DriveList *Drive1 = nullptr;
    DirList *Dir1 = nullptr;
    FileList *File1 = nullptr;
    QLineEdit *Text1 = nullptr;
    DriveList *Drive2 = nullptr;
    DirList *Dir2 = nullptr;
    FileList *File2 = nullptr;
    QLineEdit *Text2 = nullptr;
    ThreeDButton *BotaoFechaListaImagens = nullptr;
    CommonDialog *CommonDialog1 = nullptr; // never shown: holds a file name on its way in
};
