#pragma once

#include <QStringList>

/// What the drive, directory and file lists show, worked out from the file system
/// without any widget.
namespace FolderListing {

/// The root folders of the mounted volumes, as a drive list shows them.
QStringList volumeRoots();
/// Orders root folders for a drive list: "/" first, the rest in name order, no repeats.
QStringList orderedVolumeRoots(QStringList roots);
/// The root folder of the volume that holds `path`.
QString volumeRootOf(const QString &path);

/// The absolute, cleaned form of a folder path: no trailing "/" except for the root.
QString cleanFolder(const QString &path);
/// True when `folder` is a folder whose entries this process may list and open.
bool canOpen(const QString &folder);
/// The folder and every folder above it, root first: "/a/b" gives "/", "/a", "/a/b".
QStringList ancestry(const QString &folder);
/// Full paths of the folder's subfolders, hidden ones left out, in name order
/// without regard to case; empty when the folder cannot be read.
QStringList subfolders(const QString &folder);
/// Names of the folder's regular files that match one of the ";"-separated patterns
/// without regard to case ("*.rtf;*.txt" lists "PAGE.RTF"), hidden files left out, in
/// name order without regard to case; empty when the folder cannot be read. Names that
/// are not valid UTF-8 are given as NativeFile::decodeName() gives them.
QStringList matchingFiles(const QString &folder, const QString &pattern);

} // namespace FolderListing
