#pragma once
// CONTRACT (written before the implementation): the public names below are what the
// windows call. The implementer may add members, but must not rename or remove these.

#include <QObject>

class QWidget;

/// The program-wide single instances of the companion windows. Show creates and loads a
/// window the first time and brings it to the front after that; unload of a window that is
/// not loaded does nothing and creates nothing.
class CompanionWindows : public QObject
{
    Q_OBJECT
public:
    enum class Window { Resumo, FichaAutor, Prefacio, ActivaZuvomusicas, Despedida };
    Q_ENUM(Window)

    /// Throws Failure when the window cannot be created or shown.
    void show(Window window);
    void unload(Window window);
    bool isLoaded(Window window) const;
    /// The loaded window, or nullptr.
    QWidget *window(Window window) const;
};
