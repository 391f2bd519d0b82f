#pragma once

#include "store/Recordset.h"

#include <QByteArray>
#include <QString>

#include <optional>

/// Page contents that say which save wrote them: a save of generation g writes g into every
/// field of its page, so a page read back is whole exactly when all its fields agree.
namespace PageGenerations {

/// The fields a save writes; NPag stays as the page's identity.
inline const QStringList Fields = {"Capitulo", "SubCapitulo", "ValorObra", "pagina",
                                   "Imagem",   "Marca",       "NomeDoc"};

inline QString text(qint64 generation)
{
    return QStringLiteral("g%1").arg(generation);
}

/// A picture large enough that its save spans many database pages.
inline QByteArray picture(qint64 generation)
{
    return text(generation).toLatin1().append(';').repeated(8192).left(48 * 1024);
}

inline FieldValues values(qint64 generation)
{
    FieldValues values;
    for (const QString &field : Fields)
        values.insert(
            field, field == "Imagem" ? QVariant(picture(generation)) : QVariant(text(generation)));
    return values;
}

/// The generation every field of `row` holds, or none when they disagree.
inline std::optional<qint64> of(const FieldValues &row)
{
    const QString first = row.value("Capitulo").toString();
    if (!first.startsWith(u'g'))
        return std::nullopt;
    bool whole = false;
    const qint64 generation = first.mid(1).toLongLong(&whole);
    if (!whole || row != values(generation))
        return std::nullopt;
    return generation;
}

} // namespace PageGenerations
