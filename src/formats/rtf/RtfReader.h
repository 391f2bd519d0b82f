#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

/// Reads RTF into a QTextDocument. Fed files users pick and rows other programs wrote, it
/// ends every input with a document: what it cannot read is skipped, in time linear in the
/// input, and what it builds is bounded by the limits below.
class RtfReader
{
public:
    /// Groups nested deeper than this are read as if their braces were not there.
    static constexpr int MaxGroupDepth = 256;
    /// Text beyond this many characters is dropped.
    static constexpr qsizetype MaxTextChars = 16 * 1024 * 1024;
    /// Picture data beyond this many bytes, per picture and for all pictures together, is dropped.
    static constexpr qsizetype MaxPictureBytes = 16 * 1024 * 1024;
    static constexpr qsizetype MaxAllPicturesBytes = 64 * 1024 * 1024;
    /// Font and colour table entries beyond these counts are ignored.
    static constexpr int MaxFonts = 4096;
    static constexpr int MaxColours = 4096;

    /// True when the data starts with "{\rtf", the mark of an RTF document.
    static bool isRtf(const QByteArray &data);
    static bool isRtf(const QString &text);

    /// Replaces the document's content with the RTF in the bytes.
    static void read(const QByteArray &rtf, QTextDocument &document);
    /// Same for RTF held as text; characters beyond ASCII count as the characters they are.
    static void read(const QString &rtf, QTextDocument &document);
};
