#pragma once

#include <QTextEdit>

#include <functional>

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

private:
    void replaceDocument(const std::function<void(QTextDocument &)> &fill);
    void showFromTop();
    void showEmptyDocument();
    void showPlainText(const QString &text);
    void showFileContent(const QByteArray &content);

    bool m_changed = false;
    bool m_settingContent = false;
};
