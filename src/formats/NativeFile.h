#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <memory>

/// Files as the system names and opens them.
namespace NativeFile {

/// A name as the system gives it, turned into text that names the same file: UTF-8 is
/// decoded, and each byte that is not part of valid UTF-8 becomes the lone surrogate
/// U+DC80 to U+DCFF, which encodeName() turns back into that byte.
QString decodeName(const QByteArray &native);
/// The system's bytes for a name: the inverse of decodeName(), UTF-8 for any other text.
QByteArray encodeName(const QString &name);
/// A name as a reader sees it: each byte that decodeName() kept apart shows as U+FFFD.
QString shownName(const QString &name);

/// Opens a regular file, or a link to one, for reading. Throws Failure with the reason
/// when it is missing, unreadable, a folder, a FIFO, a device or a socket; it never waits,
/// not even on a FIFO or a device that takes its place between the check and the open.
std::unique_ptr<QFile> openRegular(const QString &fileName);

} // namespace NativeFile
