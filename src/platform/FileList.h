#pragma once

#include <QWidget>

class QListWidget;

/// The file list: the files of Path that match Pattern, hidden files left out.
class FileList : public QWidget
{
    Q_OBJECT
public:
    /// Starts on the process's current directory with the pattern "*".
    explicit FileList(QWidget *parent = nullptr);

    /// The listed folder, absolute, without a trailing "/" except for the root.
    QString Path() const;
    /// Lists another folder (or the same one again), with nothing picked. A folder that
    /// cannot be opened leaves the list on the folder it showed.
    void setPath(const QString &path);

    /// ";"-separated name patterns, matched without regard to case: "*.rtf;*.txt".
    QString Pattern() const;
    void setPattern(const QString &pattern);

    /// The picked file's name without its folder; empty when none is picked. A name that
    /// is not valid UTF-8 comes as NativeFile::decodeName() gives it, so that it opens the
    /// file; the list shows it with U+FFFD in place of the bytes that are not UTF-8.
    QString FileName() const;
    /// The listed file names, in their order, as FileName() gives them.
    QStringList fileNames() const;

signals:
    /// The Click event: the user picked a file by a click or moved the pick with the keys.
    void clicked();
    /// The MouseMove event: the pointer moved over the list.
    void mouseMoved();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fill();

    QListWidget *m_list;
    QString m_path;
    QString m_pattern = QStringLiteral("*");
};
