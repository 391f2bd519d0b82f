/*
 * Tests DriveList, DirList and FileList against one temporary tree built in initTestCase. The tree
 * holds mixed-case folders and files, hidden entries and a folder closed to other users. Expected
 * lists and paths come from the FolderListing helpers, and tree() gives the cleaned folder form
 * that Path() reports. The tests cover sorting and filtering, the changed and clicked signals
 * raised only when the path or pick really changes, and mouse and key picking. They also check
 * that a folder that cannot be opened leaves the lists as they were, and that a picked drive
 * reaches the folder and file lists when they are wired together.
 */
#include "AsUnprivilegedUser.h"

#include "formats/FolderListing.h"
#include "platform/DirList.h"
#include "platform/DriveList.h"
#include "platform/FileList.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {
// The first QListWidget inside the control; clicks and keys are sent to it.
QListWidget *innerList(QWidget *control)
{
    return control->findChild<QListWidget *>();
}

// The centre of a row in viewport coordinates, where QTest mouse events for that row are aimed.
QPoint centreOfRow(QListWidget *list, int row)
{
    return list->visualItemRect(list->item(row)).center();
}
} // namespace

class FileListsTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void driveListStartsOnTheVolumeOfTheCurrentDirectory();
    void drivePickRaisesChangeOnlyForAnotherListedVolume();
    void dirListShowsAncestryThenSubfolders();
    void dirListRaisesChangeOnlyWhenThePathDiffers();
    void doubleClickOrEnterOpensAFolder();
    void fileListShowsTheMatchingFilesOfItsPath();
    void clickAndArrowKeysPickAFile();
    void newPathClearsThePick();
    void pointerOverTheFileListIsReported();
    void folderThatCannotBeOpenedLeavesTheListsWhereTheyWere_data();
    void folderThatCannotBeOpenedLeavesTheListsWhereTheyWere();
    void pickedDriveFlowsThroughTheFolderToTheFiles();

private:
    // The cleaned form of the tree's path, e.g. with no trailing slash, as the lists report it.
    QString tree() const { return FolderListing::cleanFolder(m_tree.path()); }

    QTemporaryDir m_tree;
};

void FileListsTest::initTestCase()
{
    QVERIFY(m_tree.isValid());
    // Others get read and enter rights on the tree, so the unprivileged reader can reach it and is
    // refused only at locked.
    QVERIFY(QFile::setPermissions(m_tree.path(),
                                  QFile::permissions(m_tree.path()) | QFileDevice::ReadOther
                                      | QFileDevice::ExeOther));
    QDir root(m_tree.path());
    // .cache is hidden and must not appear among the subfolders.
    for (const char *folder : {"beta", "Alpha", ".cache", "locked"})
        QVERIFY(root.mkdir(folder));
    for (const char *file :
         {"PAGE.RTF", "notes.txt", "Readme.Txt", "image.bmp", ".hidden.rtf", "locked/inside.rtf"})
        QVERIFY(QFile(root.filePath(file)).open(QIODevice::WriteOnly));
    // The locked folder loses every permission after its file is written, so a reader without
    // privileges cannot list it.
    QVERIFY(QFile::setPermissions(root.filePath("locked"), QFileDevice::Permissions()));
}

void FileListsTest::driveListStartsOnTheVolumeOfTheCurrentDirectory()
{
    const DriveList drives;
    QCOMPARE(drives.drives(), FolderListing::volumeRoots());
    QCOMPARE(drives.drives().first(), QString("/"));
    QCOMPARE(drives.Drive(), FolderListing::volumeRootOf(QDir::currentPath()));
}

void FileListsTest::drivePickRaisesChangeOnlyForAnotherListedVolume()
{
    DriveList drives;
    QSignalSpy changed(&drives, &DriveList::changed);
    const QString start = drives.Drive();
    // Setting the current drive again, or a folder that is not one of the listed roots, leaves the
    // drive as it was and raises nothing.
    drives.setDrive(start);
    drives.setDrive(tree());
    QCOMPARE(drives.Drive(), start);
    QCOMPARE(changed.count(), 0);

    const QStringList others =
        QStringList(drives.drives())
            .filter(QRegularExpression("^(?!" + QRegularExpression::escape(start) + "$)"));
    if (others.isEmpty())
        QSKIP("only one volume is mounted");
    // Picking another volume through the inner combo box must change Drive and raise changed once.
    drives.findChild<QComboBox *>()->setCurrentIndex(int(drives.drives().indexOf(others.first())));
    QCOMPARE(drives.Drive(), others.first());
    QCOMPARE(changed.count(), 1);
}

