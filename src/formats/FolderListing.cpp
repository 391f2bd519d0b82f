/*
 * Works out the drive, folder and file lists from the file system. Drive roots come from the
 * mounted volumes plus the current folder's volume, sorted by orderedVolumeRoots. Folder paths go
 * through cleanFolder, so ancestry and subfolders agree on their form. matchingFiles reads a
 * folder's raw entries through NativeFile, filters them by wildcard patterns on the shown name and
 * sorts them. A folder that cannot be read gives an empty list rather than an error.
 */
#include "formats/FolderListing.h"

#include "formats/NativeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>

#include <algorithm>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>

namespace FolderListing {

QStringList volumeRoots()
{
    QStringList roots;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        // Containers bind single files (such as /etc/hosts) as mounts; only folders are drives.
        if (volume.isValid() && volume.isReady() && QFileInfo(volume.rootPath()).isDir())
            roots << volume.rootPath();
    }
    // The current folder's volume is added even if mountedVolumes left it out. Any repeat is
    // dropped by orderedVolumeRoots.
    roots << volumeRootOf(QDir::currentPath());
    return orderedVolumeRoots(roots);
}

QStringList orderedVolumeRoots(QStringList roots)
{
    roots.removeDuplicates();
    std::sort(roots.begin(), roots.end(), [](const QString &a, const QString &b) {
        // "/" sorts before everything else, and two "/" entries compare equal. The rest compare
        // without regard to case: "/mnt", "/Media" and "/run" come out as "/Media", "/mnt",
        // "/run".
        if (a == "/" || b == "/")
            return a == "/" && b != "/";
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return roots;
}

QString volumeRootOf(const QString &path)
{
    const QString root = QStorageInfo(path).rootPath();
    // QStorageInfo gives an empty root when it finds no volume for the path; "/" is used then.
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
    QStringList folders {QStringLiteral("/")};
    // The search starts at 1 to skip the leading slash, and each later slash ends one ancestor.
    // For "/a/b", the slash at 2 gives "/a", no slash follows, and "/a/b" is then added whole.
    qsizetype slash = clean.indexOf(u'/', 1);
    while (slash > 0) {
        folders << clean.left(slash);
        slash = clean.indexOf(u'/', slash + 1);
    }
    // The root is already first, so it is not added twice.
    if (clean != "/")
        folders << clean;
    return folders;
}

QStringList subfolders(const QString &folder)
{
    const QDir dir(folder);
    QStringList paths;
    for (const QString &name :
         dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        paths << cleanFolder(dir.filePath(name));
    return paths;
}

QStringList matchingFiles(const QString &folder, const QString &pattern)
{
    QList<QRegularExpression> filters;
    // An empty pattern, or one made only of ";" and spaces, leaves filters empty, and then every
    // regular file is listed.
    for (const QString &part : pattern.split(u';', Qt::SkipEmptyParts)) {
        if (const QString trimmed = part.trimmed(); !trimmed.isEmpty())
            filters << QRegularExpression(QRegularExpression::wildcardToRegularExpression(trimmed),
                                          QRegularExpression::CaseInsensitiveOption);
    }
    // Read by the names' own bytes: a name that is not valid UTF-8 names a file all the same.
    const std::unique_ptr<DIR, int (*)(DIR *)> entries(
        ::opendir(NativeFile::encodeName(folder).constData()), ::closedir);
    if (!entries)
        return {};
    QStringList names;
    while (const dirent *entry = ::readdir(entries.get())) {
        if (entry->d_name[0] == '.') // hidden files, and the folder and its parent
            continue;
        // Regular files and links to them only: a FIFO, a device or a socket is no document.
        struct stat status
        { };
        // The name is looked up relative to the open folder and links are followed (flag 0). A
        // link to a regular file passes, while a broken link or a link to a folder is skipped.
        if (::fstatat(::dirfd(entries.get()), entry->d_name, &status, 0) != 0
            || !S_ISREG(status.st_mode))
            continue;
        const QString name = NativeFile::decodeName(QByteArray(entry->d_name));
        // Patterns are matched against the shown name, where stray bytes appear as U+FFFD. The
        // decoded name is what is returned, so it encodes back to the same bytes.
        const QString shown = NativeFile::shownName(name);
        if (filters.isEmpty()
            || std::any_of(filters.cbegin(), filters.cend(),
                           [&shown](const QRegularExpression &filter) {
                               return filter.match(shown).hasMatch();
                           }))
            names << name;
    }
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        // Names that differ only in case fall back to exact UTF-16 order, so the order is total:
        // "a.rtf" and "A.rtf" always come out as "A.rtf", then "a.rtf".
        return order != 0 ? order < 0 : a < b;
    });
    return names;
}

} // namespace FolderListing
