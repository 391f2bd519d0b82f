#pragma once

#include <QMouseEvent>
#include <QWidget>

/// A click as the controls' users expect it: the left button pressed on a control and
/// released over the same control.
class ClickTracking
{
public:
    void press(const QMouseEvent *event) { m_pressed = event->button() == Qt::LeftButton; }

    /// True when this release completes a click on `control`.
    bool release(const QWidget *control, const QMouseEvent *event)
    {
        const bool click = m_pressed && event->button() == Qt::LeftButton
            && control->rect().contains(event->position().toPoint());
        m_pressed = false;
        return click;
    }

private:
    bool m_pressed = false;
};
