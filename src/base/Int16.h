#pragma once

#include "base/Failure.h"

#include <QtGlobal>

#include <limits>

/// Converts to a 16-bit integer as the window's variables hold them; a value that does not
/// fit fails as an overflow instead of wrapping round.
inline qint16 toInt16(qint64 value)
{
    if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
        throw Failure(QStringLiteral("Overflow"));
    return static_cast<qint16>(value);
}
