/*
 * Wraps one SQLite connection for the record store. Database opens the file, keeps each prepared
 * statement in a map keyed by its SQL text, and turns engine result codes into StoreError
 * messages. Query borrows one of those statements for a single use: it binds, steps and reads,
 * then resets the statement as it ends, so two Queries of the same text share one statement and
 * must not overlap. Statement remembers its prepared pointer so that later uses skip the map.
 * Transaction holds the write lock from its start and rolls back unless commit() succeeds.
 */
#include "store/Database.h"

#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>

#include <algorithm>
#include <sqlite3.h>

namespace {

// Read only by openWith, so a change affects only the connections opened after it.
std::chrono::milliseconds busyTimeout = Database::DefaultBusyTimeout;

// Checks the two full extended codes first, then the primary code, which extended codes keep in
// their low byte.
QString plainWords(int code, const QString &fileName)
{
    // The engine reports these as a read-only file, which names the wrong cause.
    if (code == SQLITE_READONLY_DBMOVED)
        return QStringLiteral("the file was moved or removed while in use");
    if (code == SQLITE_READONLY_DIRECTORY)
        return QStringLiteral("the file's folder is read-only");
    switch (code & 0xff) {
    case SQLITE_CANTOPEN:
        // The engine gives the same code whether or not the file exists, so the file system tells
        // the two apart.
        return QFileInfo::exists(fileName) ? QStringLiteral("the file cannot be opened")
                                           : QStringLiteral("the file does not exist");
    case SQLITE_NOTADB:
        return QStringLiteral("the file is not a database");
    case SQLITE_CORRUPT:
        return QStringLiteral("the file is damaged");
    case SQLITE_READONLY:
        return QStringLiteral("the file is read-only");
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return QStringLiteral("access to the file is not permitted");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("the file is in use by another program");
    case SQLITE_CONSTRAINT:
        return QStringLiteral("a value does not fit its field");
    case SQLITE_FULL:
        return QStringLiteral("the disk is full");
    case SQLITE_IOERR:
        return QStringLiteral("the file cannot be read or written");
    default:
        return QStringLiteral("the operation failed");
    }
}

} // namespace

Query::Query(Database &database, sqlite3_stmt *statement)
    : m_database(database), m_statement(statement)
{ }

// The texts bound with SQLITE_STATIC live in this Query's m_room and m_texts, so the bindings must
// be cleared before those die. The reset returns the statement to its start for the next Query.
Query::~Query()
{
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
}

Query &Query::bind(int index, const QVariant &value)
{
    // Runs before the type switch, so a null QVariant of any type binds as Null.
    if (value.isNull()) {
        check(sqlite3_bind_null(m_statement, index));
        return *this;
    }
    switch (value.typeId()) {
    case QMetaType::QString:
        return bind(index, value.toString());
    case QMetaType::LongLong:
        return bind(index, value.toLongLong());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // SQLITE_TRANSIENT makes the engine copy the bytes, since `bytes` ends with this block.
        check(sqlite3_bind_blob64(m_statement, index, bytes.constData(), bytes.size(),
                                  SQLITE_TRANSIENT));
        return *this;
    }
    case QMetaType::Double:
    case QMetaType::Float:
        check(sqlite3_bind_double(m_statement, index, value.toDouble()));
        return *this;
    default:
        // Types such as Int or Bool bind as integers; any type that cannot become qint64 binds as
        // its text.
        if (value.canConvert<qint64>())
            return bind(index, value.toLongLong());
        return bind(index, value.toString());
    }
}

Query &Query::bind(int index, qint64 value)
{
    check(sqlite3_bind_int64(m_statement, index, value));
    return *this;
}

