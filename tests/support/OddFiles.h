#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#include <sys/stat.h>

/// What can stand where a test expects a regular file: a "FIFO" (opening it to read waits
/// for a writer), a "folder", or a "device" (a link to /dev/zero, whose reading never ends).
namespace OddFiles {

inline const QStringList Kinds {QStringLiteral("FIFO"), QStringLiteral("folder"),
                                QStringLiteral("device")};

/// Puts one of the kinds at `path`; false when it cannot be made.
inline bool make(const QString &kind, const QString &path)
{
    if (kind == QLatin1StringView("FIFO"))
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    if (kind == QLatin1StringView("folder"))
        return QDir().mkdir(path);
    if (kind == QLatin1StringView("device"))
        return QFile::link(QStringLiteral("/dev/zero"), path);
    return false;
}

} // namespace OddFiles
