/*
 * Tests how the catalogue window reaches its companion windows (Resumo, FichaAutor, Prefacio, the
 * music chooser ActivaZuvomusicas and the farewell window Despedida), the music ON and OFF labels,
 * the way-out label BotLabelSai and the window's own closing. A WindowFixture builds the window
 * over a two-page store with a media factory that records players, or throws while audio is marked
 * unavailable. init also writes seven empty musica files beside the store for the chooser to find.
 * Tests click controls by name and then read the companions' loaded state, the recorded sounds,
 * the media log and the dialog records. recordUnloads hooks each loaded companion's unloaded
 * signal, clearRecords empties the sound and dialog records so only later effects are compared,
 * and a few tests run the real event loop with a five-second give-up timer.
 */
#include "RecordingMediaPlayer.h"
#include "WindowFixture.h"

#include "companions/CompanionWindow.h"
#include "store/Database.h"
#include "store/Recordset.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTimer>

#include <memory>
#include <utility>

using Window = CompanionWindows::Window;
// Registers the window enum as a metatype so it can be a QTest data column and a QFETCH target.
Q_DECLARE_METATYPE(CompanionWindows::Window)

namespace {

/// Players that record, or none at all while the audio is unavailable, so that the
/// music chooser cannot be made.
class SwitchableMediaFactory : public RecordingMediaPlayerFactory
{
public:
    std::unique_ptr<MediaPlayer> create() override
    {
        // Throwing here is what makes the music chooser impossible to build; the window is
        // expected to catch it and show a warning box.
        if (unavailable)
            throw Failure(QStringLiteral("No audio output is available."));
        return RecordingMediaPlayerFactory::create();
    }
    // Set by a test after the window is open, so only players made later fail.
    bool unavailable = false;
};

const QString FirstTitle = QStringLiteral("Cais ao entardecer");

QString storedTitleOfFirstPage(const QString &storeFile)
{
    // A fresh Recordset starts on the first record, so this reads the first page's Capitulo as the
    // file now holds it.
    std::unique_ptr<Recordset> pages = Recordset::open(storeFile, QStringLiteral("Geral"));
    return pages->Field(QStringLiteral("Capitulo")).toString();
}

QString integrityOf(const QString &storeFile)
{
    std::unique_ptr<Database> database = Database::open(storeFile);
    Query check = database->query(QStringLiteral("PRAGMA integrity_check"));
    // SQLite's integrity check gives the single row "ok" for a sound file; no row at all gives an
    // empty string.
    return check.next() ? check.text(0) : QString();
}

/// Runs the application's event loop as the program does, until something ends it;
/// a loop that nothing ends gives up with 1 after five seconds.
int runEventLoop()
{
    QTimer giveUp;
    giveUp.setSingleShot(true);
    // exec returns whatever code exit is given: 0 when the code under test ends the loop, 1 when
    // this timer fires first.
    QObject::connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    giveUp.start(5000);
    return QCoreApplication::exec();
}

// The four companions the way out and the closing unload; tests expect the unloads in this same
// order.
const Window Companions[] = {Window::ActivaZuvomusicas, Window::FichaAutor, Window::Prefacio,
                             Window::Resumo};

} // namespace

/// The catalogue window's links to the companion windows, the music labels, the way out
/// and the window's own closing.
class CompanionLinksTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void linkOpensItsWindowAndOnlyAMenuLabelSounds_data();
    void linkOpensItsWindowAndOnlyAMenuLabelSounds();
    void linkToAnOpenWindowBringsTheSameWindowToTheFrontUnchanged_data();
    void linkToAnOpenWindowBringsTheSameWindowToTheFrontUnchanged();

    void musicOnShowsTheChooserAndOffUnloadsIt();
    void musicLabelsOutliveTheChooserUnloadedElsewhere_data();
    void musicLabelsOutliveTheChooserUnloadedElsewhere();
    void musicOnThatCannotShowTheChooserWarnsOnceAndStillShowsOff();
    void pieceThatCannotStartIsTheChoosersOwnBox();

    void wayOutUnloadsTheFourCompanionsInOrderAndLeavesTheCatalogueAsItIs();
    void wayOutWithNothingOpenCreatesNoCompanionAndStartsNoMusic();
    void wayOutTwiceShowsTheSameFarewellWindow();
    void linksAfterTheWayOutOpenBesideTheFarewellAndLeaveAgain();

    void closingUnloadsTheCompanionsShowsTheFarewellAndCloses_data();
    void closingUnloadsTheCompanionsShowsTheFarewellAndCloses();
    void programEndsOnlyWhenTheFarewellWindowClosesToo();
    void closingStoresTypingIntoTheCurrentPage();
    void exitEndsAtOnceDroppingTypingWithTheStoreIntact();
    void closeDuringAHandlersSoundWaitsUntilTheHandlerHasEnded_data();
    void closeDuringAHandlersSoundWaitsUntilTheHandlerHasEnded();

