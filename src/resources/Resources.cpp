#include "resources/Resources.h"

#include <QFile>
#include <QImage>

namespace Resources {

QByteArray load(const char *type, int id)
{
    if (qstrcmp(type, "ATM_SOUND") != 0)
        return {};
    QFile file(QStringLiteral(":/quorvena/sounds/%1.wav").arg(id));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QPixmap bitmap(int id)
{
    // Through QImage, so that no pixmap cache hands back a picture loaded earlier.
    const QImage image(QStringLiteral(":/quorvena/bitmaps/%1.png").arg(id));
    return QPixmap::fromImage(image);
}

} // namespace Resources
