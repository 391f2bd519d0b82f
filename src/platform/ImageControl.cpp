#include "platform/ImageControl.h"

#include "base/Failure.h"
#include "formats/PictureFile.h"

#include <QPainter>
#include <QtConcurrent>

namespace {
constexpr int BorderWidth = 1;
}

ImageControl::ImageControl(QWidget *parent) : QWidget(parent)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

void ImageControl::setStretch(bool stretch)
{
    m_stretch = stretch;
    fitToPicture();
    startStretching();
    update();
}

void ImageControl::setBorder(bool border)
{
    m_border = border;
    fitToPicture();
    startStretching();
    update();
}

void ImageControl::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    m_stretched = QPixmap();
    m_pictureData.clear();
    fitToPicture();
    startStretching();
    update();
}

// A stretched picture set while the window is still being built is scaled on a worker thread,
// so that a large one (the backdrop) is ready by its first paint. A shown control, such as an
// animated button at each tick, scales at its paint as before: no worker for every frame.
void ImageControl::startStretching()
{
    m_stretching = QFuture<QImage>();
    if (!m_stretch || m_picture.isNull() || isVisible())
        return;
    const QSize size = pictureArea().size();
    if (size.isEmpty() || size == m_picture.size())
        return;
    m_stretching = QtConcurrent::run([image = m_picture.toImage(), size] {
        return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    });
}

QPixmap ImageControl::stretchedTo(const QSize &size)
{
    QFuture<QImage> stretching = std::exchange(m_stretching, QFuture<QImage>());
    if (stretching.isValid()) {
        QImage stretched = stretching.result();
        if (stretched.size() == size)
            return QPixmap::fromImage(std::move(stretched));
    }
    return m_picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void ImageControl::setPictureData(const QByteArray &bytes)
{
    // Decoded as the import decodes a picture file, so every picture it took shows here.
    QImage decoded;
    try {
        decoded = PictureFile::decode(bytes).image;
    } catch (const Failure &) {
        // Bytes that hold no picture the import would take show none, and are kept as they are.
    }
    setPictureData(bytes, decoded);
}

void ImageControl::setPictureData(const QByteArray &bytes, const QImage &decoded)
{
    setPicture(QPixmap::fromImage(decoded));
    m_pictureData = bytes;
}

QRect ImageControl::pictureArea() const
{
    return m_border ? rect().adjusted(BorderWidth, BorderWidth, -BorderWidth, -BorderWidth)
                    : rect();
}

void ImageControl::fitToPicture()
{
    // An empty picture leaves the control as it is: there is no size to take.
    if (m_stretch || m_picture.isNull())
        return;
    const int frame = m_border ? 2 * BorderWidth : 0;
    resize(m_picture.deviceIndependentSize().toSize() + QSize(frame, frame));
}

void ImageControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_border) {
        painter.setPen(Qt::black);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    const QRect area = pictureArea();
    if (m_picture.isNull())
        return;
    if (m_stretch) {
        // Scaled once per size: the backdrop is repainted under every control that changes.
        if (m_stretched.size() != area.size())
            m_stretched = stretchedTo(area.size());
        painter.drawPixmap(area.topLeft(), m_stretched);
    } else {
        painter.drawPixmap(area.topLeft(), m_picture);
    }
}

void ImageControl::mousePressEvent(QMouseEvent *event)
{
    m_click.press(event);
}

void ImageControl::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_click.release(this, event))
        emit clicked();
}

void ImageControl::mouseMoveEvent(QMouseEvent *)
{
    // Accepted here, so the move never reaches the container: it is this control's alone.
    emit mouseMoved();
}
