#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <array>
#include <functional>

class QWidget;
class CompanionWindow;
class Dialogs;
class MediaPlayerFactory;
class ShellOpener;
class SoundEffects;

/// The program-wide single instances of the companion windows. Show creates and loads a
/// window the first time and brings it to the front after that; unload of a window that is
/// not loaded does nothing and creates nothing.
class CompanionWindows : public QObject
{
    Q_OBJECT
public:
    enum class Window { Resumo, FichaAutor, Prefacio, ActivaZuvomusicas, Despedida };
    Q_ENUM(Window)

    /// What the windows reach outside themselves.
    struct Boundaries
    {
        Dialogs &dialogs;
        /// Makes the players behind the music chooser's clips.
        MediaPlayerFactory &media;
        SoundEffects &sound;
        /// Opens the farewell window's web shortcut.
        ShellOpener &shell;
        /// The folder the program works in: the record store and the web shortcut lie there.
        QString folder;
        /// Where the music files musica1.mp3 to musica7.mp3 lie.
        QString musicDirectory;
        /// Ends the program at once, without any window's unload steps.
        std::function<void()> endProgram;
    };

    explicit CompanionWindows(Boundaries boundaries, QObject *parent = nullptr);
    /// Destroys the loaded windows without their unload steps, as the program's end does.
    ~CompanionWindows() override;

    /// Throws Failure when the window cannot be created or shown.
    void show(Window window);
    void unload(Window window);
    /// Unloads the music chooser and the three read-only windows, as both ways out do;
    /// the farewell window stays.
    void unloadCompanions();
    bool isLoaded(Window window) const;
    /// The loaded window, or nullptr.
    QWidget *window(Window window) const;

private:
    CompanionWindow *create(Window window);
    QPointer<CompanionWindow> &slot(Window window);

    Boundaries m_boundaries;
    std::array<QPointer<CompanionWindow>, 5> m_windows;
};
