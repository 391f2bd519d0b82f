#include "shell/DesktopShellOpener.h"

#include "formats/WebShortcut.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {
bool isWebShortcut(const QFileInfo &info)
{
    return info.suffix().compare("url", Qt::CaseInsensitive) == 0;
}

/// Kinds whose default action would run the file rather than show it.
bool wouldRun(const QFileInfo &info)
{
    if (info.isExecutable())
        return true;
    const QMimeType kind = QMimeDatabase().mimeTypeForFile(info);
    for (const char *runnable :
         {"application/x-desktop", "application/x-executable", "application/x-sharedlib",
          "application/x-shellscript", "application/x-ms-dos-executable"}) {
        if (kind.inherits(QString::fromLatin1(runnable)))
            return true;
    }
    return false;
}
} // namespace

DesktopShellOpener::DesktopShellOpener(Launch launch) : m_launch(std::move(launch)) { }

qint32 DesktopShellOpener::open(const QString &file, const QString &directory)
{
    const QFileInfo info(file);
    if (file.isEmpty() || !info.exists())
        return FileNotFound;
    // A folder, a FIFO or a device is refused as an unreadable file is: none is a document,
    // and reading a FIFO waits for a writer.
    if (!info.isReadable() || !info.isFile())
        return Refused;
    if (isWebShortcut(info)) {
        const std::optional<QUrl> address = WebShortcut::readTarget(info.absoluteFilePath());
        if (!address)
            return Refused;
        return launched(address->toString(QUrl::FullyEncoded), directory);
    }
    if (wouldRun(info))
        return Refused;
    return launched(info.absoluteFilePath(), directory);
}

bool DesktopShellOpener::launchWithXdgOpen(const QString &target, const QString &directory)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return false;
    return QProcess::startDetached(opener, {target}, directory);
}

qint32 DesktopShellOpener::launched(const QString &target, const QString &directory) const
{
    return m_launch(target, directory) ? Started : NoHandler;
}
