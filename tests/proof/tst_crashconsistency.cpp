/*
 * Shows that a save killed at any moment leaves each page either as it was or as that save wrote
 * it. initTestCase makes a store of Pages pages at generation 0. The test then starts the
 * page_saver program, each time at one generation above any stored, and kills it at a random
 * point. This repeats Kills times. After each kill the store is reopened, checked for integrity
 * and read back; each page must hold a single generation. That generation must be the one its
 * finished saves give or, for the page whose save was under way, the generation that save was
 * writing. Each round's result becomes the next round's starting state.
 */
#include "PageGenerations.h"

#include "store/Database.h"
#include "store/StoreBuilder.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

constexpr int Pages = 5;
constexpr int Kills = 40;

using Generations = QMap<qint16, qint64>;

/// What the saver said before it was killed: the saves it finished, and the one under way.
struct SaverReport
{
    QList<QPair<qint16, qint64>> saved;
    std::optional<QPair<qint16, qint64>> inFlight;

    // Reads the saver's output line by line; lines that are not three words, such as "started",
    // are skipped. A "saving" line sets the save under way and a "saved" line records it and
    // clears it, so at most the last unfinished save stays in flight.
    static SaverReport parse(const QByteArray &output)
    {
        SaverReport report;
        for (const QByteArray &line : output.split('\n')) {
            const QList<QByteArray> words = line.split(' ');
            if (words.size() != 3)
                continue;
            const QPair<qint16, qint64> save(qint16(words[1].toInt()), words[2].toLongLong());
            if (words[0] == "saving") {
                report.inFlight = save;
            } else if (words[0] == "saved") {
                report.saved.append(save);
                report.inFlight.reset();
            }
        }
        return report;
    }
};

} // namespace

class CrashConsistencyTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void savesKilledAtRandomMomentsLeaveEveryPageAsBeforeOrAfterItsSave();

private:
    QString storePath() const { return m_folder.filePath("KT.qzd"); }
    // Reports failures through QVERIFY, which returns only from this helper, so callers check
    // QTest::currentTestFailed afterwards.
    void readWholePages(Generations &generations);
    void startSaverAndKillIt(qint64 firstGeneration, QRandomGenerator &random, QByteArray &output);

    QTemporaryDir m_folder;
};

void CrashConsistencyTest::initTestCase()
{
    std::unique_ptr<Database> store = StoreBuilder::createStore(storePath());
    for (qint16 page = 1; page <= Pages; ++page) {
        FieldValues row = PageGenerations::values(0);
        row.insert("NPag", page);
        StoreBuilder::addRow(*store, "Geral", row);
    }
}

/// Reads the store as the next program to open it would, after checking the file is sound
/// and every page holds the fields of one save only.
void CrashConsistencyTest::readWholePages(Generations &generations)
{
    std::unique_ptr<Database> store = Database::open(storePath());
    // The integrity check answers with a single row reading "ok" when the file is sound.
    Query integrity = store->query("PRAGMA integrity_check");
    QVERIFY(integrity.next());
    QCOMPARE(integrity.text(0), QString("ok"));

    generations.clear();
    Query rows = store->query("SELECT NPag, " + PageGenerations::Fields.join(", ") + " FROM Geral");
    while (rows.next()) {
        FieldValues row;
        for (int field = 0; field < PageGenerations::Fields.size(); ++field)
            row.insert(PageGenerations::Fields[field], rows.value(field + 1));
        const std::optional<qint64> generation = PageGenerations::of(row);
        QVERIFY2(generation, qPrintable(QString("page %1 is half written").arg(rows.integer(0))));
        generations.insert(qint16(rows.integer(0)), *generation);
    }
    // The read must find every page, none missing.
    QCOMPARE(generations.size(), Pages);
}

void CrashConsistencyTest::startSaverAndKillIt(qint64 firstGeneration, QRandomGenerator &random,
                                               QByteArray &output)
{
    QProcess saver;
    saver.start(QStringLiteral(PAGE_SAVER), {storePath(), QString::number(firstGeneration)});
    QVERIFY2(saver.waitForStarted(10000), qPrintable(saver.errorString()));

    // The moment of the kill: after a random number of saves has begun (none: while the store
    // is still being opened), then a random fraction of a save further.
    const int savesBegun = random.bounded(2 * Pages + 1);
    // Gives the saver 20 seconds to reach the chosen point; a hang or an early exit fails the test
    // and shows its output.
    const QDeadlineTimer deadline(20000);
    while (output.count("saving") < savesBegun || !output.contains("started")) {
        QVERIFY2(saver.state() == QProcess::Running && !deadline.hasExpired(),
                 qPrintable(output + saver.readAllStandardError()));
        saver.waitForReadyRead(100);
        output += saver.readAllStandardOutput();
    }
    // Waits up to 3 ms more, so the kill can fall anywhere inside a save, not only just after it
    // begins.
    QThread::usleep(random.bounded(3000));
    saver.kill();
    QVERIFY(saver.waitForFinished(10000));
    // A killed process must end as a crash; a normal exit would mean the saver stopped by itself.
    QCOMPARE(saver.exitStatus(), QProcess::CrashExit);
    output += saver.readAllStandardOutput();
}

void CrashConsistencyTest::savesKilledAtRandomMomentsLeaveEveryPageAsBeforeOrAfterItsSave()
{
    // The seed goes into every failure message, so a failing run can be repeated by seeding with
    // it.
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    int killedInFlight = 0;
    Generations before;
    readWholePages(before);
    if (QTest::currentTestFailed())
        return;

    for (int kill = 1; kill <= Kills; ++kill) {
        const QString where = QString("kill %1, seed %2").arg(kill).arg(seed);
        QByteArray output;
        // The maximum over the map's values starts each run above every stored generation, so a
        // page's generation tells which run and which save wrote it.
        startSaverAndKillIt(std::ranges::max(before) + 1, random, output);
        if (QTest::currentTestFailed())
            return qWarning("%s", qPrintable(where));

        const SaverReport report = SaverReport::parse(output);
        Generations expected = before;
        for (const auto &[page, generation] : report.saved)
            expected[page] = generation;
        Generations after;
        readWholePages(after);
        if (QTest::currentTestFailed())
            return qWarning("%s", qPrintable(where));
        for (auto page = after.begin(); page != after.end(); ++page) {
            // expected already includes the finished saves, so asBefore also covers pages whose
            // save completed.
            const bool asBefore = page.value() == expected.value(page.key());
            const bool asAfterItsSave = report.inFlight && report.inFlight->first == page.key()
                && report.inFlight->second == page.value();
            QVERIFY2(asBefore || asAfterItsSave,
                     qPrintable(QString("%1: page %2 holds generation %3, expected %4")
                                    .arg(where)
                                    .arg(page.key())
                                    .arg(page.value())
                                    .arg(expected.value(page.key()))));
        }
        killedInFlight += report.inFlight ? 1 : 0;
        before = after;
    }
    // Kills that all fell between saves would prove nothing.
    QVERIFY2(killedInFlight > 0,
             qPrintable(QString("no kill fell during a save, seed %1").arg(seed)));
}

QTEST_GUILESS_MAIN(CrashConsistencyTest)
#include "tst_crashconsistency.moc"
