#pragma once

#include "companions/CompanionWindow.h"
#include "platform/Twips.h"
#include "platform/data/ReadOnlyBinding.h"

#include <memory>
#include <vector>

class DataControl;
class Dialogs;
class LabelControl;
class QLabel;
class QPlainTextEdit;

/// The common frame of the three windows that show the first row of a table of the
/// record store: borderless, the stone-frame picture, a "Close" label over the lens and a
/// hidden data control `DataFAutor` on the window's table.
class ReadOnlyWindow : public CompanionWindow
{
    Q_OBJECT
public:
    /// Opens the record store and fills the bound controls from the first row of the
    /// window's table.
    void load() override;

protected:
    struct Places
    {
        int left; // the window's place on the screen, twips
        int top;
        int closeLabelTop; // LabelFichaEncerra's top, twips
        int dataControlTop; // DataFAutor's top, twips
    };

    ReadOnlyWindow(Dialogs &dialogs, const QString &storeFile, const QString &table,
                   const QString &caption, const Places &places);

    /// A label drawn in the windows' label look: Arial 8.25, centred, transparent.
    LabelControl *addLabel(const char *name, Twips::Rect place, const QString &caption,
                           quint32 bgrColour);
    /// The locked, scrolling text box of the preface and concept windows.
    QPlainTextEdit *addTextBox(const char *name, Twips::Rect place);
    void bindLabel(const QString &field, QLabel *label);
    void bindTextBox(const QString &field, QPlainTextEdit *textBox);

private:
    void createCommonControls(Dialogs &dialogs, const Places &places);
    void bind(const QString &field, std::unique_ptr<ReadOnlyBinding> binding);
    void LabelFichaEncerra_Click();

    QString m_storeFile;
    QString m_table;
    LabelControl *LabelFichaEncerra = nullptr;
    DataControl *DataFAutor = nullptr;
    std::vector<ReadOnlyBinding *> m_bindings; // owned by DataFAutor
};
