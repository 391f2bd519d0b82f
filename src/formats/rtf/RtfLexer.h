#pragma once

#include <QByteArrayView>

/// One piece of RTF: a brace, a control word or symbol, a \'hh byte, a run of text or \bin data.
struct RtfToken
{
    enum class Kind { End, GroupOpen, GroupClose, Word, Symbol, HexByte, Text, Binary };

    Kind kind = Kind::End;
    QByteArrayView bytes; // Word: its letters (empty when too long); Text, Binary: the data
    bool hasParameter = false;
    int parameter = 0; // saturated to the int range
    char symbol = 0; // Symbol: the character after "\"; HexByte: the byte
};

/// Cuts RTF into tokens in one pass; every malformed piece still ends as some token, so a
/// reader that consumes tokens one by one is linear in the input.
class RtfLexer
{
public:
    static constexpr int MaxWordLetters = 32;
    /// The value of one hexadecimal digit, or -1 for any other character.
    static int hexValue(char c);

    explicit RtfLexer(QByteArrayView input) : m_input(input) { }

    RtfToken next();
    /// True when the next token is a control word.
    bool atControlWord() const;
    /// The input not yet cut into tokens.
    QByteArrayView remaining() const { return m_input.sliced(m_pos); }

private:
    RtfToken control();
    RtfToken word();
    int parameter(bool &present);

    QByteArrayView m_input;
    qsizetype m_pos = 0;
};
