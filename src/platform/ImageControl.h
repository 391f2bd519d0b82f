#pragma once

#include "platform/ClickTracking.h"

#include <QByteArray>
#include <QFuture>
#include <QImage>
#include <QPixmap>
#include <QWidget>

/// An image control: shows a picture, stretched over the control or at its own size,
/// and reports clicks and every pointer move over it. It takes no keyboard focus.
class ImageControl : public QWidget
{
    Q_OBJECT
public:
    explicit ImageControl(QWidget *parent = nullptr);

    /// Stretched: the picture fills the control. Not stretched: the control takes the
    /// picture's size, its top-left corner staying in place.
    void setStretch(bool stretch);
    bool stretch() const { return m_stretch; }

    /// A thin single border drawn around the picture.
    void setBorder(bool border);
    bool border() const { return m_border; }

    void setPicture(const QPixmap &picture);
    QPixmap picture() const { return m_picture; }

    /// The picture from a picture file's bytes, decoded as PictureFile decodes them, and
    /// kept as they came so that they can be stored again; bytes it refuses show none.
    void setPictureData(const QByteArray &bytes);
    /// The same, for bytes whose picture the caller has decoded already.
    void setPictureData(const QByteArray &bytes, const QImage &decoded);
    /// The bytes last given to setPictureData(); empty for a picture set otherwise.
    QByteArray pictureData() const { return m_pictureData; }

signals:
    void clicked();
    /// Every pointer move over the control, with or without a button held.
    void mouseMoved();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void fitToPicture();
    QRect pictureArea() const;
    void startStretching();
    QPixmap stretchedTo(const QSize &size);

    QPixmap m_picture;
    QPixmap m_stretched;
    QFuture<QImage> m_stretching; // the picture being stretched to the control's size
    QByteArray m_pictureData;
    bool m_stretch = false;
    bool m_border = false;
    ClickTracking m_click;
};
