#pragma once

#include <QString>

class QWidget;

enum class MessageIcon { None, Exclamation, Stop, Information, Question };
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

/// One modal message box: prompt, title, icon, buttons and the help topic it names.
struct MessageRequest
{
    QString prompt;
    QString title;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    MessageAnswer defaultButton = MessageAnswer::Ok;
    QString helpFile; // named by the box; empty when it names none
    int helpContext = 0;
};

/// Modal message and input boxes. The windows talk only to this interface so that
/// tests can answer the boxes and see exactly what was asked.
class Dialogs
{
public:
    virtual ~Dialogs() = default;
    virtual MessageAnswer messageBox(QWidget *parent, const MessageRequest &request) = 0;
    /// Returns the entry field's text on OK and the empty text on Cancel.
    virtual QString inputBox(QWidget *parent, const QString &prompt, const QString &title,
                             const QString &defaultText) = 0;

    /// Shorthand for the common "exclamation icon, OK button" failure box.
    void warn(QWidget *parent, const QString &prompt, const QString &title)
    {
        MessageRequest request;
        request.prompt = prompt;
        request.title = title;
        request.icon = MessageIcon::Exclamation;
        messageBox(parent, request);
    }
    /// Shorthand for a notice with an OK button and no icon.
    void notice(QWidget *parent, const QString &prompt, const QString &title)
    {
        MessageRequest request;
        request.prompt = prompt;
        request.title = title;
        messageBox(parent, request);
    }
};

/// The real boxes: QMessageBox and QInputDialog.
class QtDialogs : public Dialogs
{
public:
    MessageAnswer messageBox(QWidget *parent, const MessageRequest &request) override;
    QString inputBox(QWidget *parent, const QString &prompt, const QString &title,
                     const QString &defaultText) override;
};
