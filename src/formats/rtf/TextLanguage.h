#pragma once

#include <QTextFormat>

/// A run's language as RTF gives it (a Windows language id, \langN). QTextCharFormat has no
/// language of its own, so the reader and writer keep it in a user property.
namespace TextLanguage {
constexpr int Property = QTextFormat::UserProperty + 1;
constexpr int PortuguesePortugal = 2070;
} // namespace TextLanguage
