#include "store/RowOrder.h"

#include "store/Database.h"
#include "store/FieldValue.h"

#include <algorithm>

namespace {

// `clause` with each %1..%9 replaced by that value, in one pass, so that a value holding
// "%2" stays as it is; QString::arg would take the lowest marker present instead.
QString expand(const QString &clause, const QStringList &values)
{
    QString expanded;
    for (qsizetype i = 0; i < clause.size(); ++i) {
        const qsizetype index = i + 1 < clause.size() ? clause[i + 1].digitValue() - 1 : -1;
        if (clause[i] == u'%' && index >= 0 && index < values.size()) {
            expanded += values[index];
            ++i;
        } else {
            expanded += clause[i];
        }
    }
    return expanded;
}

// The row id and key of the first row `query` finds, if any.
std::optional<Position> firstFound(Query &query, bool withKey)
{
    if (!query.next())
        return std::nullopt;
    return Position {query.integer(0), withKey ? query.value(1) : QVariant()};
}

// In `sql`, %1 is the table and %2 the row id's name.
QString tableSql(const QString &sql, const QString &table, const QString &rowId)
{
    return sql.arg(Database::quoted(table), rowId);
}

} // namespace

TableOrder::TableOrder(Database &database, const QString &table, const QString &rowId)
    : m_first(database,
              tableSql(QStringLiteral("SELECT %2 FROM %1 ORDER BY %2 LIMIT 1"), table, rowId)),
      m_last(database,
             tableSql(QStringLiteral("SELECT %2 FROM %1 ORDER BY %2 DESC LIMIT 1"), table, rowId)),
      m_after(database,
              tableSql(QStringLiteral("SELECT %2 FROM %1 WHERE %2 > ?1 ORDER BY %2 LIMIT 1"), table,
                       rowId)),
      m_before(database,
               tableSql(QStringLiteral("SELECT %2 FROM %1 WHERE %2 < ?1 ORDER BY %2 DESC LIMIT 1"),
                        table, rowId)),
      m_at(database, tableSql(QStringLiteral("SELECT %2 FROM %1 WHERE %2 = ?1"), table, rowId))
{ }

std::optional<Position> TableOrder::first()
{
    Query query = m_first.query();
    return firstFound(query, false);
}

std::optional<Position> TableOrder::last()
{
    Query query = m_last.query();
    return firstFound(query, false);
}

std::optional<Position> TableOrder::after(const Position &position)
{
    Query query = m_after.query();
    query.bind(1, position.rowid);
    return firstFound(query, false);
}

std::optional<Position> TableOrder::before(const Position &position)
{
    Query query = m_before.query();
    query.bind(1, position.rowid);
    return firstFound(query, false);
}

std::optional<Position> TableOrder::at(qint64 rowid)
{
    Query query = m_at.query();
    query.bind(1, rowid);
    return firstFound(query, false);
}

class IndexOrder::Sql
{
public:
    Sql(const QString &table, const QString &rowId, const Column &field)
        : m_table(Database::quoted(table)),
          m_column(Database::quoted(field.name)),
          m_names {m_column, rowId,
                   field.affinity == Affinity::Text ? m_column + QStringLiteral(" COLLATE NOCASE")
                                                    : m_column}
    { }

    // In `where` and `orderBy`, %1 is the field, %2 the row id's name and %3 the field as its
    // order compares it.
    QString select(const QString &where, const QString &orderBy) const
    {
        return QStringLiteral("SELECT * FROM (SELECT %1, %2 FROM %3 %4 %5 LIMIT 1)")
            .arg(m_names[1], m_column, m_table,
                 where.isEmpty() ? QString() : QStringLiteral("WHERE ") + expand(where, m_names),
                 expand(orderBy, m_names));
    }

    // The same, for the row id alone.
    QString selectRowId(const QString &where, const QString &orderBy) const
    {
        return QStringLiteral("SELECT %1 FROM %2 WHERE %3 %4 LIMIT 1")
            .arg(m_names[1], m_table, expand(where, m_names), expand(orderBy, m_names));
    }

    // Each branch of a compound is one indexed look-up; the outer LIMIT stops at the first that
    // finds a row.
    QString firstOf(const QStringList &selects) const
    {
        return selects.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" LIMIT 1");
    }

    // The rows from ?1 (to just before ?2), in order.
    QString range(bool withEnd) const
    {
        return expand(QStringLiteral("SELECT %2, %1 FROM %4 WHERE %3 >= ?1")
                          + (withEnd ? QStringLiteral(" AND %3 < ?2") : QString())
                          + QStringLiteral(" ORDER BY %3, %2"),
                      m_names + QStringList {m_table});
    }

private:
    QString m_table; // quoted
    QString m_column; // quoted
    QStringList m_names;
};

IndexOrder::IndexOrder(Database &database, const QString &table, const QString &rowId,
                       const QString &indexName, const Column &field, TextKeys textKeys)
    : IndexOrder(database, indexName, field, textKeys, Sql(table, rowId, field))
{ }

