#pragma once
// Window icons in sixteen colours and the hand pointer over the studio's emblem.

#include <QImage>

namespace Icons {

/// 32 x 32: the catalogue window's icon, a framed picture.
QImage application();
/// 32 x 32: an index card with a small portrait.
QImage indexCard();
/// 32 x 32: a compact disc.
QImage compactDisc();
/// 32 x 32 with transparency: a hand pointing up; its fingertip is at (10, 1).
QImage emblemPointer();

} // namespace Icons
