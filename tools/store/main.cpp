// quorvena-store PATH          creates a new, empty record store
// quorvena-store --demo PATH   creates the demo catalogue
#include "demo/DemoCatalogue.h"
#include "store/Database.h"
#include "store/StoreBuilder.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

// Exits with 2 for bad usage, 1 when creating or filling the store throws StoreError, and 0
// otherwise.
int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QStringList arguments = application.arguments().mid(1);
    // --demo may appear anywhere and more than once; removeAll drops every copy, leaving only the
    // path.
    const bool demo = arguments.removeAll(QStringLiteral("--demo")) > 0;
    // Any other dash argument is refused rather than being taken as a path.
    if (arguments.size() != 1 || arguments.first().startsWith(u'-')) {
        std::fputs("usage: quorvena-store [--demo] PATH\n", stderr);
        return 2;
    }
    try {
        // The database lives only until the end of the try block.
        std::unique_ptr<Database> database = StoreBuilder::createStore(arguments.first());
        if (demo)
            DemoCatalogue::fill(*database);
    } catch (const StoreError &error) {
        std::fprintf(stderr, "quorvena-store: %s\n", qPrintable(error.message()));
        return 1;
    }
    return 0;
}