private:
    Quorvena &openWindow();
    template<typename Control = QWidget>
    Control *control(const char *name) const
    {
        // Lookups go through the fixture, which owns the window.
        return m_fixture.control<Control>(name);
    }
    void click(const char *name) { m_fixture.click(name); }
    CompanionWindows &companions() const { return m_fixture.companions(); }
    /// The unloads of the companion windows, in order, by the windows' names.
    void recordUnloads();
    void clearRecords();
    // One click sound records as a "stop" followed by a "play".
    QStringList clickSound() const { return {"stop", "play"}; }

    WindowFixture m_fixture;
    std::unique_ptr<SwitchableMediaFactory> m_media;
    QStringList m_unloads;
};

void CompanionLinksTest::init()
{
    // The factory is made before setUp because the fixture keeps only its raw pointer.
    m_media = std::make_unique<SwitchableMediaFactory>();
    m_fixture.setUp(m_media.get());
    const QDir folder = QFileInfo(m_fixture.storePath()).dir();
    // Seven empty files, musica1.mp3 to musica7.mp3, in the store's folder, where the chooser
    // looks for its pieces.
    for (int piece = 1; piece <= 7; ++piece) {
        QFile music(folder.filePath(QStringLiteral("musica%1.mp3").arg(piece)));
        QVERIFY(music.open(QIODevice::WriteOnly));
    }
    m_unloads.clear();
}

void CompanionLinksTest::cleanup()
{
    m_fixture.tearDown();
    // Deferred deletions run before the factory goes, so no window still waiting for deleteLater
    // outlives it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_media.reset();
}

Quorvena &CompanionLinksTest::openWindow()
{
    return m_fixture.openWindow({page(1, FirstTitle), page(2, QStringLiteral("Barcos"))});
}

void CompanionLinksTest::recordUnloads()
{
    for (Window window : Companions) {
        // A companion that is not loaded casts to null and is skipped, so only windows that exist
        // now are tracked.
        auto *loaded = qobject_cast<CompanionWindow *>(companions().window(window));
        if (!loaded)
            continue;
        // The enum key gives the name, so Window::Resumo logs as "Resumo".
        const QString name =
            QString::fromLatin1(QMetaEnum::fromType<Window>().valueToKey(int(window)));
        // With this as context, the connection ends when the test object goes.
        connect(loaded, &CompanionWindow::unloaded, this, [this, name] { m_unloads << name; });
    }
}

void CompanionLinksTest::clearRecords()
{
    // Replaces the recorded sounds and clears the dialog records, so later checks see only what
    // happens after this point.
    m_fixture.sound = RecordingSoundOutput();
    m_fixture.dialogs.clear();
}

void CompanionLinksTest::linkOpensItsWindowAndOnlyAMenuLabelSounds_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<Window>("window");
    QTest::addColumn<bool>("sounds");
    // Each companion has a picture and a label; only the label plays the click sound.
    QTest::newRow("red picture") << "ImgMovVermelho" << Window::Resumo << false;
    QTest::newRow("Concept") << "LabelResumo" << Window::Resumo << true;
    QTest::newRow("yellow picture") << "ImgMovAmarelo" << Window::FichaAutor << false;
    QTest::newRow("QV Author") << "LabelFicha" << Window::FichaAutor << true;
    QTest::newRow("orange picture") << "ImgMovLaranja" << Window::Prefacio << false;
    QTest::newRow("Artist") << "LabelPrefacio" << Window::Prefacio << true;
}

