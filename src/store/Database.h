#pragma once

#include "store/StoreError.h"

#include <QByteArray>
#include <QString>
#include <QVarLengthArray>
#include <QVariant>

#include <array>
#include <chrono>
#include <map>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

/// One prepared statement of a Database, kept for reuse. A use binds, steps and is
/// reset when the Query that ran it ends.
class Query
{
public:
    Query(class Database &database, sqlite3_stmt *statement);
    ~Query();
    Query(const Query &) = delete;
    Query &operator=(const Query &) = delete;

    /// Binds a value to parameter `index` (1-based): an invalid QVariant as Null, a
    /// QByteArray as a blob, whole numbers as integers, anything else as text.
    Query &bind(int index, const QVariant &value);
    Query &bind(int index, qint64 value);
    Query &bind(int index, const QString &value);
    /// Steps once; true while a row is there. Throws StoreError on an engine failure.
    bool next();
    /// Runs a statement that returns no rows.
    void run();

    /// The column as read: Null as an invalid QVariant, integers as qint64, reals as
    /// double, text as QString, blobs as QByteArray.
    QVariant value(int column) const;
    qint64 integer(int column) const;
    QString text(int column) const;
    bool isNull(int column) const;

private:
    void check(int code) const;

    Database &m_database;
    sqlite3_stmt *m_statement;
    // Texts bound where they are: short ones in the room, others in their own bytes.
    std::array<char, 240> m_room;
    qsizetype m_roomUsed = 0;
    QVarLengthArray<QByteArray, 1> m_texts;
};

/// A statement of a Database whose text is fixed when it is built: prepared at its first use
/// and kept by the Database, so that later uses neither build SQL text nor look it up. It
/// must not outlive its Database.
class Statement
{
public:
    /// `sql` as Database::query takes it.
    Statement(Database &database, QString sql);
    Query query();

private:
    Database &m_database;
    QString m_sql;
    sqlite3_stmt *m_statement = nullptr;
};

/// An open record store file: one SQLite connection, opened read-write and never
/// created, waiting for a busy file instead of failing at once. One thread at a time uses it.
class Database
{
public:
    /// Opens `fileName`; throws StoreError naming the file when it is missing, not a
    /// database, damaged or unreadable.
    static std::unique_ptr<Database> open(const QString &fileName);
    /// Creates `fileName` (or opens it if it exists) for building a new store.
    static std::unique_ptr<Database> create(const QString &fileName);

    /// How long a statement waits for a file that another program holds before it fails.
    static constexpr std::chrono::milliseconds DefaultBusyTimeout {5000};
    /// Sets that wait for the stores opened from now on. The program keeps the default;
    /// tests that hold the file from another process shorten it.
    static void setBusyTimeout(std::chrono::milliseconds wait);
    ~Database();

    QString fileName() const { return m_fileName; }
    /// The name failures call the store by: its file name, without the folder.
    QString displayName() const;

    /// A reusable prepared statement for `sql`, which must come from fixed text and
    /// quoted identifiers only; values go in through Query::bind.
    Query query(const QString &sql);
    /// Runs fixed SQL text with no parameters (schema and transaction statements).
    void execute(const QString &sql);
    qint64 lastInsertRowId() const;
    /// Changes whenever another connection commits to the file.
    qint64 dataVersion();

    /// The StoreError for engine result code `code`: names the file and says in plain
    /// words what is wrong, beside the engine's own message.
    StoreError failure(int code) const;
    /// A StoreError naming the file, for failures the store finds itself.
    StoreError failure(const QString &plainWords) const;

    /// `name` as an SQL identifier, safe whatever characters it holds.
    static QString quoted(const QString &name);

private:
    friend class Statement;
    Database(const QString &fileName, sqlite3 *connection);
    /// The kept statement for `sql`, prepared when first asked for.
    sqlite3_stmt *prepared(const QString &sql);
    static std::unique_ptr<Database> openWith(const QString &fileName, int flags);

    struct StatementDeleter
    {
        void operator()(sqlite3_stmt *statement) const;
    };
    struct ConnectionDeleter
    {
        void operator()(sqlite3 *connection) const;
    };
    using StatementHandle = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

    QString m_fileName;
    std::unique_ptr<sqlite3, ConnectionDeleter> m_connection;
    // Declared after the connection so that statements are finalized before it closes.
    std::map<QString, StatementHandle> m_statements;
    Statement m_dataVersion;
};

/// One write transaction: committed by commit(), rolled back if left unfinished, so
/// that a failing write leaves every row as it was.
class Transaction
{
public:
    explicit Transaction(Database &database);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    void commit();

private:
    Database &m_database;
    bool m_open = true;
};
