#pragma once

#include <QByteArray>

class QTextDocument;

/// Writes a QTextDocument as RTF that RtfReader and common word processors read back:
/// text, bold, italic, underline, strike-through, font family and size, text and background
/// colours, language, alignment, indents and spacing, paragraphs, line breaks and pictures.
/// Characters beyond ASCII go out as \'hh in Windows-1252, others as \uN?, so the RTF is ASCII.
class RtfWriter
{
public:
    static QByteArray write(const QTextDocument &document);
};