void FileListsTest::dirListShowsAncestryThenSubfolders()
{
    DirList folders;
    // A new DirList starts on the cleaned current directory.
    QCOMPARE(folders.Path(), FolderListing::cleanFolder(QDir::currentPath()));
    folders.setPath(m_tree.path() + "/");
    QCOMPARE(folders.Path(), tree());
    // The tree's ancestry comes first, then its subfolders sorted ignoring case (Alpha, beta,
    // locked), with .cache left out.
    QCOMPARE(folders.entries(),
             FolderListing::ancestry(tree())
                 + QStringList({tree() + "/Alpha", tree() + "/beta", tree() + "/locked"}));
    // The current row is the last ancestry entry.
    QCOMPARE(innerList(&folders)->currentRow(), int(FolderListing::ancestry(tree()).size()) - 1);
}

void FileListsTest::dirListRaisesChangeOnlyWhenThePathDiffers()
{
    DirList folders;
    QSignalSpy changed(&folders, &DirList::changed);
    folders.setPath(tree());
    QCOMPARE(changed.count(), 1);
    // A trailing slash and "beta/.." both clean to the same path, so neither raises changed.
    folders.setPath(tree() + "/");
    folders.setPath(tree() + "/beta/..");
    QCOMPARE(changed.count(), 1);
    folders.setPath("/");
    QCOMPARE(folders.Path(), QString("/"));
    QCOMPARE(changed.count(), 2);
}

void FileListsTest::doubleClickOrEnterOpensAFolder()
{
    DirList folders;
    folders.setPath(tree());
    folders.resize(300, 600);
    folders.show();
    QVERIFY(QTest::qWaitForWindowExposed(&folders));
    QSignalSpy changed(&folders, &DirList::changed);

    QListWidget *list = innerList(&folders);
    const int alpha = int(folders.entries().indexOf(tree() + "/Alpha"));
    // A single click only selects a folder; only the double click opens it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centreOfRow(list, alpha));
    QCOMPARE(changed.count(), 0);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centreOfRow(list, alpha));
    QCOMPARE(folders.Path(), tree() + "/Alpha");
    QCOMPARE(changed.count(), 1);

    // The folder above is listed too, and Enter on it goes back up.
    list->setCurrentRow(int(folders.entries().indexOf(tree())));
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(folders.Path(), tree());
    QCOMPARE(changed.count(), 2);
}

void FileListsTest::fileListShowsTheMatchingFilesOfItsPath()
{
    FileList files;
    QCOMPARE(files.Path(), FolderListing::cleanFolder(QDir::currentPath()));
    // Patterns are separated by semicolons and match regardless of case, so PAGE.RTF and
    // Readme.Txt match as well as notes.txt.
    files.setPattern("*.rtf;*.txt");
    files.setPath(tree());
    QCOMPARE(files.fileNames(), QStringList({"notes.txt", "PAGE.RTF", "Readme.Txt"}));
    files.setPattern("*");
    // With "*", image.bmp appears too, but no folders and no hidden file; names are sorted
    // ignoring case.
    QCOMPARE(files.fileNames(), QStringList({"image.bmp", "notes.txt", "PAGE.RTF", "Readme.Txt"}));
    // Setting the path and pattern leaves no file picked.
    QCOMPARE(files.FileName(), QString());
}

void FileListsTest::clickAndArrowKeysPickAFile()
{
    FileList files;
    files.setPattern("*.rtf;*.txt");
    files.setPath(tree());
    files.resize(300, 300);
    files.show();
    QVERIFY(QTest::qWaitForWindowExposed(&files));
    QSignalSpy clicked(&files, &FileList::clicked);
    QListWidget *list = innerList(&files);

    // Row 1 of the sorted list is PAGE.RTF; a click picks it and raises Click once.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centreOfRow(list, 1));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(files.FileName(), QString("PAGE.RTF"));

    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(clicked.count(), 2);
    QCOMPARE(files.FileName(), QString("Readme.Txt"));

    QTest::keyClick(list, Qt::Key_Down); // already on the last file: the pick stays, no Click
    QCOMPARE(clicked.count(), 2);
    // No name starts with A, so the pick does not move and no Click is raised.
    QTest::keyClick(list, Qt::Key_A);
    QCOMPARE(clicked.count(), 2);

    // A Ctrl-click on the picked file leaves nothing picked, so there is no Click to raise.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, centreOfRow(list, 2));
    QCOMPARE(files.FileName(), QString());
    QCOMPARE(clicked.count(), 2);
    // A Ctrl-click on a file that is not picked picks it and raises Click.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, centreOfRow(list, 0));
    QCOMPARE(files.FileName(), QString("notes.txt"));
    QCOMPARE(clicked.count(), 3);
}

