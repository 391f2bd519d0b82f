#include "catalogue/Quorvena.h"
#include "companions/CompanionWindows.h"
#include "companions/QtMediaPlayer.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FirstPaintProbe.h"

#include <QApplication>
#include <QDir>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QtDialogs dialogs;
    SystemClock clock;
    QtMediaPlayerFactory media;
    // Leaving through the farewell window ends at once: the windows are destroyed on the
    // way out of main() without running their unload steps.
    CompanionWindows companions({dialogs, media, QDir::currentPath(), [] { QCoreApplication::exit(0); }});
    Quorvena window(dialogs, clock, companions);
    window.show();
    FirstPaintProbe::watch(window.windowHandle());
    return app.exec();
}
