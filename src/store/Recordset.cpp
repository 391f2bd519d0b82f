/*
 * Keeps one current row of a single table and moves it through the table in row id order or, once
 * an index is selected, in that index's order, one keyed query per step. Each move first calls
 * saveChanges, then moveTo clears the edit state and the cached row, and tells the observer. Every
 * write to an existing row runs in a transaction that first compares the stored row with
 * m_rowAsRead, the copy cached when the row was first read. AddNew or Edit, then SetField, then
 * Update gather values in m_editValues. The row count is cached until the database's data version
 * changes.
 */
#include "store/Recordset.h"

#include "store/Database.h"
#include "store/FieldValue.h"

#include <QStringList>

namespace {

// Columns come in schema order, so column i of the result is schema column i in readRow; ?1 takes
// the row id.
QString readRowSql(const TableSchema &schema)
{
    QStringList fields;
    for (const Column &column : schema.columns())
        fields.append(Database::quoted(column.name));
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?1")
        .arg(fields.join(u", "), Database::quoted(schema.table()), schema.rowId());
}

} // namespace

// The initializers dereference m_database and use m_schema, so they depend on the header declaring
// m_database, m_schema, m_tableOrder and the statements in that order.
Recordset::Recordset(std::unique_ptr<Database> database, const QString &tableName)
    : m_database(std::move(database)),
      m_schema(TableSchema::read(*m_database, tableName)),
      m_tableOrder(std::make_unique<TableOrder>(*m_database, m_schema.table(), m_schema.rowId())),
      m_readRow(*m_database, readRowSql(m_schema)),
      m_countRows(*m_database,
                  QStringLiteral("SELECT count(*) FROM %1").arg(Database::quoted(m_schema.table())))
{
    // The table's first row becomes current, or Place::Empty when there is none; m_observer is
    // still null, so no one is told.
    moveTo(m_tableOrder->first(), Place::Empty);
}

std::unique_ptr<Recordset> Recordset::open(const QString &fileName, const QString &tableName)
{
    return std::make_unique<Recordset>(Database::open(fileName), tableName);
}

Recordset::~Recordset() = default;

StoreError Recordset::failure(const QString &plainWords) const
{
    return m_database->failure(plainWords);
}

void Recordset::requireField(const QString &name) const
{
    // The lookup's result is dropped; only its throw on an unknown field matters.
    m_schema.field(name);
}

RowOrder &Recordset::order() const
{
    // The index order applies from SetIndex until reopen resets m_index.
    if (m_index)
        return *m_index;
    return *m_tableOrder;
}

void Recordset::requireRow() const
{
    if (m_place == Place::Empty)
        throw failure(QStringLiteral("the table \"%1\" has no rows").arg(m_schema.table()));
    if (m_place != Place::Row)
        throw failure(QStringLiteral("there is no current row"));
}

// When no position is found, m_position keeps the previous row. Dropping m_rowAsRead makes the
// next read fetch the new row, and clearing m_changesRefused lets refused changes go here.
void Recordset::moveTo(std::optional<Position> position, Place placeIfNone)
{
    if (position) {
        m_position = std::move(*position);
        m_place = Place::Row;
    } else {
        m_place = placeIfNone;
    }
    m_editMode = EditMode::None;
    m_editValues.clear();
    m_rowAsRead.reset();
    m_changesRefused = false;
    if (m_observer)
        m_observer->positioned(m_place == Place::Row);
}

std::optional<QVariantList> Recordset::readRow(qint64 rowid) const
{
    Query read = m_readRow.query();
    read.bind(1, rowid);
    if (!read.next())
        return std::nullopt;
    QVariantList values;
    for (int column = 0; column < m_schema.columns().size(); ++column)
        values.append(read.value(column));
    return values;
}

// The first read after the row became current is cached. It stays the base of requireRowAsRead's
// comparison until a write stores a fresh copy or a move drops it.
const QVariantList &Recordset::rowAsRead() const
{
    if (!m_rowAsRead) {
        m_rowAsRead = readRow(m_position.rowid);
        if (!m_rowAsRead)
            throw failure(QStringLiteral("the current row no longer exists"));
    }
    return *m_rowAsRead;
}

namespace {

// Equal as stored: the same type and the same value, so that 1 and "1" differ.
bool sameValues(const QVariantList &left, const QVariantList &right)
{
    if (left.size() != right.size())
        return false;
    for (qsizetype i = 0; i < left.size(); ++i) {
        if (left[i].typeId() != right[i].typeId() || left[i] != right[i])
            return false;
    }
    return true;
}

} // namespace

