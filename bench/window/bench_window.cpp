// Page change and memory of the catalogue window on the demo store, a small and a large store.
//
//   bench_window                 runs everything and prints each figure beside its goal
//   bench_window --memory DIR    (internal) opens the window on DIR/KT.qzd, pages through
//                                the heavy pages and prints its peak resident memory in KiB

#include "BenchStores.h"

#include "catalogue/Quorvena.h"
#include "companions/CompanionWindows.h"
#include "companions/QtMediaPlayer.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/data/DataControl.h"
#include "shell/DesktopShellOpener.h"
#include "sound/SoundEffects.h"
#include "sound/SoundOutput.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <cstdio>

using namespace BenchStores;

namespace {

constexpr int TourLength = 3 * 2 * (HeavyRun - 1);

class SilentOutput : public SoundOutput
{
public:
    void play(const QByteArray &) override { }
    void stop() override { }
};

/// Any box would stop a timed run: report it and give up.
class FailingDialogs : public Dialogs
{
public:
    MessageAnswer messageBox(QWidget *, const MessageRequest &request) override
    {
        qFatal("unexpected box \"%s\": %s", qPrintable(request.title), qPrintable(request.prompt));
    }
    QString inputBox(QWidget *, const QString &prompt, const QString &, const QString &) override
    {
        qFatal("unexpected input box: %s", qPrintable(prompt));
    }
};

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

struct Services
{
    SilentOutput sound;
    FailingDialogs dialogs;
    SystemClock clock;
    QtMediaPlayerFactory media;
    SoundEffects soundEffects {sound};
    // Nothing here shows the farewell window, so nothing asks the desktop to open a file.
    DesktopShellOpener shell {[](const QString &, const QString &) { return false; }};
    CompanionWindows companions {
        {dialogs, media, soundEffects, shell, QDir::currentPath(), QDir::currentPath(), [] {}}};
};

void showAndPaint(QWidget &window)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        qFatal("the window was never exposed");
    window.repaint();
}

/// Counts the repaints of a window: every update request it handles paints what changed since
/// the last one and hands the drawing to the window system.
class RepaintCounter : public QObject
{
public:
    explicit RepaintCounter(QWidget &window)
    {
        window.installEventFilter(this);
        window.windowHandle()->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::UpdateRequest)
            ++count;
        return false;
    }
};

/// A catalogue window on one store, with the buttons of its navigation bar.
class PagedWindow
{
public:
    PagedWindow(Services &services, const QString &folder)
        : m_window(services.dialogs, services.clock, services.soundEffects, services.companions,
                   folder)
    {
        showAndPaint(m_window);
        m_repaints = std::make_unique<RepaintCounter>(m_window);
    }

    QPushButton *button(const char *name) const
    {
        auto *bar = m_window.findChild<DataControl *>(QStringLiteral("DataGeral"));
        auto *found = bar->findChild<QPushButton *>(QString::fromLatin1(name));
        if (!found)
            qFatal("the navigation bar has no button %s", name);
        return found;
    }

    /// Milliseconds from a click on `button` to the end of the repaint it caused.
    double clickAndRepaint(QPushButton *button)
    {
        const int before = m_repaints->count;
        QElapsedTimer timer;
        timer.start();
        QTest::mouseClick(button, Qt::LeftButton);
        while (m_repaints->count == before) {
            if (timer.elapsed() > 10000)
                qFatal("no repaint followed a click on %s", qPrintable(button->objectName()));
            QCoreApplication::processEvents();
        }
        return timer.nsecsElapsed() / 1e6;
    }

private:
    Quorvena m_window;
    std::unique_ptr<RepaintCounter> m_repaints;
};

/// The bar buttons clicked in turn: `span` pages one way, as many back, again and again,
/// TourLength clicks in all.
QList<QPushButton *> tour(const PagedWindow &window, const char *away, const char *back, int span)
{
    QList<QPushButton *> clicks;
    while (clicks.size() < TourLength) {
        for (const char *direction : {away, back}) {
            for (int page = 0; page < span && clicks.size() < TourLength; ++page)
                clicks << window.button(direction);
        }
    }
    return clicks;
}

struct PageChanges
{
    const char *store;
    QList<double> milliseconds;
};

