/*
 * Turns a QTextDocument into short strings or line lists, so that tests can compare documents by
 * what they contain. text() and shown() give what a reader sees; shown() walks frames, tables,
 * lists, links and pictures through the Detail functions. describe() and describeResolved() put
 * character and paragraph formats into words. model() lists every paragraph, run and table with
 * their formats and kept data, followed by the file's preamble groups, for comparing a document
 * with what it becomes after writing and reading back. charFormatAt casts away const only to place
 * a cursor that reads a format.
 */
#pragma once
// Short descriptions of what a document holds, so that test tables can state expected
// text and formats in one readable string.

#include "formats/rtf/RtfModel.h"
#include "formats/rtf/TextLanguage.h"

#include <QCryptographicHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

namespace DocumentFacts {

/// Paragraphs joined by "\n"; unlike toPlainText() it keeps line separators and no-break spaces.
/// A kept group stands for what it shows, mostly nothing; a picture is U+FFFC.
inline QString text(const QTextDocument &document)
{
    QStringList paragraphs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QString paragraph;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            // The characters of a kept group's fragment are not shown as they are. Instead its
            // ShownText is repeated once per character: a two-character fragment with ShownText
            // "x" gives "xx", and an empty ShownText gives nothing.
            if (format.objectType() != RtfModel::KeptObject)
                paragraph += it.fragment().text();
            else
                paragraph +=
                    format.stringProperty(RtfModel::ShownText).repeated(it.fragment().length());
        }
        paragraphs << paragraph;
    }
    return paragraphs.join(u'\n');
}

/// "Family 12pt b i u s fg=#rrggbb bg=#rrggbb lang=N"; the family only when the format names one.
inline QString describe(const QTextCharFormat &format)
{
    QStringList facts;
    // Only a family set on the format itself is listed here; describeResolved is the one that
    // fills in an inherited family.
    if (format.hasProperty(QTextFormat::FontFamilies))
        facts << format.fontFamilies().toStringList().join(u',');
    if (format.hasProperty(QTextFormat::FontPointSize))
        facts << QString::number(format.fontPointSize()) + "pt";
    // Any weight from DemiBold up counts as bold, so demi-bold and bold runs both read "b".
    if (format.fontWeight() >= QFont::DemiBold)
        facts << "b";
    if (format.fontItalic())
        facts << "i";
    if (format.fontUnderline())
        facts << "u";
    if (format.fontStrikeOut())
        facts << "s";
    if (format.hasProperty(QTextFormat::ForegroundBrush))
        facts << "fg=" + format.foreground().color().name();
    if (format.hasProperty(QTextFormat::BackgroundBrush))
        facts << "bg=" + format.background().color().name();
    // The language is stored under TextLanguage::Property and is printed as a plain integer.
    if (format.hasProperty(TextLanguage::Property))
        facts << "lang=" + QString::number(format.property(TextLanguage::Property).toInt());
    return facts.join(u' ');
}

/// The same, with family and size resolved against the document's default font, so that a
/// format that inherits them compares equal to one that names them.
inline QString describeResolved(const QTextCharFormat &format, const QTextDocument &document)
{
    QTextCharFormat resolved = format;
    // QFont::resolve fills the properties the format's font leaves unset from the document
    // default. A run with no family or size therefore gets the default ones.
    const QFont font = format.font().resolve(document.defaultFont());
    // Setting family and size explicitly makes describe always list both, even for a format that
    // named neither.
    resolved.setFontFamilies({font.family()});
    resolved.setFontPointSize(font.pointSizeF());
    return describe(resolved);
}

/// The format of the character at a position of text().
inline QTextCharFormat charFormatAt(const QTextDocument &document, int position)
{
    // QTextCursor needs a non-const document. This cursor only selects and reads a format and
    // leaves the text unchanged.
    QTextCursor cursor(const_cast<QTextDocument *>(&document));
    cursor.setPosition(position);
    // charFormat reports the character before the cursor's position, so selecting one character
    // forward gives the format of the character at position.
    cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
    return cursor.charFormat();
}

