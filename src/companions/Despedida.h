#pragma once

#include "companions/CompanionWindow.h"

#include <functional>

class CommonDialog;
class CompanionWindows;
class DirList;
class DriveList;
class FileList;
class ImageControl;
class LabelControl;
class QLabel;
class ShellOpener;
class SoundEffects;

/// The farewell window: thanks, the maker's emblem that opens the web shortcut
/// `Linkmirv.url` of the folder its hidden file list starts in, and "Exit", which ends the
/// program at once. Closing it unloads the other companion windows.
class Despedida : public CompanionWindow
{
    Q_OBJECT
public:
    /// `endProgram` ends the program without any window's unload steps.
    Despedida(CompanionWindows &windows, SoundEffects &sound, ShellOpener &shell,
              const QString &folder, std::function<void()> endProgram);

protected:
    void unloadSteps() override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void createControls(const QString &folder);
    void connectHandlers();

    void Drive1_Change();
    void Dir1_Change();
    void LogoLink_MouseMove();
    void LogoLink_Click();
    void LabelSaida_Click();

    CompanionWindows &m_windows;
    SoundEffects &m_sound;
    ShellOpener &m_shell;
    std::function<void()> m_endProgram;
    DirList *Dir1 = nullptr;
    FileList *File1 = nullptr;
    DriveList *Drive1 = nullptr;
    ImageControl *LogoLink = nullptr;
    LabelControl *LabelSaida = nullptr;
    CommonDialog *CommonDialog1 = nullptr;
    LabelControl *Label3 = nullptr;
    LabelControl *Label2 = nullptr;
    LabelControl *Label1 = nullptr;
    QLabel *Image1 = nullptr;
};
