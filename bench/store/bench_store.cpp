// Times each recordset operation beside the plain SQLite statement doing the same work,
// on 1,000 and on 32,767 pages, and prints the ratios and the growth beside their goals.
// The two take turns round by round, and each round runs inside one read transaction on its
// connection, so that the file lock, which both would pay alike, does not hide the
// recordset's own cost.
#include "store/Database.h"
#include "store/Recordset.h"
#include "store/StoreBuilder.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <numeric>
#include <random>
#include <sqlite3.h>
#include <vector>

namespace {

// The two store sizes compared; growth is the cost on 32,767 pages over the cost on 1,000.
constexpr int SmallStore = 1000;
constexpr int LargeStore = 32767;
// Calls per timed round and rounds per measurement; the best round is kept.
constexpr int Repeats = 2000;
constexpr int Rounds = 7;
// A recordset call may cost at most 1.5 times the plain statement, and at most twice as much on
// the large store as on the small one.
constexpr double RatioGoal = 1.5;
constexpr double GrowthGoal = 2.0;

QString titleOf(int n)
{
    // Zero-pads to five digits, so 42 gives "Work 00042" and text order matches number order for
    // any number up to 99999.
    return QStringLiteral("Work %1").arg(n, 5, 10, QLatin1Char('0'));
}

/// A store of `pages` pages; titles in an order unlike the table's, some in capitals.
QString makeStore(const QTemporaryDir &folder, int pages)
{
    // One file per size in the temporary folder, e.g. KT-1000.qzd.
    const QString path = folder.filePath(QStringLiteral("KT-%1.qzd").arg(pages));
    std::unique_ptr<Database> database = StoreBuilder::createStore(path);
    std::vector<int> titles(pages);
    std::iota(titles.begin(), titles.end(), 1);
    // Shuffling the titles 1..pages with a fixed seed makes title order differ from page order,
    // yet stay the same on every run; each title number occurs exactly once.
    std::shuffle(titles.begin(), titles.end(), std::mt19937(7));
    // All pages are added inside one transaction, committed at the end.
    Transaction transaction(*database);
    for (int page = 1; page <= pages; ++page) {
        StoreBuilder::Page row;
        row.number = page;
        // Pages whose number is a multiple of 3 get their title in capitals, e.g. "WORK 00042", so
        // title seeks must ignore case.
        row.title = page % 3 ? titleOf(titles[page - 1]) : titleOf(titles[page - 1]).toUpper();
        row.description = QStringLiteral("Description of page %1").arg(page);
        row.price = QStringLiteral("100,00");
        StoreBuilder::addPage(*database, row);
    }
    transaction.commit();
    return path;
}

/// Nanoseconds per call of `step`, the best of several rounds.
double nanosPerCall(const std::function<void(int)> &step)
{
    double best = 1e300;
    for (int round = 0; round < Rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < Repeats; ++i)
            step(i);
        // Mean nanoseconds per call in this round; the smallest over all rounds is kept. Only
        // count(*) is timed this way, alone and outside any explicit transaction.
        best = std::min(best, double(timer.nsecsElapsed()) / Repeats);
    }
    return best;
}

/// The plain statements, on a connection of their own.
class Plain
{
public:
    explicit Plain(const QString &path)
    {
        // Opens read-write without SQLITE_OPEN_CREATE, so the store must already exist, as
        // makeStore ensures.
        sqlite3_open_v2(path.toUtf8().constData(), &m_connection, SQLITE_OPEN_READWRITE, nullptr);
    }
    sqlite3 *connection() const { return m_connection; }
    ~Plain()
    {
        // Statements are finalized before the connection closes, since sqlite3_close will not
        // close a connection that still has unfinalized statements.
        for (sqlite3_stmt *statement : m_statements)
            sqlite3_finalize(statement);
        sqlite3_close(m_connection);
    }

