#include "catalogue/Quorvena.h"

#include "platform/ImageControl.h"
#include "platform/LabelControl.h"
#include "platform/data/BoundControls.h"
#include "platform/data/DataControl.h"
#include "platform/data/ImageBinding.h"
#include "platform/richtext/RichTextBox.h"
#include "sound/SoundEffects.h"
#include "store/StoreFile.h"

Quorvena::Quorvena(Dialogs &dialogs, const Clock &clock, SoundEffects &sound,
                   CompanionWindows &companions, const QString &folder, QWidget *parent)
    : QWidget(parent),
      m_dialogs(dialogs),
      m_clock(clock),
      m_sound(sound),
      m_companions(companions),
      m_folder(folder)
{
    createControls();
    placeControls();
    stackControls();
    orderTabStops();
    bindFields();
    connectHandlers();
    Form_Load();
    openRecordStore();
}

void Quorvena::bindFields()
{
    DataGeral->bind(QStringLiteral("NPag"), std::make_unique<LabelBinding>(TextNumDoc));
    DataGeral->bind(QStringLiteral("Capitulo"), std::make_unique<LineEditBinding>(TextNomeDoc));
    DataGeral->bind(QStringLiteral("SubCapitulo"), std::make_unique<LineEditBinding>(TextTipoDoc));
    DataGeral->bind(QStringLiteral("ValorObra"), std::make_unique<LineEditBinding>(TextValorDoc));
    DataGeral->bind(
        QStringLiteral("pagina"),
        std::make_unique<CallbackBinding>(
            [this](const QVariant &value) { richtextboxdocumento->setTextRTF(value.toString()); },
            [this] { return richtextboxdocumento->isChanged(); },
            [this] { return QVariant(richtextboxdocumento->textRTF()); }));
    DataGeral->bind(QStringLiteral("Imagem"), std::make_unique<ImageBinding>(ImageFoto));
    // A page is marked by "S" alone: an "s" another tool wrote marks nothing.
    DataGeral->compareKeysExactly(QStringLiteral("Marca"));
}

void Quorvena::connectHandlers()
{
    // Start-up and page display
    connect(DataGeral, &DataControl::Reposition, this, &Quorvena::DataGeral_Reposition);
    connect(ImageFoto, &ImageControl::mouseMoved, this, &Quorvena::ImageFoto_MouseMove);

    // Slide show and page count
    connectSlideShowHandlers();

    // Search panel
    connectSearchHandlers();

    // Page markers
    connectMarkerHandlers();

    // Edit mode; creating, saving and deleting pages
    connectEditingHandlers();

    // Hover hints and highlight colours
    connectHintHandlers();

    // Icon animations
    connectAnimationHandlers();

    // Companion links and the way out
    connectCompanionHandlers();
}

void Quorvena::Form_Load()
{
    m_sound.playSoundSequence(SoundEffects::StartUp);
    vars.EditTitle = QString();
    vars.TotalPages = 0;
    vars.GreenFrame = 0;
    vars.OrangeFrame = 0;
    vars.YellowFrame = 0;
    vars.RedFrame = 0;
    vars.EyeFrame = 0;
    vars.NewPageNumber = 0;
}

void Quorvena::openRecordStore()
{
    // A failure is the data control's to report; the window stays as it is.
    DataGeral->open(StoreFile::in(m_folder), QStringLiteral("Geral"));
    // The data control repositions only onto a row; an empty page table still gets the
    // page-number rule, which finds nothing to number.
    if (DataGeral->isOpen() && DataGeral->recordset().Eof())
        DataGeral_Reposition();
}
