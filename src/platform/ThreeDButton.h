#pragma once

#include <QAbstractButton>
#include <QPixmap>

/// The 3-D command button: its face is its picture, centred, with a raised bevel that
/// sinks while the button is held down, or flat with no bevel. Its caption is kept as
/// text but the face shows only the picture, which carries the words.
class ThreeDButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit ThreeDButton(QWidget *parent = nullptr);

    void setPicture(const QPixmap &picture);
    QPixmap picture() const { return m_picture; }

    /// With a bevel (the default) or flat.
    void setBevel(bool bevel);
    bool bevel() const { return m_bevel; }

    QSize sizeHint() const override;

signals:
    /// Every pointer move over the button, with or without a button held.
    void mouseMoved();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QPixmap m_picture;
    bool m_bevel = true;
};
