#pragma once

#include "store/Database.h"
#include "store/TableSchema.h"

#include <QString>
#include <QVariant>

#include <optional>

/// Where a row stands in an order: its row id and, in index order, its key.
struct Position
{
    qint64 rowid = 0;
    QVariant key;
};

/// An order of a table's rows. Every step is one indexed look-up from a position
/// (keyset), never a scan or a load of the rows, so it costs the same on any size. Its
/// statements are kept by the Database, which must outlive the order.
class RowOrder
{
public:
    virtual ~RowOrder() = default;
    virtual std::optional<Position> first() = 0;
    virtual std::optional<Position> last() = 0;
    virtual std::optional<Position> after(const Position &position) = 0;
    virtual std::optional<Position> before(const Position &position) = 0;
    /// Where row `rowid` stands; nothing when the table has no such row.
    virtual std::optional<Position> at(qint64 rowid) = 0;
};

/// Table order: row id order, so a new row comes last.
class TableOrder final : public RowOrder
{
public:
    /// `rowId` names the engine's row id in `table`, unshadowed by any field.
    TableOrder(Database &database, const QString &table, const QString &rowId);
    std::optional<Position> first() override;
    std::optional<Position> last() override;
    std::optional<Position> after(const Position &position) override;
    std::optional<Position> before(const Position &position) override;
    std::optional<Position> at(qint64 rowid) override;

private:
    Statement m_first;
    Statement m_last;
    Statement m_after;
    Statement m_before;
    Statement m_at;
};

/// How a seek compares a text key with the values of an index.
enum class TextKeys {
    IgnoreCase, // Unicode simple case folding: "ÉVORA" finds "Évora"
    Exact, // letter case included: "S" finds no "s"
};

/// Index order: by the index's field, empty (Null) keys first, equal keys in row
/// order; text orders as the engine's NOCASE collation does, which takes only A to Z in
/// either case as equal.
class IndexOrder final : public RowOrder
{
public:
    IndexOrder(Database &database, const QString &table, const QString &rowId,
               const QString &indexName, const Column &field, TextKeys textKeys);
    std::optional<Position> first() override;
    std::optional<Position> last() override;
    std::optional<Position> after(const Position &position) override;
    std::optional<Position> before(const Position &position) override;
    std::optional<Position> at(qint64 rowid) override;
    /// The first row in this order whose key equals `key`, which is already of the field's
    /// type. Every look-up it makes is one over the index.
    std::optional<Position> seek(const QVariant &key);

    QString name() const { return m_name; }
    const Column &field() const { return m_field; }

private:
    /// The SQL text of a statement of this order, as IndexOrder::select() makes it.
    class Sql;
    IndexOrder(Database &database, const QString &indexName, const Column &field, TextKeys textKeys,
               const Sql &sql);
    std::optional<Position> seekIgnoringCase(const QString &key);

    QString m_name;
    Column m_field;
    TextKeys m_textKeys;
    // ?1 is a key, ?2 a row id.
    Statement m_first;
    Statement m_last;
    Statement m_afterNull; // after a row whose key is Null
    Statement m_after;
    Statement m_beforeNull;
    Statement m_before;
    Statement m_at;
    Statement m_seek; // the row id of the first row whose key equals ?1
    Statement m_seekExact; // the same, letter case included
    Statement m_range; // the rows from ?1 to just before ?2, in order
    Statement m_rangeToEnd; // the rows from ?1 on
};