Query &Query::bind(int index, const QString &value)
{
    // The engine reads the text where it is, until the statement is reset and its bindings
    // cleared as this Query ends. A short text without surrogates, most keys, is encoded in
    // this Query's own room; UTF-8 spells such a text one way only, as toUtf8() does.
    const bool surrogates =
        std::any_of(value.cbegin(), value.cend(), [](QChar unit) { return unit.isSurrogate(); });
    // Without surrogates each UTF-16 unit takes at most 3 UTF-8 bytes. For example, 80 units need
    // at most 240 bytes, the whole room, while 81 go to m_texts.
    if (!surrogates && value.size() * 3 <= qsizetype(m_room.size()) - m_roomUsed) {
        char *text = m_room.data() + m_roomUsed;
        const char *end = QStringEncoder(QStringEncoder::Utf8).appendToBuffer(text, value);
        m_roomUsed = end - m_room.data();
        check(
            sqlite3_bind_text64(m_statement, index, text, end - text, SQLITE_STATIC, SQLITE_UTF8));
        return *this;
    }
    // Kept until this Query ends, because the engine reads the bytes in place.
    const QByteArray &text = m_texts.emplace_back(value.toUtf8());
    check(sqlite3_bind_text64(m_statement, index, text.constData(), text.size(), SQLITE_STATIC,
                              SQLITE_UTF8));
    return *this;
}

void Query::check(int code) const
{
    if (code != SQLITE_OK)
        throw m_database.failure(code);
}

bool Query::next()
{
    const int code = sqlite3_step(m_statement);
    if (code == SQLITE_ROW)
        return true;
    if (code == SQLITE_DONE)
        return false;
    throw m_database.failure(code);
}

void Query::run()
{
    while (next()) { }
}

QVariant Query::value(int column) const
{
    // The type is read before any conversion, so each column comes back as stored.
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER:
        return integer(column);
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_statement, column);
    case SQLITE_TEXT:
        return text(column);
    case SQLITE_BLOB: {
        const void *bytes = sqlite3_column_blob(m_statement, column);
        return QByteArray(static_cast<const char *>(bytes),
                          sqlite3_column_bytes(m_statement, column));
    }
    default:
        return {};
    }
}