// A row never read here was never shown, so nothing of it can be overwritten unseen.
void Recordset::requireRowAsRead(const QString &notDone)
{
    // This passes when the row still exists and was either never read or still holds the same
    // values. For example, a row read with Price 5 and changed elsewhere to 6 fails as "changed",
    // and a row deleted elsewhere fails as "deleted".
    const std::optional<QVariantList> stored = readRow(m_position.rowid);
    if (stored && (!m_rowAsRead || sameValues(*stored, *m_rowAsRead)))
        return;
    // With this flag set, saveChanges stops retrying the refused write on every later call until
    // moveTo clears it.
    m_changesRefused = true;
    throw failure(
        QStringLiteral("the row was %1 by another program after it was read here; %2")
            .arg(stored ? QStringLiteral("changed") : QStringLiteral("deleted"), notDone));
}

// Observer values come first and then values set after Edit overwrite them. Both are keyed by
// m_schema.field(...).name, so observer Price=5 and SetField Price=7 store 7.
FieldValues Recordset::valuesToStore()
{
    FieldValues values;
    if (m_observer) {
        const FieldValues changed = m_observer->changedValues();
        for (auto it = changed.begin(); it != changed.end(); ++it)
            values.insert(m_schema.field(it.key()).name, it.value());
    }
    // Values set by name come from code acting after the user typed, so they win.
    if (m_editMode == EditMode::Editing) {
        for (auto it = m_editValues.begin(); it != m_editValues.end(); ++it)
            values.insert(it.key(), it.value());
    }
    return values;
}

// One transaction: the check, then one UPDATE, which stores the whole row or, on failure, none of
// it.
void Recordset::storeIntoCurrentRow(const FieldValues &values)
{
    // With nothing to store, no SQL runs, yet the row still becomes LastModified and the edit
    // ends.
    if (!values.isEmpty()) {
        // Placeholders follow the QMap's key order, which is the same order the binding loop below
        // walks. For example, {a: 1, b: 2} gives a = ?1, b = ?2, and the row id goes in ?3.
        QStringList assignments;
        for (auto it = values.begin(); it != values.end(); ++it)
            assignments.append(Database::quoted(it.key()) + QStringLiteral(" = ?")
                               + QString::number(assignments.size() + 1));
        Transaction transaction(*m_database);
        requireRowAsRead(QStringLiteral("the change was not saved"));
        Query update =
            m_database->query(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?%4")
                                  .arg(Database::quoted(m_schema.table()), assignments.join(u", "),
                                       m_schema.rowId(), QString::number(values.size() + 1)));
        int parameter = 1;
        for (const QVariant &value : values)
            update.bind(parameter++, value);
        update.bind(parameter, m_position.rowid);
        update.run();
        // What was stored is what this recordset has read: its own write never trips the check.
        std::optional<QVariantList> stored = readRow(m_position.rowid);
        transaction.commit();
        m_rowAsRead = std::move(stored);
        // The row may have changed its place in index order.
        if (std::optional<Position> moved = order().at(m_position.rowid))
            m_position = *moved;
    }
    m_lastModified = m_position.rowid;
    m_editMode = EditMode::None;
    m_editValues.clear();
}

void Recordset::saveChanges()
{
    // No current row, or a write already refused for this row, means there is nothing to save.
    if (m_place != Place::Row || m_changesRefused)
        return;
    const FieldValues values = valuesToStore();
    if (!values.isEmpty())
        storeIntoCurrentRow(values);
}

void Recordset::storeCurrentRow()
{
    requireRow();
    storeIntoCurrentRow(valuesToStore());
}

void Recordset::reopen()
{
    saveChanges();
    // saveChanges runs before anything else, so a failed save throws with the index and current
    // row unchanged.
    std::optional<Position> first = m_tableOrder->first();
    m_index.reset();
    m_noMatch = false;
    moveTo(first, Place::Empty);
}

void Recordset::MoveFirst()
{
    saveChanges();
    moveTo(order().first(), Place::Empty);
    // On an empty table this throws, but m_place is already Empty.
    requireRow();
}

void Recordset::MoveLast()
{
    saveChanges();
    moveTo(order().last(), Place::Empty);
    requireRow();
}

void Recordset::MoveNext()
{
    // From a row, the changes are saved first. A deleted row's kept m_position steps on from where
    // it stood, and BeforeFirst goes to the first row. AfterLast, Empty and Nowhere throw.
    // Stepping past the last row gives AfterLast, so Eof is true.
    switch (m_place) {
    case Place::Row:
        saveChanges();
        [[fallthrough]];
    case Place::Deleted:
        moveTo(order().after(m_position), Place::AfterLast);
        break;
    case Place::BeforeFirst:
        moveTo(order().first(), Place::AfterLast);
        break;
    default:
        requireRow();
    }
}

