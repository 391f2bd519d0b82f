/*
 * Reads a table's layout from the file's own catalogue, so that later SQL uses names as the file
 * spells them. read() finds the table without regard to case, rejects a table made WITHOUT ROWID,
 * collects each field with the affinity its declared type gives, and picks a row-id name that no
 * field shadows. The look-ups below resolve field and index names case-insensitively against that
 * saved list. They throw StoreError naming the file and the table when a name is missing.
 */
#include "store/TableSchema.h"

#include "store/Database.h"

namespace {

// The engine's rules for a declared type's affinity, in its order.
Affinity affinityOf(const QString &declaredType)
{
    // The checks run in this order because the first match wins. "FLOATING POINT" contains INT and
    // so is Integer, while "VARCHAR(20)" is Text. An empty type falls to Blob, and a type matching
    // none of the checks is Numeric.
    const QString type = declaredType.toUpper();
    if (type.contains(u"INT"))
        return Affinity::Integer;
    if (type.contains(u"CHAR") || type.contains(u"CLOB") || type.contains(u"TEXT"))
        return Affinity::Text;
    if (type.isEmpty() || type.contains(u"BLOB"))
        return Affinity::Blob;
    if (type.contains(u"REAL") || type.contains(u"FLOA") || type.contains(u"DOUB"))
        return Affinity::Real;
    return Affinity::Numeric;
}

} // namespace

TableSchema TableSchema::read(Database &database, const QString &tableName)
{
    TableSchema schema;
    schema.m_fileName = database.displayName();
    {
        Query table = database.query(QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE"));
        table.bind(1, tableName);
        if (!table.next())
            throw database.failure(QStringLiteral("the table \"%1\" is missing").arg(tableName));
        // Keeps the file's spelling rather than the caller's, since every later statement and
        // message uses m_table.
        schema.m_table = table.text(0);
    }
    {
        Query kind = database.query(
            QStringLiteral("SELECT wr FROM pragma_table_list(?1) WHERE schema = 'main'"));
        kind.bind(1, schema.m_table);
        if (kind.next() && kind.integer(0) != 0)
            throw database.failure(
                QStringLiteral("the table \"%1\" was made WITHOUT ROWID, so its rows have no row "
                               "numbers to tell them apart by")
                    .arg(schema.m_table));
    }
    Query columns = database.query(QStringLiteral("SELECT name, type FROM pragma_table_info(?1)"));
    columns.bind(1, schema.m_table);
    while (columns.next())
        schema.m_columns.append({columns.text(0), affinityOf(columns.text(1))});

    // A field may take any of the engine's names for the row id; a row is addressed by one it left
    // free.
    for (const QString &name :
         {QStringLiteral("rowid"), QStringLiteral("_rowid_"), QStringLiteral("oid")}) {
        // findField ignores case, so a field named ROWID shadows "rowid" and the table is then
        // addressed by "_rowid_".
        if (schema.findField(name) < 0) {
            schema.m_rowId = name;
            return schema;
        }
    }
    throw database.failure(
        QStringLiteral("the table \"%1\" has fields named rowid, _rowid_ and oid, which hide the "
                       "row numbers its rows are told apart by")
            .arg(schema.m_table));
}

qsizetype TableSchema::findField(const QString &name) const
{
    for (qsizetype position = 0; position < m_columns.size(); ++position) {
        // The comparison ignores case, and the first matching field wins.
        if (m_columns[position].name.compare(name, Qt::CaseInsensitive) == 0)
            return position;
    }
    return -1;
}

qsizetype TableSchema::fieldPosition(const QString &name) const
{
    const qsizetype position = findField(name);
    if (position < 0)
        throw StoreError(
            QStringLiteral(
                "Record store \"%1\": the field \"%2\" is missing from the table \"%3\".")
                .arg(m_fileName, name, m_table));
    return position;
}

Column TableSchema::field(const QString &name) const
{
    // fieldPosition throws before a missing name could index past the list.
    return m_columns[fieldPosition(name)];
}

Column TableSchema::indexField(Database &database, const QString &indexName) const
{
    QString indexOwnName;
    {
        Query index = database.query(QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type = 'index' AND name = ?1 COLLATE NOCASE "
            "AND tbl_name = ?2 COLLATE NOCASE"));
        index.bind(1, indexName).bind(2, m_table);
        if (!index.next())
            throw database.failure(
                QStringLiteral("the table \"%1\" has no index \"%2\"").arg(m_table, indexName));
        indexOwnName = index.text(0);
    }
    // An index of several fields orders first by its leading one; row order settles the rest.
    Query columns = database.query(
        QStringLiteral("SELECT name FROM pragma_index_info(?1) ORDER BY seqno LIMIT 1"));
    columns.bind(1, indexOwnName);
    // The lowest seqno is the leading field. A Null name, as an index on an expression gives, is
    // refused the same way as no row at all.
    if (!columns.next() || columns.isNull(0))
        throw database.failure(
            QStringLiteral("the index \"%1\" is not on a field").arg(indexOwnName));
    return field(columns.text(0));
}