    sqlite3_stmt *prepare(const char *sql)
    {
        sqlite3_stmt *statement = nullptr;
        // Prepared as persistent for reuse over thousands of steps; the statement is recorded so
        // the destructor can finalize it.
        sqlite3_prepare_v3(m_connection, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
        m_statements.push_back(statement);
        return statement;
    }

private:
    sqlite3 *m_connection = nullptr;
    std::vector<sqlite3_stmt *> m_statements;
};

struct Cost
{
    // Nanoseconds per call: `ours` for the recordset, `plain` for the bare statement.
    double ours = 0;
    double plain = 0;
};

/// The recordset and the plain statements on one store, each on its connection.
class Contest
{
public:
    explicit Contest(const QString &path) : plain(path)
    {
        // The Database moves into the Recordset; the raw pointer kept beside it is what
        // interleaved uses for BEGIN and COMMIT, while `plain` holds its own connection to the
        // same file.
        std::unique_ptr<Database> database = Database::open(path);
        m_database = database.get();
        rows = std::make_unique<Recordset>(std::move(database), QStringLiteral("Geral"));
    }

    /// Nanoseconds per call of the recordset's step and of the plain step, the best of
    /// several rounds each; the two take turns, each round in one read transaction.
    Cost interleaved(const std::function<void(int)> &ours,
                     const std::function<void(int)> &plainStep)
    {
        // Both start at 1e300, so the first round sets each minimum.
        Cost best {1e300, 1e300};
        for (int round = 0; round < Rounds; ++round) {
            // SQLite's BEGIN is deferred: the read lock is taken at the first read and held until
            // COMMIT, so no call inside the round pays for it.
            m_database->execute(QStringLiteral("BEGIN"));
            best.ours = std::min(best.ours, round_(ours));
            m_database->execute(QStringLiteral("COMMIT"));
            // The plain round follows on its own connection, so the two sides alternate within
            // every round.
            sqlite3_exec(plain.connection(), "BEGIN", nullptr, nullptr, nullptr);
            best.plain = std::min(best.plain, round_(plainStep));
            sqlite3_exec(plain.connection(), "COMMIT", nullptr, nullptr, nullptr);
        }
        return best;
    }

    std::unique_ptr<Recordset> rows;
    Plain plain;

private:
    // Mean nanoseconds per call over one round of Repeats calls.
    static double round_(const std::function<void(int)> &step)
    {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < Repeats; ++i)
            step(i);
        return double(timer.nsecsElapsed()) / Repeats;
    }

    // Not owned; the Recordset holds the Database.
    Database *m_database = nullptr;
};

struct Costs
{
    // One Cost per operation timed on both sides; countRows alone has no recordset side.
    Cost nextInTableOrder, nextInTitleOrder, seekNumber, seekTitle, moveLast, recordCount, pageFill;
    double countRows = 0; // count(*), which RecordCount leaves to the first call after a change
};