// This mirrors MoveNext: AfterLast returns to the last row, and stepping before the first row
// gives BeforeFirst.
void Recordset::MovePrevious()
{
    switch (m_place) {
    case Place::Row:
        saveChanges();
        [[fallthrough]];
    case Place::Deleted:
        moveTo(order().before(m_position), Place::BeforeFirst);
        break;
    case Place::AfterLast:
        moveTo(order().last(), Place::BeforeFirst);
        break;
    default:
        requireRow();
    }
}

bool Recordset::Eof() const
{
    return m_place == Place::AfterLast || m_place == Place::Empty;
}

bool Recordset::Bof() const
{
    return m_place == Place::BeforeFirst || m_place == Place::Empty;
}

qint32 Recordset::RecordCount() const
{
    // A changed data version makes the table be recounted. Otherwise the cached count stays valid
    // because Update and Delete adjust it by one.
    const qint64 version = m_database->dataVersion();
    if (!m_count || version != m_countVersion) {
        Query count = m_countRows.query();
        count.next();
        m_count = count.integer(0);
        m_countVersion = version;
    }
    return qint32(*m_count);
}

void Recordset::AddNew()
{
    // No current row is needed and nothing moves; the new row's values gather in m_editValues.
    m_editMode = EditMode::Adding;
    m_editValues.clear();
}

void Recordset::Edit()
{
    requireRow();
    m_editMode = EditMode::Editing;
    m_editValues.clear();
}

void Recordset::Update()
{
    // After Edit, only values set by SetField are stored, not the observer's changed values.
    if (m_editMode == EditMode::Editing) {
        requireRow();
        storeIntoCurrentRow(m_editValues);
        return;
    }
    if (m_editMode != EditMode::Adding)
        throw failure(QStringLiteral("Update needs AddNew or Edit first"));

    const QString table = Database::quoted(m_schema.table());
    QStringList fields;
    QStringList parameters;
    // Fields and ?n placeholders follow QMap key order, matching the binding loop. With no fields
    // set, the row gets DEFAULT VALUES.
    for (auto it = m_editValues.begin(); it != m_editValues.end(); ++it) {
        fields.append(Database::quoted(it.key()));
        parameters.append(QStringLiteral("?%1").arg(parameters.size() + 1));
    }
    Query insert = m_database->query(
        fields.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
                         : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(table, fields.join(u", "), parameters.join(u", ")));
    int parameter = 1;
    for (const QVariant &value : std::as_const(m_editValues))
        insert.bind(parameter++, value);
    insert.run();
    // The new row becomes LastModified but not current. The count changes only when it is cached.
    m_lastModified = m_database->lastInsertRowId();
    if (m_count)
        ++*m_count;
    m_editMode = EditMode::None;
    m_editValues.clear();
}

void Recordset::Delete()
{
    requireRow();
    // The check and the DELETE share one transaction. Afterwards m_position still holds the
    // deleted row, so MoveNext and MovePrevious step on from its place. The observer is not told.
    Transaction transaction(*m_database);
    requireRowAsRead(QStringLiteral("it was not deleted"));
    Query remove =
        m_database->query(QStringLiteral("DELETE FROM %1 WHERE %2 = ?1")
                              .arg(Database::quoted(m_schema.table()), m_schema.rowId()));
    remove.bind(1, m_position.rowid);
    remove.run();
    transaction.commit();
    if (m_count)
        *m_count -= 1;
    m_place = Place::Deleted;
    m_rowAsRead.reset();
    m_editMode = EditMode::None;
    m_editValues.clear();
}

QVariant Recordset::Field(const QString &name) const
{
    requireRow();
    // Edit values are keyed by the schema's spelling of the name, so the lookup goes through the
    // column. Values pending after AddNew are not returned here; the current row's are.
    const qsizetype position = m_schema.fieldPosition(name);
    const QString field = m_schema.columns()[position].name;
    if (m_editMode == EditMode::Editing && m_editValues.contains(field))
        return m_editValues.value(field);
    return rowAsRead()[position];
}

qint16 Recordset::FieldInt16(const QString &name) const
{
    // Null is reported apart from a value that does not convert, so that each gets its own
    // message.
    const QVariant value = Field(name);
    if (std::optional<qint16> number = FieldValue::toInt16(value))
        return *number;
    if (value.isNull())
        throw failure(QStringLiteral("the field \"%1\" is empty (Null), not a number").arg(name));
    throw failure(
        QStringLiteral("the field \"%1\" does not hold a whole number from -32768 to 32767")
            .arg(name));
}

