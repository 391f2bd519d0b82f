// The committed bitmaps are the program's only source of pictures: every id the windows ask
// for must be there, at the size its control was laid out for and in the depth it was made for.

#include "resources/Resources.h"

#include <QDir>
#include <QImage>
#include <QSet>
#include <QtTest>

namespace {

// One picture the program asks for, with the size in pixels its file must have.
struct Expected
{
    const char *name;
    int id;
    int width;
    int height;
};

// A run of FramesPerRun animation frames whose ids count up from first, all width x height.
struct Run
{
    int first;
    int width;
    int height;
};

// The five animation runs: five frames each, all of one size.
const Run Runs[] = {{150, 23, 41}, {155, 34, 32}, {160, 30, 36}, {165, 42, 40}, {170, 53, 36}};
constexpr int FramesPerRun = 5;

// Lists the named pictures, then one entry per animation frame; the frames are all named "frame",
// so their rows are told apart by id.
QList<Expected> expectedPictures()
{
    using namespace Resources;
    QList<Expected> pictures {
        {"Backdrop", Backdrop, 640, 480},
        {"Logo", Logo, 167, 134},
        {"Eye", Eye, 53, 36},
        {"PauseSign", PauseSign, 53, 36},
        {"RedButton", RedButton, 42, 40},
        {"YellowButton", YellowButton, 30, 36},
        {"GreenButton", GreenButton, 23, 41},
        {"GreySphere", GreySphere, 20, 20},
        {"PlateTPag", PlateTPag, 62, 25},
        {"PlateApaga", PlateApaga, 62, 25},
        {"PlateFecha", PlateFecha, 62, 25},
        {"PlateGrava", PlateGrava, 62, 25},
        {"TileN", TileN, 32, 32},
        {"TileE", TileE, 32, 32},
        {"SearchButtonP", SearchButtonP, 32, 32},
        {"CloseBar", CloseBar, 62, 16},
        {"CloseBarCapped", CloseBarCapped, 62, 16},
        {"PanelBackground", PanelBackground, 88, 172},
        {"SampleArtwork", SampleArtwork, 405, 312},
        {"CompanionBackground", CompanionBackground, 314, 404},
        {"Portrait", Portrait, 102, 97},
        {"FarewellPicture", FarewellPicture, 405, 312},
        {"Emblem", Emblem, 87, 95},
        {"ExitX", ExitX, 31, 26},
        {"AppIcon", AppIcon, 32, 32},
        {"IndexCardIcon", IndexCardIcon, 32, 32},
        {"CompactDiscIcon", CompactDiscIcon, 32, 32},
        {"EmblemPointer", EmblemPointer, 32, 32},
    };
    for (const Run &run : Runs)
        for (int k = 0; k < FramesPerRun; ++k)
            pictures.append({"frame", run.first + k, run.width, run.height});
    return pictures;
}

// Each picture is stored as "<id>.png" in the bitmaps folder.
QString pathOf(int id)
{
    return QDir(QStringLiteral(QUORVENA_BITMAPS_DIR))
        .filePath(QString::number(id) + QStringLiteral(".png"));
}

// Converting to ARGB32 makes comparison and alpha reading the same whatever format a file was
// saved in.
QImage load(int id)
{
    return QImage(pathOf(id)).convertToFormat(QImage::Format_ARGB32);
}

struct Make
{
    int opaqueColours = 0;
    bool anyClearPixel = false;
};

// Counts the distinct fully opaque colours and notes whether any pixel has alpha below 255.
Make makeOf(const QImage &image)
{
    QSet<QRgb> colours;
    Make make;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) == 255)
                colours.insert(line[x]);
            else
                make.anyClearPixel = true;
        }
    }
    make.opaqueColours = int(colours.size());
    return make;
}

} // namespace

class tst_pictures : public QObject
{
    Q_OBJECT

private slots:
    void everyPictureIsInTheFolderAtItsSize_data();
    void everyPictureIsInTheFolderAtItsSize();
    void storedButtonPictureIsItsRunsFirstFrame_data();
    void storedButtonPictureIsItsRunsFirstFrame();
    void everyFrameDiffersFromTheNextOfItsRun_data();
    void everyFrameDiffersFromTheNextOfItsRun();
    void picturesKeepTheirColourDepth_data();
    void picturesKeepTheirColourDepth();
    void folderHoldsNoPictureThatNoWindowAsksFor();
};

void tst_pictures::everyPictureIsInTheFolderAtItsSize_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QSize>("size");
    for (const Expected &picture : expectedPictures())
        QTest::addRow("%d %s", picture.id, picture.name)
            << picture.id << QSize(picture.width, picture.height);
}