void CompanionLinksTest::linkOpensItsWindowAndOnlyAMenuLabelSounds()
{
    QFETCH(QString, link);
    QFETCH(Window, window);
    QFETCH(bool, sounds);
    Quorvena &catalogue = openWindow();

    click(link.toLatin1().constData());

    // Exactly the linked window is loaded among all five, the farewell window included.
    for (Window each : {Window::Resumo, Window::FichaAutor, Window::Prefacio,
                        Window::ActivaZuvomusicas, Window::Despedida})
        QCOMPARE(companions().isLoaded(each), each == window);
    QVERIFY(companions().window(window)->isVisible());
    QCOMPARE(m_fixture.sound.events, sounds ? clickSound() : QStringList());
    if (sounds)
        QCOMPARE(m_fixture.sound.played, QByteArrayList {Resources::load("ATM_SOUND", 20)});
    QVERIFY(catalogue.isVisible());
    QVERIFY(m_fixture.dialogs.messages.isEmpty());
}

void CompanionLinksTest::linkToAnOpenWindowBringsTheSameWindowToTheFrontUnchanged_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("label");
    QTest::addColumn<Window>("window");
    QTest::newRow("Resumo") << "ImgMovVermelho"
                            << "LabelResumo" << Window::Resumo;
    QTest::newRow("FichaAutor") << "ImgMovAmarelo"
                                << "LabelFicha" << Window::FichaAutor;
    QTest::newRow("Prefacio") << "ImgMovLaranja"
                              << "LabelPrefacio" << Window::Prefacio;
}

void CompanionLinksTest::linkToAnOpenWindowBringsTheSameWindowToTheFrontUnchanged()
{
    QFETCH(QString, picture);
    QFETCH(QString, label);
    QFETCH(Window, window);
    Quorvena &catalogue = openWindow();
    click(picture.toLatin1().constData());
    // QPointer turns null if the window is deleted, so the later check catches a window re-created
    // in its place.
    QPointer<QWidget> first = companions().window(window);
    QVERIFY(QTest::qWaitForWindowActive(first));
    // Moving the window gives a visible mark that the same window, unchanged, comes back to the
    // front.
    const QPoint movedTo = first->pos() + QPoint(40, 30);
    first->move(movedTo);
    catalogue.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&catalogue));

    click(label.toLatin1().constData());
    // The label and then the picture are clicked while the window is already open; neither may
    // make a new one.
    click(picture.toLatin1().constData());

    QVERIFY(first);
    QCOMPARE(companions().window(window), first.data());
    QCOMPARE(first->pos(), movedTo);
    // Activation is asynchronous, so this polls until the companion becomes the active window.
    QTRY_COMPARE(QApplication::activeWindow(), first.data());
    int sameKind = 0;
    for (QWidget *topLevel : QApplication::topLevelWidgets())
        sameKind += topLevel->metaObject() == first->metaObject() && topLevel->isVisible();
    QCOMPARE(sameKind, 1);
    QCOMPARE(m_fixture.sound.events, clickSound()); // the label's click only
}

void CompanionLinksTest::musicOnShowsTheChooserAndOffUnloadsIt()
{
    openWindow();

    click("LabelMusicaON");

    QVERIFY(companions().isLoaded(Window::ActivaZuvomusicas));
    // ON loads the chooser, which starts musica1.mp3 at once.
    QCOMPARE(m_media->playing(), QStringList {"musica1.mp3"});
    QVERIFY(control("LabelMusicaON")->isHidden());
    QVERIFY(control("LabelMusicaOFF")->isVisible());
    QCOMPARE(m_fixture.sound.events, clickSound());
    QCOMPARE(m_fixture.sound.played, QByteArrayList {Resources::load("ATM_SOUND", 20)});

    // Without clearing, the ON click's sound would still be in the records for the OFF check.
    clearRecords();
    click("LabelMusicaOFF");

    QVERIFY(!companions().isLoaded(Window::ActivaZuvomusicas));
    // OFF unloads the chooser and its music stops with it.
    QCOMPARE(m_media->playing(), QStringList());
    QVERIFY(control("LabelMusicaON")->isVisible());
    QVERIFY(control("LabelMusicaOFF")->isHidden());
    QCOMPARE(m_fixture.sound.events, clickSound());
    QVERIFY(m_fixture.dialogs.messages.isEmpty());
}

void CompanionLinksTest::musicLabelsOutliveTheChooserUnloadedElsewhere_data()
{
    QTest::addColumn<bool>("byTheFarewellWindow");
    QTest::newRow("the way out") << false;
    QTest::newRow("the farewell window closing") << true;
}

