#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

/// Window definitions are laid out in twips; at 96 dots per inch 15 twips make a pixel.
namespace Twips {
constexpr int PerPixel = 15;

constexpr int toPixels(int twips)
{
    return twips / PerPixel;
}

inline QRect rect(int left, int top, int width, int height)
{
    return QRect(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
}
inline QSize size(int width, int height)
{
    return QSize(toPixels(width), toPixels(height));
}
inline QPoint point(int left, int top)
{
    return QPoint(toPixels(left), toPixels(top));
}

/// A place as the window definitions write it: left, top, width and height in twips.
struct Rect
{
    int left, top, width, height;
    QRect toPixels() const { return rect(left, top, width, height); }
};
} // namespace Twips
