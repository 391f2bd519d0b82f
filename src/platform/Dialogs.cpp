/*
 * Turns a MessageRequest into a modal QMessageBox and maps the pressed button back to a
 * MessageAnswer. The input box wraps QInputDialog::getText and turns Cancel into an empty string.
 */
#include "platform/Dialogs.h"

#include <QInputDialog>
#include <QMessageBox>

namespace {
// MessageIcon::None leaves the switch and gets NoIcon.
QMessageBox::Icon toQt(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::Stop:
        return QMessageBox::Critical;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}
} // namespace

MessageAnswer QtDialogs::messageBox(QWidget *parent, const MessageRequest &request)
{
    QMessageBox box(toQt(request.icon), request.title, request.prompt, QMessageBox::NoButton,
                    parent);
    // A Yes/No box takes Yes as its default only when the request asks for Yes; any other default,
    // Ok included, makes No the default. Escape answers No.
    if (request.buttons == MessageButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(request.defaultButton == MessageAnswer::Yes ? QMessageBox::Yes
                                                                         : QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    // An OK box, or any button other than Yes or No, answers Ok.
    switch (box.exec()) {
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    default:
        return MessageAnswer::Ok;
    }
}

QString QtDialogs::inputBox(QWidget *parent, const QString &prompt, const QString &title,
                            const QString &defaultText)
{
    // The accepted flag, not the returned text, tells OK from Cancel, so OK on an empty field also
    // yields an empty string.
    bool accepted = false;
    const QString text =
        QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, defaultText, &accepted);
    return accepted ? text : QString();
}
