#pragma once

#include "platform/ClickTracking.h"

#include <QLabel>

/// A label control: centred caption, transparent unless given a back colour, reporting
/// clicks and every pointer move over it. It takes no keyboard focus.
class LabelControl : public QLabel
{
    Q_OBJECT
public:
    explicit LabelControl(const QString &caption = QString(), QWidget *parent = nullptr);

    void setForeColor(const QColor &color);
    QColor foreColor() const;

    /// Makes the label opaque in this colour.
    void setBackColor(const QColor &color);

signals:
    void clicked();
    /// Every pointer move over the label, with or without a button held.
    void mouseMoved();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    ClickTracking m_click;
};
