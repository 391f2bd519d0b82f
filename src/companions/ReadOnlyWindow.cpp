/*
 * Builds the frame shared by the read-only windows and fills it from one table. The constructor
 * sets the borderless frame and creates the Close label and the hidden DataFAutor. Subclasses then
 * add labels and text boxes and bind them to fields. Binding hands each binding to DataFAutor and
 * keeps a raw pointer to it. load() opens the window's table through DataFAutor, and when that
 * table has no rows it calls each binding's showStoredText.
 */
#include "companions/ReadOnlyWindow.h"

#include "platform/BgrColor.h"
#include "platform/Fonts.h"
#include "platform/LabelControl.h"
#include "platform/Looks.h"
#include "platform/MakeControl.h"
#include "platform/Twips.h"
#include "platform/data/DataControl.h"
#include "resources/Resources.h"

#include <QPlainTextEdit>

namespace {
// Client size in twips, the same for every read-only window. Places moves only the window and two
// of its controls.
constexpr int ClientWidth = 4710;
constexpr int ClientHeight = 6030;
} // namespace

ReadOnlyWindow::ReadOnlyWindow(Dialogs &dialogs, const QString &storeFile, const QString &table,
                               const QString &caption, const Places &places)
    : CompanionWindow(Frame::Borderless, places.left, places.top, ClientWidth, ClientHeight),
      m_storeFile(storeFile),
      m_table(table)
{
    setWindowTitle(caption);
    setWindowIcon(Resources::bitmap(Resources::IndexCardIcon));
    setBackgroundPicture(Resources::bitmap(Resources::CompanionBackground));
    createCommonControls(dialogs, places);
}

void ReadOnlyWindow::load()
{
    DataFAutor->open(m_storeFile, m_table);
    // An empty table leaves the stored captions and texts standing.
    if (DataFAutor->isOpen() && DataFAutor->recordset().Eof()) {
        for (ReadOnlyBinding *binding : m_bindings)
            binding->showStoredText();
    }
}

void ReadOnlyWindow::createCommonControls(Dialogs &dialogs, const Places &places)
{
    // The Close label's top comes from Places, so each subclass can fit it to its own layout. A
    // click on it closes the window.
    LabelFichaEncerra =
        makeControl<LabelControl>(this, "LabelFichaEncerra",
                                  {405, places.closeLabelTop, 1155, 1020}, QStringLiteral("Close"));
    LabelFichaEncerra->setAlignment(Qt::AlignCenter);
    LabelFichaEncerra->setFont(definedFont(QStringLiteral("Arial"), 8.25));
    LabelFichaEncerra->setForeColor(colorFromBgr(0x00C0C0C0));
    connect(LabelFichaEncerra, &LabelControl::clicked, this,
            &ReadOnlyWindow::LabelFichaEncerra_Click);

    DataFAutor = makeControl<DataControl>(this, "DataFAutor",
                                          {2520, places.dataControlTop, 2115, 300}, dialogs);
    DataFAutor->setVisible(false);
}

// Unlike the Close label, these labels take their colour from the caller, given in BGR order as
// colorFromBgr reads it.
LabelControl *ReadOnlyWindow::addLabel(const char *name, Twips::Rect place, const QString &caption,
                                       quint32 bgrColour)
{
    auto *label = makeControl<LabelControl>(this, name, place, caption);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(definedFont(QStringLiteral("Arial"), 8.25));
    label->setForeColor(colorFromBgr(bgrColour));
    return label;
}

QPlainTextEdit *ReadOnlyWindow::addTextBox(const char *name, Twips::Rect place)
{
    auto *textBox = makeControl<QPlainTextEdit>(this, name, place);
    textBox->setReadOnly(true);
    // The box is read-only, but the reader can still select and copy by mouse or keys. Long lines
    // wrap, as QPlainTextEdit does by default, because there is no horizontal bar.
    textBox->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    textBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    textBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textBox->setFont(definedFont(QStringLiteral("Arial"), 9));
    Looks::setTextColour(textBox, colorFromBgr(0x00FFFFFF));
    Looks::setBackgroundColour(textBox, colorFromBgr(0x00000000));
    // bindTextBox records the box's text at the moment of binding, so this is the text the binding
    // is given unless the box changes before it is bound.
    textBox->setPlainText(QStringLiteral("Resumo\r\n"));
    return textBox;
}

void ReadOnlyWindow::bindLabel(const QString &field, QLabel *label)
{
    bind(field,
         std::make_unique<ReadOnlyBinding>([label](const QString &text) { label->setText(text); },
                                           label->text()));
}

void ReadOnlyWindow::bindTextBox(const QString &field, QPlainTextEdit *textBox)
{
    bind(field,
         std::make_unique<ReadOnlyBinding>(
             [textBox](const QString &text) { textBox->setPlainText(text); },
             textBox->toPlainText()));
}

void ReadOnlyWindow::bind(const QString &field, std::unique_ptr<ReadOnlyBinding> binding)
{
    // The raw pointer must be taken before the move: once moved into DataFAutor, the unique_ptr is
    // empty. DataFAutor owns each binding, so these pointers are good only while it lives.
    m_bindings.push_back(binding.get());
    DataFAutor->bind(field, std::move(binding));
}

void ReadOnlyWindow::LabelFichaEncerra_Click()
{
    close();
}