void Recordset::SetField(const QString &name, const QVariant &value)
{
    // Names are resolved through the schema, so an unknown field throws and nothing is stored.
    if (m_editMode == EditMode::None)
        throw failure(QStringLiteral("a field can be set only after AddNew or Edit"));
    m_editValues.insert(m_schema.field(name).name, value);
}

void Recordset::compareKeysExactly(const QString &fieldName)
{
    // This is read only when an index is built, so it affects indexes selected after this call.
    m_exactKeyFields.append(m_schema.field(fieldName).name);
}

void Recordset::SetIndex(const QString &indexName)
{
    // The current row is looked up in the new order to get its key there. A row not found, or a
    // deleted row, leaves Place::Nowhere. No save, no observer call, and edit state stays.
    const Column field = m_schema.indexField(*m_database, indexName);
    auto index = std::make_unique<IndexOrder>(
        *m_database, m_schema.table(), m_schema.rowId(), indexName, field,
        m_exactKeyFields.contains(field.name) ? TextKeys::Exact : TextKeys::IgnoreCase);
    std::optional<Position> current;
    if (m_place == Place::Row)
        current = index->at(m_position.rowid);
    m_index = std::move(index);
    if (current)
        m_position = *current;
    else if (m_place == Place::Row || m_place == Place::Deleted)
        m_place = Place::Nowhere; // a deleted row has no place in the new order
}

QString Recordset::Index() const
{
    return m_index ? m_index->name() : QString();
}

// m_index must be set, which Seek checks first. Null or invalid keys give nothing. For Integer, "
// 7 " gives 7, widened to qint64. For Real or Numeric, text is trimmed and "2.5" gives 2.5 while
// "abc" fails. Text keys become strings, and Blob keys pass unchanged.
std::optional<QVariant> Recordset::keyFor(const QVariant &key) const
{
    if (!key.isValid() || key.isNull())
        return std::nullopt;
    const bool isText = key.typeId() == QMetaType::QString;
    switch (m_index->field().affinity) {
    case Affinity::Integer: {
        const std::optional<qint16> number = isText ? FieldValue::integerFromText(key.toString())
                                                    : FieldValue::integerFromNumber(key);
        return number ? std::optional<QVariant>(qint64(*number)) : std::nullopt;
    }
    case Affinity::Real:
    case Affinity::Numeric: {
        bool ok = false;
        const double number = isText ? key.toString().trimmed().toDouble(&ok) : key.toDouble(&ok);
        return ok ? std::optional<QVariant>(number) : std::nullopt;
    }
    case Affinity::Text:
        return QVariant(key.toString());
    case Affinity::Blob:
        return key;
    }
    return std::nullopt;
}

void Recordset::Seek(const QString &comparison, const QVariant &key)
{
    // A seek that fails outright reads as "not found" afterwards, never as "found".
    try {
        // Every check comes before saveChanges, so a bad comparison, a missing index or an unfit
        // key stores nothing. A key not found leaves Place::Nowhere with NoMatch true.
        if (comparison != QChar(u'='))
            throw failure(QStringLiteral("Seek supports only the comparison \"=\", not \"%1\"")
                              .arg(comparison));
        if (!m_index)
            throw failure(QStringLiteral("Seek needs an index selected first"));
        const std::optional<QVariant> indexKey = keyFor(key);
        if (!indexKey)
            throw failure(QStringLiteral("the key \"%1\" does not fit the index \"%2\"")
                              .arg(key.toString(), m_index->name()));
        saveChanges();
        std::optional<Position> found = m_index->seek(*indexKey);
        m_noMatch = !found;
        moveTo(std::move(found), Place::Nowhere);
    } catch (const StoreError &) {
        m_noMatch = true;
        throw;
    }
}

bool Recordset::NoMatch() const
{
    return m_noMatch;
}

Bookmark Recordset::LastModified() const
{
    // This throws until Update or a store has set a row id.
    if (!m_lastModified)
        throw failure(QStringLiteral("no row has been stored yet"));
    return *m_lastModified;
}

Bookmark Recordset::GetBookmark() const
{
    requireRow();
    return m_position.rowid;
}

void Recordset::SetBookmark(Bookmark bookmark)
{
    saveChanges();
    // Changes are saved before the lookup, so a bookmark naming no row throws after the save, and
    // the current row stays.
    std::optional<Position> target = order().at(bookmark);
    if (!target)
        throw failure(QStringLiteral("the bookmark names no row"));
    moveTo(target, Place::Nowhere);
}
