#include "platform/richtext/RichTextBox.h"

#include "base/Failure.h"
#include "formats/NativeFile.h"
#include "formats/rtf/CodePages.h"
#include "formats/rtf/RtfReader.h"
#include "formats/rtf/RtfWriter.h"
#include "formats/rtf/TextLanguage.h"

#include <QFile>
#include <QScrollBar>
#include <QScopedValueRollback>
#include <QStringDecoder>
#include <QTextCursor>
#include <QTextDocument>
#include <memory>
#include <optional>

namespace {
QTextCharFormat emptyDocumentFormat()
{
    QTextCharFormat format;
    format.setFontFamilies({QStringLiteral("MS Sans Serif")});
    format.setFontPointSize(8.5);
    format.setProperty(TextLanguage::Property, TextLanguage::PortuguesePortugal);
    return format;
}

const QByteArray Utf8Mark("\xEF\xBB\xBF");

/// The encoding a byte-order mark at the start of `content` names, if there is one.
std::optional<QStringConverter::Encoding> markedEncoding(const QByteArray &content)
{
    if (content.startsWith(Utf8Mark))
        return QStringConverter::Utf8;
    if (content.startsWith("\xFF\xFE"))
        return QStringConverter::Utf16LE;
    if (content.startsWith("\xFE\xFF"))
        return QStringConverter::Utf16BE;
    return std::nullopt;
}

QString decodePlainText(const QByteArray &content)
{
    // A byte-order mark is the file's own word on its encoding; the decoder drops the mark.
    if (const std::optional<QStringConverter::Encoding> marked = markedEncoding(content))
        return QStringDecoder(*marked).decode(content);
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(content);
    if (utf8.hasError())
        text = CodePages::decode(content, CodePages::Windows1252);
    return text;
}

Failure loadFailure(const QString &fileName, const QString &reason)
{
    return Failure(QStringLiteral("The file \"%1\" could not be loaded: %2.").arg(NativeFile::shownName(fileName), reason));
}
} // namespace

RichTextBox::RichTextBox(QWidget *parent)
    : QTextEdit(parent)
{
    showEmptyDocument();
}

QString RichTextBox::textRTF() const
{
    return QString::fromLatin1(RtfWriter::write(*document()));
}

void RichTextBox::setTextRTF(const QString &rtf)
{
    {
        const QScopedValueRollback guard(m_settingContent, true);
        if (rtf.isEmpty())
            showEmptyDocument();
        else if (RtfReader::isRtf(rtf))
            replaceDocument([&rtf](QTextDocument &document) { RtfReader::read(rtf, document); });
        else
            showPlainText(rtf);
    }
    showFromTop();
    m_changed = false;
}

bool RichTextBox::Locked() const
{
    return isReadOnly();
}

void RichTextBox::setLocked(bool locked)
{
    setReadOnly(locked);
    if (locked)
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void RichTextBox::LoadFile(const QString &fileName)
{
    std::unique_ptr<QFile> file;
    try {
        file = NativeFile::openRegular(fileName);
    } catch (const Failure &failure) {
        throw loadFailure(fileName, failure.message());
    }
    if (file->size() > MaxFileBytes)
        throw loadFailure(fileName, QStringLiteral("the file is larger than %1 MB").arg(MaxFileBytes >> 20));
    // Read one byte past the limit: the file may grow while it is read.
    const QByteArray content = file->read(MaxFileBytes + 1);
    if (file->error() != QFileDevice::NoError)
        throw loadFailure(fileName, file->errorString());
    if (content.size() > MaxFileBytes)
        throw loadFailure(fileName, QStringLiteral("the file is larger than %1 MB").arg(MaxFileBytes >> 20));

    {
        const QScopedValueRollback guard(m_settingContent, true);
        showFileContent(content);
    }
    showFromTop();
    m_changed = true;
}

void RichTextBox::SetFocus()
{
    setFocus(Qt::OtherFocusReason);
}

bool RichTextBox::isChanged() const
{
    return m_changed;
}

void RichTextBox::showFromTop()
{
    // A new document is read from its first line, not from where the last insert left the cursor.
    moveCursor(QTextCursor::Start);
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
    ensureCursorVisible();
}

void RichTextBox::replaceDocument(const std::function<void(QTextDocument &)> &fill)
{
    // Filled off-screen, the document is laid out once, at the box's width, instead of once
    // after the reading and again when the scroll bar comes or goes.
    auto *fresh = new QTextDocument(this);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.5);
    // Latin text needs no OpenType shaping, and laying it out without takes half the time;
    // scripts that need shaping still get it.
    font.setStyleStrategy(QFont::PreferNoShaping);
    fresh->setDefaultFont(font);
    fill(*fresh);
    // Made while the page has no size, the layout lays nothing out until the box gives it one.
    fresh->setPageSize(QSizeF(0, 0));
    fresh->documentLayout();
    // The box's first document belongs to the editor, which deletes it; the later ones are ours.
    std::unique_ptr<QTextDocument> previous(document()->parent() == this ? document() : nullptr);
    setDocument(fresh);
    connect(fresh, &QTextDocument::contentsChanged, this, [this] {
        if (!m_settingContent)
            m_changed = true;
    });
}

void RichTextBox::showEmptyDocument()
{
    showPlainText(QString());
}

void RichTextBox::showPlainText(const QString &text)
{
    QString lines = text;
    lines.replace(QLatin1StringView("\r\n"), QLatin1StringView("\n")).replace(u'\r', u'\n');
    const QTextCharFormat format = emptyDocumentFormat();
    replaceDocument([&](QTextDocument &document) {
        // Content set from outside is not a step the user can undo.
        document.setUndoRedoEnabled(false);
        QTextCursor cursor(&document);
        cursor.setBlockCharFormat(format);
        cursor.insertText(lines, format);
        document.setUndoRedoEnabled(true);
    });
    setCurrentCharFormat(format);
}

void RichTextBox::showFileContent(const QByteArray &content)
{
    // Some editors put a UTF-8 mark before rich text too.
    const QByteArray unmarked = content.startsWith(Utf8Mark) ? content.mid(Utf8Mark.size()) : content;
    if (RtfReader::isRtf(unmarked))
        replaceDocument([&unmarked](QTextDocument &document) { RtfReader::read(unmarked, document); });
    else
        showPlainText(decodePlainText(content));
}