/// "center left=20 right=10 indent=-10 top=4 bottom=8" in pixels; zero margins left out.
inline QString describe(const QTextBlockFormat &format)
{
    QStringList facts;
    // Only the horizontal bits choose the word. Anything that is not center, right or justify,
    // such as leading alignment, reads as "left".
    const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
    facts << (alignment == Qt::AlignHCenter       ? "center"
                  : alignment == Qt::AlignRight   ? "right"
                  : alignment == Qt::AlignJustify ? "justify"
                                                  : "left");
    const auto add = [&facts](const char *name, qreal value) {
        // Zero values are left out, so a paragraph with no margins or indent is described simply
        // as "left".
        if (value != 0)
            facts << QString("%1=%2").arg(name).arg(value);
    };
    add("left", format.leftMargin());
    add("right", format.rightMargin());
    add("indent", format.textIndent());
    add("top", format.topMargin());
    add("bottom", format.bottomMargin());
    return facts.join(u' ');
}

/// Every character's and every paragraph's resolved formats, one line each.
inline QStringList allFormats(const QTextDocument &document)
{
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // The paragraph line also carries the block's own char format. An empty paragraph has no
        // fragment that would otherwise show its format.
        lines << "paragraph " + describe(block.blockFormat()) + " mark "
                + describeResolved(block.charFormat(), document);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QString facts = describeResolved(fragment.charFormat(), document);
            // One line per character makes a format change show at the exact character where it
            // happens.
            for (QChar c : fragment.text())
                lines << QString(c) + " " + facts;
        }
    }
    return lines;
}

namespace Detail {
inline QString blockShown(const QTextBlock &block)
{
    QString out;
    // Disc, circle and square lists show "•"; any other list style shows the item text QTextList
    // builds for this block.
    if (const QTextList *list = block.textList()) {
        const auto style = list->format().style();
        const bool bullet = style == QTextListFormat::ListDisc
            || style == QTextListFormat::ListCircle || style == QTextListFormat::ListSquare;
        out += bullet ? QStringLiteral("• ") : list->itemText(block) + u' ';
    }
    QString link;
    // Closes the current link by appending "→" and its target, and clears it. It is called when
    // the target changes and once at the end of the block.
    const auto endLink = [&] {
        if (!link.isEmpty())
            out += "→" + std::exchange(link, QString());
    };
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat format = it.fragment().charFormat();
        // Adjacent runs with the same target form one link. Text split across two formats under
        // one target therefore still shows one arrow.
        if (format.anchorHref() != link)
            endLink();
        link = format.anchorHref();
        for (QChar c : it.fragment().text()) {
            // An image fragment has one object character per picture, so each character is turned
            // into one picture description.
            if (format.isImageFormat()) {
                const QTextImageFormat image = format.toImageFormat();
                // The size is rounded to whole pixels. An image whose name ends in "placeholder"
                // reads as a placeholder; any other reads as a picture.
                out += QStringLiteral("[%1 %2x%3]")
                           .arg(image.name().endsWith("placeholder") ? "placeholder" : "picture")
                           .arg(qRound(image.width()))
                           .arg(qRound(image.height()));
            } else if (format.objectType() == RtfModel::KeptObject) {
                out += format.stringProperty(RtfModel::ShownText);
            } else {
                out += c;
            }
        }
    }
    endLink();
    return out;
}

// The table describer is passed in as a parameter because tableShown is defined after this
// function and itself calls back into it for cells and inner frames.
template<typename Item>
QString frameShown(QTextFrame::iterator it, Item describeTable)
{
    QStringList parts;
    for (; !it.atEnd(); ++it) {
        if (QTextFrame *frame = it.currentFrame())
            parts << describeTable(frame);
        else
            parts << blockShown(it.currentBlock());
    }
    return parts.join(u'\n');
}

inline QString tableShown(QTextFrame *frame)
{
    const auto *table = qobject_cast<QTextTable *>(frame);
    // A frame that is not a table shows only its contents, without brackets.
    if (!table)
        return frameShown(frame->begin(), tableShown);
    QStringList rows;
    for (int row = 0; row < table->rows(); ++row) {
        QStringList cells;
        // Each cell is walked as a frame of its own with the same rules, so a table inside a cell
        // shows as brackets within the brackets.
        for (int column = 0; column < table->columns(); ++column)
            cells << frameShown(table->cellAt(row, column).begin(), tableShown);
        rows << cells.join(" | ");
    }
    return "[" + rows.join(" / ") + "]";
}

inline QString bytesFact(const QByteArray &bytes)
{
    // Short byte runs show as text. Longer ones show as their size and the first 12 hex digits of
    // their SHA-1, so a model line stays readable yet still differs when the bytes differ.
    if (bytes.size() <= 80)
        return QString::fromLatin1(bytes);
    return QString::number(bytes.size()) + " bytes "
        + QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().left(12);
}

