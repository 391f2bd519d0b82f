/*
 * Tests DesktopShellOpener with an injected launch function that records each target and directory
 * it receives and reports whether it started, so refusal cases can prove that nothing was
 * launched. Fixtures are written into one temporary folder that is kept for the whole run, while
 * init clears the recorded launches before every test. WebShortcut parsing of shortcut content is
 * also checked directly. The last test uses a default-constructed opener with PATH narrowed to
 * that folder.
 */
#include "AsUnprivilegedUser.h"
#include "OddFiles.h"

#include "formats/WebShortcut.h"
#include "shell/DesktopShellOpener.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// One call that the opener made to the launch function.
struct Launch
{
    QString target;
    QString directory;
};
} // namespace

class DesktopShellOpenerTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void shortcutGivesOnlyAWebAddress_data();
    void shortcutGivesOnlyAWebAddress();
    void missingFileIsNotFoundAndStartsNothing_data();
    void missingFileIsNotFoundAndStartsNothing();
    void unreadableFileIsRefused_data();
    void unreadableFileIsRefused();
    void whatIsNoRegularFileIsRefused_data();
    void whatIsNoRegularFileIsRefused();
    void shortcutOpensItsWebAddressInItsDirectory();
    void shortcutWithoutWebAddressIsRefused_data();
    void shortcutWithoutWebAddressIsRefused();
    void otherFileGoesToTheDesktopByItsFullPath();
    void fileThatWouldRunIsRefused_data();
    void fileThatWouldRunIsRefused();
    void nothingToStartItMeansNoHandler();
    void realOpenerWithoutXdgOpenFindsNoHandler();

private:
    QString write(const QString &name, const QByteArray &content);
    DesktopShellOpener recordingOpener(bool starts = true);

    QTemporaryDir m_folder;
    QList<Launch> m_launches;
};

// m_folder lives as long as the test object, so files from earlier tests stay in it, and only
// m_launches is reset here.
void DesktopShellOpenerTest::init()
{
    QVERIFY(m_folder.isValid());
    m_launches.clear();
}

// When a fixture cannot be fully written, this stops the whole run with qFatal rather than failing
// one test. It returns the full path of the written file.
QString DesktopShellOpenerTest::write(const QString &name, const QByteArray &content)
{
    QFile file(m_folder.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write the fixture %s", qPrintable(file.fileName()));
    return file.fileName();
}

// The lambda captures this, so the opener must not outlive the test object. starts is what every
// launch reports back; it is true unless a test asks for the no-handler path.
DesktopShellOpener DesktopShellOpenerTest::recordingOpener(bool starts)
{
    return DesktopShellOpener([this, starts](const QString &target, const QString &directory) {
        m_launches << Launch {target, directory};
        return starts;
    });
}

void DesktopShellOpenerTest::shortcutGivesOnlyAWebAddress_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("address"); // empty: no value
    QTest::newRow("http") << QByteArray("[InternetShortcut]\nURL=http://example.org/page\n")
                          << "http://example.org/page";
    QTest::newRow("https, CRLF, other keys") << QByteArray(
        "[InternetShortcut]\r\nIDList=\r\nURL=https://example.org/a?b=c\r\nIconIndex=0\r\n")
                                             << "https://example.org/a?b=c";
    // Section and key names match in any case and the value is trimmed. The expected text is
    // lower-case because QUrl normalises the scheme and host.
    QTest::newRow("names in any case, spaces")
        << QByteArray("[internetshortcut]\n url = HTTPS://Example.org/ \n")
        << "https://example.org/";
    // A leading UTF-8 byte order mark is skipped before the section header.
    QTest::newRow("byte order mark")
        << QByteArray("\xEF\xBB\xBF[InternetShortcut]\nURL=http://example.org/\n")
        << "http://example.org/";
    // Only the first URL key counts, so a rejected first value gives no address even though a
    // valid one follows it.
    QTest::newRow("first URL of the section wins")
        << QByteArray("[InternetShortcut]\nURL=javascript:alert(1)\nURL=http://example.org/\n")
        << "";
    // Only http and https addresses with a host are accepted, so file, javascript, smb and
    // host-less addresses give no value.
    QTest::newRow("file URL") << QByteArray("[InternetShortcut]\nURL=file:///etc/passwd\n") << "";
    QTest::newRow("javascript URL")
        << QByteArray("[InternetShortcut]\nURL=javascript:alert(1)\n") << "";
    QTest::newRow("smb URL") << QByteArray("[InternetShortcut]\nURL=smb://server/share\n") << "";
    QTest::newRow("http without a host")
        << QByteArray("[InternetShortcut]\nURL=http:///page\n") << "";
    QTest::newRow("empty URL") << QByteArray("[InternetShortcut]\nURL=\n") << "";
    QTest::newRow("no section") << QByteArray("URL=http://example.org/\n") << "";
    // A URL key outside the InternetShortcut section is ignored.
    QTest::newRow("URL in another section")
        << QByteArray("[Other]\nURL=http://example.org/\n[InternetShortcut]\nIconIndex=0\n") << "";
    QTest::newRow("empty file") << QByteArray() << "";
}

