/*
 * Converts between RTF code pages and text. decode() uses a cached Qt decoder for the code pages
 * listed in converterName(), and a built-in Windows-1252 table for 1252, for unknown numbers and
 * for converters Qt lacks. fromCharset() turns a \fcharset number into a code page, and
 * toWindows1252() maps a character back to a single Windows-1252 byte.
 */
#include "formats/rtf/CodePages.h"

#include <QStringDecoder>

#include <array>
#include <map>
#include <memory>

namespace {
// 0x80..0x9F of Windows-1252; the rest of the upper half equals Latin-1.
constexpr std::array<char16_t, 32> windows1252High = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0xFFFD,
};

QString decodeWindows1252(QByteArrayView bytes)
{
    // Each byte maps to exactly one UTF-16 unit, so the result has the input's length, e.g. 0x80
    // gives U+20AC and 0xE9 stays U+00E9.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        *out++ = QChar(b >= 0x80 && b < 0xA0 ? windows1252High[b - 0x80] : char16_t(b));
    }
    return text;
}

// Only the code pages RTF writers use are looked up, so a document cannot make the
// converter cache grow with made-up numbers.
const char *converterName(int codePage)
{
    switch (codePage) {
    case 437: return "IBM437";
    case 850: return "IBM850";
    case 874: return "windows-874";
    case 932: return "Shift_JIS";
    case 936: return "GBK";
    case 949: return "windows-949";
    case 950: return "Big5";
    case 1250: return "windows-1250";
    case 1251: return "windows-1251";
    case 1253: return "windows-1253";
    case 1254: return "windows-1254";
    case 1255: return "windows-1255";
    case 1256: return "windows-1256";
    case 1257: return "windows-1257";
    case 1258: return "windows-1258";
    case 10000: return "macintosh";
    default: return nullptr;
    }
}

// Stateless decoders, made once per code page the documents ask for.
QStringDecoder *decoderFor(int codePage)
{
    const char *name = converterName(codePage);
    if (!name)
        return nullptr;
    // The cache is filled on first use and kept for the program's life. A decoder that Qt cannot
    // make stays cached as invalid, so later calls return null at once.
    static std::map<int, std::unique_ptr<QStringDecoder>> decoders;
    auto &decoder = decoders[codePage];
    if (!decoder)
        decoder = std::make_unique<QStringDecoder>(name, QStringConverter::Flag::Stateless);
    return decoder->isValid() ? decoder.get() : nullptr;
}
} // namespace

namespace CodePages {

int fromCharset(int charset)
{
    switch (charset) {
    case 0: return 1252;
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 254: return 437;
    case 255: return 850;
    // Charsets with no code page, such as 2 (symbol), give 0; decode() then treats 0 like any
    // unknown page.
    default: return 0;
    }
}

QString decode(QByteArrayView bytes, int codePage)
{
    // 1252 never goes through Qt, so it decodes the same whatever Qt's converters support.
    if (codePage != Windows1252) {
        if (QStringDecoder *decoder = decoderFor(codePage))
            return decoder->decode(bytes);
    }
    return decodeWindows1252(bytes);
}

unsigned char toWindows1252(char16_t unit)
{
    if (unit >= 0xA0 && unit <= 0xFF)
        return static_cast<unsigned char>(unit);
    for (std::size_t i = 0; i < windows1252High.size(); ++i) {
        // U+FFFD marks the unused bytes of the table, so a replacement character never maps back
        // to one of them.
        if (windows1252High[i] == unit && unit != 0xFFFD)
            return static_cast<unsigned char>(0x80 + i);
    }
    // Characters below 0xA0 that are not in the table, ASCII among them, end here.
    return 0;
}

} // namespace CodePages
