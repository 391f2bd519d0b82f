// Draws every built-in bitmap and writes it as <id>.png into the bitmaps folder
// (the source tree's resources/bitmaps, or the folder given as the only argument).

#include "Catalogue.h"

#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const QString folder =
        arguments.size() > 1 ? arguments.at(1) : QStringLiteral(QUORVENA_BITMAPS_DIR);
    QTextStream err(stderr);
    if (!QDir().mkpath(folder)) {
        err << "cannot create " << folder << '\n';
        return 1;
    }

    const QMap<int, QImage> pictures = drawAllPictures();
    for (auto it = pictures.cbegin(); it != pictures.cend(); ++it) {
        const QString path =
            QDir(folder).filePath(QString::number(it.key()) + QStringLiteral(".png"));
        if (!it.value().save(path, "PNG")) {
            err << "cannot write " << path << '\n';
            return 1;
        }
    }
    QTextStream(stdout) << "wrote " << pictures.size() << " pictures to " << folder << '\n';
    return 0;
}
