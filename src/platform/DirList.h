#pragma once

#include <QWidget>

class QListWidget;
class QListWidgetItem;

/// The directory list: the open folder with every folder above it, root first, then
/// its subfolders. Opening a listed folder (double-click or Enter) makes it the Path.
class DirList : public QWidget
{
    Q_OBJECT
public:
    /// Starts on the process's current directory.
    explicit DirList(QWidget *parent = nullptr);

    /// The open folder, absolute, without a trailing "/" except for the root.
    QString Path() const;
    /// Opens a folder and raises changed() when it differs from the open one. A folder
    /// that cannot be opened leaves the list on the folder it showed.
    void setPath(const QString &path);
    /// The full paths of the listed folders, in their order.
    QStringList entries() const;

signals:
    /// The Change event: Path changed, by the user or by setPath().
    void changed();

private:
    void fill();
    void list_ItemActivated(QListWidgetItem *item);

    QListWidget *m_list;
    QString m_path;
};
