#pragma once

#include "store/Database.h"
#include "store/Recordset.h"
#include "store/StoreBuilder.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

/// A record store in a private folder, built with the store tool's own code.
class StoreFixture
{
public:
    QString path() const { return m_dir.filePath(QStringLiteral("KT.qzd")); }
    QString folder() const { return m_dir.path(); }

    /// A store whose page table holds `pages`, in this order.
    void createPages(const QList<StoreBuilder::Page> &pages)
    {
        std::unique_ptr<Database> database = StoreBuilder::createStore(path());
        for (const StoreBuilder::Page &page : pages)
            StoreBuilder::addPage(*database, page);
    }

    /// Pages numbered 1..count, titled "Page 1".."Page count".
    void createNumberedPages(int count)
    {
        QList<StoreBuilder::Page> pages;
        for (int number = 1; number <= count; ++number)
            pages.append(page(number, QStringLiteral("Page %1").arg(number)));
        createPages(pages);
    }

    /// A file holding `bytes`, in place of a store.
    void writeFile(const QByteArray &bytes)
    {
        QFile file(path());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    std::unique_ptr<Recordset> open(const QString &table = QStringLiteral("Geral")) const
    {
        return Recordset::open(path(), table);
    }

    static StoreBuilder::Page page(const QVariant &number, const QString &title,
                                   const QString &marker = {})
    {
        StoreBuilder::Page page;
        page.number = number;
        page.title = title;
        page.marker = marker;
        return page;
    }

private:
    QTemporaryDir m_dir;
};

/// Runs as an unprivileged user while alive, so that file permissions apply even to root.
class WithoutPrivileges
{
public:
    WithoutPrivileges() : m_wasRoot(geteuid() == 0)
    {
        if (m_wasRoot && seteuid(65534) != 0)
            qFatal("cannot drop privileges");
    }
    ~WithoutPrivileges()
    {
        if (m_wasRoot && seteuid(0) != 0)
            qFatal("cannot restore privileges");
    }
    WithoutPrivileges(const WithoutPrivileges &) = delete;
    WithoutPrivileges &operator=(const WithoutPrivileges &) = delete;

private:
    bool m_wasRoot;
};
