#pragma once

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QTextFormat>

class QTextDocument;

/// What an RTF document holds beyond what a QTextDocument shows, kept in the document so that
/// the writer gives it back: groups the reader does not show, pictures of any kind, fields,
/// hidden text, list numbering and the file's own font and colour tables.
namespace RtfModel {

/// Properties of character, image and list formats.
enum Property {
    /// QByteArray: RTF that goes back into the file as it was read (a group the reader does
    /// not show, a picture with its alternatives, a footnote).
    KeptRtf = QTextFormat::UserProperty + 0x5200,
    /// QString: what a kept object shows in its place, such as a footnote's mark.
    ShownText,
    /// QString: text the file marks hidden, kept under an object that shows nothing.
    HiddenText,
    /// QByteArray: the instruction group of the field whose result the text is.
    FieldInstruction,
    /// int: tells apart two fields that follow each other with the same instruction.
    FieldId,
    /// int, on a list format: the file's list override (\lsN) and level (\ilvlN).
    ListOverride,
    ListLevel,
};

/// The object type of a kept group in the text: it takes no room unless it has a ShownText.
constexpr int KeptObject = QTextFormat::UserObject + 0x52;

/// The file-wide parts: the writer numbers fonts and colours as the file did, since kept
/// groups refer to them by number.
struct FileTables
{
    QByteArray fontTable; // the {\fonttbl ...} group as read; empty when none
    QHash<int, QString> fontNames; // font number -> family
    QHash<int, int> fontCodePages; // font number -> code page of its charset (0: the document's)
    int defaultFont = 0;
    QList<QColor> colours; // the colour table; an invalid colour is "auto"
    QList<QByteArray> preamble; // groups before the text (style sheet, lists, info...), in order
    bool isEmpty() const { return fontTable.isEmpty() && colours.isEmpty() && preamble.isEmpty(); }
};

void setFileTables(QTextDocument &document, const FileTables &tables);
FileTables fileTables(const QTextDocument &document);

/// The target of a HYPERLINK field from its instruction group: the address, or "#name" for
/// a place in the document (\l); empty for other fields.
QString hyperlinkTarget(const QByteArray &instruction);

} // namespace RtfModel

Q_DECLARE_METATYPE(RtfModel::FileTables)