void DesktopShellOpenerTest::shortcutGivesOnlyAWebAddress()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, address);
    const std::optional<QUrl> url = WebShortcut::target(content);
    // has_value must match whether an address is expected, and an address that is present must
    // print exactly as expected.
    QCOMPARE(url.has_value(), !address.isEmpty());
    if (url)
        QCOMPARE(url->toString(), address);
}

void DesktopShellOpenerTest::missingFileIsNotFoundAndStartsNothing_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("missing shortcut") << m_folder.filePath("Linkmirv.url");
    QTest::newRow("missing document") << m_folder.filePath("page.rtf");
    // An empty name is also reported as not found, and the launcher is never called.
    QTest::newRow("empty name") << "";
}

void DesktopShellOpenerTest::missingFileIsNotFoundAndStartsNothing()
{
    QFETCH(QString, file);
    DesktopShellOpener opener = recordingOpener();
    QCOMPARE(opener.open(file, m_folder.path() + "/"), ShellOpener::FileNotFound);
    QVERIFY(m_launches.isEmpty());
}

void DesktopShellOpenerTest::unreadableFileIsRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("shortcut") << "Linkmirv.url"
                              << QByteArray("[InternetShortcut]\nURL=http://example.org/\n");
    QTest::newRow("document") << "closed.rtf" << QByteArray("{\\rtf1 x}");
}

void DesktopShellOpenerTest::unreadableFileIsRefused()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    const QString file = write(name, content);
    // This adds search permission for others on the folder so that another user can reach the
    // file. The file itself keeps only owner write permission, so no one without special rights
    // may read it.
    QVERIFY(QFile::setPermissions(m_folder.path(),
                                  QFile::permissions(m_folder.path()) | QFileDevice::ExeOther));
    QVERIFY(QFile::setPermissions(file, QFileDevice::WriteOwner));
    DesktopShellOpener opener = recordingOpener();
    qint32 result = 0;
    {
        // Permission bits do not stop a superuser, so open runs inside the scope of reader after
        // its ok() is checked. The block ends before the comparisons, so reader is gone when they
        // run.
        const AsUnprivilegedUser reader;
        QVERIFY(reader.ok());
        result = opener.open(file, m_folder.path() + "/");
    }
    QCOMPARE(result, ShellOpener::Refused);
    QVERIFY(m_launches.isEmpty());
}

void DesktopShellOpenerTest::whatIsNoRegularFileIsRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    // Every kind in OddFiles::Kinds is tried under a shortcut name, plus one FIFO under a document
    // name.
    for (const QString &kind : OddFiles::Kinds)
        QTest::newRow(qPrintable("shortcut as a " + kind)) << "Linkmirv.url" << kind;
    QTest::newRow("document as a FIFO") << "page.txt"
                                        << "FIFO";
}

void DesktopShellOpenerTest::whatIsNoRegularFileIsRefused()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    // Each row makes its odd file in a fresh folder, so nothing it creates stays in m_folder for
    // later tests.
    QTemporaryDir folder;
    const QString file = folder.filePath(name);
    QVERIFY(OddFiles::make(kind, file));
    DesktopShellOpener opener = recordingOpener();

    QCOMPARE(opener.open(file, folder.path() + "/"), ShellOpener::Refused);
    QVERIFY(m_launches.isEmpty());
    // WebShortcut::readTarget also yields no value for such a path.
    QVERIFY(!WebShortcut::readTarget(file));
}

void DesktopShellOpenerTest::shortcutOpensItsWebAddressInItsDirectory()
{
    // An upper-case .URL extension still counts as a shortcut. The percent-escape %20 reaches the
    // launcher unchanged, and so does the directory.
    const QString file =
        write("Linkmirv.URL", "[InternetShortcut]\nURL=https://example.org/a?q=%20x\n");
    DesktopShellOpener opener = recordingOpener();
    QCOMPARE(opener.open(file, m_folder.path() + "/"), ShellOpener::Started);
    QCOMPARE(m_launches.size(), 1);
    QCOMPARE(m_launches.first().target, QString("https://example.org/a?q=%20x"));
    QCOMPARE(m_launches.first().directory, m_folder.path() + "/");
}

