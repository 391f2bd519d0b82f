#include "catalogue/IconFrames.h"

#include "platform/ImageControl.h"
#include "resources/Resources.h"

namespace {
constexpr qint16 LastFrame = 4;
}

void showNextFrame(ImageControl &button, int firstFrame, qint16 &counter)
{
    if (counter < 0 || counter > LastFrame)
        return;
    // Loaded afresh at every tick; the button keeps its own way of drawing it.
    const QPixmap picture = Resources::bitmap(firstFrame + counter);
    if (!picture.isNull())
        button.setPicture(picture);
    counter = counter == LastFrame ? qint16(0) : qint16(counter + 1);
}
