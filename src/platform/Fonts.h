#pragma once

#include <QFont>
#include <QString>

/// A font as the window definitions name it: family, size in points with its fraction, bold.
inline QFont definedFont(const QString &family, qreal pointSize, bool bold = false)
{
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}
