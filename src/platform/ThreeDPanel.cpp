#include "platform/ThreeDPanel.h"

#include "platform/Looks.h"

#include <QMouseEvent>
#include <QPainter>

ThreeDPanel::ThreeDPanel(QWidget *parent) : QWidget(parent)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

void ThreeDPanel::setBackground(const QPixmap &picture)
{
    m_background = picture;
    update();
}

void ThreeDPanel::setBackColor(const QColor &color)
{
    Looks::setFilledColour(this, {QPalette::Window}, color);
}

void ThreeDPanel::setVisible(bool visible)
{
    const bool becomesVisible = visible && isHidden();
    QWidget::setVisible(visible);
    if (becomesVisible)
        raise();
}

void ThreeDPanel::paintEvent(QPaintEvent *)
{
    if (m_background.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), m_background);
}

void ThreeDPanel::mouseMoveEvent(QMouseEvent *event)
{
    // A child that does not track the pointer passes its moves up to the panel; they
    // still belong to the child, not to the panel.
    event->accept();
    if (!childAt(event->position().toPoint()))
        emit mouseMoved();
}
