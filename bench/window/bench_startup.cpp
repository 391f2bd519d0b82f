// Start-up as the user waits for it. The real program is launched as a process on the X server
// of DISPLAY, with the sound server of the environment, on the demo store and on a large store;
// a bare Qt Widgets window of the same size is launched the same way. They take turns, round
// after round, so that a change in the machine's load weighs on all alike.
//
// A figure runs from just before the process is started to the moment its first drawing of the
// window has been handed to the X server: start of the process, dynamic loading, the application
// object and its X connection, fonts, building the window (the start-up sound asked for, the
// store opened, the first page filled), mapping the window and painting it. The program tells
// that moment when QUORVENA_FIRST_PAINT is set; it is then killed, so its exit is not timed.

#include "BenchStores.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

constexpr int Rounds = 41; // after one round that warms the file cache
constexpr double RatioGoal = 1.5;

qint64 monotonicNanoseconds()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

struct Contender
{
    const char *name;
    QString program;
    QString folder; // the working directory, where the program finds KT.qzd
    QList<double> milliseconds;
    QList<double> cpuMilliseconds;
};

struct Launch
{
    double milliseconds; // from starting the process to its first paint
    double cpuMilliseconds; // on-CPU time of all its threads by then
};

/// On-CPU time of every thread of process `pid` so far, from the scheduler's own count.
double cpuMillisecondsOf(qint64 pid)
{
    double total = 0;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile schedstat(tasks.filePath(task + QStringLiteral("/schedstat")));
        if (schedstat.open(QIODevice::ReadOnly))
            total += schedstat.readAll().split(' ').first().toDouble() / 1e6;
    }
    return total;
}

/// Starts `contender`, waits for its first paint, and kills it.
Launch launchToFirstPaint(const Contender &contender)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("QUORVENA_FIRST_PAINT"), QStringLiteral("1"));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(contender.folder);
    process.setStandardErrorFile(QProcess::nullDevice());

    const qint64 started = monotonicNanoseconds();
    process.start(contender.program, {});
    QByteArray output;
    while (!output.contains('\n') && process.waitForReadyRead(30000))
        output += process.readAllStandardOutput();
    const double cpu = cpuMillisecondsOf(process.processId());
    process.kill();
    process.waitForFinished();

    const QList<QByteArray> words = output.trimmed().split(' ');
    bool read = false;
    const qint64 painted =
        words.size() == 3 && words.at(0) == "first" ? words.at(2).toLongLong(&read) : 0;
    if (!read)
        qFatal("%s never told its first paint: \"%s\"", contender.name, output.constData());
    return {(painted - started) / 1e6, cpu};
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fputs("bench_startup: needs an X server in DISPLAY (bench/run starts one)\n", stderr);
        return 1;
    }

    QTemporaryDir demo;
    QTemporaryDir large;
    std::printf("Making the demo store and a store of %d pages...\n", BenchStores::LargeStore);
    std::fflush(stdout);
    BenchStores::createDemoStore(demo.filePath(QStringLiteral("KT.qzd")));
    BenchStores::createStore(large.filePath(QStringLiteral("KT.qzd")), BenchStores::LargeStore);

    QList<Contender> contenders = {
        {"bare Qt window", QStringLiteral(BARE_WINDOW), demo.path(), {}, {}},
        {"catalogue window, demo store", QStringLiteral(QUORVENA_PROGRAM), demo.path(), {}, {}},
        {"catalogue window, 32,767 pages", QStringLiteral(QUORVENA_PROGRAM), large.path(), {}, {}},
    };
    for (int round = 0; round <= Rounds; ++round) {
        // Each contender takes each place in the round in turn.
        for (qsizetype turn = 0; turn < contenders.size(); ++turn) {
            Contender &contender = contenders[(round + turn) % contenders.size()];
            const Launch launch = launchToFirstPaint(contender);
            if (round > 0) {
                contender.milliseconds << launch.milliseconds;
                contender.cpuMilliseconds << launch.cpuMilliseconds;
            }
        }
    }

    std::printf(
        "\nStart-up: from starting the process to its first paint on the X server (median of %d)\n",
        Rounds);
    const double bare = median(contenders.first().milliseconds);
    for (const Contender &contender : contenders)
        std::printf("  %-32s %8.1f ms   (on-CPU %.1f ms, all threads)\n", contender.name,
                    median(contender.milliseconds), median(contender.cpuMilliseconds));
    for (const Contender &contender : contenders.sliced(1)) {
        const double ratio = median(contender.milliseconds) / bare;
        std::printf("  %-32s ratio %5.2f to the bare window   goal <= %.2f   %s\n", contender.name,
                    ratio, RatioGoal, ratio <= RatioGoal ? "met" : "MISSED");
    }
    return 0;
}
