/*
 * Tests the folder listing and native file name helpers against a temporary tree that initTestCase
 * builds once. The tests read that tree and do not add to it, except
 * folderThatCannotBeReadListsNothing, which puts a file inside "locked" and changes its
 * permissions. Some tests use their own temporary folders to hold links, odd file kinds and names
 * that are not valid UTF-8. Listings are compared as whole lists, so each expected list also fixes
 * which entries are left out and the case-insensitive order of the rest.
 */
#include "AsUnprivilegedUser.h"
#include "OddFiles.h"

#include "formats/FolderListing.h"
#include "formats/NativeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

class FolderListingTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void volumeRootsStartWithTheRootFolder_data();
    void volumeRootsStartWithTheRootFolder();
    void mountedVolumesIncludeTheCurrentOneAndOnlyFolders();
    void ancestryRunsFromTheRootDown_data();
    void ancestryRunsFromTheRootDown();
    void patternsMatchWithoutRegardToCase_data();
    void patternsMatchWithoutRegardToCase();
    void onlyRegularFilesAndLinksToThemAreListed();
    void namesThatAreNotUtf8AreListedAndOpenTheirOwnFile_data();
    void namesThatAreNotUtf8AreListedAndOpenTheirOwnFile();
    void subfoldersLeaveOutHiddenOnesAndIgnoreCaseInOrder();
    void folderThatCannotBeReadListsNothing();

private:
    void touch(const QString &relativePath);

    // The shared tree that initTestCase fills; the expected lists in the pattern, subfolder and
    // unreadable-folder tests depend on exactly what it holds.
    QTemporaryDir m_tree;
};

// Creates an empty file under the shared tree, failing the current test if the file cannot be
// opened for writing.
void FolderListingTest::touch(const QString &relativePath)
{
    QFile file(m_tree.filePath(relativePath));
    QVERIFY(file.open(QIODevice::WriteOnly));
}

void FolderListingTest::initTestCase()
{
    QVERIFY(m_tree.isValid());
    // Open to every reader, so that only the locked folder inside is closed to one.
    QVERIFY(QFile::setPermissions(m_tree.path(),
                                  QFile::permissions(m_tree.path()) | QFileDevice::ReadOther
                                      | QFileDevice::ExeOther));
    QDir root(m_tree.path());
    // ".cache" is hidden and "sub.rtf" is a folder whose name looks like a file, so listings must
    // leave both out; "locked" is the folder folderThatCannotBeReadListsNothing later closes.
    for (const char *folder : {"beta", "Alpha", ".cache", "sub.rtf", "locked"})
        QVERIFY(root.mkdir(folder));
    // ".hidden.rtf" must be skipped as hidden, "draft.rtf.bak" must not match "*.rtf", and the
    // mixed case of the rest tests case-blind matching and ordering.
    for (const char *file : {"PAGE.RTF", "notes.txt", "Readme.Txt", "image.bmp", "photo.BMP",
                             ".hidden.rtf", "draft.rtf.bak", "noextension"})
        touch(file);
}

void FolderListingTest::volumeRootsStartWithTheRootFolder_data()
{
    QTest::addColumn<QStringList>("roots");
    QTest::addColumn<QStringList>("ordered");
    // Each row tests one rule of orderedVolumeRoots: "/" comes first when present, repeats
    // collapse to one, and the remaining roots sort without regard to case, so "/mnt/A" comes
    // before "/mnt/b".
    QTest::newRow("root moved first")
        << QStringList {"/media/usb", "/boot", "/"} << QStringList {"/", "/boot", "/media/usb"};
    QTest::newRow("repeats dropped")
        << QStringList {"/home", "/", "/home", "/"} << QStringList {"/", "/home"};
    QTest::newRow("name order ignores case")
        << QStringList {"/mnt/b", "/mnt/A", "/"} << QStringList {"/", "/mnt/A", "/mnt/b"};
    QTest::newRow("no root mounted")
        << QStringList {"/srv", "/data"} << QStringList {"/data", "/srv"};
}

void FolderListingTest::volumeRootsStartWithTheRootFolder()
{
    QFETCH(QStringList, roots);
    QFETCH(QStringList, ordered);
    QCOMPARE(FolderListing::orderedVolumeRoots(roots), ordered);
}

