#pragma once

#include "platform/ThreeDPanel.h"

class DataControl;
class Dialogs;
class ImageControl;
class LabelControl;
class QButtonGroup;
class QRadioButton;
class SoundEffects;
class ThreeDButton;

/// The search panel `SSPanelPesquisa`: finds a page by its number, title or description
/// through the window's data control, and says whether it found one. Its controls are its
/// own children; the window reaches the panel only through the signals below.
class SearchPanel : public ThreeDPanel
{
    Q_OBJECT
public:
    /// `dialogs` shows the panel's boxes on behalf of `window`, the panel's window.
    SearchPanel(DataControl &DataGeral, Dialogs &dialogs, SoundEffects &sound, QWidget *parent);

    /// Puts the panel's stops in the window's focus chain right after `previous`.
    void orderTabStops(QWidget *previous);

signals:
    /// The pointer over the search button.
    void searchButtonMouseMoved();
    /// The grey sphere below the options, which repaginates.
    void repaginateClicked();

private:
    void createControls();
    void connectHandlers();

    void OptionNumPag_Click();
    void OptionCapitulo_Click();
    void OptionSubCapitulo_Click();
    /// What selecting any option does: a new search can start.
    void searchOptionSelected();
    void BotaoPesquisa_Click();
    void clearSearchOptions();
    void BotFechaPesquisa_Click();

    DataControl &DataGeral;
    Dialogs &m_dialogs;
    SoundEffects &m_sound;

    ImageControl *FundoPesquisa = nullptr;
    LabelControl *LabelPesqEfectuada = nullptr;
    LabelControl *Label1 = nullptr;
    QRadioButton *OptionNumPag = nullptr;
    LabelControl *Label2 = nullptr;
    QRadioButton *OptionCapitulo = nullptr;
    LabelControl *Label3 = nullptr;
    QRadioButton *OptionSubCapitulo = nullptr;
    ThreeDButton *BotaoPesquisa = nullptr;
    LabelControl *LabelEncontra = nullptr;
    LabelControl *LabelNaoEncontra = nullptr;
    ThreeDButton *BotFechaPesquisa = nullptr;
    ImageControl *BotRepaginar2 = nullptr;
    QButtonGroup *searchOptions = nullptr; // selecting one option clears the other two
};
