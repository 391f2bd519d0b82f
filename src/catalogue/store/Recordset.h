#pragma once
// CONTRACT (written before the implementation): the public names below are what the
// windows call. The store's implementer may add members and private details, but must
// not rename or remove these.

#include "catalogue/store/StoreError.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

class Database;

/// A row's identity, as the design's Bookmark and LastModified hand it around.
using Bookmark = qint64;

/// A table-type recordset over one table of the record store: a current row, table order
/// until an index is selected, then the index's order (keyset moves, never a full load).
/// Every failing operation throws StoreError with the engine's message.
class Recordset
{
public:
    ~Recordset();

    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    /// The design's EOF (a C macro, hence the name): no row current past the end, or an empty table.
    bool Eof() const;
    /// True before the first row after a MovePrevious past it.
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
    /// The current row's field as a 16-bit number; throws on Null, a non-whole value or one out of range.
    qint16 FieldInt16(const QString &name) const;
    /// Sets a field of the row opened by AddNew or Edit.
    void SetField(const QString &name, const QVariant &value);

    /// Selects an index by name; later moves follow its order until Refresh.
    void SetIndex(const QString &indexName);
    QString Index() const;
    /// Seek with comparison "=" and a key; sets NoMatch.
    void Seek(const QString &comparison, const QVariant &key);
    bool NoMatch() const;

    Bookmark LastModified() const;
    Bookmark GetBookmark() const;
    void SetBookmark(Bookmark bookmark);
};
