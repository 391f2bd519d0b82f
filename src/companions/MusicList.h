#pragma once

#include <QListWidget>

/// The music chooser's list: it reports a choice on every left click on an entry and on
/// every change of the current entry by the keys or by dragging, once each. The other
/// mouse buttons neither move the current entry nor choose.
class MusicList : public QListWidget
{
    Q_OBJECT
public:
    explicit MusicList(QWidget *parent = nullptr);

signals:
    void entryChosen();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
};
