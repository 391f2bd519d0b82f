/*
 * Splits a path into its directory and hands both to a ShellOpener, running each step through
 * Steps.
 */
#include "shell/ShellLink.h"

#include "base/Failure.h"
#include "base/Steps.h"

#include <QCoreApplication>

#include <limits>

namespace ShellLink {

std::optional<QString> PathDirectory(const QString &path)
{
    // The length is checked before the slash is looked for, so an overlong path throws even when
    // it has no slash.
    if (path.size() > std::numeric_limits<qint16>::max())
        throw Failure(QCoreApplication::translate("ShellLink", "Overflow"));
    const qsizetype lastSlash = path.lastIndexOf(u'/');
    if (lastSlash < 0)
        return std::nullopt;
    // For "/docs/a.rtf" lastSlash is 5, giving "/docs/" with its trailing slash.
    return path.left(lastSlash + 1);
}

std::optional<qint32> OpenWithShell(ShellOpener &opener, const QString &path)
{
    Steps steps;
    QString directory = QStringLiteral("");
    steps.run([&] { directory = PathDirectory(path).value_or(QStringLiteral("")); });
    std::optional<qint32> result;
    steps.run([&] { result = opener.open(path, directory); });
    return result;
}

} // namespace ShellLink
