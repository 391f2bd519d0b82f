#pragma once

#include "shell/ShellLink.h"

#include <functional>

/// Opens a file as a double click on the desktop would, without ever running it: a web
/// shortcut opens its http or https address in the browser, any other file goes to the
/// desktop's opener for its kind, and files that would run (programs, scripts, launchers)
/// are refused, as is anything that is not a regular file (a folder, a FIFO, a device).
class DesktopShellOpener : public ShellOpener
{
public:
    /// Starts the desktop's default action for a target (an absolute file path or a web
    /// address) in a working directory; false when nothing could be started.
    using Launch = std::function<bool(const QString &target, const QString &directory)>;

    explicit DesktopShellOpener(Launch launch = launchWithXdgOpen);

    qint32 open(const QString &file, const QString &directory) override;

    /// The real launch: xdg-open, started detached with the target as its one argument.
    static bool launchWithXdgOpen(const QString &target, const QString &directory);

private:
    qint32 launched(const QString &target, const QString &directory) const;

    Launch m_launch;
};
