#include "store/FieldValue.h"

#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <limits>

namespace FieldValue {

std::optional<qint64> wholeNumber(const QString &text)
{
    const QStringView trimmed = QStringView(text).trimmed();
    const bool negative = trimmed.startsWith(u'-');
    const qsizetype firstDigit = negative || trimmed.startsWith(u'+') ? 1 : 0;
    if (trimmed.size() == firstDigit)
        return std::nullopt;
    // The magnitude of the most negative number is one more than that of the most positive.
    const quint64 limit = quint64(std::numeric_limits<qint64>::max()) + (negative ? 1 : 0);
    quint64 magnitude = 0;
    for (qsizetype i = firstDigit; i < trimmed.size(); ++i) {
        if (trimmed[i] < u'0' || trimmed[i] > u'9')
            return std::nullopt;
        const unsigned digit = trimmed[i].unicode() - u'0';
        if (magnitude > (limit - digit) / 10)
            return std::nullopt;
        magnitude = magnitude * 10 + digit;
    }
    return negative ? qint64(0 - magnitude) : qint64(magnitude);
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
    if (!whole || *whole < std::numeric_limits<qint16>::min()
        || *whole > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return qint16(*whole);
}

namespace {

std::optional<qint16> roundedToInt16(double number)
{
    // The default rounding mode rounds a half to the even neighbour.
    const double whole = std::nearbyint(number);
    if (!std::isfinite(whole) || whole < std::numeric_limits<qint16>::min()
        || whole > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return qint16(whole);
}

} // namespace

std::optional<qint16> integerFromText(const QString &text)
{
    // A whole number, what a search box mostly holds, needs no decimal conversion.
    if (const std::optional<qint64> whole = wholeNumber(text)) {
        if (*whole < std::numeric_limits<qint16>::min()
            || *whole > std::numeric_limits<qint16>::max())
            return std::nullopt;
        return qint16(*whole);
    }
    static const QRegularExpression decimal(
        QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
    const QString trimmed = text.trimmed();
    if (!decimal.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double number = trimmed.toDouble(&ok);
    return ok ? roundedToInt16(number) : std::nullopt;
}

std::optional<qint16> integerFromNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return value.toLongLong() >= std::numeric_limits<qint16>::min()
                && value.toLongLong() <= std::numeric_limits<qint16>::max()
            ? std::optional<qint16>(qint16(value.toLongLong()))
            : std::nullopt;
    case QMetaType::Double:
    case QMetaType::Float:
        return roundedToInt16(value.toDouble());
    default:
        return std::nullopt;
    }
}

} // namespace FieldValue

namespace TextKey {

namespace {

char32_t nocaseFolded(char32_t c)
{
    return c >= U'A' && c <= U'Z' ? c + (U'a' - U'A') : c;
}

// Every code point whose simple case folding is shared with others, mapped to the spellings
// among them that NOCASE tells apart, in code point order, which is the order of their UTF-8
// bytes and so NOCASE's.
const QHash<char32_t, QList<char32_t>> &nocaseSpellings()
{
    static const QHash<char32_t, QList<char32_t>> table = [] {
        QHash<char32_t, QList<char32_t>> byFolding;
        for (char32_t c = 0; c <= QChar::LastValidCodePoint; ++c) {
            const char32_t folding = QChar::toCaseFolded(c);
            if (folding != c)
                byFolding[folding].append(c);
        }
        QHash<char32_t, QList<char32_t>> table;
        for (auto it = byFolding.cbegin(); it != byFolding.cend(); ++it) {
            QList<char32_t> all = it.value();
            all.prepend(it.key());
            QList<char32_t> spellings;
            for (char32_t spelling : std::as_const(all)) {
                spelling = nocaseFolded(spelling);
                if (!spellings.contains(spelling))
                    spellings.append(spelling);
            }
            std::sort(spellings.begin(), spellings.end());
            for (char32_t c : std::as_const(all))
                table.insert(c, spellings);
        }
        return table;
    }();
    return table;
}

QList<char32_t> codePoints(const QString &text)
{
    QList<char32_t> points;
    for (uint point : text.toUcs4())
        points.append(point);
    return points;
}

// The spellings of `c` that NOCASE tells apart, when it has more than one. Of A to Z only k
// and s have: the Kelvin sign and the long s fold to them.
const QList<char32_t> *spellingsOf(char32_t c)
{
    if (c < 0x80 && nocaseFolded(c) != U'k' && nocaseFolded(c) != U's')
        return nullptr;
    const QHash<char32_t, QList<char32_t>> &table = nocaseSpellings();
    const auto found = table.constFind(c);
    return found == table.cend() ? nullptr : &found.value();
}

} // namespace

QString folded(const QString &text)
{
    QList<char32_t> letters = codePoints(text);
    for (char32_t &letter : letters)
        letter = QChar::toCaseFolded(letter);
    return QString::fromUcs4(letters.constData(), letters.size());
}

Spellings::Spellings(const QString &key, int most) : m_key(key), m_spelled(key.size())
{
    for (qsizetype i = 0; i < key.size();) {
        const bool pair =
            key[i].isHighSurrogate() && i + 1 < key.size() && key[i + 1].isLowSurrogate();
        const char32_t letter =
            pair ? QChar::surrogateToUcs4(key[i], key[i + 1]) : key[i].unicode();
        const qsizetype next = i + (pair ? 2 : 1);
        if (const QList<char32_t> *choices = spellingsOf(letter)) {
            if (m_count * choices->size() > most) {
                m_whole = false;
                m_spelled = i;
                return;
            }
            m_count *= choices->size();
            m_letters.append({i, next, choices});
        }
        i = next;
    }
}

// Each letter's spellings in order, the first letters varying slowest: the texts come out in
// NOCASE order.
QString Spellings::text(qint64 n) const
{
    QVarLengthArray<decltype(QChar::fromUcs4(0)), 8> choices;
    qsizetype size = m_spelled;
    qint64 slower = m_count;
    for (const Letter &letter : m_letters) {
        slower /= letter.choices->size();
        choices.append(QChar::fromUcs4(letter.choices->at((n / slower) % letter.choices->size())));
        size += choices.back().size() - (letter.to - letter.from);
    }
    QString text(size, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    const char16_t *key = reinterpret_cast<const char16_t *>(m_key.constData());
    qsizetype plainFrom = 0;
    for (qsizetype i = 0; i < m_letters.size(); ++i) {
        out = std::copy(key + plainFrom, key + m_letters[i].from, out);
        out = std::copy(choices[i].begin(), choices[i].end(), out);
        plainFrom = m_letters[i].to;
    }
    std::copy(key + plainFrom, key + m_spelled, out);
    return text;
}

std::optional<QString> endOfStart(const QString &start)
{
    QList<char32_t> letters = codePoints(start);
    if (letters.isEmpty() || letters.last() >= QChar::LastValidCodePoint)
        return std::nullopt;
    // The next letter as NOCASE orders: after Z comes what follows z.
    char32_t &last = letters.last();
    last = nocaseFolded(last) + 1;
    if (last == 0xD800)
        last = 0xE000; // no text holds a lone surrogate
    return QString::fromUcs4(letters.constData(), letters.size());
}

} // namespace TextKey