void FolderListingTest::mountedVolumesIncludeTheCurrentOneAndOnlyFolders()
{
    // Reads the real mount table, so only properties that hold on any machine are checked: "/"
    // first, the working folder's volume present, every entry a folder.
    const QStringList roots = FolderListing::volumeRoots();
    QVERIFY(!roots.isEmpty());
    QCOMPARE(roots.first(), QString("/"));
    QVERIFY(roots.contains(FolderListing::volumeRootOf(QDir::currentPath())));
    for (const QString &root : roots)
        QVERIFY2(QFileInfo(root).isDir(), qPrintable(root));
}

void FolderListingTest::ancestryRunsFromTheRootDown_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("ancestry");
    // The root's ancestry is the root alone; the other rows show that trailing and doubled slashes
    // give the same three cleaned entries.
    QTest::newRow("root") << "/" << QStringList {"/"};
    QTest::newRow("two levels") << "/usr/share" << QStringList {"/", "/usr", "/usr/share"};
    QTest::newRow("trailing slash") << "/usr/share/" << QStringList {"/", "/usr", "/usr/share"};
    QTest::newRow("doubled slashes") << "//usr//share" << QStringList {"/", "/usr", "/usr/share"};
}

void FolderListingTest::ancestryRunsFromTheRootDown()
{
    QFETCH(QString, folder);
    QFETCH(QStringList, ancestry);
    QCOMPARE(FolderListing::ancestry(folder), ancestry);
}

void FolderListingTest::patternsMatchWithoutRegardToCase_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("files");
    const QStringList texts {"notes.txt", "PAGE.RTF", "Readme.Txt"};
    // ".hidden.rtf", "draft.rtf.bak" and the folder "sub.rtf" all drop out; the three matches keep
    // case-blind name order: notes, PAGE, Readme.
    QTest::newRow("two patterns") << "*.rtf;*.txt" << texts;
    QTest::newRow("spaces around patterns") << "*.Rtf; *.Txt" << texts;
    QTest::newRow("one pattern, any case") << "*.bmp" << QStringList {"image.bmp", "photo.BMP"};
    QTest::newRow("upper-case pattern") << "*.RTF" << QStringList {"PAGE.RTF"};
    // Each "?" stands for exactly one character, so only the four-letter stem "PAGE" fits.
    QTest::newRow("question mark") << "????.RTF" << QStringList {"PAGE.RTF"};
    // "*" still leaves out hidden files and every folder, so the seven plain files come back,
    // sorted without regard to case.
    QTest::newRow("every visible file")
        << "*" << QStringList {"draft.rtf.bak", "image.bmp", "noextension", "notes.txt",
                               "PAGE.RTF",      "photo.BMP", "Readme.Txt"};
    QTest::newRow("no match") << "*.url" << QStringList {};
}

void FolderListingTest::patternsMatchWithoutRegardToCase()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, files);
    QCOMPARE(FolderListing::matchingFiles(m_tree.path(), pattern), files);
}

void FolderListingTest::onlyRegularFilesAndLinksToThemAreListed()
{
    QTemporaryDir folder;
    QVERIFY(QFile(folder.filePath("page.txt")).open(QIODevice::WriteOnly));
    QVERIFY(QFile::link(folder.filePath("page.txt"), folder.filePath("link.txt")));
    QVERIFY(QFile::link(folder.filePath("missing.txt"), folder.filePath("dangling.txt")));
    // Every odd kind gets a ".txt" name, so only its kind can keep it out of the listing.
    for (const QString &kind : OddFiles::Kinds)
        QVERIFY(OddFiles::make(kind, folder.filePath(kind + ".txt")));

    // The link to a regular file is listed under its own name; the dangling link and the odd kinds
    // are not.
    QCOMPARE(FolderListing::matchingFiles(folder.path(), "*.txt"),
             QStringList({"link.txt", "page.txt"}));
}

void FolderListingTest::namesThatAreNotUtf8AreListedAndOpenTheirOwnFile_data()
{
    QTest::addColumn<QByteArray>("name"); // the bytes the folder holds
    // Each row breaks UTF-8 in the way its label names and ends in ".txt", so the pattern below
    // matches it by name.
    QTest::newRow("Latin-1 e acute") << QByteArray("caf\xe9.txt");
    QTest::newRow("stray continuation byte") << QByteArray("\x80notas.txt");
    QTest::newRow("sequence cut short") << QByteArray("fim\xc3.txt");
    QTest::newRow("overlong form of a slash") << QByteArray("a\xc0\xaf"
                                                            "b.txt");
    QTest::newRow("UTF-16 surrogate in UTF-8 form") << QByteArray("s\xed\xa0\x80.txt");
    QTest::newRow("valid UTF-8 beside a stray byte") << QByteArray("ma\xc3\xa7\xe3.txt");
}

