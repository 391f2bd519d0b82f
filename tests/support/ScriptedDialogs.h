#pragma once

#include "platform/Dialogs.h"

#include <QList>
#include <QQueue>
#include <QStringList>

#include <functional>

/// Answers message and input boxes from a script and records what was asked.
/// With nothing scripted, a message box is answered with its default button and an
/// input box with OK on its default text.
class ScriptedDialogs : public Dialogs
{
public:
    struct InputRequest
    {
        QString prompt;
        QString title;
        QString defaultText;
    };

    MessageAnswer messageBox(QWidget *parent, const MessageRequest &request) override;
    QString inputBox(QWidget *parent, const QString &prompt, const QString &title,
                     const QString &defaultText) override;

    void answerNextMessage(MessageAnswer answer) { m_messageAnswers.enqueue(answer); }
    /// The text the next input box returns (the empty text stands for Cancel too).
    void answerNextInput(const QString &text) { m_inputAnswers.enqueue(text); }
    /// Runs while a box is "open", to see what the program does meanwhile.
    void whileOpen(std::function<void()> action) { m_whileOpen = std::move(action); }

    QList<MessageRequest> messages;
    QList<InputRequest> inputs;

    /// "title|prompt" of every message box so far, for compact comparisons.
    QStringList messageTexts() const;
    void clear();

private:
    QQueue<MessageAnswer> m_messageAnswers;
    QQueue<QString> m_inputAnswers;
    std::function<void()> m_whileOpen;
};
