#pragma once

#include <QWidget>

class QComboBox;

/// The drive list: a drop-down of the mounted volumes' root folders, "/" first,
/// starting on the volume that holds the current directory.
class DriveList : public QWidget
{
    Q_OBJECT
public:
    explicit DriveList(QWidget *parent = nullptr);

    /// The root folder of the picked volume.
    QString Drive() const;
    /// Picks the volume whose root folder is `root`; a root that is not listed is ignored.
    void setDrive(const QString &root);
    /// The listed root folders, in their order.
    QStringList drives() const;

signals:
    /// The Change event: the picked volume changed, by the user or by setDrive().
    void changed();

private:
    QComboBox *m_combo;
};
