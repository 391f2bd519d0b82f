#pragma once

#include <QColor>

/// Window definitions write colours as &H00BBGGRR: blue, green, red from the high byte down.
constexpr QRgb rgbFromBgr(quint32 bgr)
{
    return qRgb(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

inline QColor colorFromBgr(quint32 bgr)
{
    return QColor(rgbFromBgr(bgr));
}
