/*
 * Creates a store file with the program's fixed schema and adds rows to it with statements built
 * from field names. createStore refuses a path that already exists, runs the whole schema script
 * inside one transaction and hands the open Database to the caller. addRow builds one INSERT with
 * numbered parameters and binds the values in the same order, and addPage maps a Page onto the
 * page table's fields through addRow.
 */
#include "store/StoreBuilder.h"

#include "store/Database.h"

#include <QFileInfo>
#include <QStringList>

namespace StoreBuilder {

namespace {

// Text keys compare without regard to letter case; the indexes carry that collation
// so that moves in their order stay indexed look-ups. NPag holds a 16-bit number, so
// the engine refuses any other value instead of storing what callers cannot read.
const char *const Schema = R"sql(
CREATE TABLE Geral (
    NPag INTEGER CHECK (NPag IS NULL OR (typeof(NPag) = 'integer' AND NPag BETWEEN -32768 AND 32767)),
    Capitulo TEXT,
    SubCapitulo TEXT,
    ValorObra TEXT,
    pagina TEXT,
    Imagem BLOB,
    Marca TEXT,
    NomeDoc TEXT
);
CREATE INDEX Num ON Geral (NPag);
CREATE INDEX CAP ON Geral (Capitulo COLLATE NOCASE);
CREATE INDEX SubCAP ON Geral (SubCapitulo COLLATE NOCASE);
CREATE INDEX Ponteiro ON Geral (Marca COLLATE NOCASE);
CREATE TABLE Ficha (TOriginal TEXT, Autor TEXT, Capa TEXT, Editora TEXT, Copyrigth TEXT);
CREATE TABLE Resumo (Sumario TEXT);
CREATE TABLE Prefacio (Epilogo TEXT);
)sql";

} // namespace

std::unique_ptr<Database> createStore(const QString &fileName)
{
    // The existence check comes before Database::create, so an existing file is refused before
    // anything opens it.
    if (QFileInfo::exists(fileName))
        throw StoreError(
            QStringLiteral("Record store \"%1\": the file exists already.").arg(fileName));
    std::unique_ptr<Database> database = Database::create(fileName);
    // The schema script runs inside one transaction, and commit is reached only when execute
    // returns; a failing statement throws before it.
    Transaction transaction(*database);
    database->execute(QString::fromUtf8(Schema));
    transaction.commit();
    return database;
}

void addRow(Database &database, const QString &table, const FieldValues &values)
{
    QStringList fields;
    QStringList parameters;
    // Field names go into the SQL text only quoted, and values never do. Each parameter is
    // numbered from the list's size, so two fields give "VALUES (?1, ?2)".
    for (auto it = values.begin(); it != values.end(); ++it) {
        fields.append(Database::quoted(it.key()));
        parameters.append(QStringLiteral("?") + QString::number(parameters.size() + 1));
    }
    Query insert = database.query(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(Database::quoted(table), fields.join(u", "), parameters.join(u", ")));
    int parameter = 1;
    // This loop walks `values` in the same order as the loop above, so ?k binds the value of the
    // k-th field named.
    for (const QVariant &value : values)
        insert.bind(parameter++, value);
    insert.run();
}

void addPage(Database &database, const Page &page)
{
    // A null picture or marker is passed as an invalid QVariant rather than as an empty value.
    addRow(database, QStringLiteral("Geral"),
           {{QStringLiteral("NPag"), page.number},
            {QStringLiteral("Capitulo"), page.title},
            {QStringLiteral("SubCapitulo"), page.description},
            {QStringLiteral("ValorObra"), page.price},
            {QStringLiteral("pagina"), page.richText},
            {QStringLiteral("Imagem"), page.picture.isNull() ? QVariant() : QVariant(page.picture)},
            {QStringLiteral("Marca"), page.marker.isNull() ? QVariant() : QVariant(page.marker)}});
}

} // namespace StoreBuilder
