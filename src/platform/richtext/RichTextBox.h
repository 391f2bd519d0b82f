#pragma once
// CONTRACT (written before the implementation): the public names below are what the
// windows call. The implementer may add members, but must not rename or remove these.

#include <QTextEdit>

/// The rich-text box: shows and edits an RTF document.
class RichTextBox : public QTextEdit
{
    Q_OBJECT
public:
    explicit RichTextBox(QWidget *parent = nullptr);

    /// The document as RTF text (what the bound field `pagina` holds).
    QString textRTF() const;
    /// Replaces the document with an RTF text; text that is not RTF shows as plain text.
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
};