void FolderListingTest::namesThatAreNotUtf8AreListedAndOpenTheirOwnFile()
{
    QFETCH(QByteArray, name);
    QTemporaryDir folder;
    // The path is built from raw bytes, not from a QString, so the name reaches the file system
    // unchanged.
    const QByteArray native = QFile::encodeName(folder.path()) + '/' + name;
    const int descriptor = ::open(native.constData(), O_CREAT | O_WRONLY, 0600);
    QVERIFY(descriptor >= 0);
    // The temporary folder cannot list such a name to remove it either.
    const auto removeIt = qScopeGuard([&native] { ::unlink(native.constData()); });
    // The file holds its own raw name, so reading it back later shows that the decoded name opened
    // this file and no other.
    QCOMPARE(::write(descriptor, name.constData(), size_t(name.size())), ssize_t(name.size()));
    ::close(descriptor);
    // A second, ordinary entry, so the listing must hold both names and the odd one has to be
    // picked out.
    QVERIFY(QFile(folder.filePath("plain.txt")).open(QIODevice::WriteOnly));

    // An upper-case pattern also checks that matching ignores case for these names.
    const QStringList listed = FolderListing::matchingFiles(folder.path(), "*.TXT");

    QCOMPARE(listed.size(), 2);
    // Takes whichever entry is not "plain.txt", whatever order the listing gave.
    const QString odd = listed.value(listed.indexOf("plain.txt") == 0 ? 1 : 0);
    // The listed QString must turn back into the exact bytes on disk, and those bytes back into
    // the same QString.
    QCOMPARE(NativeFile::encodeName(odd), name);
    QCOMPARE(NativeFile::decodeName(name), odd);
    // The name shown to users must mark the bad bytes with the replacement character and stay
    // valid UTF-16.
    const QString shown = NativeFile::shownName(odd);
    QVERIFY(shown.contains(QChar::ReplacementCharacter));
    QVERIFY(shown.isValidUtf16());
    QCOMPARE(NativeFile::openRegular(folder.path() + "/" + odd)->readAll(), name);
}

void FolderListingTest::subfoldersLeaveOutHiddenOnesAndIgnoreCaseInOrder()
{
    // The expected paths are built on the cleaned base, while the call below passes a trailing
    // slash, so subfolders must clean its input.
    const QString base = FolderListing::cleanFolder(m_tree.path());
    // ".cache" is left out as hidden and plain files are left out; "Alpha" sorts before "beta"
    // because order ignores case.
    QCOMPARE(FolderListing::subfolders(m_tree.path() + "/"),
             QStringList({base + "/Alpha", base + "/beta", base + "/locked", base + "/sub.rtf"}));
}

void FolderListingTest::folderThatCannotBeReadListsNothing()
{
    const QString missing = m_tree.filePath("missing");
    // A missing path and a plain file both count as folders that cannot be opened; the tree itself
    // can be opened.
    QVERIFY(!FolderListing::canOpen(missing));
    QVERIFY(FolderListing::matchingFiles(missing, "*").isEmpty());
    QVERIFY(FolderListing::subfolders(missing).isEmpty());
    QVERIFY(!FolderListing::canOpen(m_tree.filePath("notes.txt")));
    QVERIFY(FolderListing::canOpen(m_tree.path()));

    const QString locked = m_tree.filePath("locked");
    QVERIFY(QFile(m_tree.filePath("locked/inside.txt")).open(QIODevice::WriteOnly));
    // Empty permissions leave no read or search right for anyone.
    QVERIFY(QFile::setPermissions(locked, QFileDevice::Permissions()));
    {
        // A user with root privileges can read a folder whatever its mode bits, so the check runs
        // as an unprivileged user, and only inside this block.
        const AsUnprivilegedUser reader;
        QVERIFY(reader.ok());
        QVERIFY(!FolderListing::canOpen(locked));
        QVERIFY(FolderListing::matchingFiles(locked, "*").isEmpty());
    }
    // Gives the owner back full rights after the block, so the temporary tree can be removed at
    // the end.
    QVERIFY(QFile::setPermissions(
        locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
}

QTEST_GUILESS_MAIN(FolderListingTest)
#include "tst_folderlisting.moc"
