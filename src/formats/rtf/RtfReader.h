#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

/// Reads RTF into a QTextDocument. Fed files users pick and rows other programs wrote, it
/// ends every input with a document, in time linear in the input. What it does not show
/// (other destinations, pictures of other kinds, fields' instructions, hidden text) is kept
/// in the document (RtfModel) for RtfWriter to give back.
class RtfReader
{
public:
    /// Groups nested deeper than this are read as if their braces were not there.
    static constexpr int MaxGroupDepth = 256;
    /// Text beyond this many characters is dropped, and read() says the document is cut.
    static constexpr qsizetype MaxTextChars = 16 * 1024 * 1024;
    /// Pictures beyond this many bytes, each and all together, are not shown, only kept.
    static constexpr qsizetype MaxPictureBytes = 16 * 1024 * 1024;
    static constexpr qsizetype MaxAllPicturesBytes = 64 * 1024 * 1024;
    /// Font and colour table entries beyond these counts are ignored.
    static constexpr int MaxFonts = 4096;
    static constexpr int MaxColours = 4096;

    /// True when the data starts with "{\rtf", the mark of an RTF document.
    static bool isRtf(const QByteArray &data);
    static bool isRtf(const QString &text);

    /// Replaces the document's content with the RTF in the bytes. Returns false when the text
    /// was too large to read whole: the document then holds only its start.
    static bool read(const QByteArray &rtf, QTextDocument &document);
    /// Same for RTF held as text; characters beyond ASCII count as the characters they are.
    static bool read(const QString &rtf, QTextDocument &document);
};
