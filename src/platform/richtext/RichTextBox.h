#pragma once

#include <QTextEdit>

#include <functional>
#include <optional>

/// The rich-text box: shows and edits an RTF document.
class RichTextBox : public QTextEdit
{
    Q_OBJECT
    Q_PROPERTY(QString textRTF READ textRTF WRITE setTextRTF USER true)
    Q_PROPERTY(bool Locked READ Locked WRITE setLocked)
public:
    /// A file larger than this is refused by LoadFile: a page's text is a few kilobytes,
    /// and a bigger file would stall the window while it is read.
    static constexpr qint64 MaxFileBytes = 16 * 1024 * 1024;

    explicit RichTextBox(QWidget *parent = nullptr);

    /// The document as RTF text (what the bound field `pagina` holds).
    QString textRTF() const;
    /// Replaces the document with an RTF text; text that is not RTF shows as plain text.
    /// An empty text gives the empty document the box starts with. Clears isChanged().
    /// A text too large to read whole is refused: the box says so, stays locked, and
    /// textRTF() gives the text back unchanged.
    void setTextRTF(const QString &rtf);

    /// Locked: the user cannot change the text, but can still select and scroll.
    bool Locked() const;
    void setLocked(bool locked);

    /// Replaces the document with a file's content (RTF, else plain text). Throws Failure
    /// naming the file and the reason when it cannot be read or is too large; the
    /// document then stays as it was.
    void LoadFile(const QString &fileName);

    /// Gives the keyboard focus to the box.
    void SetFocus();

    /// True when the user changed the document since it was last set from outside.
    bool isChanged() const;
    /// True while the box holds a text it refused to show.
    bool isRefused() const;

private:
    bool replaceDocument(const std::function<bool(QTextDocument &)> &fill);
    void refuse(const QString &rtf);
    void showFromTop();
    void showEmptyDocument();
    void showPlainText(const QString &text);
    bool showFileContent(const QByteArray &content);

    std::optional<QString> m_refusedText;
    bool m_locked = false;
    bool m_changed = false;
    bool m_settingContent = false;
};
