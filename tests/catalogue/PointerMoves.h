#pragma once

#include <QCursor>
#include <QTest>
#include <QWidget>

/// Real pointer moves over a shown window: the window system hands each move to whatever
/// control lies in front at its point, as the user's pointer would.
namespace PointerMoves {

/// Shows the window with the pointer outside it, so that the first move is a real one.
inline void showWithPointerOutside(QWidget *window)
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCursor::setPos(window->mapToGlobal(QPoint(-2, -2)));
}

/// Moves the pointer to `at` within `control` (its centre by default). The platform drops
/// a move to the point the pointer is already on.
inline void moveOver(QWidget *control, QPoint at = QPoint())
{
    QTest::mouseMove(control, at);
}

} // namespace PointerMoves
