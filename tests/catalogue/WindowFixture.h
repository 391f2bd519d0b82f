#pragma once

#include "FixedClock.h"
#include "RecordingSoundOutput.h"
#include "ScriptedDialogs.h"
#include "WindowStores.h"
#include "catalogue/Quorvena.h"
#include "catalogue/store/Recordset.h"
#include "companions/CompanionWindows.h"
#include "companions/QtMediaPlayer.h"
#include "sound/SoundEffects.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

/// The catalogue window in a temporary current folder with its record store, scripted
/// boxes, a fixed clock and recorded sounds. A suite calls start() in init() and stop()
/// in cleanup().
class WindowFixture
{
public:
    void start()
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

    void stop()
    {
        m_window.reset();
        m_companions.reset();
        SoundEffects::setOutput(nullptr);
        QDir::setCurrent(m_previousFolder);
        m_folder.reset();
    }

    /// Makes the store with `pages` and opens the window over it.
    Quorvena &openWindow(const QList<WindowStores::Page> &pages)
    {
        WindowStores::create(storeFile(), pages);
        return openWindowHere();
    }

    /// Opens the window over whatever store the folder holds, if any. The load's boxes and
    /// sounds are forgotten, so a test sees only what its own steps cause.
    Quorvena &openWindowHere()
    {
        m_window = std::make_unique<Quorvena>(dialogs, clock, *m_companions);
        dialogs.clear();
        sound = RecordingSoundOutput();
        return *m_window;
    }

    Quorvena &window() const { return *m_window; }
    QString folder() const { return m_folder->path(); }
    QString storeFile() const { return m_folder->filePath(QStringLiteral("KT.qzd")); }

    template <typename Control = QWidget>
    Control *control(const char *name) const
    {
        auto *found = m_window->findChild<Control *>(QString::fromLatin1(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }

    /// One field of every stored row, in table order, read afresh from the file.
    QVariantList storedField(const QString &field) const
    {
        QVariantList values;
        std::unique_ptr<Recordset> stored = Recordset::open(storeFile(), QStringLiteral("Geral"));
        if (stored->Eof())
            return values;
        for (stored->MoveFirst(); !stored->Eof(); stored->MoveNext())
            values.append(stored->Field(field));
        return values;
    }

    ScriptedDialogs dialogs;
    FixedClock clock;
    RecordingSoundOutput sound;

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_previousFolder;
    QtMediaPlayerFactory m_media;   // no music plays here: nothing shows the music chooser
    std::unique_ptr<CompanionWindows> m_companions;
    std::unique_ptr<Quorvena> m_window;
};
