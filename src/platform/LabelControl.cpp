/*
 * Sets up a wrapping caption label, centred at the top, that never takes focus. Colours go through
 * Looks, so only a back colour makes it opaque. Presses and releases go to m_click, which decides
 * whether a release counts as a click.
 */
#include "platform/LabelControl.h"

#include "platform/Looks.h"

LabelControl::LabelControl(const QString &caption, QWidget *parent) : QLabel(caption, parent)
{
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setWordWrap(true);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

void LabelControl::setForeColor(const QColor &color)
{
    Looks::setColour(this, {QPalette::WindowText}, color);
}

QColor LabelControl::foreColor() const
{
    return palette().color(QPalette::WindowText);
}

void LabelControl::setBackColor(const QColor &color)
{
    // Turns auto-fill on, so from here on the label is no longer transparent.
    Looks::setFilledColour(this, {QPalette::Window}, color);
}

void LabelControl::mousePressEvent(QMouseEvent *event)
{
    m_click.press(event);
}

void LabelControl::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_click.release(this, event))
        emit clicked();
}

void LabelControl::mouseMoveEvent(QMouseEvent *)
{
    // Accepted here, so the move never reaches the container: it is this label's alone.
    emit mouseMoved();
}
