#pragma once
// The large pictures: the catalogue window's backdrop and logo, the panels' background,
// the companion windows' pictures and the farewell window's picture and emblem.

#include <QImage>

namespace Scenes {

/// 640 x 480 in 256 colours: a dark frame with a column of control sockets at the left.
QImage backdrop();
/// 167 x 134: white lettering on black.
QImage logo();
/// 88 x 172: a dark panel with a thin metal frame and warm streaks.
QImage panelBackground();
/// 405 x 312: a sample painting shown before the first page is read.
QImage sampleArtwork();
/// 314 x 404: a black panel in a stone-and-metal frame, a metal arm ending in a lens at the lower
/// left.
QImage companionBackground();
/// 102 x 97: a circular portrait.
QImage portrait();
/// 405 x 312: a golden abstract figure on black.
QImage farewellPicture();
/// 87 x 95: the studio's emblem.
QImage emblem();

} // namespace Scenes
