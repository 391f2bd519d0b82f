/*
 * Gives each companion window its frame, its screen place and its client size in twips, paints an
 * optional background picture, and turns every close into an unload.
 */
#include "companions/CompanionWindow.h"

#include "platform/Twips.h"

#include <QCloseEvent>
#include <QPainter>

CompanionWindow::CompanionWindow(Frame frame, int left, int top, int clientWidth, int clientHeight)
{
    // Tool windows stay out of the task bar.
    if (frame == Frame::Borderless) {
        // Borderless windows keep a fixed size; the titled tool frame only starts at that size and
        // can be resized.
        setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        setFixedSize(Twips::size(clientWidth, clientHeight));
    } else {
        setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                       | Qt::WindowCloseButtonHint);
        resize(Twips::size(clientWidth, clientHeight));
    }
    // The window is destroyed after it closes, so the QPointer that CompanionWindows holds reads
    // null afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    move(Twips::point(left, top));
}

void CompanionWindow::setBackgroundPicture(const QPixmap &picture)
{
    m_background = picture;
    update();
}

void CompanionWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.drawPixmap(0, 0, m_background);
}

void CompanionWindow::closeEvent(QCloseEvent *event)
{
    // Unload steps run before the close is accepted and before the window reports that it has
    // unloaded.
    unloadSteps();
    event->accept();
    emit unloaded();
}
