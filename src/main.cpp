#include "catalogue/Quorvena.h"
#include "companions/CompanionWindows.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QtDialogs dialogs;
    SystemClock clock;
    CompanionWindows companions;
    Quorvena window(dialogs, clock, companions);
    window.show();
    return app.exec();
}
