#pragma once
// Short descriptions of what a document holds, so that test tables can state expected
// text and formats in one readable string.

#include "formats/rtf/TextLanguage.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace DocumentFacts {

/// Paragraphs joined by "\n"; unlike toPlainText() it keeps line separators and no-break spaces.
inline QString text(const QTextDocument &document)
{
    QStringList paragraphs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        paragraphs << block.text();
    return paragraphs.join(u'\n');
}

/// "Family 12pt b i u s fg=#rrggbb bg=#rrggbb lang=N"; the family only when the format names one.
inline QString describe(const QTextCharFormat &format)
{
    QStringList facts;
    if (format.hasProperty(QTextFormat::FontFamilies))
        facts << format.fontFamilies().toStringList().join(u',');
    if (format.hasProperty(QTextFormat::FontPointSize))
        facts << QString::number(format.fontPointSize()) + "pt";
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
    if (format.hasProperty(TextLanguage::Property))
        facts << "lang=" + QString::number(format.property(TextLanguage::Property).toInt());
    return facts.join(u' ');
}

/// The same, with family and size resolved against the document's default font, so that a
/// format that inherits them compares equal to one that names them.
inline QString describeResolved(const QTextCharFormat &format, const QTextDocument &document)
{
    QTextCharFormat resolved = format;
    const QFont font = format.font().resolve(document.defaultFont());
    resolved.setFontFamilies({font.family()});
    resolved.setFontPointSize(font.pointSizeF());
    return describe(resolved);
}

/// The format of the character at a position of text().
inline QTextCharFormat charFormatAt(const QTextDocument &document, int position)
{
    QTextCursor cursor(const_cast<QTextDocument *>(&document));
    cursor.setPosition(position);
    cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
    return cursor.charFormat();
}

/// "center left=20 right=10 indent=-10 top=4 bottom=8" in pixels; zero margins left out.
inline QString describe(const QTextBlockFormat &format)
{
    QStringList facts;
    const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
    facts << (alignment == Qt::AlignHCenter ? "center"
              : alignment == Qt::AlignRight ? "right"
              : alignment == Qt::AlignJustify ? "justify" : "left");
    const auto add = [&facts](const char *name, qreal value) {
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
        lines << "paragraph " + describe(block.blockFormat()) + " mark "
                     + describeResolved(block.charFormat(), document);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QString facts = describeResolved(fragment.charFormat(), document);
            for (QChar c : fragment.text())
                lines << QString(c) + " " + facts;
        }
    }
    return lines;
}

} // namespace DocumentFacts
