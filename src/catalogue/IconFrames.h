#pragma once

#include <QtGlobal>

class ImageControl;

/// One tick of a picture button's animation over its run of five frames, the bitmaps
/// `firstFrame` to `firstFrame` + 4: shows the frame `counter` names (0 to 4), then moves the
/// counter on, back to 0 after the last. A counter outside the run does nothing; a frame
/// that cannot be loaded leaves the picture shown and the counter still moves on.
void showNextFrame(ImageControl &button, int firstFrame, qint16 &counter);
