#include "OddFiles.h"
#include "RecordingMediaPlayer.h"
#include "RecordingShellOpener.h"
#include "RecordingSoundOutput.h"
#include "ScriptedDialogs.h"

#include "companions/CompanionWindows.h"
#include "companions/MediaClip.h"
#include "sound/SoundEffects.h"

#include <QListWidget>
#include <QTemporaryDir>
#include <QtTest>

using Window = CompanionWindows::Window;

/// The music chooser driven through its real window, with players that record.
class MusicChooserTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void loadStartsTheFirstPieceWithNoEntrySelected();
    void listOffersSilenceAndSevenPiecesWithTheirNumbers();
    void everyChoiceClosesAllClipsThenPlaysTheChosenOne_data();
    void everyChoiceClosesAllClipsThenPlaysTheChosenOne();
    void ctrlAndShiftClickPlayTheEntryLastClicked();
    void onlyTheLeftButtonChoosesAnEntry_data();
    void onlyTheLeftButtonChoosesAnEntry();
    void arrowKeysPlayEachEntryReached();
    void playStepFailureShowsTheFailureBoxOnce_data();
    void playStepFailureShowsTheFailureBoxOnce();
    void missingFirstPieceIsReportedWhileLoadingAndTheWindowStillAppears_data();
    void missingFirstPieceIsReportedWhileLoadingAndTheWindowStillAppears();
    void laterPlayerErrorShowsTheFailureBoxOnce();
    void unloadStopsTheMusicAndTheNextShowStartsTheFirstPieceAgain();

private:
    QListWidget *list() const;
    void click(int entry, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    std::unique_ptr<QTemporaryDir> m_music;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<RecordingMediaPlayerFactory> m_media;
    RecordingSoundOutput m_sound;
    // Built from m_sound, so m_sound must stay declared above it, because members are initialized
    // in declaration order.
    SoundEffects m_soundEffects {m_sound};
    RecordingShellOpener m_shell;
    std::unique_ptr<CompanionWindows> m_windows;
};

