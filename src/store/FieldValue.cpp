#include "store/FieldValue.h"

#include <cmath>
#include <limits>

namespace FieldValue {

std::optional<qint64> wholeNumber(const QString &text)
{
    const QString trimmed = text.trimmed();
    const qsizetype firstDigit = trimmed.startsWith(u'+') || trimmed.startsWith(u'-') ? 1 : 0;
    if (trimmed.size() == firstDigit)
        return std::nullopt;
    for (qsizetype i = firstDigit; i < trimmed.size(); ++i) {
        if (trimmed[i] < u'0' || trimmed[i] > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const qint64 number = trimmed.toLongLong(&ok);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

std::optional<qint16> toInt16(const QVariant &value)
{
    std::optional<qint64> whole;
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        whole = value.toLongLong();
        break;
    case QMetaType::Double: {
        const double number = value.toDouble();
        if (std::isfinite(number) && number == std::trunc(number) && std::abs(number) < 1e15)
            whole = qint64(number);
        break;
    }
    case QMetaType::QString:
        whole = wholeNumber(value.toString());
        break;
    default:
        break;
    }
    if (!whole || *whole < std::numeric_limits<qint16>::min() || *whole > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return qint16(*whole);
}

} // namespace FieldValue
