#pragma once

#include <QString>
#include <QStringList>
#include <QVarLengthArray>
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

/// `text` as the design's 16-bit integer conversion reads it: blanks around a decimal
/// number with an optional sign, fraction and exponent ("2.0", " 7 ", "1e2"), rounded to
/// the nearest whole number, a half to the even one; nothing for other text or a number
/// outside -32768 to 32767.
std::optional<qint16> integerFromText(const QString &text);
/// A number converted the same way; nothing for anything that is not a number.
std::optional<qint16> integerFromNumber(const QVariant &value);

} // namespace FieldValue

/// Text keys that compare without regard to letter case, for every letter: Unicode simple
/// case folding, which maps each letter to one letter, so "ÉVORA" and "Évora" are equal.
namespace TextKey {

/// `text` with each letter replaced by its simple case folding.
QString folded(const QString &text);

/// The spellings of a key that the engine's NOCASE collation tells apart although they fold
/// equal: each letter in every case it has, except that A to Z count once, as NOCASE takes
/// them as equal already. Each is spelled only when asked for, as a seek mostly needs the first.
class Spellings
{
public:
    /// The spellings of `key`, or, when the whole key has more than `most`, those of its
    /// longest beginning that has no more.
    explicit Spellings(const QString &key, int most = 16);

    /// True for spellings of the whole key; else they are of its first letters only.
    bool whole() const { return m_whole; }
    qint64 count() const { return m_count; }
    /// Spelling `n` of count(), in NOCASE order.
    QString text(qint64 n) const;

private:
    struct Letter
    {
        qsizetype from; // where it stands in the key
        qsizetype to;
        const QList<char32_t> *choices; // in NOCASE order
    };

    QString m_key;
    qsizetype m_spelled; // the length of the key's beginning that is spelled
    QVarLengthArray<Letter, 8> m_letters;
    qint64 m_count = 1;
    bool m_whole = true;
};

/// The text just past every text that begins with `start` in NOCASE order: `start` with its
/// last letter the next one. Nothing when `start` is empty or ends in the last code point.
std::optional<QString> endOfStart(const QString &start);

} // namespace TextKey