void CompanionLinksTest::musicLabelsOutliveTheChooserUnloadedElsewhere()
{
    QFETCH(bool, byTheFarewellWindow);
    openWindow();
    // In the farewell row the way out comes first, so the farewell window exists before the
    // chooser is loaded.
    if (byTheFarewellWindow)
        click("BotLabelSai");
    click("LabelMusicaON");
    QPointer<QWidget> firstChooser = companions().window(Window::ActivaZuvomusicas);

    if (byTheFarewellWindow)
        companions().window(Window::Despedida)->close();
    else
        click("BotLabelSai");

    // Either way the chooser goes while the labels still show OFF.
    QVERIFY(!companions().isLoaded(Window::ActivaZuvomusicas));
    QCOMPARE(m_media->playing(), QStringList());
    QVERIFY(control("LabelMusicaOFF")->isVisible());
    QVERIFY(control("LabelMusicaON")->isHidden());

    // "OFF" finds nothing to unload and makes nothing on the way.
    const qsizetype players = m_media->players.size();
    clearRecords();
    click("LabelMusicaOFF");
    QCOMPARE(m_fixture.sound.events, clickSound());
    QVERIFY(!companions().isLoaded(Window::ActivaZuvomusicas));
    QCOMPARE(m_media->players.size(), players);
    QVERIFY(control("LabelMusicaON")->isVisible());
    QVERIFY(control("LabelMusicaOFF")->isHidden());

    // "ON" loads a new chooser, which starts its first piece again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!firstChooser);
    // With the log emptied, the check below sees only the play the new chooser starts.
    m_media->log.clear();
    click("LabelMusicaON");
    QVERIFY(companions().isLoaded(Window::ActivaZuvomusicas));
    QCOMPARE(m_media->log, QStringList {"play musica1.mp3"});
    QVERIFY(m_fixture.dialogs.messages.isEmpty());
}

void CompanionLinksTest::musicOnThatCannotShowTheChooserWarnsOnceAndStillShowsOff()
{
    openWindow();
    m_media->unavailable = true;

    // The factory throws while the chooser is being made, so the chooser never loads.
    click("LabelMusicaON");

    // Message texts read as "title|prompt".
    QCOMPARE(m_fixture.dialogs.messageTexts(), QStringList {"Music OFF!|Action Cancelled ."});
    QCOMPARE(m_fixture.dialogs.messages.first().icon, MessageIcon::Exclamation);
    QCOMPARE(m_fixture.dialogs.messages.first().buttons, MessageButtons::Ok);
    QVERIFY(!companions().isLoaded(Window::ActivaZuvomusicas));
    // Even with no chooser, the labels switch to OFF.
    QVERIFY(control("LabelMusicaON")->isHidden());
    QVERIFY(control("LabelMusicaOFF")->isVisible());

    clearRecords();
    // OFF then switches back silently apart from the click, with no box.
    click("LabelMusicaOFF");
    QVERIFY(control("LabelMusicaON")->isVisible());
    QVERIFY(control("LabelMusicaOFF")->isHidden());
    QCOMPARE(m_fixture.sound.events, clickSound());
    QVERIFY(m_fixture.dialogs.messages.isEmpty());
}

void CompanionLinksTest::pieceThatCannotStartIsTheChoosersOwnBox()
{
    openWindow();
    // The recording player refuses this piece, so the chooser loads but its first piece cannot
    // start.
    m_media->refused.insert(QStringLiteral("musica1.mp3"));

    click("LabelMusicaON");

    // The box comes from the chooser, with its own wording, not the catalogue's warning.
    QCOMPARE(m_fixture.dialogs.messageTexts(), QStringList {"Music off!|Canceled action"});
    QVERIFY(companions().isLoaded(Window::ActivaZuvomusicas));
    QVERIFY(control("LabelMusicaOFF")->isVisible());
}