IndexOrder::IndexOrder(Database &database, const QString &indexName, const Column &field,
                       TextKeys textKeys, const Sql &sql)
    : m_name(indexName),
      m_field(field),
      m_textKeys(textKeys),
      m_first(database, sql.select({}, QStringLiteral("ORDER BY %3, %2"))),
      m_last(database, sql.select({}, QStringLiteral("ORDER BY %3 DESC, %2 DESC"))),
      m_afterNull(
          database,
          sql.firstOf(
              {sql.select(QStringLiteral("%1 IS NULL AND %2 > ?2"), QStringLiteral("ORDER BY %2")),
               sql.select(QStringLiteral("%1 IS NOT NULL"), QStringLiteral("ORDER BY %3, %2"))})),
      m_after(database,
              sql.firstOf(
                  {sql.select(QStringLiteral("%3 = ?1 AND %2 > ?2"), QStringLiteral("ORDER BY %2")),
                   sql.select(QStringLiteral("%3 > ?1"), QStringLiteral("ORDER BY %3, %2"))})),
      m_beforeNull(
          database,
          sql.select(QStringLiteral("%1 IS NULL AND %2 < ?2"), QStringLiteral("ORDER BY %2 DESC"))),
      m_before(
          database,
          sql.firstOf(
              {sql.select(QStringLiteral("%3 = ?1 AND %2 < ?2"),
                          QStringLiteral("ORDER BY %2 DESC")),
               sql.select(QStringLiteral("%3 < ?1"), QStringLiteral("ORDER BY %3 DESC, %2 DESC")),
               sql.select(QStringLiteral("%1 IS NULL"), QStringLiteral("ORDER BY %2 DESC"))})),
      m_at(database, sql.select(QStringLiteral("%2 = ?2"), {})),
      m_seek(database, sql.selectRowId(QStringLiteral("%3 = ?1"), QStringLiteral("ORDER BY %2"))),
      m_seekExact(database,
                  sql.selectRowId(QStringLiteral("%3 = ?1 AND %1 COLLATE BINARY = ?1"),
                                  QStringLiteral("ORDER BY %2"))),
      m_range(database, sql.range(true)),
      m_rangeToEnd(database, sql.range(false))
{ }

std::optional<Position> IndexOrder::first()
{
    Query query = m_first.query();
    return firstFound(query, true);
}

std::optional<Position> IndexOrder::last()
{
    Query query = m_last.query();
    return firstFound(query, true);
}

std::optional<Position> IndexOrder::after(const Position &position)
{
    if (!position.key.isValid()) {
        Query query = m_afterNull.query();
        query.bind(2, position.rowid);
        return firstFound(query, true);
    }
    Query query = m_after.query();
    query.bind(1, position.key);
    query.bind(2, position.rowid);
    return firstFound(query, true);
}

std::optional<Position> IndexOrder::before(const Position &position)
{
    Query query = position.key.isValid() ? m_before.query() : m_beforeNull.query();
    if (position.key.isValid())
        query.bind(1, position.key);
    query.bind(2, position.rowid);
    return firstFound(query, true);
}

std::optional<Position> IndexOrder::at(qint64 rowid)
{
    Query query = m_at.query();
    query.bind(2, rowid);
    return firstFound(query, true);
}

// A row found holds a key that the index takes as equal to `key`, so later moves step on from
// `key` as from the row's own.
std::optional<Position> IndexOrder::seek(const QVariant &key)
{
    const bool textKey = m_field.affinity == Affinity::Text && key.typeId() == QMetaType::QString;
    if (textKey && m_textKeys == TextKeys::IgnoreCase)
        return seekIgnoringCase(key.toString());
    Query query = textKey ? m_seekExact.query() : m_seek.query();
    query.bind(1, key);
    if (!query.next())
        return std::nullopt;
    return Position {query.integer(0), key};
}

// The index compares by NOCASE, which folds A to Z only. While the key has few spellings that
// NOCASE tells apart, each is one key of the index, looked up in NOCASE order: the first found
// is the first row. Beyond that, ranges of the spellings of the key's beginning are read in
// order until a value folds equal. Spellings beyond A to Z are rare in a key: accented letters,
// and the Kelvin sign and long s that fold to k and s.
std::optional<Position> IndexOrder::seekIgnoringCase(const QString &key)
{
    const TextKey::Spellings spellings(key);
    if (spellings.whole()) {
        for (qint64 n = 0; n < spellings.count(); ++n) {
            const QString spelling = spellings.text(n);
            Query query = m_seek.query();
            query.bind(1, spelling);
            if (query.next()) // the spelling stands for the row's key, as in seek()
                return Position {query.integer(0), spelling};
        }
        return std::nullopt;
    }

    const QString folded = TextKey::folded(key);
    for (qint64 n = 0; n < spellings.count(); ++n) {
        const QString start = spellings.text(n);
        const std::optional<QString> end = TextKey::endOfStart(start);
        Query range = end ? m_range.query() : m_rangeToEnd.query();
        range.bind(1, start);
        if (end)
            range.bind(2, *end);
        while (range.next()) {
            if (TextKey::folded(range.text(1)) == folded)
                return Position {range.integer(0), range.value(1)};
        }
    }
    return std::nullopt;
}
