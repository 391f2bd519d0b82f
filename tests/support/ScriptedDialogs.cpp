/*
 * Each box is recorded first, then the whileOpen action runs as if the box were showing, and only
 * then is an answer taken from the matching queue, with a default when that queue is empty.
 */
#include "ScriptedDialogs.h"

MessageAnswer ScriptedDialogs::messageBox(QWidget *, const MessageRequest &request)
{
    messages.append(request);
    if (m_whileOpen)
        m_whileOpen();
    if (!m_messageAnswers.isEmpty())
        return m_messageAnswers.dequeue();
    // A Yes/No box gets its own default button; any other box gets Ok.
    return request.buttons == MessageButtons::YesNo ? request.defaultButton : MessageAnswer::Ok;
}

QString ScriptedDialogs::inputBox(QWidget *, const QString &prompt, const QString &title,
                                  const QString &defaultText)
{
    inputs.append({prompt, title, defaultText});
    if (m_whileOpen)
        m_whileOpen();
    // An empty input queue means OK on the default text.
    return m_inputAnswers.isEmpty() ? defaultText : m_inputAnswers.dequeue();
}

QStringList ScriptedDialogs::messageTexts() const
{
    QStringList texts;
    for (const MessageRequest &request : messages)
        texts.append(request.title + u'|' + request.prompt);
    return texts;
}

void ScriptedDialogs::clear()
{
    messages.clear();
    inputs.clear();
    m_messageAnswers.clear();
    m_inputAnswers.clear();
}
