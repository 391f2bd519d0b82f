/*
 * Tests ShellLink::PathDirectory, which cuts a path after its last slash, and
 * ShellLink::OpenWithShell, which hands a path and that directory to a ShellOpener.
 * RecordingOpener stands in for the opener: it keeps every argument and either answers with a set
 * number or throws Failure. This lets the tests check both what was passed and how the answer or
 * the exception comes back.
 */
#include "base/Failure.h"
#include "shell/ShellLink.h"

#include <QTest>

namespace {
/// Records what it is asked to open and answers with a scripted number.
class RecordingOpener : public ShellOpener
{
public:
    // The arguments are recorded before throwing, so a test can see that the opener was asked even
    // when asking fails.
    qint32 open(const QString &file, const QString &directory) override
    {
        files << file;
        directories << directory;
        if (cannotBeAsked)
            throw Failure("no desktop");
        return answer;
    }

    QStringList files;
    QStringList directories;
    qint32 answer = ShellOpener::Started;
    bool cannotBeAsked = false;
};
} // namespace

class ShellLinkTest : public QObject
{
    Q_OBJECT
private slots:
    void pathDirectoryEndsAtTheLastSlash_data();
    void pathDirectoryEndsAtTheLastSlash();
    void pathDirectoryCountsPositionsIn16Bits();
    void openWithShellPassesThePathsDirectory_data();
    void openWithShellPassesThePathsDirectory();
    void openWithShellGivesTheOpenersNumber();
    void openWithShellGivesNoValueWhenTheOpenerCannotBeAsked();
};

// The directory is the path up to and including its last forward slash. A path with no forward
// slash, including the empty one, gives no value.
void ShellLinkTest::pathDirectoryEndsAtTheLastSlash_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<std::optional<QString>>("directory");
    const std::optional<QString> none;
    QTest::newRow("file in a folder") << "/docs/Linkmirv.url" << std::optional<QString>("/docs/");
    QTest::newRow("file in the root") << "/Linkmirv.url" << std::optional<QString>("/");
    QTest::newRow("folder with its slash") << "/docs/" << std::optional<QString>("/docs/");
    QTest::newRow("only the last slash counts") << "/a/b/c.url" << std::optional<QString>("/a/b/");
    QTest::newRow("two slashes before the name")
        << "/docs//Linkmirv.url" << std::optional<QString>("/docs//");
    QTest::newRow("root joined with no test") << "//Linkmirv.url" << std::optional<QString>("//");
    QTest::newRow("relative path") << "sub/Linkmirv.url" << std::optional<QString>("sub/");
    QTest::newRow("bare file name") << "Linkmirv.url" << none;
    QTest::newRow("empty text") << "" << none;
    // Backslash and colon are not separators, so these paths have no directory.
    QTest::newRow("backslash is ordinary") << "C:\\Docs\\Linkmirv.url" << none;
    QTest::newRow("colon is ordinary") << "C:Linkmirv.url" << none;
}

void ShellLinkTest::pathDirectoryEndsAtTheLastSlash()
{
    QFETCH(QString, path);
    QFETCH(std::optional<QString>, directory);
    QCOMPARE(ShellLink::PathDirectory(path), directory);
}

void ShellLinkTest::pathDirectoryCountsPositionsIn16Bits()
{
    // 32766 letters and a slash make 32767 characters, the longest path accepted here. One more
    // character gives 32768, and PathDirectory throws Failure.
    const QString longest = QString(32766, u'a') + u'/';
    QCOMPARE(ShellLink::PathDirectory(longest), std::optional<QString>(longest));
    QVERIFY_THROWS_EXCEPTION(Failure, ShellLink::PathDirectory(longest + u'b'));
}

void ShellLinkTest::openWithShellPassesThePathsDirectory_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("directory");
    QTest::newRow("file in a folder") << "/docs/Linkmirv.url"
                                      << "/docs/";
    QTest::newRow("file in the root") << "//Linkmirv.url"
                                      << "//";
    QTest::newRow("no slash gives the empty directory") << "Linkmirv.url"
                                                        << "";
    // A 32768-character path makes PathDirectory fail, yet OpenWithShell still calls the opener,
    // passing an empty directory.
    QTest::newRow("too long for the directory still opens") << "/" + QString(32767, u'a') << "";
}

void ShellLinkTest::openWithShellPassesThePathsDirectory()
{
    QFETCH(QString, path);
    QFETCH(QString, directory);
    RecordingOpener opener;

    QCOMPARE(ShellLink::OpenWithShell(opener, path), std::optional<qint32>(ShellOpener::Started));
    QCOMPARE(opener.files, QStringList {path});
    QCOMPARE(opener.directories, QStringList {directory});
    // Even when empty, the directory passed is a non-null QString.
    QVERIFY(!opener.directories.first().isNull());
}

void ShellLinkTest::openWithShellGivesTheOpenersNumber()
{
    RecordingOpener opener;
    // 42 matches no named result and still comes back unchanged.
    for (const qint32 answer : {ShellOpener::FileNotFound, ShellOpener::Refused, 42}) {
        opener.answer = answer;
        QCOMPARE(ShellLink::OpenWithShell(opener, "/docs/Linkmirv.url"),
                 std::optional<qint32>(answer));
    }
}

void ShellLinkTest::openWithShellGivesNoValueWhenTheOpenerCannotBeAsked()
{
    RecordingOpener opener;
    opener.cannotBeAsked = true;
    // A Failure thrown by the opener becomes an empty optional instead of escaping. The single
    // recorded file shows the opener was asked exactly once.
    QCOMPARE(ShellLink::OpenWithShell(opener, "/docs/Linkmirv.url"), std::optional<qint32>());
    QCOMPARE(opener.files.size(), 1);
}

QTEST_GUILESS_MAIN(ShellLinkTest)
#include "tst_shelllink.moc"
