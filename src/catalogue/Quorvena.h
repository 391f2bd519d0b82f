#pragma once

#include "platform/TrackedDialogs.h"

#include <QString>
#include <QWidget>

class Clock;
class CompanionWindows;
class DataControl;
class ImageControl;
class ImportPanel;
class LabelControl;
class QCloseEvent;
class QLineEdit;
class QTimer;
class RichTextBox;
class SearchPanel;
class SoundEffects;
class ThreeDButton;

/// The catalogue window: the program's start-up window. It shows one page of the catalogue
/// at a time, bound to table "Geral" of the record store in the folder it is given, and is
/// the catalogue's editor too.
///
/// Its handlers are split by concern over several files, one class: each concern has its
/// section below and its own Quorvena<Concern>.cpp. A handler is named after its control
/// and event (`BotEye_Click`, `TimerSlide_Timer`) and is wired in connectHandlers().
class Quorvena : public QWidget
{
    Q_OBJECT
public:
    /// Builds the window, runs its load steps (the start-up sound first), then opens the
    /// record store in `folder` and shows the first page. A missing or unreadable store is
    /// reported in a message box; the window is still built, with empty bound controls.
    /// The import panel's lists start in `folder` too.
    Quorvena(Dialogs &dialogs, const Clock &clock, SoundEffects &sound,
             CompanionWindows &companions, const QString &folder, QWidget *parent = nullptr);

    /// The window variables, as the load steps leave them and the handlers change them.
    struct Variables
    {
        qint16 TotalPages = 0;
        qint16 NewPageNumber = 0;
        QString EditTitle;
        // The frame each picture button shows next, 0 to 4.
        qint16 GreenFrame = 0;
        qint16 OrangeFrame = 0;
        qint16 YellowFrame = 0;
        qint16 RedFrame = 0;
        qint16 EyeFrame = 0;
    };
    const Variables &variables() const { return vars; }

    /// Called by the save command right before it stores the page: announces, in a box of
    /// its own, a failure of the save's earlier steps (the move to the last page and the
    /// count, the reading of the title), then clears it so the save's own box does not
    /// report it again.
    void VerificaErros();

private:
    // ---- Construction (Quorvena.cpp; the controls themselves in QuorvenaLayout.cpp) ----
    void createControls();
    void createTimers();
    /// The search panel, which must come after the data control it works on.
    void createPanels();
    /// The import panel, built the first time edit mode shows it: its folder and drive lists
    /// would otherwise weigh on every start-up.
    ImportPanel *importPanel();
    void placeControls();
    void stackControls();
    void orderTabStops();
    void bindFields();
    void connectHandlers();
    void openRecordStore();

    // ---- Start-up (Quorvena.cpp) and page display (QuorvenaDisplay.cpp) ----
    void Form_Load();
    void DataGeral_Reposition();
    void ImageFoto_MouseMove();

    // ---- Slide show and page count (QuorvenaSlideShow.cpp) ----
    /// Moves to the last page and counts the pages into TotalPages and the page-number
    /// label. No handling of its own: a failing step ends it and the Failure reaches the caller.
    void CountPages();
    /// The counting steps shared by CountPages, Contador and BotRepaginar.
    void countInto(LabelControl *label);
    void connectSlideShowHandlers();
    void BotEye_Click();
    void BotPausa_Click();
    void TimerSlide_Timer();
    /// One step of the show; false when the show must end.
    bool showNextSlide();
    void Contador_Click();
    void BotRepaginar_Click();
    void BotRepaginar2_Click();

    // ---- Search panel (QuorvenaSearch.cpp; the panel itself is SearchPanel) ----
    void connectSearchHandlers();
    void LabelPesquisa_Click();
    void ImgMovGren_Click();

    // ---- Page markers (QuorvenaMarkers.cpp) ----
    void connectMarkerHandlers();
    void LabelMarca_Click();
    void LabelDesmarca_Click();
    /// Mark and unmark: the marker's value, and the title of the box that reports a failure.
    void setPageMarker(const QString &marker, const QString &failureTitle);
    void LabelGOMarca_Click();

    // ---- Edit mode; creating, saving and deleting pages (QuorvenaEditing.cpp, QuorvenaPages.cpp)
    // ----
    void connectEditingHandlers();
    /// Edit mode: unlocks the page's fields, shows the save command and the import panel.
    /// No handling of its own: a failing step ends it and the Failure reaches the caller.
    void UnlockPageFields();
    /// View mode: locks the page's fields, hides the save command and the import panel.
    /// No handling of its own, like UnlockPageFields.
    void LockPageFields();
    void cmdAdd_Click();
    void cmdRefresh_Click();
    void cmdNova_Click();
    void cmdUpdate_Click();
    void cmdDelete_Click();
    /// The creation note written into a new or blank page: `label` and the time of day.
    QString creationNote(const QString &label) const;

    // A failure of the save's steps before VerificaErros, which announces and clears it.
    bool m_failureBeforeSave = false;