qint64 Query::integer(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

QString Query::text(int column) const
{
    // The text is fetched before its byte count, so the count is that of the UTF-8 form.
    const auto *utf8 = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    return QString::fromUtf8(utf8, sqlite3_column_bytes(m_statement, column));
}

bool Query::isNull(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

void Database::StatementDeleter::operator()(sqlite3_stmt *statement) const
{
    sqlite3_finalize(statement);
}

void Database::ConnectionDeleter::operator()(sqlite3 *connection) const
{
    sqlite3_close(connection);
}

// m_dataVersion only stores its text here. It is prepared at the first dataVersion(), so building
// a Database prepares nothing.
Database::Database(const QString &fileName, sqlite3 *connection)
    : m_fileName(fileName),
      m_connection(connection),
      m_dataVersion(*this, QStringLiteral("PRAGMA data_version"))
{ }

Database::~Database() = default;

std::unique_ptr<Database> Database::open(const QString &fileName)
{
    // Without SQLITE_OPEN_CREATE a missing file fails here, which plainWords reports as "does not
    // exist".
    auto database = openWith(fileName, SQLITE_OPEN_READWRITE);
    // The engine reads the file only when first asked; reading the schema now finds a
    // file that is not a database, or a damaged one, while the store is opened.
    database->execute(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    return database;
}

std::unique_ptr<Database> Database::create(const QString &fileName)
{
    return openWith(fileName, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
}

std::unique_ptr<Database> Database::openWith(const QString &fileName, int flags)
{
    sqlite3 *connection = nullptr;
    // An absolute path is never read as a "file:" URI, whatever name the caller gives.
    const QByteArray path = QFile::encodeName(QFileInfo(fileName).absoluteFilePath());
    // One thread uses a connection, so the engine need not lock it on every call.
    const int code =
        sqlite3_open_v2(path.constData(), &connection, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    // The Database is built before the code is checked, so that failure() can read the
    // connection's own message, and its deleter closes any handle the engine gave despite failing.
    std::unique_ptr<Database> database(new Database(fileName, connection));
    if (code != SQLITE_OK)
        throw database->failure(code);
    // Enables the extended codes that plainWords tests, such as SQLITE_READONLY_DBMOVED.
    sqlite3_extended_result_codes(connection, 1);
    sqlite3_busy_timeout(connection, int(busyTimeout.count()));
    return database;
}

void Database::setBusyTimeout(std::chrono::milliseconds wait)
{
    busyTimeout = wait;
}

sqlite3_stmt *Database::prepared(const QString &sql)
{
    auto found = m_statements.find(sql);
    if (found == m_statements.end()) {
        const QByteArray utf8 = sql.toUtf8();
        sqlite3_stmt *statement = nullptr;
        // Each distinct SQL text is prepared once per Database. The persistent flag suits
        // statements kept for the connection's life.
        const int code = sqlite3_prepare_v3(m_connection.get(), utf8.constData(), int(utf8.size()),
                                            SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
        if (code != SQLITE_OK)
            throw failure(code);
        found = m_statements.emplace(sql, StatementHandle(statement)).first;
    }
    return found->second.get();
}

Query Database::query(const QString &sql)
{
    return Query(*this, prepared(sql));
}

Statement::Statement(Database &database, QString sql) : m_database(database), m_sql(std::move(sql))
{ }

Query Statement::query()
{
    // The pointer stays valid as long as the Database keeps it in m_statements.
    if (!m_statement)
        m_statement = m_database.prepared(m_sql);
    return Query(m_database, m_statement);
}

void Database::execute(const QString &sql)
{
    const int code =
        sqlite3_exec(m_connection.get(), sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    if (code != SQLITE_OK)
        throw failure(code);
}

qint64 Database::lastInsertRowId() const
{
    return sqlite3_last_insert_rowid(m_connection.get());
}

qint64 Database::dataVersion()
{
    Query version = m_dataVersion.query();
    version.next();
    return version.integer(0);
}

StoreError Database::failure(int code) const
{
    // m_connection is null only when opening gave no handle; then only the code's generic text is
    // available.
    const QString engineMessage = m_connection
        ? QString::fromUtf8(sqlite3_errmsg(m_connection.get()))
        : QString::fromUtf8(sqlite3_errstr(code));
    // For "/data/a.db" and SQLITE_NOTADB this reads: Record store "a.db": the file is not a
    // database (engine message).
    return StoreError(QStringLiteral("Record store \"%1\": %2 (%3).")
                          .arg(displayName(), plainWords(code, m_fileName), engineMessage));
}

StoreError Database::failure(const QString &plainWords) const
{
    return StoreError(QStringLiteral("Record store \"%1\": %2.").arg(displayName(), plainWords));
}

QString Database::displayName() const
{
    return QFileInfo(m_fileName).fileName();
}

QString Database::quoted(const QString &name)
{
    QString escaped = name;
    // Doubling the quote keeps it inside the identifier; a"b becomes "a""b".
    escaped.replace(u'"', QStringLiteral("\"\""));
    return u'"' + escaped + u'"';
}

Transaction::Transaction(Database &database) : m_database(database)
{
    // IMMEDIATE takes the write lock now, waiting up to the busy timeout, so that later writes in
    // the transaction do not fail as busy partway through.
    m_database.execute(QStringLiteral("BEGIN IMMEDIATE"));
}

Transaction::~Transaction()
{
    // Still true when COMMIT threw, so a failed commit is rolled back here.
    if (m_open) {
        try {
            m_database.execute(QStringLiteral("ROLLBACK"));
        } catch (const StoreError &) {
            // The engine has rolled back already when a statement failed that way.
        }
    }
}

void Transaction::commit()
{
    m_database.execute(QStringLiteral("COMMIT"));
    // Set only after COMMIT succeeds.
    m_open = false;
}
