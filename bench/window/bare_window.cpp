// The yardstick of the start-up benchmark: an empty Qt Widgets window of the catalogue window's
// size and place, started and timed the same way, and linking Qt Widgets alone.
#include "platform/FirstPaintProbe.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setGeometry(Twips::rect(45, 330, 11925, 8595));
    window.show();
    FirstPaintProbe::watch(window.windowHandle());
    return app.exec();
}
