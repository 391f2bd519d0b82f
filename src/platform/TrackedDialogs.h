#pragma once

#include "platform/Dialogs.h"

/// The boxes of one window: each is passed on to the dialogs behind, and the window can
/// ask whether one of them is open, for work that must wait while the window is modal.
class TrackedDialogs : public Dialogs
{
public:
    explicit TrackedDialogs(Dialogs &shown) : m_shown(shown) { }

    MessageAnswer messageBox(QWidget *parent, const MessageRequest &request) override
    {
        const OpenBox open(m_openBoxes);
        return m_shown.messageBox(parent, request);
    }
    QString inputBox(QWidget *parent, const QString &prompt, const QString &title,
                     const QString &defaultText) override
    {
        const OpenBox open(m_openBoxes);
        return m_shown.inputBox(parent, prompt, title, defaultText);
    }

    /// True while a box shown through this object has not been closed.
    bool anyOpen() const { return m_openBoxes > 0; }

private:
    // Counts a box as open for as long as it lives, however it is left.
    class OpenBox
    {
    public:
        explicit OpenBox(int &openBoxes) : m_openBoxes(openBoxes) { ++m_openBoxes; }
        ~OpenBox() { --m_openBoxes; }
        OpenBox(const OpenBox &) = delete;
        OpenBox &operator=(const OpenBox &) = delete;

    private:
        int &m_openBoxes;
    };

    Dialogs &m_shown;
    int m_openBoxes = 0;
};