void CompanionLinksTest::wayOutUnloadsTheFourCompanionsInOrderAndLeavesTheCatalogueAsItIs()
{
    Quorvena &catalogue = openWindow();
    for (const char *link : {"LabelResumo", "LabelPrefacio", "LabelMusicaON", "LabelFicha"})
        click(link);
    // Moving to page 2 lets the test check that the way out keeps the catalogue on its current
    // page.
    control<DataControl>("DataGeral")->recordset().MoveNext();
    // Hooked only once all four companions are loaded; a window loaded later would go unrecorded.
    recordUnloads();
    clearRecords();

    click("BotLabelSai");

    QCOMPARE(m_unloads, (QStringList {"ActivaZuvomusicas", "FichaAutor", "Prefacio", "Resumo"}));
    QCOMPARE(m_media->playing(), QStringList());
    QVERIFY(companions().isLoaded(Window::Despedida));
    QVERIFY(companions().window(Window::Despedida)->isVisible());
    QCOMPARE(m_fixture.sound.events, clickSound());
    QCOMPARE(m_fixture.sound.played, QByteArrayList {Resources::load("ATM_SOUND", 20)});
    // The catalogue stays open on its page, the music labels as they were.
    QVERIFY(catalogue.isVisible());
    // Page 2 is titled "Barcos", so the catalogue is still on it.
    QCOMPARE(control<QLineEdit>("TextNomeDoc")->text(), QStringLiteral("Barcos"));
    // The labels still show OFF though the chooser is gone, so ON starts a new chooser next time.
    QVERIFY(control("LabelMusicaOFF")->isVisible());
    QVERIFY(control("LabelMusicaON")->isHidden());
    QVERIFY(m_fixture.dialogs.messages.isEmpty());
}

void CompanionLinksTest::wayOutWithNothingOpenCreatesNoCompanionAndStartsNoMusic()
{
    openWindow();

    click("BotLabelSai");

    QVERIFY(companions().isLoaded(Window::Despedida));
    for (Window window : Companions)
        QVERIFY(!companions().isLoaded(window));
    // The way out creates no chooser just to unload it.
    QVERIFY(m_media->players.isEmpty()); // no chooser was made on the way
    QVERIFY(m_media->log.isEmpty());
    QCOMPARE(m_fixture.sound.events, clickSound());
}

void CompanionLinksTest::wayOutTwiceShowsTheSameFarewellWindow()
{
    openWindow();
    click("BotLabelSai");
    QPointer<QWidget> farewell = companions().window(Window::Despedida);
    // Moving the farewell window gives a mark that a second way out reuses it in place.
    farewell->move(farewell->pos() + QPoint(25, 15));
    const QPoint movedTo = farewell->pos();

    click("BotLabelSai");

    QVERIFY(farewell);
    QCOMPARE(companions().window(Window::Despedida), farewell.data());
    QCOMPARE(farewell->pos(), movedTo);
    QVERIFY(farewell->isVisible());
    for (Window window : Companions)
        QVERIFY(!companions().isLoaded(window));
    QVERIFY(m_media->players.isEmpty());
    // Each of the two way-out clicks plays one click sound.
    QCOMPARE(m_fixture.sound.events, clickSound() + clickSound());
}

void CompanionLinksTest::linksAfterTheWayOutOpenBesideTheFarewellAndLeaveAgain()
{
    Quorvena &catalogue = openWindow();
    click("BotLabelSai");
    QWidget *farewell = companions().window(Window::Despedida);

    // Links keep working with the farewell window open, and leave it as it is.
    click("ImgMovAmarelo");
    click("LabelMusicaON");
    QVERIFY(companions().window(Window::FichaAutor)->isVisible());
    QCOMPARE(m_media->playing(), QStringList {"musica1.mp3"});
    QCOMPARE(companions().window(Window::Despedida), farewell);
    QVERIFY(farewell->isVisible());

    // A second way out unloads what was opened since the first.
    click("BotLabelSai");
    QVERIFY(!companions().isLoaded(Window::FichaAutor));
    QVERIFY(!companions().isLoaded(Window::ActivaZuvomusicas));

    click("LabelResumo");
    // close returns true when the window accepts the close; closing unloads Resumo too and reuses
    // the same farewell window.
    QVERIFY(catalogue.close());
    QVERIFY(!companions().isLoaded(Window::Resumo));
    QCOMPARE(companions().window(Window::Despedida), farewell);
    QVERIFY(m_fixture.dialogs.messages.isEmpty());
}

void CompanionLinksTest::closingUnloadsTheCompanionsShowsTheFarewellAndCloses_data()
{
    QTest::addColumn<bool>("afterTheWayOut");
    QTest::newRow("from the catalogue alone") << false;
    QTest::newRow("after the way out") << true;
}

