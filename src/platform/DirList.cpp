/*
 * Shows a folder tree as a flat list. Each folder from FolderListing::ancestry comes first,
 * indented two spaces per level with the open-folder icon. The open folder's subfolders follow one
 * level deeper with the closed icon. Every item keeps its full path in a data role, so activating
 * an item just calls setPath. That relists and raises changed() only when the folder differs.
 */
#include "platform/DirList.h"

#include "formats/FolderListing.h"

#include <QDir>
#include <QListWidget>
#include <QStyle>
#include <QVBoxLayout>

namespace {
constexpr int PathRole = Qt::UserRole;

QString shownName(const QString &folder)
{
    // The root keeps "/" because its last section is empty; "/usr/share" shows as "share".
    return folder == "/" ? folder : folder.section(u'/', -1);
}
} // namespace

DirList::DirList(QWidget *parent)
    : QWidget(parent),
      m_list(new QListWidget(this)),
      m_path(FolderListing::cleanFolder(QDir::currentPath()))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    setFocusProxy(m_list);

    fill();
    connect(m_list, &QListWidget::itemActivated, this, &DirList::list_ItemActivated);
}

QString DirList::Path() const
{
    return m_path;
}

void DirList::setPath(const QString &path)
{
    const QString folder = FolderListing::cleanFolder(path);
    if (!FolderListing::canOpen(folder))
        return;
    // fill() runs even for the same folder, so the listing is refreshed; only the signal depends
    // on the change.
    const bool differs = folder != m_path;
    m_path = folder;
    fill();
    if (differs)
        emit changed();
}

QStringList DirList::entries() const
{
    QStringList paths;
    for (int row = 0; row < m_list->count(); ++row)
        paths << m_list->item(row)->data(PathRole).toString();
    return paths;
}

void DirList::fill()
{
    m_list->clear();
    const QStringList above = FolderListing::ancestry(m_path);
    const QIcon openIcon = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closedIcon = style()->standardIcon(QStyle::SP_DirClosedIcon);
    auto add = [this](const QString &folder, const QIcon &icon, int depth) {
        auto *item =
            new QListWidgetItem(icon, QString(depth * 2, u' ') + shownName(folder), m_list);
        item->setData(PathRole, folder);
        return item;
    };
    QListWidgetItem *open = nullptr;
    // After the loop, open points to the last ancestry entry and becomes current; with an empty
    // ancestry nothing is current.
    for (int depth = 0; depth < above.size(); ++depth)
        open = add(above.at(depth), openIcon, depth);
    // Subfolders sit at depth above.size(), one level below the last ancestry entry.
    for (const QString &folder : FolderListing::subfolders(m_path))
        add(folder, closedIcon, int(above.size()));
    m_list->setCurrentItem(open);
}

void DirList::list_ItemActivated(QListWidgetItem *item)
{
    setPath(item->data(PathRole).toString());
}
