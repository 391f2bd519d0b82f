#pragma once

#include <QDir>
#include <QString>

/// The program's record store: the file KT.qzd in the folder the program works in.
namespace StoreFile {

inline QString in(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("KT.qzd"));
}

} // namespace StoreFile
