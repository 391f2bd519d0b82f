#pragma once

#include "store/Database.h"
#include "store/RowOrder.h"
#include "store/StoreError.h"
#include "store/TableSchema.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

/// A row's identity, as Bookmark and LastModified hand it around.
using Bookmark = qint64;

/// Field values by field name, as a row is stored.
using FieldValues = QMap<QString, QVariant>;

/// The owner of a recordset that keeps controls bound to its rows (the data control).
class RecordsetObserver
{
public:
    virtual ~RecordsetObserver() = default;
    /// Asked before the current row is left or saved: the values the user changed since
    /// the row was shown, to be stored into it.
    virtual FieldValues changedValues() = 0;
    /// Told after a move, seek, bookmark or reopening: a row is current, or none is.
    virtual void positioned(bool rowCurrent) = 0;
};

/// A table-type recordset over one table of the record store: a current row, table order
/// until an index is selected, then the index's order (keyset moves, never a full load).
/// Every failing operation throws StoreError with the engine's message.
class Recordset
{
public:
    /// Opens table `tableName` of `database`, in table order with no row current yet;
    /// throws StoreError when the table is missing or cannot be read.
    Recordset(std::unique_ptr<Database> database, const QString &tableName);
    /// Opens `fileName` read-write (never creating it) and its table `tableName`.
    static std::unique_ptr<Recordset> open(const QString &fileName, const QString &tableName);
    ~Recordset();
    Recordset(const Recordset &) = delete;
    Recordset &operator=(const Recordset &) = delete;

    /// Throws StoreError naming the field when the table has no field `name`.
    void requireField(const QString &name) const;
    /// The observer asked for changed values before a row is left and told after a move.
    void setObserver(RecordsetObserver *observer) { m_observer = observer; }

    /// Saves the row being left, then reads the table anew: no index, NoMatch false,
    /// the first row current (none on an empty table).
    void reopen();
    /// Stores the observer's changed values and the values set by name after Edit into
    /// the current row, which stays current and becomes LastModified.
    ///
    /// Every write of a row (this, Update after Edit, the changes saved as a row is left,
    /// Delete) first checks, in its own transaction, that the row is still as this
    /// recordset last read it. When another program changed or deleted it meanwhile, the
    /// write fails and nothing is stored; the changes still pending are then let go at
    /// the next move, which shows the other program's version.
    void storeCurrentRow();
    /// What every move does before leaving the current row: stores the changed values,
    /// if there are any. Throws, and the row stays current, when the store fails.
    void saveChanges();
    bool hasCurrentRow() const { return m_place == Place::Row; }

    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    /// EOF (a C macro, hence the name): no row current past the end, or an empty table.
    bool Eof() const;
    /// True before the first row after a MovePrevious past it, or on an empty table.
    bool Bof() const;
    /// Rows in the table, exact.
    qint32 RecordCount() const;

    void AddNew();
    void Edit();
    /// Stores the row opened by AddNew or Edit.
    void Update();
    void Delete();

    /// The current row's field; Null reads as an invalid QVariant. Throws with no row current.
    QVariant Field(const QString &name) const;
    /// The current row's field as a 16-bit number; throws on Null, a non-whole value or one out of
    /// range.
    qint16 FieldInt16(const QString &name) const;
    /// Sets a field of the row opened by AddNew or Edit.
    void SetField(const QString &name, const QVariant &value);

    /// Selects an index by name; later moves follow its order until Refresh.
    void SetIndex(const QString &indexName);
    QString Index() const;
    /// Seek with comparison "=" and a key; sets NoMatch. A text key for a whole-number field
    /// converts as the design's 16-bit integer conversion does (" 7 " and "2.0" are 7 and 2,
    /// halves round to even); one that does not convert or fit fails the seek. A text key
    /// for a text field compares without regard to letter case (Unicode simple case
    /// folding), unless its field is named by compareKeysExactly().
    void Seek(const QString &comparison, const QVariant &key);
    /// Seeks on field `fieldName` from now on compare text keys exactly, letter case included.
    void compareKeysExactly(const QString &fieldName);
    bool NoMatch() const;

    Bookmark LastModified() const;
    Bookmark GetBookmark() const;
    void SetBookmark(Bookmark bookmark);

private:
    // Deleted keeps the place of the row deleted, so that the next move steps on from it.
    enum class Place { Row, AfterLast, BeforeFirst, Deleted, Nowhere, Empty };
    enum class EditMode { None, Editing, Adding };

    void requireRow() const;
    void moveTo(std::optional<Position> position, Place placeIfNone);
    void storeIntoCurrentRow(const FieldValues &values);
    /// Row `rowid`'s fields in the schema's order; nothing when the table has no such row.
    std::optional<QVariantList> readRow(qint64 rowid) const;
    /// The current row's fields as this recordset read them first after the row became current.
    const QVariantList &rowAsRead() const;
    /// Inside a write's transaction: throws, naming `notDone`, unless the current row is
    /// still as it was read.
    void requireRowAsRead(const QString &notDone);
    FieldValues valuesToStore();
    StoreError failure(const QString &plainWords) const;
    std::optional<QVariant> keyFor(const QVariant &key) const;
    RowOrder &order() const;

    std::unique_ptr<Database> m_database;
    TableSchema m_schema;
    std::unique_ptr<TableOrder> m_tableOrder;
    mutable Statement m_readRow; // one row's fields
    mutable Statement m_countRows;
    std::unique_ptr<IndexOrder> m_index;
    QStringList m_exactKeyFields;
    RecordsetObserver *m_observer = nullptr;

    Place m_place = Place::Empty;
    Position m_position;
    bool m_noMatch = false;
    EditMode m_editMode = EditMode::None;
    FieldValues m_editValues;
    std::optional<Bookmark> m_lastModified;

    mutable std::optional<QVariantList> m_rowAsRead;
    // Set when a write found the row changed by another program: the changes pending
    // for it are not stored as it is left.
    bool m_changesRefused = false;

    // The count is kept while no other program commits to the file, so that it stays
    // exact without counting the rows on every call.
    mutable std::optional<qint64> m_count;
    mutable qint64 m_countVersion = 0;
};
