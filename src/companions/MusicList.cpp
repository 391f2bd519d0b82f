/*
 * A list with extended selection that emits entryChosen after a left click lands on an entry, and
 * whenever a key press or a drag moves the current row; presses of other buttons are swallowed.
 */
#include "companions/MusicList.h"

#include <QMouseEvent>

MusicList::MusicList(QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
}

void MusicList::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    QListWidget::mousePressEvent(event);
    // Checked after the base handler has run. A click below the last entry chooses nothing, while
    // a click on the current entry again still emits.
    if (indexAt(event->position().toPoint()).isValid())
        emit entryChosen();
}

void MusicList::mouseMoveEvent(QMouseEvent *event)
{
    const int before = currentRow();
    QListWidget::mouseMoveEvent(event);
    if (currentRow() != before)
        emit entryChosen();
}

void MusicList::keyPressEvent(QKeyEvent *event)
{
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    if (currentRow() != before)
        emit entryChosen();
}

void MusicList::focusInEvent(QFocusEvent *event)
{
    // The list starts with no current entry, so the first arrow key reaches the first entry.
    const bool hadCurrent = currentIndex().isValid();
    QListWidget::focusInEvent(event);
    if (!hadCurrent)
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}
