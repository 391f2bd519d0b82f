#include "formats/FolderListing.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace FolderListing {

QStringList volumeRoots()
{
    QStringList roots;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        // Containers bind single files (such as /etc/hosts) as mounts; only folders are drives.
        if (volume.isValid() && volume.isReady() && QFileInfo(volume.rootPath()).isDir())
            roots << volume.rootPath();
    }
    roots << volumeRootOf(QDir::currentPath());
    return orderedVolumeRoots(roots);
}

QStringList orderedVolumeRoots(QStringList roots)
{
    roots.removeDuplicates();
    std::sort(roots.begin(), roots.end(), [](const QString &a, const QString &b) {
        if (a == "/" || b == "/")
            return a == "/" && b != "/";
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return roots;
}

QString volumeRootOf(const QString &path)
{
    const QString root = QStorageInfo(path).rootPath();
    return root.isEmpty() ? QStringLiteral("/") : root;
}

QString cleanFolder(const QString &path)
{
    return QDir::cleanPath(QDir(path).absolutePath());
}

bool canOpen(const QString &folder)
{
    const QFileInfo info(folder);
    return info.isDir() && info.isReadable() && info.isExecutable();
}

QStringList ancestry(const QString &folder)
{
    const QString clean = cleanFolder(folder);
    QStringList folders{QStringLiteral("/")};
    qsizetype slash = clean.indexOf(u'/', 1);
    while (slash > 0) {
        folders << clean.left(slash);
        slash = clean.indexOf(u'/', slash + 1);
    }
    if (clean != "/")
        folders << clean;
    return folders;
}

QStringList subfolders(const QString &folder)
{
    const QDir dir(folder);
    QStringList paths;
    for (const QString &name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot,
                                             QDir::Name | QDir::IgnoreCase))
        paths << cleanFolder(dir.filePath(name));
    return paths;
}

QStringList matchingFiles(const QString &folder, const QString &pattern)
{
    QStringList filters;
    for (const QString &part : pattern.split(u';', Qt::SkipEmptyParts)) {
        if (const QString trimmed = part.trimmed(); !trimmed.isEmpty())
            filters << trimmed;
    }
    QDir dir(folder);
    dir.setNameFilters(filters);   // name filters ignore case unless QDir::CaseSensitive is asked
    return dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
}

} // namespace FolderListing
