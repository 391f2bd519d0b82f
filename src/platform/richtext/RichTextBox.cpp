#include "platform/richtext/RichTextBox.h"

#include "base/Failure.h"
#include "formats/NativeFile.h"
#include "formats/rtf/CodePages.h"
#include "formats/rtf/RtfReader.h"
#include "formats/rtf/RtfWriter.h"
#include "formats/rtf/TextLanguage.h"
#include "platform/richtext/KeptObjectHandler.h"

#include <QFile>
#include <QScopedValueRollback>
#include <QScrollBar>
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
    return Failure(QStringLiteral("The file \"%1\" could not be loaded: %2.")
                       .arg(NativeFile::shownName(fileName), reason));
}

QString tooLargeReason()
{
    return QStringLiteral("its text is longer than %1 million characters and cannot be shown whole")
        .arg(RtfReader::MaxTextChars >> 20);
}
} // namespace

RichTextBox::RichTextBox(QWidget *parent) : QTextEdit(parent)
{
    showEmptyDocument();
}

QString RichTextBox::textRTF() const
{
    if (m_refusedText)
        return *m_refusedText;
    return QString::fromLatin1(RtfWriter::write(*document()));
}

void RichTextBox::setTextRTF(const QString &rtf)
{
    m_refusedText.reset();
    {
        const QScopedValueRollback guard(m_settingContent, true);
        if (rtf.isEmpty())
            showEmptyDocument();
        else if (!RtfReader::isRtf(rtf))
            showPlainText(rtf);
        else if (!replaceDocument(
                     [&rtf](QTextDocument &document) { return RtfReader::read(rtf, document); }))
            refuse(rtf);
    }
    setLocked(m_locked);
    showFromTop();
    m_changed = false;
}

bool RichTextBox::Locked() const
{
    return isReadOnly();
}

void RichTextBox::setLocked(bool locked)
{
    m_locked = locked;
    // A text shown only in part stays locked: saving the part would lose the rest.
    locked = locked || m_refusedText.has_value();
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
        throw loadFailure(fileName,
                          QStringLiteral("the file is larger than %1 MB").arg(MaxFileBytes >> 20));
    // Read one byte past the limit: the file may grow while it is read.
    const QByteArray content = file->read(MaxFileBytes + 1);
    if (file->error() != QFileDevice::NoError)
        throw loadFailure(fileName, file->errorString());
    if (content.size() > MaxFileBytes)
        throw loadFailure(fileName,
                          QStringLiteral("the file is larger than %1 MB").arg(MaxFileBytes >> 20));

    {
        const QScopedValueRollback guard(m_settingContent, true);
        if (!showFileContent(content))
            throw loadFailure(fileName, tooLargeReason());
    }
    m_refusedText.reset();
    setLocked(m_locked);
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

bool RichTextBox::isRefused() const
{
    return m_refusedText.has_value();
}

// The stored text stays as it was; the box says why it shows none of it.
void RichTextBox::refuse(const QString &rtf)
{
    showPlainText(QStringLiteral("This text could not be shown: %1. It is kept unchanged.")
                      .arg(tooLargeReason()));
    m_refusedText = rtf;
}

void RichTextBox::showFromTop()
{
    // A new document is read from its first line, not from where the last insert left the cursor.
    moveCursor(QTextCursor::Start);
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
    ensureCursorVisible();
}

bool RichTextBox::replaceDocument(const std::function<bool(QTextDocument &)> &fill)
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
    if (!fill(*fresh)) {
        delete fresh;
        return false;
    }
    // Made while the page has no size, the layout lays nothing out until the box gives it one.
    fresh->setPageSize(QSizeF(0, 0));
    fresh->documentLayout();
    KeptObjectHandler::registerOn(*fresh);
    // The box's first document belongs to the editor, which deletes it; the later ones are ours.
    std::unique_ptr<QTextDocument> previous(document()->parent() == this ? document() : nullptr);
    setDocument(fresh);
    connect(fresh, &QTextDocument::contentsChanged, this, [this] {
        if (!m_settingContent)
            m_changed = true;
    });
    return true;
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
        return true;
    });
    setCurrentCharFormat(format);
}

bool RichTextBox::showFileContent(const QByteArray &content)
{
    // Some editors put a UTF-8 mark before rich text too.
    const QByteArray unmarked =
        content.startsWith(Utf8Mark) ? content.mid(Utf8Mark.size()) : content;
    if (RtfReader::isRtf(unmarked))
        return replaceDocument(
            [&unmarked](QTextDocument &document) { return RtfReader::read(unmarked, document); });
    showPlainText(decodePlainText(content));
    return true;
}
