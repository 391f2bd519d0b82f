#pragma once

#include "store/Database.h"
#include "store/StoreBuilder.h"

#include <QBuffer>
#include <QPixmap>

/// Record stores for the catalogue window's suites, made with the store tool's own code.
namespace WindowStores {

/// One row of the page table, by its field names; a field left invalid or empty is Null.
struct Page
{
    QVariant NPag;
    QString Capitulo;
    QString SubCapitulo;
    QString ValorObra;
    QString pagina;
    QByteArray Imagem;
    QString NomeDoc;
    QString Marca;
};

inline void create(const QString &fileName, const QList<Page> &pages)
{
    std::unique_ptr<Database> database = StoreBuilder::createStore(fileName);
    Transaction transaction(*database);
    for (const Page &page : pages) {
        FieldValues values;
        const auto set = [&values](const char *field, const QVariant &value, bool present) {
            if (present)
                values.insert(QString::fromLatin1(field), value);
        };
        set("NPag", page.NPag, page.NPag.isValid());
        set("Capitulo", page.Capitulo, !page.Capitulo.isEmpty());
        set("SubCapitulo", page.SubCapitulo, !page.SubCapitulo.isEmpty());
        set("ValorObra", page.ValorObra, !page.ValorObra.isEmpty());
        set("pagina", page.pagina, !page.pagina.isEmpty());
        set("Imagem", page.Imagem, !page.Imagem.isEmpty());
        set("NomeDoc", page.NomeDoc, !page.NomeDoc.isEmpty());
        set("Marca", page.Marca, !page.Marca.isEmpty());
        StoreBuilder::addRow(*database, QStringLiteral("Geral"), values);
    }
    transaction.commit();
}

/// A picture as the bytes of a BMP file, as the import panel stores one.
inline QByteArray pictureBytes(const QPixmap &picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "BMP");
    return bytes;
}

} // namespace WindowStores