Costs measure(const QString &path, int pages)
{
    Costs costs;
    Contest contest(path);
    Recordset *rows = contest.rows.get();
    Plain &plain = contest.plain;
    // Fixed seed: both store sizes draw the same sequence of 2000 page numbers, each in 1..pages.
    std::mt19937 random(11);
    std::vector<int> numbers(Repeats);
    for (int &number : numbers)
        number = int(random() % pages) + 1;

    rows->MoveFirst();
    {
        sqlite3_stmt *next =
            plain.prepare("SELECT rowid FROM Geral WHERE rowid > ?1 ORDER BY rowid LIMIT 1");
        sqlite3_stmt *first = plain.prepare("SELECT rowid FROM Geral ORDER BY rowid LIMIT 1");
        // Starts at 0, below every rowid, so the first plain step returns the first row.
        sqlite3_int64 rowid = 0;
        costs.nextInTableOrder = contest.interleaved(
            [&](int) {
                rows->MoveNext();
                if (rows->Eof())
                    rows->MoveFirst();
            },
            [&](int) {
                sqlite3_bind_int64(next, 1, rowid);
                sqlite3_stmt *used = next;
                // Past the last row the plain side wraps to the first row, as the recordset does
                // with MoveFirst at Eof; the failed statement is reset before the other is
                // stepped.
                if (sqlite3_step(next) != SQLITE_ROW) {
                    sqlite3_reset(next);
                    used = first;
                    sqlite3_step(first);
                }
                // The rowid is read before reset, which ends the row.
                rowid = sqlite3_column_int64(used, 0);
                sqlite3_reset(used);
            });
    }

    rows->SetIndex(QStringLiteral("CAP"));
    rows->MoveFirst();
    {
        // The next row in (Capitulo ignoring case, rowid) order: a row with the same key and a
        // greater rowid if there is one, otherwise the first row of the next key. UNION ALL with
        // the outer LIMIT 1 takes the first branch whenever it yields a row.
        sqlite3_stmt *next = plain.prepare(
            "SELECT * FROM (SELECT rowid, Capitulo FROM Geral WHERE Capitulo COLLATE NOCASE = ?1 "
            "AND rowid > ?2 "
            "ORDER BY rowid LIMIT 1) UNION ALL SELECT * FROM (SELECT rowid, Capitulo FROM Geral "
            "WHERE Capitulo COLLATE NOCASE > ?1 ORDER BY Capitulo COLLATE NOCASE, rowid LIMIT 1) "
            "LIMIT 1");
        sqlite3_stmt *first = plain.prepare(
            "SELECT rowid, Capitulo FROM Geral ORDER BY Capitulo COLLATE NOCASE, rowid LIMIT 1");
        sqlite3_int64 rowid = 0;
        // Starting from an empty key and rowid 0, the first step finds no equal key and returns
        // the smallest non-empty title.
        std::string key;
        costs.nextInTitleOrder = contest.interleaved(
            [&](int) {
                rows->MoveNext();
                if (rows->Eof())
                    rows->MoveFirst();
            },
            [&](int) {
                sqlite3_bind_text(next, 1, key.c_str(), int(key.size()), SQLITE_STATIC);
                sqlite3_bind_int64(next, 2, rowid);
                sqlite3_stmt *used = next;
                if (sqlite3_step(next) != SQLITE_ROW) {
                    sqlite3_reset(next);
                    used = first;
                    sqlite3_step(first);
                }
                rowid = sqlite3_column_int64(used, 0);
                // The text is copied into `key` before reset, since the column's pointer is valid
                // only until then.
                key = reinterpret_cast<const char *>(sqlite3_column_text(used, 1));
                sqlite3_reset(used);
            });
    }

    rows->SetIndex(QStringLiteral("Num"));
    {
        // The keys are the search box's text, made before timing, as the title keys are.
        std::vector<QString> numberTexts(Repeats);
        for (int i = 0; i < Repeats; ++i)
            numberTexts[i] = QString::number(numbers[i]);
        // The plain side binds the number as an integer, not as text.
        sqlite3_stmt *seek =
            plain.prepare("SELECT rowid, NPag FROM Geral WHERE NPag = ?1 ORDER BY rowid LIMIT 1");
        costs.seekNumber =
            contest.interleaved([&](int i) { rows->Seek(QStringLiteral("="), numberTexts[i]); },
                                [&](int i) {
                                    sqlite3_bind_int64(seek, 1, numbers[i]);
                                    sqlite3_step(seek);
                                    sqlite3_reset(seek);
                                });
    }

    std::vector<QString> titles(Repeats);
    std::vector<std::string> plainTitles(Repeats);
    for (int i = 0; i < Repeats; ++i) {
        // Lower-case keys: number 42 gives "work 00042", which equals the stored "Work 00042" or
        // "WORK 00042" only when case is ignored. Because the titles are a permutation of
        // 1..pages, every key names an existing title.
        titles[i] = titleOf(numbers[i]).toLower();
        plainTitles[i] = titles[i].toStdString();
    }
    rows->SetIndex(QStringLiteral("CAP"));
    {
        sqlite3_stmt *seek = plain.prepare("SELECT rowid, Capitulo FROM Geral WHERE Capitulo "
                                           "COLLATE NOCASE = ?1 ORDER BY rowid LIMIT 1");
        costs.seekTitle =
            contest.interleaved([&](int i) { rows->Seek(QStringLiteral("="), titles[i]); },
                                [&](int i) {
                                    sqlite3_bind_text(seek, 1, plainTitles[i].c_str(),
                                                      int(plainTitles[i].size()), SQLITE_STATIC);
                                    sqlite3_step(seek);
                                    sqlite3_reset(seek);
                                });
    }

    rows->reopen();
    {
        // The last row is read from rowid order in reverse.
        sqlite3_stmt *last = plain.prepare("SELECT rowid FROM Geral ORDER BY rowid DESC LIMIT 1");
        costs.moveLast = contest.interleaved([&](int) { rows->MoveLast(); },
                                             [&](int) {
                                                 sqlite3_step(last);
                                                 sqlite3_reset(last);
                                             });
    }

    // RecordCount keeps its count while the file's data version stays, so a call is one
    // look at the version; count(*) runs only after another program's commit.
    qint64 total = 0;
    {
        // data_version changes when another connection commits; stepping it once per call is the
        // plain side of the recordset's single check.
        sqlite3_stmt *version = plain.prepare("PRAGMA data_version");
        costs.recordCount = contest.interleaved([&](int) { total += rows->RecordCount(); },
                                                [&](int) {
                                                    sqlite3_step(version);
                                                    total += sqlite3_column_int64(version, 0);
                                                    sqlite3_reset(version);
                                                });
        sqlite3_stmt *count = plain.prepare("SELECT count(*) FROM Geral");
        // Timed alone with nanosPerCall, outside any explicit transaction.
        costs.countRows = nanosPerCall([&](int) {
            sqlite3_step(count);
            total += sqlite3_column_int64(count, 0);
            sqlite3_reset(count);
        });
    }

    // A page as the data control fills it: the current row's six bound fields.
    {
        const QStringList fields = {QStringLiteral("NPag"),        QStringLiteral("Capitulo"),
                                    QStringLiteral("SubCapitulo"), QStringLiteral("ValorObra"),
                                    QStringLiteral("pagina"),      QStringLiteral("Imagem")};
        sqlite3_stmt *read = plain.prepare("SELECT NPag, Capitulo, SubCapitulo, ValorObra, pagina, "
                                           "Imagem FROM Geral WHERE rowid = ?1");
        rows->SetIndex(QStringLiteral("Num"));
        // The row of the first random number is found once; its bookmark is bound as the rowid on
        // the plain side, so both sides read the same row on every call.
        rows->Seek(QStringLiteral("="), QString::number(numbers[0]));
        const Bookmark row = rows->GetBookmark();
        costs.pageFill = contest.interleaved(
            [&](int) {
                for (const QString &field : fields)
                    total += rows->Field(field).isValid();
            },
            [&](int) {
                sqlite3_bind_int64(read, 1, row);
                sqlite3_step(read);
                total += sqlite3_column_int64(read, 0);
                // Columns 1 to 5 are touched by byte count and by blob pointer, so each value is
                // fetched as the recordset's fields are.
                for (int column = 1; column < 6; ++column)
                    total += sqlite3_column_bytes(read, column)
                        + (sqlite3_column_blob(read, column) != nullptr);
                sqlite3_reset(read);
            });
    }
    // total gathers every result read, so each call's result is used; zero means no step produced
    // anything.
    if (total == 0)
        std::puts("no rows counted");
    return costs;
}

