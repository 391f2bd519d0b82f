/*
 * Keeps an RTF document's file-wide tables on a QTextDocument as a dynamic property and reads them
 * back. It also turns a field's instruction group into a link target. To do that, it lexes the
 * group to plain text, splits the text into arguments and picks the address and any \l place from
 * them.
 */
#include "formats/rtf/RtfModel.h"

#include "formats/rtf/RtfLexer.h"

#include <QTextDocument>

#include <string_view>

namespace {
// The name of the dynamic property under which the tables live on the document.
constexpr const char *TablesProperty = "rtfFileTables";
} // namespace

namespace RtfModel {

void setFileTables(QTextDocument &document, const FileTables &tables)
{
    // Empty tables store an invalid QVariant, which clears the property, so a document read
    // without tables carries nothing.
    document.setProperty(TablesProperty,
                         tables.isEmpty() ? QVariant() : QVariant::fromValue(tables));
}

FileTables fileTables(const QTextDocument &document)
{
    // When the property is absent, value<FileTables>() gives a default-constructed FileTables,
    // whose isEmpty() is true.
    return document.property(TablesProperty).value<FileTables>();
}

QString hyperlinkTarget(const QByteArray &instruction)
{
    QString text;
    RtfLexer lexer(instruction);
    // Only text, hex bytes and the escaped backslash and braces become characters; every control
    // word is dropped, so "\fldinst" leaves none of its name in the text.
    for (RtfToken token = lexer.next(); token.kind != RtfToken::Kind::End; token = lexer.next()) {
        if (token.kind == RtfToken::Kind::Text)
            text += QString::fromLatin1(token.bytes);
        else if (token.kind == RtfToken::Kind::HexByte
                 || (token.kind == RtfToken::Kind::Symbol
                     && std::string_view("\\{}").find(token.symbol) != std::string_view::npos))
            text += QChar(static_cast<unsigned char>(token.symbol));
    }
    // Arguments are words or quoted texts; switches start with a backslash.
    QStringList arguments;
    for (qsizetype i = 0; i < text.size();) {
        if (text[i].isSpace()) {
            ++i;
            continue;
        }
        const bool quoted = text[i] == u'"';
        const qsizetype start = quoted ? i + 1 : i;
        qsizetype end = start;
        while (end < text.size() && (quoted ? text[end] != u'"' : !text[end].isSpace()))
            ++end;
        arguments << text.mid(start, end - start);
        // Steps past the closing quote or the whitespace that ended the argument.
        i = end + 1;
    }
    if (arguments.isEmpty() || arguments.first().compare(u"HYPERLINK", Qt::CaseInsensitive) != 0)
        return {};
    QString address, place;
    // The first argument that is not a switch is the address. \o and \t take the argument after
    // them with them, and \l gives the place only when an argument follows it.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i].compare(u"\\l", Qt::CaseInsensitive) == 0 && i + 1 < arguments.size())
            place = arguments[++i];
        else if (arguments[i].compare(u"\\o", Qt::CaseInsensitive) == 0
                 || arguments[i].compare(u"\\t", Qt::CaseInsensitive) == 0)
            ++i; // a tip or a target frame
        else if (arguments[i].startsWith(u'\\'))
            continue;
        else if (address.isEmpty())
            address = arguments[i];
    }
    if (!place.isEmpty())
        return address + u'#' + place;
    return address;
}

} // namespace RtfModel
