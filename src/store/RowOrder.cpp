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

} // namespace

TableOrder::TableOrder(Database &database, const QString &table, const QString &rowId)
    : m_database(database), m_table(Database::quoted(table)), m_rowId(rowId)
{ }

// In `sql`, %1 is the table and %2 the row id's name.
std::optional<Position> TableOrder::fetch(const QString &sql, const QVariant &rowid)
{
    Query query = m_database.query(sql.arg(m_table, m_rowId));
    if (rowid.isValid())
        query.bind(1, rowid);
    if (!query.next())
        return std::nullopt;
    return Position {query.integer(0), {}};
}

std::optional<Position> TableOrder::first()
{
    return fetch(QStringLiteral("SELECT %2 FROM %1 ORDER BY %2 LIMIT 1"));
}

std::optional<Position> TableOrder::last()
{
    return fetch(QStringLiteral("SELECT %2 FROM %1 ORDER BY %2 DESC LIMIT 1"));
}

std::optional<Position> TableOrder::after(const Position &position)
{
    return fetch(QStringLiteral("SELECT %2 FROM %1 WHERE %2 > ?1 ORDER BY %2 LIMIT 1"),
                 position.rowid);
}

std::optional<Position> TableOrder::before(const Position &position)
{
    return fetch(QStringLiteral("SELECT %2 FROM %1 WHERE %2 < ?1 ORDER BY %2 DESC LIMIT 1"),
                 position.rowid);
}

std::optional<Position> TableOrder::at(qint64 rowid)
{
    return fetch(QStringLiteral("SELECT %2 FROM %1 WHERE %2 = ?1"), rowid);
}

IndexOrder::IndexOrder(Database &database, const QString &table, const QString &rowId,
                       const QString &indexName, const Column &field, TextKeys textKeys)
    : m_database(database),
      m_name(indexName),
      m_field(field),
      m_table(Database::quoted(table)),
      m_rowId(rowId),
      m_column(Database::quoted(field.name)),
      m_orderKey(field.affinity == Affinity::Text ? m_column + QStringLiteral(" COLLATE NOCASE")
                                                  : m_column),
      m_textKeys(textKeys),
      m_seek(select(QStringLiteral("%3 = ?1"), QStringLiteral("ORDER BY %2")))
{ }

// In `where` and `orderBy`, %1 is the field, %2 the row id's name and %3 the field as its order
// compares it.
QString IndexOrder::select(const QString &where, const QString &orderBy) const
{
    const QStringList names {m_column, m_rowId, m_orderKey};
    return QStringLiteral("SELECT * FROM (SELECT %1, %2 FROM %3 %4 %5 LIMIT 1)")
        .arg(m_rowId, m_column, m_table,
             where.isEmpty() ? QString() : QStringLiteral("WHERE ") + expand(where, names),
             expand(orderBy, names));
}

// ?1 is the key, ?2 the row id; a statement that needs neither is bound with neither.
std::optional<Position> IndexOrder::fetch(const QString &sql, const QVariant &key,
                                          const QVariant &rowid)
{
    Query query = m_database.query(sql);
    if (key.isValid())
        query.bind(1, key);
    if (rowid.isValid())
        query.bind(2, rowid);
    if (!query.next())
        return std::nullopt;
    return Position {query.integer(0), query.value(1)};
}

std::optional<Position> IndexOrder::first()
{
    return fetch(select({}, QStringLiteral("ORDER BY %3, %2")), {}, {});
}

std::optional<Position> IndexOrder::last()
{
    return fetch(select({}, QStringLiteral("ORDER BY %3 DESC, %2 DESC")), {}, {});
}

// Each branch of a compound is one indexed look-up; the outer LIMIT stops at the first that finds a
// row.
std::optional<Position> IndexOrder::after(const Position &position)
{
    const QString byKey = QStringLiteral("ORDER BY %3, %2");
    if (!position.key.isValid()) {
        return fetch(select(QStringLiteral("%1 IS NULL AND %2 > ?2"), QStringLiteral("ORDER BY %2"))
                         + QStringLiteral(" UNION ALL ")
                         + select(QStringLiteral("%1 IS NOT NULL"), byKey)
                         + QStringLiteral(" LIMIT 1"),
                     {}, position.rowid);
    }
    return fetch(select(QStringLiteral("%3 = ?1 AND %2 > ?2"), QStringLiteral("ORDER BY %2"))
                     + QStringLiteral(" UNION ALL ") + select(QStringLiteral("%3 > ?1"), byKey)
                     + QStringLiteral(" LIMIT 1"),
                 position.key, position.rowid);
}

std::optional<Position> IndexOrder::before(const Position &position)
{
    const QString lastNull =
        select(QStringLiteral("%1 IS NULL"), QStringLiteral("ORDER BY %2 DESC"));
    if (!position.key.isValid())
        return fetch(
            select(QStringLiteral("%1 IS NULL AND %2 < ?2"), QStringLiteral("ORDER BY %2 DESC")),
            {}, position.rowid);
    return fetch(
        select(QStringLiteral("%3 = ?1 AND %2 < ?2"), QStringLiteral("ORDER BY %2 DESC"))
            + QStringLiteral(" UNION ALL ")
            + select(QStringLiteral("%3 < ?1"), QStringLiteral("ORDER BY %3 DESC, %2 DESC"))
            + QStringLiteral(" UNION ALL ") + lastNull + QStringLiteral(" LIMIT 1"),
        position.key, position.rowid);
}

std::optional<Position> IndexOrder::at(qint64 rowid)
{
    return fetch(select(QStringLiteral("%2 = ?2"), {}), {}, rowid);
}

std::optional<Position> IndexOrder::seek(const QVariant &key)
{
    if (m_field.affinity != Affinity::Text || key.typeId() != QMetaType::QString)
        return fetch(m_seek, key, {});
    if (m_textKeys == TextKeys::Exact)
        return fetch(select(QStringLiteral("%3 = ?1 AND %1 COLLATE BINARY = ?1"),
                            QStringLiteral("ORDER BY %2")),
                     key, {});
    return seekIgnoringCase(key.toString());
}

// The index compares by NOCASE, which folds A to Z only. While the key has few spellings that
// NOCASE tells apart, each is one key of the index, looked up in NOCASE order: the first found
// is the first row. Beyond that, ranges of the spellings of the key's beginning are read in
// order until a value folds equal. Spellings beyond A to Z are rare in a key: accented letters,
// and the Kelvin sign and long s that fold to k and s.
std::optional<Position> IndexOrder::seekIgnoringCase(const QString &key)
{
    const TextKey::Spellings spellings = TextKey::spellings(key);
    if (spellings.whole) {
        for (const QString &spelling : spellings.texts) {
            if (std::optional<Position> found = fetch(m_seek, spelling, {}))
                return found;
        }
        return std::nullopt;
    }

    const QString folded = TextKey::folded(key);
    const QStringList names {m_column, m_rowId, m_orderKey};
    for (const QString &start : spellings.texts) {
        const std::optional<QString> end = TextKey::endOfStart(start);
        Query range =
            m_database.query(expand(QStringLiteral("SELECT %2, %1 FROM %4 WHERE %3 >= ?1")
                                        + (end ? QStringLiteral(" AND %3 < ?2") : QString())
                                        + QStringLiteral(" ORDER BY %3, %2"),
                                    names + QStringList {m_table}));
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
