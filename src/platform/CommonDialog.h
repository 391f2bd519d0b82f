#pragma once

#include <QObject>
#include <QString>

/// The common dialog as the windows use it: a holder for a file name on its way to a
/// load, never shown. FileName gives back the name that was last set.
class CommonDialog : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    QString Filter() const { return m_filter; }
    void setFilter(const QString &filter) { m_filter = filter; }

    QString InitDir() const { return m_initDir; }
    void setInitDir(const QString &initDir) { m_initDir = initDir; }

    QString FileName() const { return m_fileName; }
    void setFileName(const QString &fileName) { m_fileName = fileName; }

private:
    QString m_filter;
    QString m_initDir;
    QString m_fileName;
};
