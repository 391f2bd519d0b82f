#pragma once

#include <QImage>
#include <QMap>

/// Every built-in bitmap by its resource id.
QMap<int, QImage> drawAllPictures();
