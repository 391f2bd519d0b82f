/*
 * Lists a folder's files that match the pattern, keeping the name that opens each file in a data
 * role beside the text shown. Mouse clicks and key moves that change the pick both come out as
 * clicked(). Pointer motion over the viewport, caught by an event filter, comes out as
 * mouseMoved(). Setting the path or the pattern relists from scratch, which drops the pick.
 */
#include "platform/FileList.h"

#include "formats/FolderListing.h"
#include "formats/NativeFile.h"

#include <QDir>
#include <QKeyEvent>
#include <QListWidget>
#include <QVBoxLayout>

#include <functional>

namespace {
/// The name that opens the file, kept apart from the text shown, which may differ.
constexpr int FileNameRole = Qt::UserRole;

/// A list widget that tells when a key moved its pick, as the classic list's Click does.
class KeyPickList : public QListWidget
{
public:
    using QListWidget::QListWidget;
    // Set in FileList's constructor before the list can receive keys; an empty function here would
    // throw std::bad_function_call when called.
    std::function<void()> onKeyPick;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // Comparing the first selected item before and after the key means a key raises Click only
        // when it moves the pick to another file. A key that clears the pick or leaves it in place
        // raises nothing.
        const QListWidgetItem *before = pickedItem();
        QListWidget::keyPressEvent(event);
        if (const QListWidgetItem *after = pickedItem(); after && after != before)
            onKeyPick();
    }

private:
    QListWidgetItem *pickedItem() const { return selectedItems().value(0); }
};
} // namespace

FileList::FileList(QWidget *parent)
    : QWidget(parent), m_path(FolderListing::cleanFolder(QDir::currentPath()))
{
    auto *list = new KeyPickList(this);
    list->onKeyPick = [this] { emit clicked(); };
    m_list = list;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    setFocusProxy(m_list);

    // Tracking makes the viewport send moves with no button held, and eventFilter turns them into
    // mouseMoved().
    m_list->viewport()->setMouseTracking(true);
    m_list->viewport()->installEventFilter(this);
    fill();
    connect(m_list, &QListWidget::itemClicked, this, [this] {
        // A Ctrl-click on the picked file takes the pick away: no file, no Click.
        if (!FileName().isEmpty())
            emit clicked();
    });
}

QString FileList::Path() const
{
    return m_path;
}

void FileList::setPath(const QString &path)
{
    const QString folder = FolderListing::cleanFolder(path);
    if (!FolderListing::canOpen(folder))
        return;
    // The folder is relisted even when it is the same one; unlike DirList, no signal is raised.
    m_path = folder;
    fill();
}

QString FileList::Pattern() const
{
    return m_pattern;
}

void FileList::setPattern(const QString &pattern)
{
    m_pattern = pattern;
    fill();
}

QString FileList::FileName() const
{
    const QList<QListWidgetItem *> picked = m_list->selectedItems();
    // Only the first selected item counts.
    return picked.isEmpty() ? QString() : picked.first()->data(FileNameRole).toString();
}

QStringList FileList::fileNames() const
{
    QStringList names;
    for (int row = 0; row < m_list->count(); ++row)
        names << m_list->item(row)->data(FileNameRole).toString();
    return names;
}

bool FileList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list->viewport() && event->type() == QEvent::MouseMove)
        emit mouseMoved();
    // The event is passed on, never consumed, so the list still handles it.
    return QWidget::eventFilter(watched, event);
}

void FileList::fill()
{
    m_list->clear();
    for (const QString &name : FolderListing::matchingFiles(m_path, m_pattern)) {
        // The shown text comes from NativeFile::shownName, while the role keeps the name as
        // listed, and FileName() reads the role.
        auto *item = new QListWidgetItem(NativeFile::shownName(name), m_list);
        item->setData(FileNameRole, name);
    }
}