void CompanionLinksTest::closingUnloadsTheCompanionsShowsTheFarewellAndCloses()
{
    QFETCH(bool, afterTheWayOut);
    Quorvena &catalogue = openWindow();
    QPointer<QWidget> farewell;
    if (afterTheWayOut) {
        click("BotLabelSai");
        farewell = companions().window(Window::Despedida);
    }
    for (const char *link : {"ImgMovVermelho", "ImgMovLaranja", "LabelMusicaON", "ImgMovAmarelo"})
        click(link);
    // BotEye starts the slide show, so the test can check that closing stops TimerSlide.
    click("BotEye");
    auto *slideShow = control<QTimer>("TimerSlide");
    QVERIFY(slideShow->isActive());
    // Hooked after all four companions are open, so their unload order is recorded.
    recordUnloads();
    clearRecords();

    // close returns true only if the window accepted the close.
    QVERIFY(catalogue.close());

    QCOMPARE(m_unloads, (QStringList {"ActivaZuvomusicas", "FichaAutor", "Prefacio", "Resumo"}));
    QCOMPARE(m_media->playing(), QStringList());
    QVERIFY(companions().window(Window::Despedida)->isVisible());
    if (afterTheWayOut)
        QCOMPARE(companions().window(Window::Despedida), farewell.data());
    QVERIFY(!catalogue.isVisible());
    QVERIFY(!slideShow->isActive()); // a closed window runs no more ticks
    // Closing plays no click sound.
    QVERIFY(m_fixture.sound.events.isEmpty());
    QVERIFY(m_fixture.dialogs.messages.isEmpty());
}

void CompanionLinksTest::programEndsOnlyWhenTheFarewellWindowClosesToo()
{
    Quorvena &catalogue = openWindow();
    // With this attribute set, the catalogue counts among the windows whose closing can end the
    // program.
    QVERIFY(catalogue.testAttribute(Qt::WA_QuitOnClose));
    // The application notices its last window only while its event loop runs.
    QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
    // -1 stays if the inner step never runs, which fails the comparison below.
    qsizetype endingsWithTheFarewellOpen = -1;
    // The closes are queued into the loop started by runEventLoop, where the application can
    // notice its last window closing.
    QTimer::singleShot(0, &catalogue, [&] {
        catalogue.close();
        // A turn later, the catalogue is closed but the farewell window it showed is still open,
        // so no ending should have been signalled yet.
        QTimer::singleShot(0, &catalogue, [&] {
            endingsWithTheFarewellOpen = lastClosed.size();
            if (QWidget *farewell = companions().window(Window::Despedida))
                farewell->close();
        });
    });

    // 0 means the loop ended because the last window closed; the give-up timer would return 1.
    QCOMPARE(runEventLoop(), 0);

    QCOMPARE(endingsWithTheFarewellOpen, 0);
    QCOMPARE(lastClosed.size(), 1);
}

void CompanionLinksTest::closingStoresTypingIntoTheCurrentPage()
{
    Quorvena &catalogue = openWindow();
    auto *title = control<QLineEdit>("TextNomeDoc");
    title->setReadOnly(false); // as while editing
    // The typing goes into the first page's title, the page the window is on.
    QTest::keyClicks(title, QStringLiteral(" (study)"));

    QVERIFY(catalogue.close());

    // Closing writes the edit into the store, so the first page's title becomes "Cais ao
    // entardecer (study)".
    QCOMPARE(storedTitleOfFirstPage(m_fixture.storePath()),
             FirstTitle + QStringLiteral(" (study)"));
}

void CompanionLinksTest::exitEndsAtOnceDroppingTypingWithTheStoreIntact()
{
    const QString store = m_fixture.storePath();
    // As the program ends: its event loop returns, and the windows go as main() ends.
    m_fixture.endProgram = [] { QCoreApplication::exit(0); };
    Quorvena &catalogue = openWindow();
    click("BotLabelSai");
    click("LabelMusicaON");
    QPointer<QWidget> farewell = companions().window(Window::Despedida);
    auto *title = control<QLineEdit>("TextNomeDoc");
    title->setReadOnly(false);
    QTest::keyClicks(title, QStringLiteral(" (study)"));
    recordUnloads();
    clearRecords();
    m_media->log.clear();

    // With farewell as the context, the click is dropped if that window has already gone.
    QTimer::singleShot(0, farewell, [farewell] {
        QTest::mouseClick(farewell->findChild<QWidget *>(QStringLiteral("LabelSaida")),
                          Qt::LeftButton);
    });
    // The farewell window's LabelSaida click ends the loop with 0, before the five-second timer.
    QCOMPARE(runEventLoop(), 0);

    // Only the exit click's sound is recorded.
    QCOMPARE(m_fixture.sound.events, clickSound());
    QVERIFY(catalogue.isVisible()); // no close steps ran on the way out of the loop
    // Destroying the window now mirrors main ending, after the loop has returned.
    m_fixture.destroyWindow();
    // The catalogue window went without its closing steps: nothing unloaded, no
    // farewell window made or shown again.
    QVERIFY(m_unloads.isEmpty());
    QVERIFY(m_media->log.isEmpty());
    QCOMPARE(companions().window(Window::Despedida), farewell.data());

    // The typing was never stored, so the first page keeps its original title.
    QCOMPARE(storedTitleOfFirstPage(store), FirstTitle);
    QCOMPARE(integrityOf(store), QStringLiteral("ok"));
    // No write was left open: another writer gets the file at once.
    std::unique_ptr<Database> database = Database::open(store);
    // BEGIN IMMEDIATE takes the write lock at once, so it goes through only if no connection still
    // holds it; ROLLBACK releases it again.
    database->execute(QStringLiteral("BEGIN IMMEDIATE"));
    database->execute(QStringLiteral("ROLLBACK"));
}

