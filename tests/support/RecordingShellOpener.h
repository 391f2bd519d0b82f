#pragma once

#include "shell/ShellLink.h"

#include <QStringList>

/// Records what the farewell window hands to the shell instead of opening it.
class RecordingShellOpener : public ShellOpener
{
public:
    qint32 open(const QString &file, const QString &directory) override
    {
        files.append(file);
        directories.append(directory);
        return FileNotFound; // as the shell answers for a missing file
    }
    QStringList files;
    QStringList directories;
};