    // ---- Hover hints and highlight colours (QuorvenaHints.cpp) ----
    void connectHintHandlers();
    void connectImportPanelHintHandlers();
    /// Writes the hint line; nothing clears it, so it keeps the last hint.
    void showHint(const QString &hint);
    /// Turns one menu label red and the other three back to their resting grey.
    void highlightMenuLabel(LabelControl *label);
    void LabelPesquisa_MouseMove();
    void LabelPrefacio_MouseMove();
    void LabelFicha_MouseMove();
    void LabelResumo_MouseMove();
    void LabelMusicaON_MouseMove();
    void LabelMusicaOFF_MouseMove();
    void BotPausa_MouseMove();
    void BotRepaginar_MouseMove();
    void Contador_MouseMove();
    void cmdNova_MouseMove();
    void cmdAdd_MouseMove();
    void cmdUpdate_MouseMove();
    void cmdDelete_MouseMove();
    void cmdRefresh_MouseMove();
    void LabelMarca_MouseMove();
    void LabelDesmarca_MouseMove();
    void LabelGOMarca_MouseMove();
    void BotLabelSai_MouseMove();
    void SSPanelPesquisa_MouseMove();
    void BotaoPesquisa_MouseMove();
    void File1_MouseMove();
    void File2_MouseMove();
    /// Stops the five icon animations and puts the six highlighted labels back to rest.
    void ImageFundo_MouseMove();

    // ---- Icon animations (QuorvenaAnimations.cpp) ----
    void connectAnimationHandlers();
    /// The hover steps every picture button shares: hover sound, hint, its animation running.
    void hoverPictureButton(const QString &hint, QTimer *animation);
    void ImgMovGren_MouseMove();
    void ImgMovLaranja_MouseMove();
    void ImgMovAmarelo_MouseMove();
    void ImgMovVermelho_MouseMove();
    void BotEye_MouseMove();
    void TimerObjVerde_Timer();
    void TimerObjLaranja_Timer();
    void TimerObjAmarelo_Timer();
    void TimerObjVermelho_Timer();
    void TimerObjEye_Timer();
    void AnimateGreenIcon();
    void AnimateOrangeIcon();
    void AnimateYellowIcon();
    void AnimateRedIcon();
    void AnimateEyeIcon();

    // ---- Companion links and the way out (QuorvenaCompanions.cpp) ----
    void connectCompanionHandlers();
    void ImgMovVermelho_Click();
    void ImgMovAmarelo_Click();
    void ImgMovLaranja_Click();
    void LabelResumo_Click();
    void LabelFicha_Click();
    void LabelPrefacio_Click();
    void LabelMusicaON_Click();
    void LabelMusicaOFF_Click();
    void BotLabelSai_Click();
    /// The window's unloading, whatever closes it: the companion windows go, the farewell
    /// window shows, and the close goes on.
    void Form_Unload();
    /// Holds a close that arrived inside a handler, while its sound let events run, until
    /// that handler has ended, so that no handler goes on against a closed store.
    void holdClose();
    void closeIfHandlerEnded();
    QTimer *m_heldClose = nullptr;
    int m_heldCloseLevel = 0; // the event loop the handler runs in
protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // ---- Boundaries ----
    // Every box of the window goes through here, so that the window knows when one is open.
    TrackedDialogs m_dialogs;
    const Clock &m_clock;
    SoundEffects &m_sound;
    CompanionWindows &m_companions;
    const QString m_folder;

    Variables vars;

    // ---- Controls, named as everyone calls them (also their objectName) ----
    QWidget *PainelEntrada = nullptr; // the frame that holds every control

    QTimer *TimerSlide = nullptr;
    QTimer *TimerObjEye = nullptr;
    QTimer *TimerObjVermelho = nullptr;
    QTimer *TimerObjAmarelo = nullptr;
    QTimer *TimerObjLaranja = nullptr;
    QTimer *TimerObjVerde = nullptr;

    DataControl *DataGeral = nullptr;
    ImportPanel *SSPanelListaImagens = nullptr;
    SearchPanel *SSPanelPesquisa = nullptr;
    QLineEdit *TextValorDoc = nullptr;
    QLineEdit *TextTipoDoc = nullptr;
    QLineEdit *TextNomeDoc = nullptr;
    RichTextBox *richtextboxdocumento = nullptr;

    ImageControl *ImageLogo = nullptr;
    LabelControl *TextNumDoc = nullptr;
    ImageControl *BotPausa = nullptr;
    ImageControl *ImgMovVermelho = nullptr;
    ImageControl *ImgMovAmarelo = nullptr;
    ImageControl *ImgMovLaranja = nullptr;
    ImageControl *ImgMovGren = nullptr;
    ImageControl *BotEye = nullptr;
    ImageControl *BotRepaginar = nullptr;
    ImageControl *BotLabelSai = nullptr;
    LabelControl *LabelGOMarca = nullptr;
    LabelControl *LabelDesmarca = nullptr;
    LabelControl *LabelMarca = nullptr;
    LabelControl *LabelMusicaOFF = nullptr;
    LabelControl *LabelMusicaON = nullptr;
    LabelControl *LabelPrefacio = nullptr;
    LabelControl *LabelFicha = nullptr;
    LabelControl *LabelPesquisa = nullptr;
    LabelControl *LabelResumo = nullptr;
    ImageControl *ImageFoto = nullptr;
    LabelControl *LabelDispTotalDoc = nullptr;
    LabelControl *LabelTotalDoc = nullptr;
    LabelControl *LabelInfo = nullptr;
    LabelControl *LabelNumDoc = nullptr;
    LabelControl *LabelValorDoc = nullptr;
    LabelControl *LabelAutor = nullptr;
    ImageControl *ImageFundo = nullptr;

    ThreeDButton *Contador = nullptr;
    ThreeDButton *cmdDelete = nullptr;
    ThreeDButton *cmdNova = nullptr;
    ThreeDButton *cmdRefresh = nullptr;
    ThreeDButton *cmdUpdate = nullptr;
    ThreeDButton *cmdAdd = nullptr;
};
