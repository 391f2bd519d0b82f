// Start-up, page change and memory of the catalogue window on a small and a large store.
//
//   bench_window                 runs everything and prints each figure beside its goal
//   bench_window --memory DIR    (internal) opens the window on DIR/KT.qzd, pages through
//                                the heavy pages and prints its peak resident memory in KiB

#include "catalogue/Quorvena.h"
#include "platform/data/DataControl.h"
#include "store/Database.h"
#include "demo/DemoCatalogue.h"
#include "store/StoreBuilder.h"
#include "companions/CompanionWindows.h"
#include "companions/QtMediaPlayer.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "shell/DesktopShellOpener.h"
#include "sound/SoundEffects.h"
#include "sound/SoundOutput.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int SmallStore = 1000;
constexpr int LargeStore = 32767;
// The first page and the last HeavyRun pages carry a full page: a 20 KB rich text and a
// 405 x 312 picture. The rest hold short texts, so that the large store stays a few MB.
constexpr int HeavyRun = 21;
constexpr int StartUpRuns = 15;

class SilentOutput : public SoundOutput
{
public:
    void play(const QByteArray &) override {}
    void stop() override {}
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

QString twentyKilobytesOfRtf()
{
    QString rtf = QStringLiteral(R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Arial;}}{\colortbl;\red120\green40\blue20;})"
                                 R"(\pard\f0\fs20 )");
    const QString paragraph = QStringLiteral(
        R"({\b Notes on the work.} Painted in one sitting from the old pier, {\i before the lamps )"
        R"(were lit}; the boats rest in a {\cf1 violet} evening and the water holds the last light.\par )");
    while (rtf.size() < 20 * 1024)
        rtf += paragraph;
    return rtf + u'}';
}

