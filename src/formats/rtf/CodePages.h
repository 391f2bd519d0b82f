#pragma once

#include <QByteArrayView>
#include <QString>

/// Windows and Mac code pages as RTF names them: by number (\ansicpg) or by font charset
/// (\fcharset).
namespace CodePages {
constexpr int Windows1252 = 1252;

/// The code page of an RTF font charset, or 0 when the charset names none (default, symbol).
int fromCharset(int charset);

/// True when the byte starts a two-byte character in a double-byte code page.
bool isLeadByte(int codePage, unsigned char byte);

/// Decodes bytes of a code page; Windows-1252 always works, others as far as Qt's
/// converters know them, else as Windows-1252.
QString decode(QByteArrayView bytes, int codePage);

/// The Windows-1252 byte of a character, or 0 when it has none (ASCII included).
unsigned char toWindows1252(char16_t unit);
} // namespace CodePages