void DesktopShellOpenerTest::shortcutWithoutWebAddressIsRefused_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("javascript URL") << QByteArray("[InternetShortcut]\nURL=javascript:alert(1)\n");
    QTest::newRow("no section") << QByteArray("URL=http://example.org/\n");
    // Appending MaxBytes semicolons after a valid shortcut makes the file larger than MaxBytes, so
    // it is refused despite the valid address at its start.
    QByteArray oversized = "[InternetShortcut]\nURL=http://example.org/\n";
    oversized.append(WebShortcut::MaxBytes, ';');
    QTest::newRow("larger than a shortcut may be") << oversized;
}

void DesktopShellOpenerTest::shortcutWithoutWebAddressIsRefused()
{
    QFETCH(QByteArray, content);
    const QString file = write("Linkmirv.url", content);
    DesktopShellOpener opener = recordingOpener();
    QCOMPARE(opener.open(file, m_folder.path() + "/"), ShellOpener::Refused);
    QVERIFY(m_launches.isEmpty());
}

void DesktopShellOpenerTest::otherFileGoesToTheDesktopByItsFullPath()
{
    write("page.txt", "some text");
    // This name is relative to the current directory, and the launcher must receive it as a
    // canonical absolute path.
    const QString relativeName = QDir::current().relativeFilePath(m_folder.filePath("page.txt"));
    QVERIFY2(QDir::isRelativePath(relativeName), qPrintable(relativeName));
    DesktopShellOpener opener = recordingOpener();
    const qint32 result = opener.open(relativeName, "");

    QCOMPARE(result, ShellOpener::Started);
    QCOMPARE(m_launches.size(), 1);
    // canonicalPath resolves symbolic links in the temporary folder's path, so the expected target
    // matches even when that folder lies under a link. The empty directory passes through
    // unchanged.
    QCOMPARE(m_launches.first().target, QDir(m_folder.path()).canonicalPath() + "/page.txt");
    QCOMPARE(m_launches.first().directory, QString(""));
}

void DesktopShellOpenerTest::fileThatWouldRunIsRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("executable");
    // A file is treated as runnable when it has the executable bit, whatever its name, or when it
    // is a launcher, a script with an interpreter line, or a program binary.
    QTest::newRow("executable bit") << "tool.txt" << QByteArray("text") << true;
    QTest::newRow("launcher") << "site.desktop"
                              << QByteArray("[Desktop Entry]\nType=Application\nExec=sh\n")
                              << false;
    QTest::newRow("shell script") << "run.sh" << QByteArray("#!/bin/sh\necho hi\n") << false;
    // The explicit length of 18 keeps the embedded zero bytes, where the constructor would
    // otherwise stop.
    QTest::newRow("program") << "run"
                             << QByteArray("\x7F"
                                           "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x02\0",
                                           18)
                             << false;
}

void DesktopShellOpenerTest::fileThatWouldRunIsRefused()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, executable);
    const QString file = write(name, content);
    if (executable)
        QVERIFY(QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::ExeOwner));
    DesktopShellOpener opener = recordingOpener();
    QCOMPARE(opener.open(file, m_folder.path() + "/"), ShellOpener::Refused);
    QVERIFY(m_launches.isEmpty());
}

void DesktopShellOpenerTest::nothingToStartItMeansNoHandler()
{
    const QString shortcut = write("Linkmirv.url", "[InternetShortcut]\nURL=http://example.org/\n");
    const QString document = write("page.rtf", "{\\rtf1 x}");
    // With a launch function that reports failure, both the shortcut and the document give
    // NoHandler. Both calls still reach the launcher, hence two recorded launches.
    DesktopShellOpener opener = recordingOpener(false);
    QCOMPARE(opener.open(shortcut, m_folder.path() + "/"), ShellOpener::NoHandler);
    QCOMPARE(opener.open(document, m_folder.path() + "/"), ShellOpener::NoHandler);
    QCOMPARE(m_launches.size(), 2);
}

void DesktopShellOpenerTest::realOpenerWithoutXdgOpenFindsNoHandler()
{
    const QString document = write("page.rtf", "{\\rtf1 x}");
    const QByteArray path = qgetenv("PATH");
    // PATH points only at the temporary folder, so the default opener finds nothing to start the
    // document with. PATH is restored before QCOMPARE, because a failed comparison returns from
    // the test and would leave PATH changed.
    qputenv("PATH", QFile::encodeName(m_folder.path()));
    const qint32 result = DesktopShellOpener().open(document, m_folder.path() + "/");
    qputenv("PATH", path);
    QCOMPARE(result, ShellOpener::NoHandler);
}

QTEST_GUILESS_MAIN(DesktopShellOpenerTest)
#include "tst_desktopshellopener.moc"