void createStore(const QString &fileName, int pages)
{
    const QString richText = twentyKilobytesOfRtf();
    const QByteArray picture = DemoCatalogue::picture(1);
    std::unique_ptr<Database> database = StoreBuilder::createStore(fileName);
    Transaction transaction(*database);
    for (int number = 1; number <= pages; ++number) {
        StoreBuilder::Page page;
        page.number = number;
        page.title = QStringLiteral("Work %1").arg(number);
        page.description = QStringLiteral("Oil on canvas, study %1").arg(number);
        page.price = QStringLiteral("%1,00").arg(100 + number);
        if (number == 1 || number > pages - HeavyRun) {
            page.richText = richText;
            page.picture = picture;
        }
        StoreBuilder::addPage(*database, page);
    }
    transaction.commit();
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

double millisecondsOf(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

struct Services
{
    SilentOutput sound;
    FailingDialogs dialogs;
    SystemClock clock;
    QtMediaPlayerFactory media;
    SoundEffects soundEffects{sound};
    // Nothing here shows the farewell window, so nothing asks the desktop to open a file.
    DesktopShellOpener shell{[](const QString &, const QString &) { return false; }};
    CompanionWindows companions{{dialogs, media, soundEffects, shell, QDir::currentPath(),
                                  QDir::currentPath(), [] {}}};
};

void showAndPaint(QWidget &window)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        qFatal("the window was never exposed");
    window.repaint();
}

/// Median start-up of the catalogue window on `folder`'s store and of a bare window, in ms.
QPair<double, double> startUp(Services &services, const QString &folder)
{
    QList<double> catalogue;
    QList<double> bare;
    for (int run = 0; run < StartUpRuns; ++run) {
        bare << millisecondsOf([] {
            QWidget window;
            window.resize(795, 573);
            showAndPaint(window);
        });
        catalogue << millisecondsOf([&] {
            Quorvena window(services.dialogs, services.clock, services.soundEffects, services.companions,
                            folder);
            showAndPaint(window);
        });
    }
    return {median(catalogue), median(bare)};
}

enum class Move { Previous, Next };

/// Back and forth over the heavy pages at the end of the store, starting on the last.
QList<Move> heavyPageTour()
{
    QList<Move> tour;
    for (int round = 0; round < 3; ++round) {
        tour.append(QList<Move>(HeavyRun - 1, Move::Previous));
        tour.append(QList<Move>(HeavyRun - 1, Move::Next));
    }
    return tour;
}

Recordset &pagesOf(Quorvena &window)
{
    return window.findChild<DataControl *>(QStringLiteral("DataGeral"))->recordset();
}

/// A page change: the move makes a page current and the data control fills the bound controls.
void change(Recordset &pages, Move move)
{
    if (move == Move::Previous)
        pages.MovePrevious();
    else
        pages.MoveNext();
}

/// Page changes on both stores, move for move in turn, so that a change in the machine's
/// load weighs on both alike. Returns the time of every move on each, in ms.
QPair<QList<double>, QList<double>> pageChangesOn(Services &services, const QString &smallFolder,
                                                 const QString &largeFolder)
{
    Quorvena small(services.dialogs, services.clock, services.soundEffects, services.companions,
                   smallFolder);
    Quorvena large(services.dialogs, services.clock, services.soundEffects, services.companions,
                   largeFolder);
    showAndPaint(small);
    showAndPaint(large);

    Recordset &smallPages = pagesOf(small);
    Recordset &largePages = pagesOf(large);
    smallPages.MoveLast();
    largePages.MoveLast();
    QList<double> smallTimes;
    QList<double> largeTimes;
    for (Move move : heavyPageTour()) {
        smallTimes << millisecondsOf([&] { change(smallPages, move); });
        largeTimes << millisecondsOf([&] { change(largePages, move); });
    }
    return {smallTimes, largeTimes};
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
    Quorvena window(services.dialogs, services.clock, services.soundEffects, services.companions, folder);
    showAndPaint(window);
    Recordset &pages = pagesOf(window);
    pages.MoveLast();
    for (Move move : heavyPageTour())
        change(pages, move);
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
    std::printf("  %-46s ratio %6.2f   goal %-22s %s\n", figure, ratio, goal, met ? "met" : "MISSED");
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

    QTemporaryDir small;
    QTemporaryDir large;
    std::printf("Making stores of %d and %d pages...\n", SmallStore, LargeStore);
    std::fflush(stdout);
    createStore(small.filePath(QStringLiteral("KT.qzd")), SmallStore);
    createStore(large.filePath(QStringLiteral("KT.qzd")), LargeStore);

    Services services;
    const auto [catalogueStart, bareStart] = startUp(services, large.path());
    const auto [smallChanges, largeChanges] = pageChangesOn(services, small.path(), large.path());
    const long smallMemory = memoryOf(small.path());
    const long largeMemory = memoryOf(large.path());

    const double smallChange = median(smallChanges);
    const double largeChange = median(largeChanges);
    const double slowestLarge = *std::max_element(largeChanges.begin(), largeChanges.end());

    std::printf("\nStart-up to the first page painted (median of %d)\n", StartUpRuns);
    std::printf("  catalogue window on %d pages %8.2f ms\n", LargeStore, catalogueStart);
    std::printf("  bare Qt window                %8.2f ms\n", bareStart);
    printGoal("catalogue window / bare window", catalogueStart / bareStart, "<= 1.50",
              catalogueStart / bareStart <= 1.5);

    std::printf("\nPage change: move and bound controls filled (20 KB RTF, 405 x 312 picture), median of %lld\n",
                static_cast<long long>(largeChanges.size()));
    std::printf("  on %5d pages %8.3f ms\n", SmallStore, smallChange);
    std::printf("  on %5d pages %8.3f ms (slowest %.3f ms)\n", LargeStore, largeChange, slowestLarge);
    printGoal("large store page change / 5 ms", largeChange / 5.0, "< 1.00", largeChange < 5.0);
    // "No slower" within the spread of repeated runs on this machine.
    printGoal("large store / small store", largeChange / smallChange, "<= 1.00 (+10% noise)",
              largeChange <= smallChange * 1.1);

    std::printf("\nPeak resident memory of the window after paging through the heavy pages\n");
    std::printf("  on %5d pages %8.1f MiB\n", SmallStore, smallMemory / 1024.0);
    std::printf("  on %5d pages %8.1f MiB\n", LargeStore, largeMemory / 1024.0);
    printGoal("large store / small store", double(largeMemory) / smallMemory, "<= 1.00 (+10% noise)",
              largeMemory <= smallMemory * 1.1);
    return 0;
}
