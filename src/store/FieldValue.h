#pragma once

#include <QString>
#include <QVariant>
#include <optional>

/// Conversions of stored values and keys that callers rely on being strict.
namespace FieldValue {

/// The whole decimal number `text` holds after trimming blanks (an optional sign, then
/// digits only); nothing for any other text.
std::optional<qint64> wholeNumber(const QString &text);

/// `value` as a 16-bit number: a whole number from -32768 to 32767, stored as a number
/// or as text; nothing for Null, fractions, other text and values out of range.
std::optional<qint16> toInt16(const QVariant &value);

} // namespace FieldValue
