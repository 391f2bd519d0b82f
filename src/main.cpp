#include "catalogue/Quorvena.h"
#include "companions/CompanionWindows.h"
#include "companions/QtMediaPlayer.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FirstPaintProbe.h"
#include "platform/FontWarmUp.h"
#include "shell/DesktopShellOpener.h"
#include "sound/SoundEffects.h"
#include "sound/SoundThread.h"

#include <QApplication>
#include <QDir>

int main(int argc, char *argv[])
{
    FontWarmUp fonts;
    QApplication app(argc, argv);
    QtDialogs dialogs;
    SystemClock clock;
    QtMediaPlayerFactory media;
    // Made after the application, so the audio stack closes while it still exists.
    SoundThread player;
    SoundEffects sound(player);
    DesktopShellOpener shell;
    // Leaving through the farewell window ends at once: the windows are destroyed on the
    // way out of main() without running their unload steps.
    // The program works in the folder it is started in: the record store, the music, the
    // web shortcut and the import panel's first listing are there.
    const QString folder = QDir::currentPath();
    CompanionWindows companions(
        {dialogs, media, sound, shell, folder, folder, [] { QCoreApplication::exit(0); }});
    Quorvena window(dialogs, clock, sound, companions, folder);
    window.show();
    FirstPaintProbe::watch(window.windowHandle());
    return app.exec();
}
