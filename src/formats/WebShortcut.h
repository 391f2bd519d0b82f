#pragma once

#include <QByteArray>
#include <QUrl>

#include <optional>

/// Reads web shortcut files: an INI-style text with an [InternetShortcut] section
/// holding URL=<address>. Only http and https addresses are taken.
namespace WebShortcut {

/// The largest shortcut file that is read; a bigger one is refused unread.
constexpr qint64 MaxBytes = 64 * 1024;

/// The http or https address of the section's first URL entry, or no value.
std::optional<QUrl> target(const QByteArray &content);
/// The address in a shortcut file; no value when it is no regular file or cannot be
/// read, is larger than MaxBytes or holds no http or https address.
std::optional<QUrl> readTarget(const QString &fileName);

} // namespace WebShortcut