/// Page changes on the demo pages and on the heavy pages of both stores, click for click in
/// turn, so that a change in the machine's load weighs on all alike.
QList<PageChanges> pageChangesOn(Services &services, const QString &demoFolder,
                                 const QString &smallFolder, const QString &largeFolder)
{
    PagedWindow demo(services, demoFolder);
    PagedWindow small(services, smallFolder);
    PagedWindow large(services, largeFolder);
    // The heavy pages lie at the end of both stores.
    small.clickAndRepaint(small.button("Last"));
    large.clickAndRepaint(large.button("Last"));

    const QList<QPushButton *> demoTour = tour(demo, "Next", "Previous", 11);
    const QList<QPushButton *> smallTour = tour(small, "Previous", "Next", HeavyRun - 1);
    const QList<QPushButton *> largeTour = tour(large, "Previous", "Next", HeavyRun - 1);
    QList<PageChanges> changes = {{"demo store, 12 pages", {}},
                                  {"heavy pages, 1,000 pages", {}},
                                  {"heavy pages, 32,767 pages", {}}};
    for (int click = 0; click < TourLength; ++click) {
        changes[0].milliseconds << demo.clickAndRepaint(demoTour.at(click));
        changes[1].milliseconds << small.clickAndRepaint(smallTour.at(click));
        changes[2].milliseconds << large.clickAndRepaint(largeTour.at(click));
    }
    return changes;
}

long peakResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

int reportMemory(const QString &folder)
{
    Services services;
    PagedWindow window(services, folder);
    window.clickAndRepaint(window.button("Last"));
    for (QPushButton *button : tour(window, "Previous", "Next", HeavyRun - 1))
        window.clickAndRepaint(button);
    std::printf("%ld\n", peakResidentKiB());
    return 0;
}

long memoryOf(const QString &folder)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--memory"), folder});
    if (!child.waitForFinished(120000) || child.exitCode() != 0)
        qFatal("memory run failed: %s", child.readAllStandardError().constData());
    return child.readAllStandardOutput().trimmed().toLong();
}

void printGoal(const char *figure, double ratio, const char *goal, bool met)
{
    std::printf("  %-46s ratio %6.2f   goal %-22s %s\n", figure, ratio, goal,
                met ? "met" : "MISSED");
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() == 3 && arguments.at(1) == u"--memory")
        return reportMemory(arguments.at(2));

    QTemporaryDir demo;
    QTemporaryDir small;
    QTemporaryDir large;
    std::printf("Making the demo store and stores of %d and %d pages...\n", SmallStore, LargeStore);
    std::fflush(stdout);
    createDemoStore(demo.filePath(QStringLiteral("KT.qzd")));
    createStore(small.filePath(QStringLiteral("KT.qzd")), SmallStore);
    createStore(large.filePath(QStringLiteral("KT.qzd")), LargeStore);

    Services services;
    const QList<PageChanges> changes =
        pageChangesOn(services, demo.path(), small.path(), large.path());
    const long smallMemory = memoryOf(small.path());
    const long largeMemory = memoryOf(large.path());

    std::printf(
        "\nPage change: a click on the navigation bar to the repaint done, on the %s platform "
        "(median of %d)\n",
        qPrintable(QGuiApplication::platformName()), TourLength);
    for (const PageChanges &store : changes) {
        const double milliseconds = median(store.milliseconds);
        std::printf("  %-28s %8.3f ms (slowest %.3f ms)\n", store.store, milliseconds,
                    *std::max_element(store.milliseconds.begin(), store.milliseconds.end()));
    }
    for (const PageChanges &store : changes) {
        const double milliseconds = median(store.milliseconds);
        printGoal(qPrintable(QStringLiteral("%1 / 5 ms").arg(QLatin1String(store.store))),
                  milliseconds / 5.0, "< 1.00", milliseconds < 5.0);
    }
    const double smallChange = median(changes[1].milliseconds);
    const double largeChange = median(changes[2].milliseconds);
    // "No slower" within the spread of repeated runs on this machine.
    printGoal("heavy pages: large store / small store", largeChange / smallChange,
              "<= 1.00 (+10% noise)", largeChange <= smallChange * 1.1);

    std::printf("\nPeak resident memory of the window after paging through the heavy pages\n");
    std::printf("  on %5d pages %8.1f MiB\n", SmallStore, smallMemory / 1024.0);
    std::printf("  on %5d pages %8.1f MiB\n", LargeStore, largeMemory / 1024.0);
    printGoal("large store / small store", double(largeMemory) / smallMemory,
              "<= 1.00 (+10% noise)", largeMemory <= smallMemory * 1.1);
    return 0;
}