void FileListsTest::newPathClearsThePick()
{
    FileList files;
    files.setPath(tree());
    // With no pattern set every file is listed, so row 0 is image.bmp.
    innerList(&files)->setCurrentRow(0);
    QCOMPARE(files.FileName(), QString("image.bmp"));
    // Setting the same path again still clears the pick.
    files.setPath(tree());
    QCOMPARE(files.FileName(), QString());
}

void FileListsTest::pointerOverTheFileListIsReported()
{
    FileList files;
    files.resize(200, 200);
    files.show();
    QVERIFY(QTest::qWaitForWindowExposed(&files));
    QSignalSpy moved(&files, &FileList::mouseMoved);
    QWidget *viewport = innerList(&files)->viewport();
    QTest::mouseMove(viewport, QPoint(10, 10));
    QTest::mouseMove(viewport, QPoint(20, 20));
    // QTRY_VERIFY waits for the move reports, and at least one of the two moves must be reported.
    QTRY_VERIFY(moved.count() >= 1);
}

void FileListsTest::folderThatCannotBeOpenedLeavesTheListsWhereTheyWere_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("asReader");
    QTest::newRow("missing folder") << m_tree.filePath("missing") << false;
    QTest::newRow("a file, not a folder") << m_tree.filePath("notes.txt") << false;
    // Only the closed folder needs the unprivileged reader; the other two fail for any user.
    QTest::newRow("folder closed to the reader") << m_tree.filePath("locked") << true;
}

void FileListsTest::folderThatCannotBeOpenedLeavesTheListsWhereTheyWere()
{
    QFETCH(QString, folder);
    QFETCH(bool, asReader);
    DirList folders;
    FileList files;
    folders.setPath(tree());
    files.setPath(tree());
    const QStringList folderEntries = folders.entries();
    const QStringList fileNames = files.fileNames();
    QSignalSpy changed(&folders, &DirList::changed);
    {
        // The reader lives only inside this block, so the comparisons below run after it is gone.
        const std::optional<AsUnprivilegedUser> reader =
            asReader ? std::make_optional<AsUnprivilegedUser>() : std::nullopt;
        QVERIFY(!reader || reader->ok());
        folders.setPath(folder);
        files.setPath(folder);
    }
    // Both lists keep their tree path and contents, and no changed signal is raised.
    QCOMPARE(folders.Path(), tree());
    QCOMPARE(folders.entries(), folderEntries);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(files.Path(), tree());
    QCOMPARE(files.fileNames(), fileNames);
}

void FileListsTest::pickedDriveFlowsThroughTheFolderToTheFiles()
{
    // Wired as the import panel wires its lists.
    DriveList drives;
    DirList folders;
    FileList files;
    files.setPattern("*.rtf;*.txt");
    // The drive's root becomes the folder path, and a changed folder path becomes the file path,
    // so one pick flows through both lists.
    connect(&drives, &DriveList::changed, &folders, [&] { folders.setPath(drives.Drive()); });
    connect(&folders, &DirList::changed, &files, [&] { files.setPath(folders.Path()); });

    folders.setPath(tree());
    QCOMPARE(files.Path(), tree());
    QCOMPARE(files.fileNames(), QStringList({"notes.txt", "PAGE.RTF", "Readme.Txt"}));

    // Every volume after the first, which is "/".
    const QStringList others = drives.drives().mid(1);
    // Picks a drive other than the current one: "/" unless it is already current, else the next
    // volume.
    if (drives.Drive() != "/") {
        drives.setDrive("/");
    } else if (!others.isEmpty()) {
        drives.setDrive(others.first());
    } else {
        QSKIP("only one volume is mounted");
    }
    // The change of drive must have set both lists to that drive's root.
    QCOMPARE(folders.Path(), drives.Drive());
    QCOMPARE(files.Path(), drives.Drive());
}

QTEST_MAIN(FileListsTest)
#include "tst_filelists.moc"