void MusicChooserTest::init()
{
    m_music = std::make_unique<QTemporaryDir>();
    QVERIFY(m_music->isValid());
    for (int piece = 1; piece <= 7; ++piece) {
        QFile file(m_music->filePath(QStringLiteral("musica%1.mp3").arg(piece)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("ID3");
    }
    m_dialogs = std::make_unique<ScriptedDialogs>();
    m_media = std::make_unique<RecordingMediaPlayerFactory>();
    // The music directory path fills both path slots, and the empty lambda fills the last
    // boundary.
    m_windows = std::make_unique<CompanionWindows>(CompanionWindows::Boundaries {
        *m_dialogs, *m_media, m_soundEffects, m_shell, m_music->path(), m_music->path(), [] {}});
}

void MusicChooserTest::cleanup()
{
    // The windows go first, so they and their clips are destroyed while the factory, dialogs and
    // directory they were given still exist.
    m_windows.reset();
    m_media.reset();
    m_dialogs.reset();
    m_music.reset();
}

QListWidget *MusicChooserTest::list() const
{
    return m_windows->window(Window::ActivaZuvomusicas)
        ->findChild<QListWidget *>(QStringLiteral("ListMusicasZuvo"));
}

// Item views take mouse input on their viewport, so the click lands there, at the centre of the
// entry's rectangle.
void MusicChooserTest::click(int entry, Qt::KeyboardModifiers modifiers)
{
    QListWidget *entries = list();
    QTest::mouseClick(entries->viewport(), Qt::LeftButton, modifiers,
                      entries->visualItemRect(entries->item(entry)).center());
}

// Showing alone starts musica1.mp3, even though no entry is selected and currentRow is -1.
void MusicChooserTest::loadStartsTheFirstPieceWithNoEntrySelected()
{
    m_windows->show(Window::ActivaZuvomusicas);

    QCOMPARE(m_media->log, QStringList {"play musica1.mp3"});
    QCOMPARE(m_media->playing(), QStringList {"musica1.mp3"});
    QVERIFY(list()->selectedItems().isEmpty());
    QCOMPARE(list()->currentRow(), -1);
    QVERIFY(m_dialogs->messages.isEmpty());
}

void MusicChooserTest::listOffersSilenceAndSevenPiecesWithTheirNumbers()
{
    m_windows->show(Window::ActivaZuvomusicas);
    QWidget *window = m_windows->window(Window::ActivaZuvomusicas);

    QCOMPARE(list()->selectionMode(), QAbstractItemView::ExtendedSelection);
    // Entry 0 plays nothing and entries 1 to 7 are the pieces. UserRole holds the number shown in
    // front of each entry, one more than its row.
    QCOMPARE(list()->count(), 8);
    QCOMPARE(list()->item(0)->text(), QStringLiteral("1 - Sem Musica"));
    for (int position = 0; position < 8; ++position)
        QCOMPARE(list()->item(position)->data(Qt::UserRole).toInt(), position + 1);
    for (int piece = 1; piece <= 7; ++piece) {
        // For example, entry 3 must read "4 - " plus the caption of clip OLE3, and that clip's
        // file is musica3.mp3.
        auto *clip = window->findChild<MediaClip *>(QStringLiteral("OLE%1").arg(piece));
        QVERIFY(clip);
        // The entry and the clip of one piece carry the same title.
        QCOMPARE(list()->item(piece)->text(),
                 QStringLiteral("%1 - %2").arg(piece + 1).arg(clip->caption()));
        QVERIFY(!clip->caption().isEmpty());
        QCOMPARE(clip->file(), m_music->filePath(QStringLiteral("musica%1.mp3").arg(piece)));
    }
}

void MusicChooserTest::everyChoiceClosesAllClipsThenPlaysTheChosenOne_data()
{
    QTest::addColumn<QList<int>>("entries");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QStringList>("playing");

    // Every log starts with "play musica1.mp3" from showing the window. A click then stops
    // whatever plays before playing the chosen file, so clicking entry 1 stops musica1.mp3 and
    // plays it again.
    for (int piece = 1; piece <= 7; ++piece) {
        const QString file = QStringLiteral("musica%1.mp3").arg(piece);
        QTest::addRow("entry %d plays OLE%d", piece, piece)
            << QList<int> {piece}
            << QStringList {"play musica1.mp3", "stop musica1.mp3", "play " + file}
            << QStringList {file};
    }
    QTest::newRow("the playing piece again stops and restarts it")
        << QList<int> {5, 5}
        << QStringList {"play musica1.mp3", "stop musica1.mp3", "play musica5.mp3",
                        "stop musica5.mp3", "play musica5.mp3"}
        << QStringList {"musica5.mp3"};
    QTest::newRow("another piece stops the one that plays first")
        << QList<int> {3, 6}
        << QStringList {"play musica1.mp3", "stop musica1.mp3", "play musica3.mp3",
                        "stop musica3.mp3", "play musica6.mp3"}
        << QStringList {"musica6.mp3"};
    // The second click on entry 0 logs nothing, because no clip is playing when it closes them
    // all.
    QTest::newRow("Sem Musica stops the music and again changes nothing")
        << QList<int> {0, 0} << QStringList {"play musica1.mp3", "stop musica1.mp3"}
        << QStringList {};
}

void MusicChooserTest::everyChoiceClosesAllClipsThenPlaysTheChosenOne()
{
    QFETCH(QList<int>, entries);
    QFETCH(QStringList, log);
    QFETCH(QStringList, playing);

    m_windows->show(Window::ActivaZuvomusicas);
    for (int entry : entries)
        click(entry);

    QCOMPARE(m_media->log, log);
    QCOMPARE(m_media->playing(), playing);
    QVERIFY(m_dialogs->messages.isEmpty());
}

void MusicChooserTest::ctrlAndShiftClickPlayTheEntryLastClicked()
{
    m_windows->show(Window::ActivaZuvomusicas);

    // Clicking entry 2 and then shift-clicking 6 selects rows 2 to 6, five entries, and plays the
    // last one clicked.
    click(2);
    click(6, Qt::ShiftModifier);
    QCOMPARE(list()->selectedItems().size(), 5);
    QCOMPARE(m_media->playing(), QStringList {"musica6.mp3"});

    click(4, Qt::ControlModifier); // takes entry 4 out of the selection
    QVERIFY(!list()->item(4)->isSelected());
    // The played piece follows the clicked entry, even though this click removed that entry from
    // the selection.
    QCOMPARE(m_media->playing(), QStringList {"musica4.mp3"});
    QCOMPARE(m_media->log.last(), QStringLiteral("play musica4.mp3"));
}

void MusicChooserTest::onlyTheLeftButtonChoosesAnEntry_data()
{
    QTest::addColumn<int>("chosenBefore"); // -1: none since the window loaded
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("doubleClick");

    // Each ignored button is tried right after loading and again after entry 2 was chosen; nothing
    // may change from either state.
    for (int chosenBefore : {-1, 2}) {
        const QByteArray before = chosenBefore < 0 ? "first piece playing" : "entry 2 chosen";
        QTest::addRow("%s, right click", before.constData())
            << chosenBefore << Qt::RightButton << false;
        QTest::addRow("%s, middle click", before.constData())
            << chosenBefore << Qt::MiddleButton << false;
        QTest::addRow("%s, right double click", before.constData())
            << chosenBefore << Qt::RightButton << true;
    }
}

void MusicChooserTest::onlyTheLeftButtonChoosesAnEntry()
{
    QFETCH(int, chosenBefore);
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, doubleClick);
    m_windows->show(Window::ActivaZuvomusicas);
    if (chosenBefore >= 0)
        click(chosenBefore);
    const QStringList logBefore = m_media->log;
    const QStringList playingBefore = m_media->playing();

    const QPoint onEntry5 = list()->visualItemRect(list()->item(5)).center();
    if (doubleClick)
        QTest::mouseDClick(list()->viewport(), button, {}, onEntry5);
    else
        QTest::mouseClick(list()->viewport(), button, {}, onEntry5);

    // currentRow must still be -1 or 2 as before, with entry 5 unselected and neither a stop nor a
    // play added to the log.
    QCOMPARE(list()->currentRow(), chosenBefore);
    QCOMPARE(list()->item(5)->isSelected(), false);
    QCOMPARE(m_media->log, logBefore);
    QCOMPARE(m_media->playing(), playingBefore);
    QVERIFY(m_dialogs->messages.isEmpty());
}

void MusicChooserTest::arrowKeysPlayEachEntryReached()
{
    m_windows->show(Window::ActivaZuvomusicas);
    list()->setFocus();

    QTest::keyClick(list(), Qt::Key_Down); // "1 - Sem Musica"
    QCOMPARE(m_media->playing(), QStringList {});
    QTest::keyClick(list(), Qt::Key_Down);
    QTest::keyClick(list(), Qt::Key_Down);
    QTest::keyClick(list(), Qt::Key_Up);

    // The four keys trace this log: the first Down moves from -1 to row 0 and stops musica1.mp3.
    // The next two play musica1.mp3, then musica2.mp3. Up returns to row 1, stopping musica2.mp3
    // and playing musica1.mp3 again.
    QCOMPARE(m_media->log,
             (QStringList {"play musica1.mp3", "stop musica1.mp3", "play musica1.mp3",
                           "stop musica1.mp3", "play musica2.mp3", "stop musica2.mp3",
                           "play musica1.mp3"}));
    QCOMPARE(list()->currentRow(), 1);
}

void MusicChooserTest::playStepFailureShowsTheFailureBoxOnce_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("file missing") << "missing";
    QTest::newRow("player refuses the file at once") << "refused";
    // Each kind OddFiles knows becomes its own row and is built in musica3.mp3's place.
    for (const QString &kind : OddFiles::Kinds)
        QTest::newRow(qPrintable("a " + kind + " in the file's place")) << kind;
}