void CompanionLinksTest::closeDuringAHandlersSoundWaitsUntilTheHandlerHasEnded_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("boxes"); // as "title|prompt"
    QTest::addColumn<QVariantList>("storedMarkers"); // of every page afterwards

    // One null per page: neither page carries a marker.
    const QVariantList unmarked {QVariant(), QVariant()};
    QTest::newRow("search by title") << "BotaoPesquisa" << QStringList {} << unmarked;
    // Marking sets the current first page's Marca to "S" and leaves the second page null.
    QTest::newRow("mark") << "LabelMarca" << QStringList {} << QVariantList {"S", QVariant()};
    QTest::newRow("find a marked page")
        << "LabelGOMarca" << QStringList {"End of Book.|There no Marked Pages!"} << unmarked;
    QTest::newRow("new page") << "cmdNova"
                              << QStringList {"Arquivo Activo !|Edição de nova página.]"}
                              << QVariantList {QVariant(), QVariant(), QVariant()};
}

void CompanionLinksTest::closeDuringAHandlersSoundWaitsUntilTheHandlerHasEnded()
{
    QFETCH(QString, command);
    QFETCH(QStringList, boxes);
    QFETCH(QVariantList, storedMarkers);

    Quorvena &catalogue = openWindow();
    // The title search needs its panel open, the Capitulo option chosen and the next input
    // answered with "barcos".
    if (command == u"BotaoPesquisa") {
        click("LabelPesquisa");
        click("OptionCapitulo");
        m_fixture.dialogs.answerNextInput(QStringLiteral("barcos"));
    }
    // As the sound starts, a close of the window waits among the events its sequence lets run.
    auto closeWaits = std::make_shared<bool>(true);
    m_fixture.sound.onPlay = [closeWaits, &catalogue] {
        if (std::exchange(*closeWaits, false))
            QTimer::singleShot(0, &catalogue, [&catalogue] { catalogue.close(); });
    };
    m_fixture.sound.played.clear();

    click(qPrintable(command));

    // The handler ran to its end on an open store; only then does the window close.
    QCOMPARE(m_fixture.sound.played.size(), 1);
    // The hook fired, so a close was queued during the handler.
    QVERIFY(!*closeWaits);
    QCOMPARE(m_fixture.dialogs.messageTexts(), boxes);
    if (command == u"BotaoPesquisa")
        QCOMPARE(control<QLineEdit>("TextNomeDoc")->text(), QStringLiteral("Barcos"));
    // Right after the click returns the window is still open; the queued close has not yet run.
    QVERIFY(catalogue.isVisible());
    // Polls until the queued close runs and hides the window.
    QTRY_VERIFY(!catalogue.isVisible());
    // Closing the window also closes the store behind the bar.
    QVERIFY(!control<DataControl>("DataGeral")->isOpen());
    QVERIFY(companions().window(Window::Despedida)->isVisible());
    // Closing adds no boxes of its own.
    QCOMPARE(m_fixture.dialogs.messageTexts(), boxes);
    // The store holds the handler's full result: the marker set, or a third page added.
    QCOMPARE(m_fixture.storedField(QStringLiteral("Marca")), storedMarkers);
}

QTEST_MAIN(CompanionLinksTest)
#include "tst_companionlinks.moc"
