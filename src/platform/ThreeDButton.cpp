/*
 * Paints a picture button by hand: a button-coloured fill, an optional shaded bevel that sinks
 * while isDown() holds, the picture centred and nudged one pixel when sunken, and a focus frame
 * inside the bevel. sizeHint adds the bevel on both sides to the picture's size.
 */
#include "platform/ThreeDButton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <qdrawutil.h>

namespace {
constexpr int BevelWidth = 2;
}

ThreeDButton::ThreeDButton(QWidget *parent) : QAbstractButton(parent)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

void ThreeDButton::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    update();
}

void ThreeDButton::setBevel(bool bevel)
{
    m_bevel = bevel;
    update();
}

QSize ThreeDButton::sizeHint() const
{
    // A bevel on both sides: a 30x20 picture hints 34x24, and a flat button hints 30x20.
    const int frame = m_bevel ? 2 * BevelWidth : 0;
    return m_picture.deviceIndependentSize().toSize() + QSize(frame, frame);
}

void ThreeDButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().button());
    const bool sunken = isDown();
    if (m_bevel)
        qDrawShadePanel(&painter, rect(), palette(), sunken, BevelWidth);

    if (!m_picture.isNull()) {
        QRect face(QPoint(), m_picture.deviceIndependentSize().toSize());
        face.moveCenter(rect().center());
        if (sunken)
            face.translate(1, 1);
        painter.drawPixmap(face.topLeft(), m_picture);
    }

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect =
            rect().adjusted(BevelWidth + 1, BevelWidth + 1, -BevelWidth - 1, -BevelWidth - 1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void ThreeDButton::mouseMoveEvent(QMouseEvent *event)
{
    // The base class goes first, so that dragging off and back onto the button still updates
    // isDown(). Accepting the move then keeps it from reaching the parent.
    QAbstractButton::mouseMoveEvent(event);
    event->accept();
    emit mouseMoved();
}