void MusicChooserTest::playStepFailureShowsTheFailureBoxOnce()
{
    QFETCH(QString, fault);
    const QString third = m_music->filePath(QStringLiteral("musica3.mp3"));
    // Only the refused case keeps the file. The others remove it and, unless the row is "missing",
    // let OddFiles::make put the odd kind at that path.
    if (fault == "refused") {
        m_media->refused.insert(QStringLiteral("musica3.mp3"));
    } else {
        QVERIFY(QFile::remove(third));
        QVERIFY(fault == "missing" || OddFiles::make(fault, third));
    }

    m_windows->show(Window::ActivaZuvomusicas);
    click(3);

    // One message, with the exclamation icon, and nothing plays, since musica1.mp3 was stopped
    // before the failed play.
    QCOMPARE(m_dialogs->messageTexts(), QStringList {"Music off!|Canceled action"});
    QCOMPARE(m_dialogs->messages.first().icon, MessageIcon::Exclamation);
    QCOMPARE(m_media->playing(), QStringList {});
    // The window stays open and the list usable.
    QVERIFY(m_windows->isLoaded(Window::ActivaZuvomusicas));
    click(2);
    QCOMPARE(m_media->playing(), QStringList {"musica2.mp3"});
    QCOMPARE(m_dialogs->messages.size(), 1);
}

