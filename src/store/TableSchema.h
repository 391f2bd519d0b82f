#pragma once

#include <QList>
#include <QString>

class Database;

/// How a field's declared type makes the engine treat its values.
enum class Affinity { Integer, Text, Blob, Real, Numeric };

struct Column
{
    QString name; // as the file spells it
    Affinity affinity = Affinity::Blob;
};

/// A table's fields and indexes as the file's own schema gives them. Every name that
/// reaches SQL text comes from here, quoted, never from a caller.
class TableSchema
{
public:
    /// Reads `tableName`'s schema; throws StoreError when the file has no such table.
    static TableSchema read(Database &database, const QString &tableName);

    QString table() const { return m_table; }
    /// The name that addresses the engine's own row ids: "rowid", "_rowid_" or "oid",
    /// whichever no field of the table shadows.
    QString rowId() const { return m_rowId; }
    /// Every field, in the table's order.
    const QList<Column> &columns() const { return m_columns; }
    /// The field named `name` (letter case as the engine ignores it); throws StoreError when
    /// missing.
    Column field(const QString &name) const;
    /// Where that field stands in columns(); throws StoreError when missing.
    qsizetype fieldPosition(const QString &name) const;
    /// The field that index `indexName` of this table orders by; throws StoreError when
    /// the table has no such index or the index is not on a field.
    Column indexField(Database &database, const QString &indexName) const;

private:
    qsizetype findField(const QString &name) const; // -1 when missing

    QString m_table;
    QString m_rowId;
    QString m_fileName;
    QList<Column> m_columns;
};
