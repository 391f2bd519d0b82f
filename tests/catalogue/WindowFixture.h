#pragma once

#include "FixedClock.h"
#include "RecordingShellOpener.h"
#include "RecordingSoundOutput.h"
#include "ScriptedDialogs.h"
#include "WindowStores.h"

#include "catalogue/Quorvena.h"
#include "companions/CompanionWindows.h"
#include "companions/QtMediaPlayer.h"
#include "platform/data/DataControl.h"
#include "resources/Resources.h"
#include "sound/SoundEffects.h"

#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

/// The catalogue window over a store in a private folder, with scripted boxes and a sound
/// recorder. A suite calls setUp() from init() and tearDown() from cleanup().
class WindowFixture
{
public:
    /// `media` makes the music chooser's players; by default the real ones, which no
    /// suite plays unless it shows the chooser.
    void setUp(MediaPlayerFactory *media = nullptr)
    {
        m_folder = std::make_unique<QTemporaryDir>();
        QVERIFY(m_folder->isValid());
        dialogs = ScriptedDialogs();
        sound = RecordingSoundOutput();
        endProgram = [] {};
        m_companions = std::make_unique<CompanionWindows>(CompanionWindows::Boundaries {
            dialogs, media ? *media : m_media, soundEffects, shell, m_folder->path(),
            m_folder->path(), [this] { endProgram(); }});
    }

    void tearDown()
    {
        m_window.reset();
        m_companions.reset();
        m_folder.reset();
    }

    /// The folder the window works in: the store, the music and the import panel's first listing.
    QString folder() const { return m_folder->path(); }
    QString storePath() const { return m_folder->filePath(QStringLiteral("KT.qzd")); }

    /// Opens and shows the window over a new store holding `pages`; what its opening
    /// asked of the boxes and the sound is forgotten.
    Quorvena &openWindow(const QList<WindowStores::Page> &pages)
    {
        WindowStores::create(storePath(), pages);
        return openWindowHere();
    }

    /// Opens and shows the window over whatever the folder holds.
    Quorvena &openWindowHere()
    {
        m_window =
            std::make_unique<Quorvena>(dialogs, m_clock, soundEffects, *m_companions, folder());
        m_window->show();
        dialogs.clear();
        sound = RecordingSoundOutput();
        return *m_window;
    }

    CompanionWindows &companions() const { return *m_companions; }
    /// Destroys the window without closing it, as main() does once the program has ended.
    void destroyWindow() { m_window.reset(); }

    template<typename Control = QWidget>
    Control *control(const char *name) const
    {
        auto *found = m_window->findChild<Control *>(QString::fromLatin1(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }

    Recordset &pages() const { return control<DataControl>("DataGeral")->recordset(); }
    /// One field of every stored row, in table order, read afresh from the file.
    QVariantList storedField(const QString &field) const
    {
        QVariantList values;
        std::unique_ptr<Recordset> stored = Recordset::open(storePath(), QStringLiteral("Geral"));
        for (; !stored->Eof(); stored->MoveNext())
            values.append(stored->Field(field));
        return values;
    }
    /// The page number the window shows.
    QString shownPage() const { return control<QLabel>("TextNumDoc")->text(); }
    const Quorvena::Variables &variables() const { return m_window->variables(); }

    /// A click in the middle of a control, as the reader's pointer makes it.
    void click(const char *name) const
    {
        QWidget *target = control(name);
        QVERIFY2(target->isVisible(), name);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
    }

    /// The sounds played since the window opened, by id.
    QList<int> soundsPlayed() const
    {
        QList<int> ids;
        for (const QByteArray &wave : sound.played) {
            for (int id : {20, 29, 31}) {
                if (wave == Resources::load("ATM_SOUND", id))
                    ids.append(id);
            }
        }
        return ids;
    }

    ScriptedDialogs dialogs;
    RecordingSoundOutput sound;
    SoundEffects soundEffects {sound};
    RecordingShellOpener shell;
    /// What the farewell window's "Exit" runs to end the program.
    std::function<void()> endProgram = [] {};

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    FixedClock m_clock;
    QtMediaPlayerFactory m_media;
    std::unique_ptr<CompanionWindows> m_companions;
    std::unique_ptr<Quorvena> m_window;
};

/// A numbered page, titled "Page <number>" unless given a title.
inline WindowStores::Page page(int number, const QString &title = {},
                               const QString &description = {})
{
    WindowStores::Page page;
    page.NPag = number;
    page.Capitulo = title.isEmpty() ? QStringLiteral("Page %1").arg(number) : title;
    page.SubCapitulo = description;
    return page;
}

inline QList<WindowStores::Page> numberedPages(int count)
{
    QList<WindowStores::Page> pages;
    for (int number = 1; number <= count; ++number)
        pages.append(page(number));
    return pages;
}