void tst_pictures::everyPictureIsInTheFolderAtItsSize()
{
    QFETCH(int, id);
    QFETCH(QSize, size);
    const QImage image(pathOf(id));
    QVERIFY2(!image.isNull(), qPrintable(pathOf(id) + QStringLiteral(" is missing or unreadable")));
    QCOMPARE(image.size(), size);
}

void tst_pictures::storedButtonPictureIsItsRunsFirstFrame_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("frame");
    // Each stored button must equal the first frame of the run whose size matches it, such as
    // GreenButton at 23 x 41 and frame 150.
    QTest::newRow("green button") << int(Resources::GreenButton) << 150;
    QTest::newRow("yellow button") << int(Resources::YellowButton) << 160;
    QTest::newRow("red button") << int(Resources::RedButton) << 165;
    QTest::newRow("eye") << int(Resources::Eye) << 170;
}

void tst_pictures::storedButtonPictureIsItsRunsFirstFrame()
{
    QFETCH(int, stored);
    QFETCH(int, frame);
    QCOMPARE(load(stored), load(frame));
}

void tst_pictures::everyFrameDiffersFromTheNextOfItsRun_data()
{
    QTest::addColumn<int>("frame");
    QTest::addColumn<int>("next");
    for (const Run &run : Runs)
        for (int k = 0; k < FramesPerRun; ++k)
            QTest::addRow("%d then %d", run.first + k, run.first + (k + 1) % FramesPerRun)
                << run.first + k << run.first + (k + 1) % FramesPerRun;
}

void tst_pictures::everyFrameDiffersFromTheNextOfItsRun()
{
    QFETCH(int, frame);
    QFETCH(int, next);
    const QImage shown = load(frame);
    QVERIFY(!shown.isNull());
    // Two equal neighbouring frames would make the animation show no change on that tick.
    QVERIFY2(shown != load(next), "the animation would stand still on this tick");
}

void tst_pictures::picturesKeepTheirColourDepth_data()
{
    using namespace Resources;
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("maxColours"); // 0: true colour
    QTest::addColumn<bool>("seeThrough");
    for (const Run &run : Runs)
        for (int k = 0; k < FramesPerRun; ++k)
            QTest::addRow("frame %d", run.first + k) << run.first + k << 0 << false;
    QTest::newRow("backdrop") << int(Backdrop) << 256 << false;
    QTest::newRow("panel background") << int(PanelBackground) << 0 << false;
    QTest::newRow("companion background") << int(CompanionBackground) << 0 << false;
    QTest::newRow("portrait") << int(Portrait) << 0 << false;
    QTest::newRow("farewell picture") << int(FarewellPicture) << 0 << false;
    QTest::newRow("emblem") << int(Emblem) << 0 << false;
    QTest::newRow("application icon") << int(AppIcon) << 16 << true;
    QTest::newRow("index card icon") << int(IndexCardIcon) << 16 << true;
    QTest::newRow("compact disc icon") << int(CompactDiscIcon) << 16 << true;
    QTest::newRow("emblem pointer") << int(EmblemPointer) << 0 << true;
}

void tst_pictures::picturesKeepTheirColourDepth()
{
    QFETCH(int, id);
    QFETCH(int, maxColours);
    QFETCH(bool, seeThrough);
    const QImage image = load(id);
    QVERIFY(!image.isNull());
    const Make make = makeOf(image);
    // A limit of zero skips the colour count; the transparency check below applies to every row.
    if (maxColours > 0)
        QVERIFY2(make.opaqueColours <= maxColours,
                 qPrintable(QString::number(make.opaqueColours) + " colours"));
    // The flag must match exactly: a picture made opaque must have no clear pixel, and a
    // see-through one must have at least one.
    QCOMPARE(make.anyClearPixel, seeThrough);
}

void tst_pictures::folderHoldsNoPictureThatNoWindowAsksFor()
{
    QSet<QString> known;
    for (const Expected &picture : expectedPictures())
        known.insert(QString::number(picture.id) + QStringLiteral(".png"));
    const QDir folder(QStringLiteral(QUORVENA_BITMAPS_DIR));
    const QStringList files = folder.entryList({QStringLiteral("*.png")}, QDir::Files);
    // An empty list would pass the loop below without checking anything, for example if the folder
    // path were wrong.
    QVERIFY(!files.isEmpty());
    for (const QString &file : files)
        QVERIFY2(known.contains(file),
                 qPrintable(file + QStringLiteral(" would be embedded under no known id")));
}

QTEST_MAIN(tst_pictures)
#include "tst_pictures.moc"
