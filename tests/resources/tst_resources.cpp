/*
 * Checks that sounds and bitmaps are built into the program and can be reached through Resources
 * by a type name and a numeric id. The data functions build rows in two ways: from a fixed list of
 * sound ids, and by scanning the source tree's resource folders, where each file's base name is
 * its id. Each test loads the resource and compares it with the file on disk or with fixed
 * expected content. An unknown type or id must give an empty result, and each bitmap call must
 * build a new pixmap.
 */
#include "resources/Resources.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

namespace {

// The resource folders of the source tree, found from a path set at build time. The embedded data
// is compared byte for byte with the files found here.
const QDir SourceResources(QStringLiteral(QUORVENA_SOURCE_DIR "/resources"));

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty array rather than stopping the test.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class ResourcesTest : public QObject
{
    Q_OBJECT
private slots:
    void builtInSoundsAreThereByTypeAndId_data();
    void builtInSoundsAreThereByTypeAndId();
    void everyFileOfTheResourceFoldersIsEmbeddedUnderItsId_data();
    void everyFileOfTheResourceFoldersIsEmbeddedUnderItsId();
    void unknownTypeOrIdGivesNothing_data();
    void unknownTypeOrIdGivesNothing();
    void bitmapIsLoadedAfreshAtEachCallAndNullWhenMissing();
};

void ResourcesTest::builtInSoundsAreThereByTypeAndId_data()
{
    QTest::addColumn<int>("id");
    for (int id : {20, 29, 31, 26, 27, 28})
        QTest::addRow("%d", id) << id;
}

void ResourcesTest::builtInSoundsAreThereByTypeAndId()
{
    QFETCH(int, id);
    const QByteArray sound = Resources::load("ATM_SOUND", id);
    // A WAV file begins with "RIFF", then a four-byte chunk size, then "WAVE" at byte offset 8.
    // These two checks therefore catch data that is not a sound.
    QVERIFY(sound.startsWith("RIFF"));
    QCOMPARE(sound.mid(8, 4), QByteArray("WAVE"));
}

void ResourcesTest::everyFileOfTheResourceFoldersIsEmbeddedUnderItsId_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("id");
    for (const QString &folder :
         {QStringLiteral("sounds/*.wav"), QStringLiteral("bitmaps/*.png")}) {
        const QFileInfo pattern(SourceResources.filePath(folder));
        for (const QFileInfo &file :
             QDir(pattern.path(), pattern.fileName()).entryInfoList(QDir::Files))
            QTest::newRow(qPrintable(folder.section('/', 0, 0) + '/' + file.fileName()))
                << file.filePath() << file.baseName().toInt();
    }
}

void ResourcesTest::everyFileOfTheResourceFoldersIsEmbeddedUnderItsId()
{
    QFETCH(QString, path);
    QFETCH(int, id);
    if (path.endsWith(".wav")) {
        QCOMPARE(Resources::load("ATM_SOUND", id), fileBytes(path));
    } else {
        const QPixmap bitmap = Resources::bitmap(id);
        QVERIFY(!bitmap.isNull());
        // The file's image is converted to the pixmap's own format, so that the comparison is of
        // pixels and not of storage format.
        QCOMPARE(bitmap.toImage(), QImage(path).convertToFormat(bitmap.toImage().format()));
    }
}

void ResourcesTest::unknownTypeOrIdGivesNothing_data()
{
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<int>("id");
    // Id 21 lies among the built-in sound ids but is not one of them.
    QTest::newRow("sound id not built in") << QByteArray("ATM_SOUND") << 21;
    QTest::newRow("other type") << QByteArray("WAVE") << 20;
    QTest::newRow("no type") << QByteArray() << 20;
}

void ResourcesTest::unknownTypeOrIdGivesNothing()
{
    QFETCH(QByteArray, type);
    QFETCH(int, id);
    QCOMPARE(Resources::load(type.constData(), id), QByteArray());
}

// The test embeds bitmap 9999 (3 x 2, a red row over a blue one) under the program's prefix.
void ResourcesTest::bitmapIsLoadedAfreshAtEachCallAndNullWhenMissing()
{
    const QPixmap first = Resources::bitmap(9999);
    const QPixmap second = Resources::bitmap(9999);

    QCOMPARE(first.size(), QSize(3, 2));
    QCOMPARE(first.toImage().pixelColor(0, 0), QColor(200, 40, 10));
    QCOMPARE(first.toImage().pixelColor(2, 1), QColor(10, 40, 200));
    // Different cache keys show that each call builds a new pixmap instead of handing back a
    // cached one.
    QVERIFY(first.cacheKey() != second.cacheKey());
    // Id 9998 is not embedded, so bitmap must give a null pixmap rather than an empty image of
    // some size.
    QVERIFY(Resources::bitmap(9998).isNull());
}

QTEST_MAIN(ResourcesTest)
#include "tst_resources.moc"
