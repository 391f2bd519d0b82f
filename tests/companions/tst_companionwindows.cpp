/*
 * Tests CompanionWindows by building it over recording dialogs, a recording media player factory,
 * recording sound output and a recording shell opener, then showing, unloading, hovering and
 * clicking its windows and checking both the widgets and what the recorders logged. init builds a
 * fresh set of recorders and a fresh CompanionWindows before each test function. cleanup drops the
 * windows before the next init replaces the recorders they were built over. The ending callback
 * handed to CompanionWindows only counts its calls in m_endings, so a test can check that the
 * program would end without the test process quitting. Data-driven tests name their rows after the
 * Window enum keys.
 */
#include "RecordingMediaPlayer.h"
#include "RecordingShellOpener.h"
#include "RecordingSoundOutput.h"
#include "ScriptedDialogs.h"

#include "companions/CompanionWindows.h"
#include "platform/CommonDialog.h"
#include "platform/Twips.h"
#include "resources/Resources.h"
#include "shell/ShellLink.h"
#include "sound/SoundEffects.h"

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

using Window = CompanionWindows::Window;
// Registering the enum lets it be a QTest column type and be read back with QFETCH.
Q_DECLARE_METATYPE(CompanionWindows::Window)

namespace {
/// A pointer move sent straight to a widget, as the window system delivers one; QTest's
/// moves are dropped when the pointer already stands at that screen position.
void movePointerOnto(QWidget *widget, QPoint position = QPoint(5, 5))
{
    // No button is held, so handlers see a plain hover move; the default (5, 5) lies just inside
    // the widget's top-left corner, and the global position is derived from it so both coordinates
    // agree.
    QMouseEvent move(QEvent::MouseMove, position, widget->mapToGlobal(position), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers at once, so the next line already sees the handler's effect without
    // spinning the event loop.
    QApplication::sendEvent(widget, &move);
}

// The three windows that each carry their own LabelFichaEncerra close label; the close-label tests
// and the farewell-close test loop over them.
const Window ReadOnlyWindows[] = {Window::FichaAutor, Window::Prefacio, Window::Resumo};
} // namespace

/// The companion windows' frames, layouts and single instances, and the farewell window.
class CompanionWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void windowsHaveTheirFramesAndScreenPlaces_data();
    void windowsHaveTheirFramesAndScreenPlaces();
    void controlsLieAtTheirPlaces_data();
    void controlsLieAtTheirPlaces();

    void showingALoadedWindowBringsTheSameOneToTheFront();
    void unloadingAWindowNotLoadedCreatesNothing_data();
    void unloadingAWindowNotLoadedCreatesNothing();
    void closeLabelUnloadsOnlyItsOwnWindowFromAnywhereInItsArea_data();
    void closeLabelUnloadsOnlyItsOwnWindowFromAnywhereInItsArea();

    void emblemHoverShowsTheStudioLineAndOnlyTheBareBackgroundHidesIt_data();
    void emblemHoverShowsTheStudioLineAndOnlyTheBareBackgroundHidesIt();
    void emblemPointerPointsWithItsFingertip();
    void emblemClickOpensTheShortcutOfTheProgramsFolderAndKeepsLoadingCaption();
    void emblemClickAtTheRootDirectoryGivesTwoSlashes();
    void exitPlaysTheClickSoundAndEndsWithoutAnyUnloadSteps();
    void farewellCloseUnloadsTheFourCompanionWindows();
    void farewellCloseWithNoCompanionOpenCreatesNone();

private:
    /// The companion windows of a program working in `folder`.
    std::unique_ptr<CompanionWindows> makeWindows(const QString &folder);
    // The first show loads the window, so the returned widget is only non-null after this call.
    QWidget *showAndGet(Window window);
    template<typename T = QWidget>
    T *control(Window window, const QString &name) const
    {
        // findChild searches all descendants by object name, so the window must already be loaded
        // for window() to return it.
        return m_windows->window(window)->findChild<T *>(name);
    }

