/*
 * Wraps a combo box of volume root folders. The combo's index change is forwarded as changed(), so
 * both the user's picks and setDrive() raise it.
 */
#include "platform/DriveList.h"

#include "formats/FolderListing.h"

#include <QComboBox>
#include <QDir>
#include <QVBoxLayout>

DriveList::DriveList(QWidget *parent) : QWidget(parent), m_combo(new QComboBox(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_combo);
    setFocusProxy(m_combo);

    m_combo->addItems(FolderListing::volumeRoots());
    // If the current directory's root is not listed, findText gives -1 and the combo starts with
    // nothing picked.
    m_combo->setCurrentIndex(m_combo->findText(FolderListing::volumeRootOf(QDir::currentPath())));
    connect(m_combo, &QComboBox::currentIndexChanged, this, &DriveList::changed);
}

QString DriveList::Drive() const
{
    return m_combo->currentText();
}

void DriveList::setDrive(const QString &root)
{
    // Picking the root already picked leaves the index as it is, so no changed() follows.
    if (const int index = m_combo->findText(root); index >= 0)
        m_combo->setCurrentIndex(index);
}

QStringList DriveList::drives() const
{
    QStringList roots;
    for (int i = 0; i < m_combo->count(); ++i)
        roots << m_combo->itemText(i);
    return roots;
}
