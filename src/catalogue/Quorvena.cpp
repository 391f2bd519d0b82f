#include "catalogue/Quorvena.h"

#include "catalogue/store/DataControl.h"
#include "platform/ImageControl.h"
#include "sound/SoundEffects.h"

Quorvena::Quorvena(Dialogs &dialogs, const Clock &clock, CompanionWindows &companions,
                   QWidget *parent)
    : QWidget(parent), m_dialogs(dialogs), m_clock(clock), m_companions(companions)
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

Quorvena::~Quorvena() = default;

void Quorvena::connectHandlers()
{
    // Start-up and page display
    connect(DataGeral, &DataControl::Reposition, this, &Quorvena::DataGeral_Reposition);
    connect(ImageFoto, &ImageControl::mouseMoved, this, &Quorvena::ImageFoto_MouseMove);

    // Slide show and page count

    // Search panel

    // Page markers

    // Edit mode; creating, saving and deleting pages

    // Import panel

    // Hover hints and highlight colours

    // Icon animations

    // Companion links and the way out
}

void Quorvena::Form_Load()
{
    SoundEffects::playSoundSequence(31);
    vars.EditTitle = QString();
    vars.TotalPages = 0;
    vars.GreenFrame = QVariant::fromValue<qint16>(0);
    vars.OrangeFrame = QVariant::fromValue<qint16>(0);
    vars.YellowFrame = QVariant::fromValue<qint16>(0);
    vars.RedFrame = QVariant::fromValue<qint16>(0);
    vars.EyeFrame = 0;
    vars.NewPageNumber = 0;
}

void Quorvena::openRecordStore()
{
    // A failure is the data control's to report; the window stays as it is.
    DataGeral->open(QStringLiteral("KT.qzd"), QStringLiteral("Geral"));
}

void Quorvena::bindFields()
{
}