/// A title with accented letters, the kind letter case must be ignored for: every third in
/// capitals.
QString accentedTitleOf(int n)
{
    // Titles cycle through five town names by n % 5, followed by the number zero-padded. E.g. n =
    // 7 gives the third town with " 00007", and n = 6, a multiple of 3, is upper-cased.
    static const QStringList towns = {QStringLiteral("Évora"), QStringLiteral("Óbidos"),
                                      QStringLiteral("Águeda"), QStringLiteral("Lousã"),
                                      QStringLiteral("Olhão")};
    const QString title =
        towns[n % towns.size()] + QStringLiteral(" %1").arg(n, 5, 10, QLatin1Char('0'));
    return n % 3 ? title : title.toUpper();
}

QString makeAccentedStore(const QTemporaryDir &folder, int pages)
{
    // Only number and title are set on these pages.
    const QString path = folder.filePath(QStringLiteral("KT-accented-%1.qzd").arg(pages));
    std::unique_ptr<Database> database = StoreBuilder::createStore(path);
    Transaction transaction(*database);
    for (int page = 1; page <= pages; ++page) {
        StoreBuilder::Page row;
        row.number = page;
        row.title = accentedTitleOf(page);
        StoreBuilder::addPage(*database, row);
    }
    transaction.commit();
    return path;
}

struct AccentedCosts
{
    Cost capitals, smallLetters;
};

