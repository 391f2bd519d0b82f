#pragma once

#include "store/Recordset.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <memory>

class Database;

/// Makes record store files: the tables, fields and indexes the program requires, and
/// rows to fill them. The store tool and the tests' fixtures both use it.
namespace StoreBuilder {

/// One page of table `Geral`; an invalid `number` is stored as Null.
struct Page
{
    QVariant number;
    QString title;
    QString description;
    QString price;
    QString richText;
    QByteArray picture;
    QString marker;
};

/// Creates a new, empty store at `fileName` with the tables `Geral`, `Ficha`, `Resumo`
/// and `Prefacio`, their fields and the indexes `Num`, `CAP`, `SubCAP`, `Ponteiro`.
/// Throws StoreError when the file exists already or cannot be made.
std::unique_ptr<Database> createStore(const QString &fileName);

/// Adds a row with `values` to `table`: one statement, so one transaction unless the
/// caller holds a Transaction around several.
void addRow(Database &database, const QString &table, const FieldValues &values);
void addPage(Database &database, const Page &page);

} // namespace StoreBuilder
