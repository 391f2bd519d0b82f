#include "store/RowOrder.h"

#include "store/Database.h"

TableOrder::TableOrder(Database &database, const QString &table)
    : m_database(database), m_table(Database::quoted(table))
{
}

std::optional<Position> TableOrder::fetch(const QString &sql, const QVariant &rowid)
{
    Query query = m_database.query(sql.arg(m_table));
    if (rowid.isValid())
        query.bind(1, rowid);
    if (!query.next())
        return std::nullopt;
    return Position{query.integer(0), {}};
}

std::optional<Position> TableOrder::first()
{
    return fetch(QStringLiteral("SELECT rowid FROM %1 ORDER BY rowid LIMIT 1"));
}

std::optional<Position> TableOrder::last()
{
    return fetch(QStringLiteral("SELECT rowid FROM %1 ORDER BY rowid DESC LIMIT 1"));
}

std::optional<Position> TableOrder::after(const Position &position)
{
    return fetch(QStringLiteral("SELECT rowid FROM %1 WHERE rowid > ?1 ORDER BY rowid LIMIT 1"), position.rowid);
}

std::optional<Position> TableOrder::before(const Position &position)
{
    return fetch(QStringLiteral("SELECT rowid FROM %1 WHERE rowid < ?1 ORDER BY rowid DESC LIMIT 1"),
                 position.rowid);
}

std::optional<Position> TableOrder::at(qint64 rowid)
{
    return fetch(QStringLiteral("SELECT rowid FROM %1 WHERE rowid = ?1"), rowid);
}

IndexOrder::IndexOrder(Database &database, const QString &table, const QString &indexName,
                       const Column &field)
    : m_database(database),
      m_name(indexName),
      m_field(field),
      m_table(Database::quoted(table)),
      m_column(Database::quoted(field.name)),
      m_orderKey(field.affinity == Affinity::Text ? m_column + QStringLiteral(" COLLATE NOCASE") : m_column)
{
}

QString IndexOrder::select(const QString &where, const QString &orderBy) const
{
    return QStringLiteral("SELECT * FROM (SELECT rowid, %1 FROM %2 %3 %4 LIMIT 1)")
        .arg(m_column, m_table, where.isEmpty() ? QString() : QStringLiteral("WHERE ") + where, orderBy);
}

// ?1 is the key, ?2 the row id; a statement that needs neither is bound with neither.
std::optional<Position> IndexOrder::fetch(const QString &sql, const QVariant &key, const QVariant &rowid)
{
    Query query = m_database.query(sql);
    if (key.isValid())
        query.bind(1, key);
    if (rowid.isValid())
        query.bind(2, rowid);
    if (!query.next())
        return std::nullopt;
    return Position{query.integer(0), query.value(1)};
}

std::optional<Position> IndexOrder::first()
{
    return fetch(select({}, QStringLiteral("ORDER BY %1, rowid").arg(m_orderKey)), {}, {});
}

std::optional<Position> IndexOrder::last()
{
    return fetch(select({}, QStringLiteral("ORDER BY %1 DESC, rowid DESC").arg(m_orderKey)), {}, {});
}

// Each branch of a compound is one indexed look-up; the outer LIMIT stops at the first that finds a row.
std::optional<Position> IndexOrder::after(const Position &position)
{
    const QString byKey = QStringLiteral("ORDER BY %1, rowid").arg(m_orderKey);
    if (!position.key.isValid()) {
        return fetch(select(QStringLiteral("%1 IS NULL AND rowid > ?2").arg(m_column), QStringLiteral("ORDER BY rowid"))
                         + QStringLiteral(" UNION ALL ")
                         + select(QStringLiteral("%1 IS NOT NULL").arg(m_column), byKey)
                         + QStringLiteral(" LIMIT 1"),
                     {}, position.rowid);
    }
    return fetch(select(QStringLiteral("%1 = ?1 AND rowid > ?2").arg(m_orderKey), QStringLiteral("ORDER BY rowid"))
                     + QStringLiteral(" UNION ALL ")
                     + select(QStringLiteral("%1 > ?1").arg(m_orderKey), byKey)
                     + QStringLiteral(" LIMIT 1"),
                 position.key, position.rowid);
}

std::optional<Position> IndexOrder::before(const Position &position)
{
    const QString lastNull = select(QStringLiteral("%1 IS NULL").arg(m_column), QStringLiteral("ORDER BY rowid DESC"));
    if (!position.key.isValid()) {
        return fetch(select(QStringLiteral("%1 IS NULL AND rowid < ?2").arg(m_column),
                            QStringLiteral("ORDER BY rowid DESC")),
                     {}, position.rowid);
    }
    return fetch(select(QStringLiteral("%1 = ?1 AND rowid < ?2").arg(m_orderKey), QStringLiteral("ORDER BY rowid DESC"))
                     + QStringLiteral(" UNION ALL ")
                     + select(QStringLiteral("%1 < ?1").arg(m_orderKey),
                              QStringLiteral("ORDER BY %1 DESC, rowid DESC").arg(m_orderKey))
                     + QStringLiteral(" UNION ALL ") + lastNull + QStringLiteral(" LIMIT 1"),
                 position.key, position.rowid);
}

std::optional<Position> IndexOrder::at(qint64 rowid)
{
    return fetch(select(QStringLiteral("rowid = ?2"), {}), {}, rowid);
}

std::optional<Position> IndexOrder::seek(const QVariant &key)
{
    return fetch(select(QStringLiteral("%1 = ?1").arg(m_orderKey), QStringLiteral("ORDER BY rowid")), key, {});
}