/// Seeks on CAP with keys in capitals and in small letters, each beside the plain statement
/// that finds the same row by its title as stored.
AccentedCosts measureAccented(const QString &path, int pages)
{
    AccentedCosts costs;
    Contest contest(path);
    contest.rows->SetIndex(QStringLiteral("CAP"));
    // SQLite's NOCASE folds only ASCII letters, so the plain side binds the title exactly as
    // stored, not the re-cased key.
    sqlite3_stmt *seek = contest.plain.prepare("SELECT rowid, Capitulo FROM Geral WHERE Capitulo "
                                               "COLLATE NOCASE = ?1 ORDER BY rowid LIMIT 1");
    std::mt19937 random(13);
    std::vector<std::string> stored(Repeats);
    std::vector<QString> capitals(Repeats);
    std::vector<QString> smallLetters(Repeats);
    for (int i = 0; i < Repeats; ++i) {
        // Each draw gives three forms of one title: as stored, all in capitals, and all in small
        // letters.
        const int page = int(random() % pages) + 1;
        stored[i] = accentedTitleOf(page).toStdString();
        capitals[i] = accentedTitleOf(page).toUpper();
        smallLetters[i] = accentedTitleOf(page).toLower();
    }
    const auto plainSeek = [&](int i) {
        sqlite3_bind_text(seek, 1, stored[i].c_str(), int(stored[i].size()), SQLITE_STATIC);
        sqlite3_step(seek);
        sqlite3_reset(seek);
    };
    // Misses from both runs, over every round, add up here; any nonzero count is printed.
    int misses = 0;
    costs.capitals = contest.interleaved(
        [&](int i) {
            contest.rows->Seek(QStringLiteral("="), capitals[i]);
            misses += contest.rows->NoMatch();
        },
        plainSeek);
    costs.smallLetters = contest.interleaved(
        [&](int i) {
            contest.rows->Seek(QStringLiteral("="), smallLetters[i]);
            misses += contest.rows->NoMatch();
        },
        plainSeek);
    if (misses > 0)
        std::printf("accented seeks that found nothing: %d\n", misses);
    return costs;
}

bool report(const char *name, const Cost &small, const Cost &large)
{
    const double ratio = large.ours / large.plain;
    const double growth = large.ours / small.ours;
    const bool met = ratio <= RatioGoal && growth <= GrowthGoal;
    std::printf(
        "%-28s %9.0f ns %9.0f ns   ratio %5.2f (goal <= %.1f)   growth %5.2f (goal <= %.1f)  %s\n",
        name, large.ours, large.plain, ratio, RatioGoal, growth, GrowthGoal,
        met ? "met" : "MISSED");
    return met;
}

} // namespace

int main()
{
    QTemporaryDir folder;
    // Each size gets its own store file in the same temporary folder.
    const Costs small = measure(makeStore(folder, SmallStore), SmallStore);
    const Costs large = measure(makeStore(folder, LargeStore), LargeStore);

    std::printf("%d pages against %d; cost per call: recordset, plain statement\n", LargeStore,
                SmallStore);
    bool met = true;
    met &= report("MoveNext in table order", small.nextInTableOrder, large.nextInTableOrder);
    met &= report("MoveNext in CAP order", small.nextInTitleOrder, large.nextInTitleOrder);
    met &= report("Seek on Num", small.seekNumber, large.seekNumber);
    met &= report("Seek on CAP", small.seekTitle, large.seekTitle);
    met &= report("MoveLast", small.moveLast, large.moveLast);
    met &= report("RecordCount / data_version", small.recordCount, large.recordCount);
    met &= report("Page fill: six fields / row", small.pageFill, large.pageFill);
    std::printf("(count(*), which RecordCount runs only after another program's commit: %.0f ns on "
                "%d pages)\n",
                large.countRows, LargeStore);

    const AccentedCosts smallAccented =
        measureAccented(makeAccentedStore(folder, SmallStore), SmallStore);
    const AccentedCosts largeAccented =
        measureAccented(makeAccentedStore(folder, LargeStore), LargeStore);
    met &= report("Seek CAP accented, capitals", smallAccented.capitals, largeAccented.capitals);
    met &=
        report("Seek CAP accented, small", smallAccented.smallLetters, largeAccented.smallLetters);
    // Exit code 1 if any goal was missed.
    return met ? 0 : 1;
}
