/*
 * Loads built-in sounds and bitmaps from the Qt resource system by numeric id, giving empty bytes
 * or a null image when the resource is missing.
 */
#include "resources/Resources.h"

#include <QFile>
#include <QImage>

namespace Resources {

QByteArray load(const char *type, int id)
{
    // Only the ATM_SOUND type is held; any other type gives empty bytes.
    if (qstrcmp(type, "ATM_SOUND") != 0)
        return {};
    QFile file(QStringLiteral(":/quorvena/sounds/%1.wav").arg(id));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QImage image(int id)
{
    const QImage decoded(QStringLiteral(":/quorvena/bitmaps/%1.png").arg(id));
    // A missing or undecodable file gives a null image, returned without conversion.
    if (decoded.isNull())
        return decoded;
    return decoded.convertToFormat(decoded.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                             : QImage::Format_RGB32);
}

QPixmap bitmap(int id)
{
    // Through QImage, so that no pixmap cache hands back a picture loaded earlier.
    return QPixmap::fromImage(image(id));
}

} // namespace Resources
