#pragma once

#include <QString>

#include <optional>

/// Opens a file with the action the desktop registers for its kind; tests script it.
class ShellOpener
{
public:
    virtual ~ShellOpener() = default;
    /// Returns above 32 for a started action, 2 for a missing file, 5 for a refusal,
    /// 31 for a kind with no handler. Throws Failure when the desktop cannot be asked.
    virtual qint32 open(const QString &file, const QString &directory) = 0;

    static constexpr qint32 FileNotFound = 2;
    static constexpr qint32 Refused = 5;
    static constexpr qint32 NoHandler = 31;
    static constexpr qint32 Started = 33;
};

namespace ShellLink {
/// The text up to and including the path's last "/", or no value when it has none.
/// Throws Failure for a path longer than 32767 characters, as its positions are 16-bit.
std::optional<QString> PathDirectory(const QString &path);
/// Hands the file to `opener` with its directory; no value when it cannot be asked.
std::optional<qint32> OpenWithShell(ShellOpener &opener, const QString &path);
} // namespace ShellLink