inline QString fragmentModel(const QTextCharFormat &format)
{
    QStringList facts;
    if (format.isImageFormat()) {
        const QTextImageFormat image = format.toImageFormat();
        // Unlike shown(), the size here is printed unrounded, so a fractional size change is
        // visible in the model.
        facts << QStringLiteral("picture %1x%2").arg(image.width()).arg(image.height());
    }
    if (format.objectType() == RtfModel::KeptObject)
        facts << "kept";
    for (int property : {int(RtfModel::KeptRtf), int(RtfModel::FieldInstruction)}) {
        if (format.hasProperty(property))
            facts << bytesFact(format.property(property).toByteArray());
    }
    for (int property :
         {int(RtfModel::ShownText), int(RtfModel::HiddenText), int(QTextFormat::AnchorHref)}) {
        if (format.hasProperty(property))
            facts << "\"" + format.stringProperty(property) + "\"";
    }
    // The vertical alignment is listed only for raised or lowered text, as the number of its enum
    // value.
    if (format.verticalAlignment() != QTextCharFormat::AlignNormal)
        facts << "valign=" + QString::number(format.verticalAlignment());
    return facts.join(u' ');
}

inline void frameModel(QTextFrame::iterator it, const QTextDocument &document, QStringList &lines)
{
    for (; !it.atEnd(); ++it) {
        // qobject_cast gives null for a plain block and for a frame that is not a table; both fall
        // through to the branches below.
        if (auto *table = qobject_cast<QTextTable *>(it.currentFrame())) {
            const QTextTableFormat format = table->format();
            QStringList widths;
            for (const QTextLength &width : format.columnWidthConstraints())
                widths << QString::number(width.rawValue());
            lines << QStringLiteral("table %1x%2 widths %3 borders %4")
                         .arg(table->rows())
                         .arg(table->columns())
                         .arg(widths.join(u','))
                         .arg(format.border());
            for (int row = 0; row < table->rows(); ++row) {
                for (int column = 0; column < table->columns(); ++column) {
                    const QTextTableCell cell = table->cellAt(row, column);
                    lines << QStringLiteral("cell %1,%2 span %3x%4")
                                 .arg(row)
                                 .arg(column)
                                 .arg(cell.rowSpan())
                                 .arg(cell.columnSpan());
                    // A merged cell is reached from every grid position it covers. Its cell line
                    // with the span is written for each position, but its contents are listed only
                    // from its top-left position.
                    if (cell.row() == row && cell.column() == column)
                        frameModel(cell.begin(), document, lines);
                }
            }
            lines << "end table";
            continue;
        }
        // A frame that is not a table adds no line of its own; its contents are listed in place.
        if (it.currentFrame()) {
            frameModel(it.currentFrame()->begin(), document, lines);
            continue;
        }
        const QTextBlock block = it.currentBlock();
        QString paragraph = "paragraph " + describe(block.blockFormat()) + " mark "
            + describeResolved(block.charFormat(), document);
        if (const QTextList *list = block.textList()) {
            const QTextListFormat format = list->format();
            paragraph += QStringLiteral(" list style=%1 indent=%2 override=%3 level=%4")
                             .arg(format.style())
                             .arg(format.indent())
                             .arg(format.intProperty(RtfModel::ListOverride))
                             .arg(format.intProperty(RtfModel::ListLevel));
        }
        lines << paragraph;
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            const QString facts = describeResolved(format, document) + " " + fragmentModel(format);
            // One line per run, holding its text, its resolved formats and its model facts.
            lines << fragment.fragment().text() + " " + facts;
        }
    }
}
} // namespace Detail

/// What the document shows: paragraphs joined by "\n", a list item's number or "•" before
/// it, a table as "[a | b / c | d]", a link's target after it as "→target", a picture as
/// "[picture WxH]" or "[placeholder WxH]", a kept object as what it shows (often nothing).
inline QString shown(const QTextDocument &document)
{
    return Detail::frameShown(document.rootFrame()->begin(), Detail::tableShown);
}

/// Everything the document holds that the RTF writer writes: paragraphs with their formats
/// and lists, each run with its formats and kept data, tables with their cells.
inline QStringList model(const QTextDocument &document)
{
    QStringList lines;
    Detail::frameModel(document.rootFrame()->begin(), document, lines);
    // Preamble groups are held in the file tables rather than in the text, so they are listed
    // after all the body lines.
    const RtfModel::FileTables tables = RtfModel::fileTables(document);
    for (const QByteArray &group : tables.preamble)
        lines << "preamble " + Detail::bytesFact(group);
    return lines;
}

} // namespace DocumentFacts