void MusicChooserTest::missingFirstPieceIsReportedWhileLoadingAndTheWindowStillAppears_data()
{
    QTest::addColumn<QString>("inItsPlace"); // empty: nothing
    QTest::newRow("file missing") << "";
    // Opening a FIFO to read would wait for a writer that never comes.
    QTest::newRow("a FIFO in its place") << "FIFO";
}

void MusicChooserTest::missingFirstPieceIsReportedWhileLoadingAndTheWindowStillAppears()
{
    QFETCH(QString, inItsPlace);
    const QString first = m_music->filePath(QStringLiteral("musica1.mp3"));
    QVERIFY(QFile::remove(first));
    QVERIFY(inItsPlace.isEmpty() || OddFiles::make(inItsPlace, first));
    // Starts true, so the check below also fails if the dialogs never run the callback.
    bool shownWhileBoxOpen = true;
    // Records whether the window was visible while the message box was open. The test expects the
    // box to come before the window appears, and the window to be visible after it.
    m_dialogs->whileOpen(
        [&] { shownWhileBoxOpen = m_windows->window(Window::ActivaZuvomusicas)->isVisible(); });

    m_windows->show(Window::ActivaZuvomusicas);

    QCOMPARE(m_dialogs->messageTexts(), QStringList {"Music off!|Canceled action"});
    QVERIFY(!shownWhileBoxOpen);
    QVERIFY(m_windows->window(Window::ActivaZuvomusicas)->isVisible());
    QCOMPARE(m_media->playing(), QStringList {});
}

void MusicChooserTest::laterPlayerErrorShowsTheFailureBoxOnce()
{
    m_windows->show(Window::ActivaZuvomusicas);
    click(4);
    // Index 3 is expected to be musica4.mp3's player, which the next line checks.
    RecordingMediaPlayer *fourth = m_media->players.at(3);
    QCOMPARE(fourth->file(), QStringLiteral("musica4.mp3"));

    // The same error reported twice must still produce only one message box.
    emit fourth->failed(QStringLiteral("cannot decode"));
    emit fourth->failed(QStringLiteral("cannot decode"));

    QCOMPARE(m_dialogs->messageTexts(), QStringList {"Music off!|Canceled action"});
    QCOMPARE(m_media->playing(), QStringList {});
    // A clip that was closed before its player complains says nothing.
    emit m_media->players.at(0)->failed(QStringLiteral("late"));
    QCOMPARE(m_dialogs->messages.size(), 1);
}

void MusicChooserTest::unloadStopsTheMusicAndTheNextShowStartsTheFirstPieceAgain()
{
    m_windows->show(Window::ActivaZuvomusicas);
    click(4);
    // Clearing here leaves only what unload and the next show log.
    m_media->log.clear();

    m_windows->unload(Window::ActivaZuvomusicas);
    QVERIFY(!m_windows->isLoaded(Window::ActivaZuvomusicas));
    QCOMPARE(m_media->log, QStringList {"stop musica4.mp3"});
    QCOMPARE(m_media->playing(), QStringList {});

    // Showing again reloads the window, so musica1.mp3 starts again and no entry is current.
    m_windows->show(Window::ActivaZuvomusicas);
    QCOMPARE(m_media->log, (QStringList {"stop musica4.mp3", "play musica1.mp3"}));
    QCOMPARE(m_media->playing(), QStringList {"musica1.mp3"});
    QCOMPARE(list()->currentRow(), -1);
}

QTEST_MAIN(MusicChooserTest)
#include "tst_musicchooser.moc"
