/*
 * Rebuilds an RTF group as ASCII RTF from its tokens. start() writes the opening brace and first
 * word and sets the depth to 1. add() tracks nesting and reports when the outer group closes.
 * take() returns the text and resets the recorder. Words, text and bytes are written through
 * word(), text() and hex(), so the output keeps its meaning wherever it is written back.
 */
#include "formats/rtf/RtfGroupRecorder.h"

#include <QString>

namespace {
constexpr char hexDigits[] = "0123456789abcdef";

bool isPrintableAscii(char c)
{
    return c > 0x20 && c < 0x7F;
}
} // namespace

void RtfGroupRecorder::start(bool ignorable, const RtfToken &firstWord, bool unicodeInput)
{
    m_rtf = ignorable ? "{\\*" : "{";
    m_depth = 1;
    m_unicodeInput = unicodeInput;
    word(firstWord);
}

bool RtfGroupRecorder::add(const RtfToken &token)
{
    switch (token.kind) {
    case RtfToken::Kind::End:
        break;
    case RtfToken::Kind::GroupOpen:
        ++m_depth;
        m_rtf += '{';
        break;
    case RtfToken::Kind::GroupClose:
        m_rtf += '}';
        return --m_depth == 0;
    case RtfToken::Kind::Word:
        word(token);
        break;
    case RtfToken::Kind::Symbol:
        // Symbols outside printable ASCII are left out, among them the zero symbol the lexer
        // yields for a broken \'hh.
        if (isPrintableAscii(token.symbol)) {
            m_rtf += '\\';
            m_rtf += token.symbol;
        }
        break;
    case RtfToken::Kind::HexByte:
        hex(QByteArrayView(&token.symbol, 1));
        break;
    case RtfToken::Kind::Text:
        text(token.bytes);
        break;
    case RtfToken::Kind::Binary:
        // Where \bin is allowed (picture and object data) hexadecimal means the same.
        for (char byte : token.bytes) {
            const auto b = static_cast<unsigned char>(byte);
            m_rtf += hexDigits[b >> 4];
            m_rtf += hexDigits[b & 0xF];
        }
        break;
    }
    return false;
}

// A group the input cut short is closed, so that what is written after it stays outside it.
QByteArray RtfGroupRecorder::take()
{
    // Writes one brace for each group still open, e.g. a depth of 2 appends "}}", and resets the
    // depth so isRecording() turns false.
    m_rtf += QByteArray(std::exchange(m_depth, 0), '}');
    return std::exchange(m_rtf, QByteArray());
}

// The space that ends every word keeps the next letters or digits from joining it.
void RtfGroupRecorder::word(const RtfToken &token)
{
    if (token.bytes.isEmpty())
        return; // a word too long to be one means nothing
    m_rtf += '\\';
    m_rtf += token.bytes;
    if (token.hasParameter)
        m_rtf += QByteArray::number(token.parameter);
    m_rtf += ' ';
}

void RtfGroupRecorder::text(QByteArrayView bytes)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80)
            continue;
        m_rtf += bytes.sliced(start, i - start);
        // Without Unicode input, each high byte stands alone and becomes one \'hh escape.
        if (!m_unicodeInput) {
            hex(bytes.sliced(i, 1));
            start = i + 1;
            continue;
        }
        qsizetype end = i;
        // The whole run of high bytes is taken, so a UTF-8 sequence is never split before
        // decoding.
        while (end < bytes.size() && static_cast<unsigned char>(bytes[end]) >= 0x80)
            ++end;
        for (QChar c : QString::fromUtf8(bytes.sliced(i, end - i))) {
            m_rtf += "\\u";
            m_rtf += QByteArray::number(static_cast<qint16>(c.unicode()));
            m_rtf += '?';
        }
        // Set to end - 1 because the loop's increment moves it on to end.
        i = end - 1;
        start = end;
    }
    m_rtf += bytes.sliced(start);
}

void RtfGroupRecorder::hex(QByteArrayView bytes)
{
    for (char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        m_rtf += "\\'";
        m_rtf += hexDigits[b >> 4];
        m_rtf += hexDigits[b & 0xF];
    }
}
