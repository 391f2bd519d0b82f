#pragma once

#include <QPixmap>
#include <QWidget>

/// The 3-D panel: a container whose background picture is stretched over the whole panel
/// (its back colour shows where there is none). Its caption is kept but never drawn, as
/// the picture covers it. Showing the panel brings it in front of its siblings, so of two
/// panels at one place the one shown last is seen.
class ThreeDPanel : public QWidget
{
    Q_OBJECT
public:
    explicit ThreeDPanel(QWidget *parent = nullptr);

    void setBackground(const QPixmap &picture);
    QPixmap background() const { return m_background; }

    void setBackColor(const QColor &color);

    void setCaption(const QString &caption) { m_caption = caption; }
    QString caption() const { return m_caption; }

    void setVisible(bool visible) override;

signals:
    /// A pointer move over the panel itself; moves over its children are theirs.
    void mouseMoved();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QPixmap m_background;
    QString m_caption;
};
