/*
 * Cuts an RTF byte view into tokens without copying; every token's bytes are views into the input.
 * next() handles braces, line breaks and text runs, and hands a backslash to control(). control()
 * in turn handles symbols and \'hh, and passes letters to word(). word() reads the letters and
 * parameter and, for \bin, the raw data. Every call either moves the position on or returns End at
 * the end of the input.
 */
#include "formats/rtf/RtfLexer.h"

#include <limits>

namespace {
bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

RtfToken token(RtfToken::Kind kind, QByteArrayView bytes = {})
{
    RtfToken result;
    result.kind = kind;
    result.bytes = bytes;
    return result;
}

bool endsText(char c)
{
    // A text run stops at any of these so that the next call can tokenize it.
    return c == '{' || c == '}' || c == '\\' || c == '\r' || c == '\n';
}
} // namespace

int RtfLexer::hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

RtfToken RtfLexer::next()
{
    while (m_pos < m_input.size()) {
        const char c = m_input[m_pos];
        switch (c) {
        case '{':
            ++m_pos;
            return token(RtfToken::Kind::GroupOpen);
        case '}':
            ++m_pos;
            return token(RtfToken::Kind::GroupClose);
        case '\\':
            ++m_pos;
            return control();
        case '\r':
        case '\n':
            ++m_pos;
            // Bare line breaks mean nothing in RTF and give no token.
            continue;
        default: {
            const qsizetype start = m_pos;
            while (m_pos < m_input.size() && !endsText(m_input[m_pos]))
                ++m_pos;
            return token(RtfToken::Kind::Text, m_input.sliced(start, m_pos - start));
        }
        }
    }
    return {};
}

bool RtfLexer::atControlWord() const
{
    return m_pos + 1 < m_input.size() && m_input[m_pos] == '\\' && isLetter(m_input[m_pos + 1]);
}

RtfToken RtfLexer::control()
{
    // A backslash at the very end gives End.
    if (m_pos >= m_input.size())
        return {};
    const char c = m_input[m_pos];
    if (isLetter(c))
        return word();
    ++m_pos;
    // A backslash before a line break acts as \par.
    if (c == '\r' || c == '\n')
        return token(RtfToken::Kind::Word, "par");
    if (c != '\'') {
        RtfToken symbol = token(RtfToken::Kind::Symbol);
        symbol.symbol = c;
        return symbol;
    }
    const int high = m_pos < m_input.size() ? hexValue(m_input[m_pos]) : -1;
    const int low = m_pos + 1 < m_input.size() ? hexValue(m_input[m_pos + 1]) : -1;
    // The position is not moved past the digits, so "\'4g" yields an empty symbol and then the
    // text "4g".
    if (high < 0 || low < 0)
        return token(RtfToken::Kind::Symbol); // a broken \'hh stands for nothing
    m_pos += 2;
    RtfToken hex = token(RtfToken::Kind::HexByte);
    // E.g. "\'e9" gives 14 * 16 + 9 = 0xE9.
    hex.symbol = static_cast<char>(high * 16 + low);
    return hex;
}

RtfToken RtfLexer::word()
{
    const qsizetype start = m_pos;
    while (m_pos < m_input.size() && isLetter(m_input[m_pos]))
        ++m_pos;
    const qsizetype length = m_pos - start;
    RtfToken word = token(RtfToken::Kind::Word);
    // An overlong word keeps empty bytes, but its letters are still consumed.
    if (length <= MaxWordLetters)
        word.bytes = m_input.sliced(start, length);
    word.parameter = parameter(word.hasParameter);
    // A single space ends the word and belongs to it; any further spaces are text.
    if (m_pos < m_input.size() && m_input[m_pos] == ' ')
        ++m_pos;

    if (word.bytes == "bin") {
        // \binN is followed by N raw bytes, which may contain braces and backslashes.
        const qsizetype wanted = word.hasParameter ? qMax(0, word.parameter) : 0;
        const qsizetype length = qMin(wanted, m_input.size() - m_pos);
        word.kind = RtfToken::Kind::Binary;
        word.bytes = m_input.sliced(m_pos, length);
        m_pos += length;
    }
    return word;
}

int RtfLexer::parameter(bool &present)
{
    const bool negative =
        m_pos + 1 < m_input.size() && m_input[m_pos] == '-' && isDigit(m_input[m_pos + 1]);
    if (negative)
        ++m_pos;
    present = m_pos < m_input.size() && isDigit(m_input[m_pos]);
    // The limit is one above INT_MAX so that -2147483648 fits. Longer digit runs saturate, e.g.
    // 99999999999 gives INT_MAX, or INT_MIN when negative.
    constexpr qint64 limit = qint64(std::numeric_limits<int>::max()) + 1;
    qint64 value = 0;
    while (m_pos < m_input.size() && isDigit(m_input[m_pos])) {
        value = qMin(limit, value * 10 + (m_input[m_pos] - '0'));
        ++m_pos;
    }
    if (negative)
        return static_cast<int>(-value);
    return static_cast<int>(qMin(value, limit - 1));
}
