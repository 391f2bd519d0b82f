#pragma once

#include "FixedClock.h"
#include "RecordingSoundOutput.h"
#include "ScriptedDialogs.h"
#include "WindowStores.h"
#include "catalogue/Quorvena.h"
#include "companions/CompanionWindows.h"
#include "companions/QtMediaPlayer.h"
#include "sound/SoundEffects.h"

#include <QCursor>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

/// The catalogue window over a store in a fresh folder that is current while the window
/// lives, with scripted boxes, recorded sounds and the real companion windows. A suite calls
/// init() and cleanup() from its own.
class WindowFixture
{
public:
    void init()
    {
        m_folder = std::make_unique<QTemporaryDir>();
        QVERIFY(m_folder->isValid());
        m_previousFolder = QDir::currentPath();
        QDir::setCurrent(m_folder->path());
        dialogs = ScriptedDialogs();
        sound = RecordingSoundOutput();
        SoundEffects::setOutput(&sound);
        m_companions = std::make_unique<CompanionWindows>(
            CompanionWindows::Boundaries{dialogs, m_media, m_folder->path(), [] {}});
    }

    void cleanup()
    {
        m_window.reset();
        m_companions.reset();
        SoundEffects::setOutput(nullptr);
        QDir::setCurrent(m_previousFolder);
        m_folder.reset();
    }

    Quorvena &openWindow(const QList<WindowStores::Page> &pages)
    {
        WindowStores::create(m_folder->filePath(QStringLiteral("KT.qzd")), pages);
        m_window = std::make_unique<Quorvena>(dialogs, m_clock, *m_companions);
        return *m_window;
    }

    Quorvena &window() const { return *m_window; }

    /// Shows the window with the pointer outside it, so that the first move is a real one.
    void showWindow()
    {
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        QCursor::setPos(m_window->mapToGlobal(QPoint(-2, -2)));
    }

    /// A real pointer move to `at` within the control (its centre by default): the window
    /// system hands it to whatever control lies in front there. The platform drops a move
    /// to the point the pointer is already on.
    void movePointerOver(const char *name, QPoint at = QPoint())
    {
        QTest::mouseMove(control(name), at);
    }

    /// A control of the window by its name; the test stops when there is none.
    template <typename Control = QWidget>
    Control *control(const char *name) const
    {
        auto *found = m_window->findChild<Control *>(QString::fromLatin1(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }

    ScriptedDialogs dialogs;
    RecordingSoundOutput sound;

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_previousFolder;
    FixedClock m_clock;
    QtMediaPlayerFactory m_media;   // no music plays: nothing shows the music chooser
    std::unique_ptr<CompanionWindows> m_companions;
    std::unique_ptr<Quorvena> m_window;
};