    // Working folder of the program under test; the emblem click must open a link file inside it.
    QTemporaryDir m_store;
    // Holds the seven music files made once in initTestCase and shared by every test function.
    QTemporaryDir m_music;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<RecordingMediaPlayerFactory> m_media;
    std::unique_ptr<RecordingSoundOutput> m_sound;
    std::unique_ptr<SoundEffects> m_soundEffects;
    std::unique_ptr<RecordingShellOpener> m_shell;
    std::unique_ptr<CompanionWindows> m_windows;
    // Reset in init, so each test counts only its own endings.
    int m_endings = 0;
};

void CompanionWindowsTest::initTestCase()
{
    // A folder that could not be created stops the whole test case here, before any test function
    // runs.
    QVERIFY(m_store.isValid());
    QVERIFY(m_music.isValid());
    // Seven pieces, musica1.mp3 to musica7.mp3; the files stay empty because the recording players
    // keep only the file name and never read the file.
    for (int piece = 1; piece <= 7; ++piece) {
        QFile file(m_music.filePath(QStringLiteral("musica%1.mp3").arg(piece)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
}

void CompanionWindowsTest::init()
{
    m_dialogs = std::make_unique<ScriptedDialogs>();
    m_media = std::make_unique<RecordingMediaPlayerFactory>();
    m_sound = std::make_unique<RecordingSoundOutput>();
    m_shell = std::make_unique<RecordingShellOpener>();
    // SoundEffects is built over the recording output, so it must come after m_sound.
    m_soundEffects = std::make_unique<SoundEffects>(*m_sound);
    // Cleared so an ending from an earlier test cannot pass a later check.
    m_endings = 0;
    m_windows = makeWindows(m_store.path());
}

void CompanionWindowsTest::cleanup()
{
    // Destroying the windows here means no widget from one test remains among the top-level
    // widgets counted by the next.
    m_windows.reset();
}

std::unique_ptr<CompanionWindows> CompanionWindowsTest::makeWindows(const QString &folder)
{
    // The last boundary is the ending callback; it counts calls instead of quitting the
    // application.
    return std::make_unique<CompanionWindows>(
        CompanionWindows::Boundaries {*m_dialogs, *m_media, *m_soundEffects, *m_shell, folder,
                                      m_music.path(), [this] { ++m_endings; }});
}

QWidget *CompanionWindowsTest::showAndGet(Window window)
{
    m_windows->show(window);
    return m_windows->window(window);
}

void CompanionWindowsTest::windowsHaveTheirFramesAndScreenPlaces_data()
{
    QTest::addColumn<Window>("window");
    QTest::addColumn<bool>("borderless");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<QSize>("clientArea");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("keepsTheProgramRunning");

    // The three read-only windows share one client area size; Prefacio and Resumo also share their
    // screen place and caption.
    QTest::newRow("FichaAutor") << Window::FichaAutor << true << Twips::point(105, 510)
                                << Twips::size(4710, 6030) << "Quorvena Author Profile" << false;
    QTest::newRow("Prefacio") << Window::Prefacio << true << Twips::point(285, 540)
                              << Twips::size(4710, 6030) << "Ficha do Autor" << false;
    QTest::newRow("Resumo") << Window::Resumo << true << Twips::point(285, 540)
                            << Twips::size(4710, 6030) << "Ficha do Autor" << false;
    // A null caption means the caption is not compared, only required to be non-empty further
    // down.
    QTest::newRow("ActivaZuvomusicas")
        << Window::ActivaZuvomusicas << true << Twips::point(3795, 7455) << Twips::size(1920, 1275)
        << QString() << false;
    // After the catalogue window has closed, the program lives on while the farewell window is
    // open.
    QTest::newRow("Despedida") << Window::Despedida << false << Twips::point(2715, 1590)
                               << Twips::size(7125, 6015) << QString() << true;
}

void CompanionWindowsTest::windowsHaveTheirFramesAndScreenPlaces()
{
    QFETCH(Window, window);
    QFETCH(bool, borderless);
    QFETCH(QPoint, place);
    QFETCH(QSize, clientArea);
    QFETCH(QString, caption);
    QFETCH(bool, keepsTheProgramRunning);

    QWidget *shown = showAndGet(window);

    // The object name must equal the enum key, for example Window::Resumo gives "Resumo"; other
    // tests find windows among the top levels by this name.
    QCOMPARE(shown->objectName(),
             QString::fromLatin1(QMetaEnum::fromType<Window>().valueToKey(int(window))));
    QVERIFY(shown->isVisible());
    // Tool windows stay out of the task bar.
    QCOMPARE(shown->windowType(), Qt::Tool);
    // Only the farewell window has a frame, and no window may offer minimise or maximise buttons.
    QCOMPARE(bool(shown->windowFlags() & Qt::FramelessWindowHint), borderless);
    QCOMPARE(bool(shown->windowFlags() & Qt::WindowMinMaxButtonsHint), false);
    QCOMPARE(shown->pos(), place);
    QCOMPARE(shown->size(), clientArea);
    // Borderless windows are fixed in size (minimum equals maximum), while the framed farewell
    // window may be resized.
    if (borderless)
        QCOMPARE(shown->minimumSize(), shown->maximumSize());
    else
        QVERIFY(shown->maximumSize() != shown->minimumSize());
    if (!caption.isEmpty())
        QCOMPARE(shown->windowTitle(), caption);
    QVERIFY(!shown->windowTitle().isEmpty());
    // Only the farewell window keeps the program running, so closing any other companion window
    // does not count toward quitting.
    QCOMPARE(shown->testAttribute(Qt::WA_QuitOnClose), keepsTheProgramRunning);
}

void CompanionWindowsTest::controlsLieAtTheirPlaces_data()
{
    QTest::addColumn<Window>("window");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<bool>("visible");

    // A table keeps each expected control on one line; the loop below turns each entry into a test
    // row.
    const struct
    {
        Window window;
        const char *name;
        QRect place;
        bool visible;
    } rows[] = {
        {Window::FichaAutor, "LabelFichaEncerra", Twips::rect(405, 4695, 1155, 1020), true},
        {Window::FichaAutor, "DataFAutor", Twips::rect(2520, 5670, 2115, 300), false},
        {Window::FichaAutor, "Label1TOriginal", Twips::rect(360, 390, 1185, 255), true},
        {Window::FichaAutor, "Label2TOriginal", Twips::rect(1560, 375, 2985, 255), true},
        {Window::FichaAutor, "Label1Autor", Twips::rect(360, 1020, 645, 255), true},
        {Window::FichaAutor, "Label2Autor", Twips::rect(1560, 990, 2955, 255), true},
        {Window::FichaAutor, "Label1Capa", Twips::rect(360, 1665, 810, 255), true},
        {Window::FichaAutor, "Label2Capa", Twips::rect(1560, 1620, 2955, 255), true},
        {Window::FichaAutor, "Label1IlustraCapa", Twips::rect(240, 2340, 1245, 255), true},
        {Window::FichaAutor, "Label2IlustraCapa", Twips::rect(1560, 2325, 2940, 255), true},
        {Window::FichaAutor, "Label1Copyright", Twips::rect(2610, 3570, 720, 255), true},
        {Window::FichaAutor, "Label2Copyright", Twips::rect(915, 3900, 3735, 525), true},
        {Window::Prefacio, "LabelFichaEncerra", Twips::rect(405, 4680, 1155, 1020), true},
        {Window::Prefacio, "DataFAutor", Twips::rect(2520, 5655, 2115, 300), false},
        {Window::Prefacio, "TextEpilogo", Twips::rect(240, 480, 4305, 3180), true},
        {Window::Prefacio, "Image1", Twips::rect(1800, 3720, 1530, 1455), true},
        {Window::Resumo, "LabelFichaEncerra", Twips::rect(405, 4680, 1155, 1020), true},
        {Window::Resumo, "DataFAutor", Twips::rect(2520, 5655, 2115, 300), false},
        {Window::Resumo, "TextResumo", Twips::rect(240, 480, 4305, 3180), true},
        {Window::ActivaZuvomusicas, "ListMusicasZuvo", Twips::rect(120, 0, 1695, 1155), true},
        {Window::ActivaZuvomusicas, "FundoMusicBox", Twips::rect(0, 0, 1935, 1215), true},
        {Window::ActivaZuvomusicas, "OLE1", Twips::rect(2370, 45, 210, 240), true},
        {Window::ActivaZuvomusicas, "OLE2", Twips::rect(2355, 345, 210, 240), true},
        {Window::ActivaZuvomusicas, "OLE3", Twips::rect(2355, 615, 210, 240), true},
        {Window::ActivaZuvomusicas, "OLE4", Twips::rect(2370, 915, 210, 240), true},
        {Window::ActivaZuvomusicas, "OLE5", Twips::rect(2625, 45, 210, 240), true},
        {Window::ActivaZuvomusicas, "OLE6", Twips::rect(2640, 345, 210, 240), true},
        {Window::ActivaZuvomusicas, "OLE7", Twips::rect(2640, 645, 210, 240), true},
        {Window::Despedida, "Dir1", Twips::rect(4800, 480, 2010, 255), false},
        {Window::Despedida, "File1", Twips::rect(2400, 120, 2385, 255), false},
        {Window::Despedida, "Drive1", Twips::rect(4800, 120, 1995, 315), false},
        {Window::Despedida, "LogoLink", Twips::rect(480, 5160, 735, 735), true},
        {Window::Despedida, "LabelSaida", Twips::rect(5760, 5280, 750, 375), true},
        {Window::Despedida, "Label3", Twips::rect(2040, 480, 2655, 285), false},
        {Window::Despedida, "Label2", Twips::rect(600, 3360, 5895, 1695), true},
        {Window::Despedida, "Label1", Twips::rect(480, 840, 6015, 2565), true},
        {Window::Despedida, "Image1", Twips::rect(480, 480, 6075, 4680), true},
    };
    // Row names join the window key and the control name, for example "Despedida Image1".
    for (const auto &row : rows)
        QTest::addRow("%s %s", QMetaEnum::fromType<Window>().valueToKey(int(row.window)), row.name)
            << row.window << QString::fromLatin1(row.name) << row.place << row.visible;
}

void CompanionWindowsTest::controlsLieAtTheirPlaces()
{
    QFETCH(Window, window);
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QFETCH(bool, visible);

    QWidget *shown = showAndGet(window);
    // Searches recursively, but the next check requires the control to be a direct child of the
    // window.
    QWidget *found = shown->findChild<QWidget *>(name);
    QVERIFY2(found, qPrintable(name));
    QCOMPARE(found->parentWidget(), shown);
    QCOMPARE(found->geometry(), place);
    // isVisibleTo judges the control's own visibility relative to its window, independent of
    // whether the window is on screen yet.
    QCOMPARE(found->isVisibleTo(shown), visible);
}

void CompanionWindowsTest::showingALoadedWindowBringsTheSameOneToTheFront()
{
    // Loading the music box creates its players and starts only the first piece.
    QWidget *music = showAndGet(Window::ActivaZuvomusicas);
    QWidget *resumo = showAndGet(Window::Resumo);
    // Activation reaches the application through the event loop, so QTRY_COMPARE polls until it
    // arrives or times out.
    QTRY_COMPARE(QApplication::activeWindow(), resumo);

    QCOMPARE(showAndGet(Window::ActivaZuvomusicas), music);
    QTRY_COMPARE(QApplication::activeWindow(), music);
    // Its state stays: the first piece was started once and plays on.
    QCOMPARE(m_media->log, QStringList {"play musica1.mp3"});
    // Still seven players: bringing the loaded music box forward creates none.
    QCOMPARE(m_media->players.size(), 7);
    QCOMPARE(showAndGet(Window::Resumo), resumo);
    // Counting top levels named "Resumo" proves the second show reused the widget rather than
    // creating a duplicate.
    const QWidgetList topLevels = QApplication::topLevelWidgets();
    QCOMPARE(std::count_if(
                 topLevels.begin(), topLevels.end(),
                 [](QWidget *widget) { return widget->objectName() == QLatin1String("Resumo"); }),
             1);
}

void CompanionWindowsTest::unloadingAWindowNotLoadedCreatesNothing_data()
{
    QTest::addColumn<Window>("window");
    for (Window window : {Window::Resumo, Window::FichaAutor, Window::Prefacio,
                          Window::ActivaZuvomusicas, Window::Despedida})
        QTest::newRow(QMetaEnum::fromType<Window>().valueToKey(int(window))) << window;
}

void CompanionWindowsTest::unloadingAWindowNotLoadedCreatesNothing()
{
    QFETCH(Window, window);
    // Baseline taken before the unload, so any window created by the unload would raise the count.
    const int widgetsBefore = QApplication::topLevelWidgets().size();

    m_windows->unload(window);

    QVERIFY(!m_windows->isLoaded(window));
    QCOMPARE(m_windows->window(window), nullptr);
    QCOMPARE(QApplication::topLevelWidgets().size(), widgetsBefore);
    // No players and no message dialogs: unloading a window that was never loaded runs none of its
    // loading or closing work.
    QVERIFY(m_media->players.isEmpty());
    QVERIFY(m_dialogs->messages.isEmpty());

    // After a show and an unload, a second unload changes nothing either.
    m_windows->show(window);
    // The first unload removes the window, and the second finds nothing to remove.
    m_windows->unload(window);
    m_windows->unload(window);
    QVERIFY(!m_windows->isLoaded(window));
}

void CompanionWindowsTest::closeLabelUnloadsOnlyItsOwnWindowFromAnywhereInItsArea_data()
{
    QTest::addColumn<Window>("window");
    for (Window window : ReadOnlyWindows)
        QTest::newRow(QMetaEnum::fromType<Window>().valueToKey(int(window))) << window;
}

void CompanionWindowsTest::closeLabelUnloadsOnlyItsOwnWindowFromAnywhereInItsArea()
{
    QFETCH(Window, window);
    for (Window each : ReadOnlyWindows)
        m_windows->show(each);
    // control() looks only inside the given window, so this is that window's own label, not one of
    // the other two.
    auto *close = control<QLabel>(window, QStringLiteral("LabelFichaEncerra"));
    QCOMPARE(close->text(), QStringLiteral("Close"));

    // A corner of the label, far from its word.
    QTest::mouseClick(close, Qt::LeftButton, {}, QPoint(close->width() - 2, close->height() - 2));

    for (Window each : ReadOnlyWindows)
        QCOMPARE(m_windows->isLoaded(each), each != window);
    // Closing by the label plays no sound.
    QVERIFY(m_sound->events.isEmpty());
    // An unloaded window can be loaded again afterwards.
    m_windows->show(window);
    QVERIFY(m_windows->isLoaded(window));
}

void CompanionWindowsTest::emblemHoverShowsTheStudioLineAndOnlyTheBareBackgroundHidesIt_data()
{
    QTest::addColumn<QString>("movedOnto");
    QTest::addColumn<bool>("shownAfter");
    // Every control inside the farewell window keeps the studio line shown; only moving onto the
    // window itself hides it.
    QTest::newRow("the picture") << "Image1" << true;
    QTest::newRow("the thanks note") << "Label1" << true;
    QTest::newRow("the use note") << "Label2" << true;
    QTest::newRow("Exit") << "LabelSaida" << true;
    // An empty name selects the farewell window itself instead of one of its controls.
    QTest::newRow("the bare background") << "" << false;
}

void CompanionWindowsTest::emblemHoverShowsTheStudioLineAndOnlyTheBareBackgroundHidesIt()
{
    QFETCH(QString, movedOnto);
    QFETCH(bool, shownAfter);
    QWidget *farewell = showAndGet(Window::Despedida);
    auto *label3 = control<QLabel>(Window::Despedida, QStringLiteral("Label3"));
    // The studio line starts hidden on a newly created farewell window.
    QVERIFY(!label3->isVisible());

    // Hovering over the emblem reveals the studio line.
    movePointerOnto(control(Window::Despedida, QStringLiteral("LogoLink")));
    QVERIFY(label3->isVisible());
    QCOMPARE(label3->text(), QStringLiteral("Studios Tarnel Online"));

    if (movedOnto.isEmpty())
        movePointerOnto(farewell);
    else
        movePointerOnto(control(Window::Despedida, movedOnto));
    QCOMPARE(label3->isVisible(), shownAfter);
    // Hovering alone must not open anything through the shell.
    QVERIFY(m_shell->files.isEmpty());
}

void CompanionWindowsTest::emblemPointerPointsWithItsFingertip()
{
    showAndGet(Window::Despedida);
    const QCursor pointer = control(Window::Despedida, QStringLiteral("LogoLink"))->cursor();
    // The emblem's cursor must be the EmblemPointer bitmap, pixel for pixel.
    const QImage hand = Resources::bitmap(Resources::EmblemPointer).toImage();
    QCOMPARE(pointer.pixmap().toImage(), hand);

    // The finger points upwards: its tip is the middle of the hand's topmost painted row.
    QPoint fingertip(-1, -1);
    // Scans rows from the top and stops at the first one holding any pixel with non-zero alpha.
    for (int y = 0; y < hand.height() && fingertip.y() < 0; ++y) {
        QList<int> painted;
        for (int x = 0; x < hand.width(); ++x) {
            if (qAlpha(hand.pixel(x, y)) > 0)
                painted.append(x);
        }
        // Integer midpoint of that row's painted span; painted columns 6 to 9 give x = (6 + 9) / 2
        // = 7.
        if (!painted.isEmpty())
            fingertip = QPoint((painted.first() + painted.last()) / 2, y);
    }
    // The cursor's hot spot must sit on that fingertip.
    QCOMPARE(pointer.hotSpot(), fingertip);
}

void CompanionWindowsTest::emblemClickOpensTheShortcutOfTheProgramsFolderAndKeepsLoadingCaption()
{
    QWidget *farewell = showAndGet(Window::Despedida);
    auto *label3 = control<QLabel>(Window::Despedida, QStringLiteral("Label3"));
    QWidget *emblem = control(Window::Despedida, QStringLiteral("LogoLink"));

    QTest::mouseClick(emblem, Qt::LeftButton);

    // The link path is the working folder followed by "/Linkmirv.url", joined as plain text.
    const QString linkName = m_store.path() + QStringLiteral("/Linkmirv.url");
    // Exactly one file is opened through the shell, and it is that link.
    QCOMPARE(m_shell->files, QStringList {linkName});
    // The farewell window's common dialog keeps the filter, starting folder and file name used for
    // the click.
    auto *dialog = farewell->findChild<CommonDialog *>(QStringLiteral("CommonDialog1"));
    QCOMPARE(dialog->Filter(), QStringLiteral("Dia: *.url"));
    QCOMPARE(dialog->InitDir(), m_store.path());
    QCOMPARE(dialog->FileName(), linkName);
    // After a click the line reads "Loading Page..." and keeps that text through later hovers,
    // while the background still hides it.
    QVERIFY(label3->isVisible());
    QCOMPARE(label3->text(), QStringLiteral("Loading Page..."));
    movePointerOnto(farewell);
    QVERIFY(!label3->isVisible());
    movePointerOnto(emblem);
    QCOMPARE(label3->text(), QStringLiteral("Loading Page..."));

    // A window created anew starts again with the studio line, hidden.
    m_windows->unload(Window::Despedida);
    m_windows->show(Window::Despedida);
    // Fetched again because the earlier pointer belonged to the unloaded window.
    label3 = control<QLabel>(Window::Despedida, QStringLiteral("Label3"));
    QVERIFY(!label3->isVisible());
    QCOMPARE(label3->text(), QStringLiteral("Studios Tarnel Online"));
}

void CompanionWindowsTest::emblemClickAtTheRootDirectoryGivesTwoSlashes()
{
    // Replacing m_windows destroys the set built in init; a working folder of "/" shows that the
    // link path is joined without merging slashes.
    m_windows = makeWindows(QStringLiteral("/"));
    showAndGet(Window::Despedida);

    QTest::mouseClick(control(Window::Despedida, QStringLiteral("LogoLink")), Qt::LeftButton);

    QCOMPARE(m_shell->files, QStringList {"//Linkmirv.url"});
}

void CompanionWindowsTest::exitPlaysTheClickSoundAndEndsWithoutAnyUnloadSteps()
{
    // The music box is loaded so a piece is playing when Exit is clicked.
    m_windows->show(Window::ActivaZuvomusicas);
    m_windows->show(Window::FichaAutor);
    showAndGet(Window::Despedida);

    QTest::mouseClick(control(Window::Despedida, QStringLiteral("LabelSaida")), Qt::LeftButton);

    // Exit calls the ending callback exactly once.
    QCOMPARE(m_endings, 1);
    // The sound output is stopped before the click sound starts.
    QCOMPARE(m_sound->events, (QStringList {"stop", "play"}));
    // The bytes handed to the output must equal this loaded resource.
    QCOMPARE(m_sound->played, QByteArrayList {Resources::load("ATM_SOUND", 20)});
    // The farewell window's closing steps did not run: nothing was unloaded on the way.
    QVERIFY(m_windows->isLoaded(Window::ActivaZuvomusicas));
    QVERIFY(m_windows->isLoaded(Window::FichaAutor));
    QVERIFY(m_windows->isLoaded(Window::Despedida));
    // The first piece still plays, since Exit stopped no music.
    QCOMPARE(m_media->playing(), QStringList {"musica1.mp3"});
}

void CompanionWindowsTest::farewellCloseUnloadsTheFourCompanionWindows()
{
    for (Window window : ReadOnlyWindows)
        m_windows->show(window);
    m_windows->show(Window::ActivaZuvomusicas);
    QWidget *farewell = showAndGet(Window::Despedida);

    // Closing the farewell window runs its closing steps, which unload the other companion windows
    // too.
    farewell->close();

    for (Window window : {Window::Resumo, Window::FichaAutor, Window::Prefacio,
                          Window::ActivaZuvomusicas, Window::Despedida})
        QVERIFY(!m_windows->isLoaded(window));
    QCOMPARE(m_media->playing(), QStringList {});
    // The first piece is stopped exactly once, by the unloading music box.
    QCOMPARE(m_media->log, (QStringList {"play musica1.mp3", "stop musica1.mp3"}));
    // Closing the farewell window is not the same as Exit: the ending callback never runs.
    QCOMPARE(m_endings, 0);

    // The way out can show it again, created anew.
    QWidget *again = showAndGet(Window::Despedida);
    QVERIFY(again);
    QVERIFY(again->isVisible());
}

void CompanionWindowsTest::farewellCloseWithNoCompanionOpenCreatesNone()
{
    m_windows->show(Window::Resumo);
    QWidget *farewell = showAndGet(Window::Despedida);
    // Baseline taken with both windows loaded, so a companion window created during close would
    // show up.
    const int widgetsBefore = QApplication::topLevelWidgets().size();

    farewell->close();

    QVERIFY(!m_windows->isLoaded(Window::Resumo));
    // ActivaZuvomusicas and FichaAutor were never shown; the close must not load them just to
    // unload them.
    QVERIFY(!m_windows->isLoaded(Window::ActivaZuvomusicas));
    QVERIFY(!m_windows->isLoaded(Window::FichaAutor));
    // No players at all proves the music box was never created.
    QVERIFY(m_media->players.isEmpty());
    // At most the baseline, since closed windows may still be counted until their deletion is
    // processed.
    QVERIFY(QApplication::topLevelWidgets().size() <= widgetsBefore);
}

QTEST_MAIN(CompanionWindowsTest)
#include "tst_companionwindows.moc"
