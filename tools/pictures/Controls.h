#pragma once
// Faces of the catalogue window's small controls: plates, tiles, bars, buttons.

#include <QImage>
#include <QString>

namespace Controls {

/// 53 x 36: an eye-shaped sign bearing the word Stop.
QImage pauseSign();
/// 20 x 20: a grey sphere.
QImage greySphere();
/// 62 x 25: yellow-green `word` on black beside a small cyan lamp.
QImage plate(const QString &word);
/// 32 x 32: a blue glass `letter` inside four grey corner brackets.
QImage tile(const QString &letter);
/// 32 x 32: a blue glass ball bearing a white P inside four grey corner brackets.
QImage searchButton();
/// 62 x 16: a silver bar with the black word Close, with yellow end caps when `capped`.
QImage closeBar(bool capped);
/// 31 x 26: an orange X.
QImage exitX();

} // namespace Controls
