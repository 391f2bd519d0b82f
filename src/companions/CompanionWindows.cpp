/*
 * Keeps one guarded pointer per Window value, indexed by the enum's order, so each companion
 * window exists at most once. show creates the window when its slot is empty, connects unloaded to
 * clear that slot, runs load, and then shows it. unload closes a loaded window, which runs its
 * unload steps and empties its slot. create gives each window the parts of Boundaries it needs.
 */
#include "companions/CompanionWindows.h"

#include "companions/ActivaZuvomusicas.h"
#include "companions/Despedida.h"
#include "companions/FichaAutor.h"
#include "companions/Prefacio.h"
#include "companions/Resumo.h"
#include "store/StoreFile.h"

CompanionWindows::CompanionWindows(Boundaries boundaries, QObject *parent)
    : QObject(parent), m_boundaries(std::move(boundaries))
{ }

CompanionWindows::~CompanionWindows()
{
    // Deleting rather than closing means no unload steps run; slots whose windows are already gone
    // read null, and deleting null does nothing.
    for (QPointer<CompanionWindow> &window : m_windows)
        delete window.data();
}

void CompanionWindows::show(Window window)
{
    QPointer<CompanionWindow> &instance = slot(window);
    if (!instance) {
        instance = create(window);
        // Clearing the slot on unloaded makes the next show create a fresh window.
        connect(instance, &CompanionWindow::unloaded, this,
                [this, window] { slot(window) = nullptr; });
        instance->load();
        // A window that closed itself during load has already cleared its slot through the
        // connection above, so it is not shown.
        if (!instance)
            return;
    }
    instance->show();
    instance->raise();
    instance->activateWindow();
}

void CompanionWindows::unload(Window window)
{
    if (CompanionWindow *instance = slot(window))
        instance->close();
}

void CompanionWindows::unloadCompanions()
{
    // The farewell window is left out because its own unload steps call this.
    for (Window window :
         {Window::ActivaZuvomusicas, Window::FichaAutor, Window::Prefacio, Window::Resumo})
        unload(window);
}

bool CompanionWindows::isLoaded(Window window) const
{
    // The slot index is the enum value, so the five enum values map one to one onto the five
    // slots.
    return !m_windows[size_t(window)].isNull();
}

QWidget *CompanionWindows::window(Window window) const
{
    return m_windows[size_t(window)];
}

CompanionWindow *CompanionWindows::create(Window window)
{
    switch (window) {
    case Window::Resumo:
        // Each read-only window gets the record store's file in the working folder.
        return new Resumo(m_boundaries.dialogs, StoreFile::in(m_boundaries.folder));
    case Window::FichaAutor:
        return new FichaAutor(m_boundaries.dialogs, StoreFile::in(m_boundaries.folder));
    case Window::Prefacio:
        return new Prefacio(m_boundaries.dialogs, StoreFile::in(m_boundaries.folder));
    case Window::ActivaZuvomusicas:
        return new ActivaZuvomusicas(m_boundaries.dialogs, m_boundaries.media,
                                     m_boundaries.musicDirectory);
    case Window::Despedida:
        // The farewell window gets this object so that closing it can unload the other windows.
        return new Despedida(*this, m_boundaries.sound, m_boundaries.shell, m_boundaries.folder,
                             m_boundaries.endProgram);
    }
    Q_UNREACHABLE();
}

QPointer<CompanionWindow> &CompanionWindows::slot(Window window)
{
    return m_windows[size_t(window)];
}
