/*
 * Drives the window's import panel through WindowFixture. It checks the panel's children, colours,
 * stored settings and tab order, how the drive, folder and file lists of each side follow one
 * another, and what picking a file loads or reports. Each test gets a fresh fixture from init and
 * loses it in cleanup, and must call openEditing before touching the panel. Picks go through pick,
 * which clicks the named row of a FileList. Message boxes are recorded in the fixture's dialogs,
 * and storedField reads back what cmdUpdate stored.
 */
#include "OddFiles.h"
#include "WindowFixture.h"

#include "formats/FolderListing.h"
#include "formats/NativeFile.h"
#include "platform/BgrColor.h"
#include "platform/CommonDialog.h"
#include "platform/DirList.h"
#include "platform/DriveList.h"
#include "platform/FileList.h"
#include "platform/ImageControl.h"
#include "platform/ThreeDButton.h"
#include "platform/richtext/RichTextBox.h"
#include "resources/Resources.h"

#include <QApplication>
#include <QFile>
#include <QImageReader>
#include <QLineEdit>
#include <QListWidget>
#include <QScopeGuard>
#include <QTemporaryFile>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Builds a page with the given number, a fixed chapter and a short rich-text body; the picture
// bytes default to empty, which is how a page without a picture is made.
WindowStores::Page numbered(int number, const QByteArray &picture = {})
{
    WindowStores::Page page;
    page.NPag = number;
    page.Capitulo = QStringLiteral("Cais");
    page.pagina = QStringLiteral(R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0 Notas da obra\par})");
    page.Imagem = picture;
    return page;
}

QPixmap filled(QSize size)
{
    QPixmap picture(size);
    picture.fill(Qt::darkCyan);
    return picture;
}

// A failed QVERIFY or QCOMPARE here returns only from this helper, so the calling test goes on,
// though its failure is already recorded.
void write(const QString &fileName, const QByteArray &content)
{
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

// A 24-bit BMP header; the pixels that follow it are the caller's.
QByteArray bmpHeader(qint32 width, qint32 height, qint32 fileSize)
{
    // 54 bytes: the 14-byte file header, then a 40-byte info header whose size is written at
    // offset 14; every field not set below stays zero.
    QByteArray header(54, '\0');
    // Writes the value low byte first, so put32(10, 54) gives the bytes 0x36, 0, 0, 0 at offsets
    // 10 to 13.
    auto put32 = [&header](int at, qint32 value) {
        for (int i = 0; i < 4; ++i)
            header[at + i] = char((value >> (8 * i)) & 0xFF);
    };
    header[0] = 'B';
    header[1] = 'M';
    put32(2, fileSize);
    put32(10, 54);
    put32(14, 40);
    put32(18, width);
    put32(22, height);
    header[26] = 1;
    header[28] = 24;
    return header;
}

// A 24-bit BMP header that claims a size it does not carry.
QByteArray bmpClaiming(qint32 width, qint32 height)
{
    // The header states a file of 70 bytes and carries 16 pixel bytes, while 100000 x 100000
    // pixels at 3 bytes each would need 30,000,000,000 bytes.
    return bmpHeader(width, height, 54 + 16) + QByteArray(16, '\x7f');
}

// A whole 24-bit BMP of one grey; the width is a multiple of 4, so rows need no padding.
QByteArray greyBmp(qint32 width, qint32 height)
{
    // For 1000 x 1000 that is 3,000,000 bytes, so the file is 3,000,054 bytes long; rows of 3000
    // bytes are already a multiple of 4.
    const qint32 pixelBytes = width * 3 * height;
    return bmpHeader(width, height, 54 + pixelBytes) + QByteArray(pixelBytes, '\x40');
}

// The one message text expected when a picked file cannot be shown as a picture, in the form
// messageTexts returns it.
const QString PictureFailureBox = QStringLiteral("Quorvena|File *.BMP not find");

} // namespace

// Each slot runs against the window of a fresh WindowFixture; each data function fills the rows
// that the slot of the same name, without _data, reads with QFETCH.
class ImportPanelTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup() { m_fixture.tearDown(); }

    void childrenHaveTheirKindAndPlaceInThePanel_data();
    void childrenHaveTheirKindAndPlaceInThePanel();
    void listsAndTextBoxesShowWhiteOnBlack();
    void childrenHaveTheirStoredSettings();
    void tabRunsThroughThePanelInItsOrder();

    void openingAFolderListsItsFilesAndShowsItsPathOnThatSideOnly_data();
    void openingAFolderListsItsFilesAndShowsItsPathOnThatSideOnly();
    void pickingADriveOpensItsRootOnThatSide();
    void panelHiddenAndShownAgainKeepsItsFolders();

    void textFileLoadsThroughTheCommonDialogAndIsStoredWithThePage_data();
    void textFileLoadsThroughTheCommonDialogAndIsStoredWithThePage();
    void textFileThatCannotBeLoadedIsNamedInOneBoxAndThePageStays_data();
    void textFileThatCannotBeLoadedIsNamedInOneBoxAndThePageStays();
    void fileInTheRootFolderIsNamedWithADoubleSeparator();
    void namesThatAreNotUtf8AreListedAndEachLoadsItsOwnFile_data();
    void namesThatAreNotUtf8AreListedAndEachLoadsItsOwnFile();
    void ctrlClickThatTakesThePickAwayLoadsNothing_data();
    void ctrlClickThatTakesThePickAwayLoadsNothing();

    void pictureLoadsAtItsOwnSizeAndIsStoredAsRead();
    void pictureOverTheDecodersLimitShowsAgainAfterARestart();
    void fileThatIsNoUsablePictureIsReportedAndThePictureStays_data();
    void fileThatIsNoUsablePictureIsReportedAndThePictureStays();

private:
    template<typename Control = QWidget>
    Control *control(const char *name) const
    {
        return m_fixture.control<Control>(name);
    }
    void click(const char *button) { m_fixture.click(button); }
    void openEditing(const QList<WindowStores::Page> &pages);
    void pick(const char *fileList, const QString &name);
    // The fixture's folder in the form FolderListing::cleanFolder gives, which is the form the
    // lists and text boxes are expected to show.
    QString folder() const { return FolderListing::cleanFolder(m_fixture.folder()); }

    WindowFixture m_fixture;
};

void ImportPanelTest::init()
{
    m_fixture.setUp();
}

// The window shown and in edit mode on its first page, so that the panel is shown.
void ImportPanelTest::openEditing(const QList<WindowStores::Page> &pages)
{
    // Waiting for exposure lets the click on cmdAdd reach a shown window; the check after it
    // records a failure if the panel did not appear.
    QVERIFY(QTest::qWaitForWindowExposed(&m_fixture.openWindow(pages)));
    click("cmdAdd");
    QVERIFY(control("SSPanelListaImagens")->isVisible());
}

void ImportPanelTest::pick(const char *fileList, const QString &name)
{
    auto *files = control<FileList>(fileList);
    auto *list = files->findChild<QListWidget *>();
    // The row is the name's index in fileNames, so that list must follow the rows of the inner
    // list; a missing name fails with the name as the message.
    const int row = int(files->fileNames().indexOf(name));
    QVERIFY2(row >= 0, qPrintable(name));
    // Scrolling first brings the row into the viewport, so that its visual rectangle is where the
    // click lands.
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
    // The FileList must report the clicked name as picked before the caller checks what it loaded.
    QCOMPARE(files->FileName(), name);
}

void ImportPanelTest::childrenHaveTheirKindAndPlaceInThePanel_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("place"); // pixels, within the panel
    QTest::newRow("Drive1") << "DriveList" << QRect(8, 9, 141, 21);
    QTest::newRow("Dir1") << "DirList" << QRect(7, 33, 142, 32);
    QTest::newRow("File1") << "FileList" << QRect(7, 66, 141, 54);
    QTest::newRow("Text1") << "QLineEdit" << QRect(7, 120, 140, 15);
    QTest::newRow("Drive2") << "DriveList" << QRect(7, 135, 144, 21);
    QTest::newRow("Dir2") << "DirList" << QRect(5, 155, 145, 32);
    QTest::newRow("File2") << "FileList" << QRect(6, 189, 143, 56);
    QTest::newRow("Text2") << "QLineEdit" << QRect(6, 247, 59, 19);
    QTest::newRow("BotaoFechaListaImagens") << "ThreeDButton" << QRect(80, 246, 72, 19);
    // ImageCaixa2 fills the whole panel, 156 x 269, from its top-left corner.
    QTest::newRow("ImageCaixa2") << "ImageControl" << QRect(0, 0, 156, 269);
}

void ImportPanelTest::childrenHaveTheirKindAndPlaceInThePanel()
{
    QFETCH(QString, kind);
    QFETCH(QRect, place);
    openEditing({numbered(1)});
    // Each row's tag is the object name of the child it checks.
    QWidget *child = control(QTest::currentDataTag());
    QCOMPARE(child->parentWidget(), control("SSPanelListaImagens"));
    QCOMPARE(QString::fromLatin1(child->metaObject()->className()), kind);
    QCOMPARE(child->geometry(), place);
}

void ImportPanelTest::listsAndTextBoxesShowWhiteOnBlack()
{
    openEditing({numbered(1)});
    for (const char *name :
         {"Drive1", "Dir1", "File1", "Text1", "Drive2", "Dir2", "File2", "Text2"}) {
        // The inner list, drop-down or the box itself is what shows the colours.
        QWidget *shown = control(name)->focusProxy() ? control(name)->focusProxy() : control(name);
        // Black and white read the same in either byte order, so colorFromBgr must give plain
        // black and white here.
        QCOMPARE(shown->palette().color(QPalette::Base), colorFromBgr(0x000000));
        QCOMPARE(shown->palette().color(QPalette::Text), colorFromBgr(0xFFFFFF));
    }
}

void ImportPanelTest::childrenHaveTheirStoredSettings()
{
    openEditing({numbered(1)});
    // The list filters by its Pattern, while the text box beneath it only shows its own text,
    // which differs from that pattern in case and spacing.
    QCOMPARE(control<FileList>("File1")->Pattern(), QString("*.rtf;*.txt"));
    QCOMPARE(control<FileList>("File2")->Pattern(), QString("*.bmp"));
    auto *text1 = control<QLineEdit>("Text1");
    auto *text2 = control<QLineEdit>("Text2");
    QCOMPARE(text1->text(), QString("*.Rtf; *.Txt"));
    QCOMPARE(text2->text(), QString("*.bmp"));
    QVERIFY(!text1->hasFrame());
    QVERIFY(text2->hasFrame());
    QCOMPARE(text1->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QCOMPARE(text2->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

    // Pictures are compared as QImage, pixel by pixel.
    QCOMPARE(control<ThreeDButton>("BotaoFechaListaImagens")->picture().toImage(),
             Resources::bitmap(Resources::CloseBarCapped).toImage());
    auto *background = control<ImageControl>("ImageCaixa2");
    QVERIFY(background->stretch());
    QCOMPARE(background->picture().toImage(),
             Resources::bitmap(Resources::PanelBackground).toImage());
    // The first child lies beneath the others.
    QCOMPARE(
        control("SSPanelListaImagens")->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).first(),
        background);
}

void ImportPanelTest::tabRunsThroughThePanelInItsOrder()
{
    openEditing({numbered(1)});
    // This is the panel's own tab order, not its layout: each side's folder list comes before its
    // drive list, and the picture side comes before the text side.
    const QStringList panelOrder = {"Dir1",
                                    "Drive1",
                                    "Text2",
                                    "File2",
                                    "Dir2",
                                    "Drive2",
                                    "File1",
                                    "Text1",
                                    "BotaoFechaListaImagens",
                                    "richtextboxdocumento"};
    // cmdNova is the last shown control before the panel in edit mode.
    control("cmdNova")->setFocus();
    QStringList order;
    // Thirty tabs bound the walk, so focus that never reaches a control ends in a mismatch rather
    // than an endless loop.
    for (int step = 0; step < 30 && order.size() < panelOrder.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // A list takes the focus through its inner widget: name it by its control.
        QWidget *focused = QApplication::focusWidget();
        // Walks up from the focused inner widget to the nearest ancestor with an expected name;
        // focus anywhere else ends at null and is not recorded.
        while (focused && !panelOrder.contains(focused->objectName()))
            focused = focused->parentWidget();
        // Only a change of control is recorded, so several tabs inside one control count once,
        // while a control reached again later still shows as a repeat.
        if (focused && (order.isEmpty() || order.last() != focused->objectName()))
            order << focused->objectName();
    }
    QCOMPARE(order, panelOrder);
}

void ImportPanelTest::openingAFolderListsItsFilesAndShowsItsPathOnThatSideOnly_data()
{
    QTest::addColumn<QString>("side"); // 1: text side, 2: picture side
    QTest::addColumn<QStringList>("listed");
    // PAGINA.RTF and obra.BMP are listed, so the patterns match without regard to case; notas.txt
    // comes before PAGINA.RTF, so the sort ignores case too. leia.doc matches neither side.
    QTest::newRow("text side") << "1" << QStringList {"notas.txt", "PAGINA.RTF"};
    QTest::newRow("picture side") << "2" << QStringList {"foto.bmp", "obra.BMP"};
}

void ImportPanelTest::openingAFolderListsItsFilesAndShowsItsPathOnThatSideOnly()
{
    QFETCH(QString, side);
    QFETCH(QStringList, listed);
    const QString other = side == "1" ? "2" : "1";
    QDir here(m_fixture.folder());
    QVERIFY(here.mkdir("obras"));
    for (const char *name : {"PAGINA.RTF", "notas.txt", "obra.BMP", "foto.bmp", "leia.doc"})
        write(here.filePath(QString("obras/") + name), "x");
    openEditing({numbered(1)});
    const QString otherText = control<QLineEdit>(qPrintable("Text" + other))->text();

    control<DirList>(qPrintable("Dir" + side))->setPath(here.filePath("obras"));

    auto *files = control<FileList>(qPrintable("File" + side));
    QCOMPARE(files->Path(), folder() + "/obras");
    QCOMPARE(files->fileNames(), listed);
    QCOMPARE(control<QLineEdit>(qPrintable("Text" + side))->text(), folder() + "/obras");
    QCOMPARE(control<QLineEdit>(qPrintable("Text" + other))->text(), otherText);
    // The other side's file list is still in the fixture's folder, where both lists start.
    QCOMPARE(control<FileList>(qPrintable("File" + other))->Path(), folder());
}

void ImportPanelTest::pickingADriveOpensItsRootOnThatSide()
{
    openEditing({numbered(1)});
    for (const char *side : {"1", "2"}) {
        auto *drives = control<DriveList>(qPrintable(QString("Drive") + side));
        // Keeps the drives other than the current one. The anchored negative lookahead drops only
        // an entry equal to the escaped current drive, so with "/" current an entry such as
        // "/home" stays.
        const QStringList others =
            QStringList(drives->drives())
                .filter(QRegularExpression("^(?!" + QRegularExpression::escape(drives->Drive())
                                           + "$)"));
        if (others.isEmpty())
            QSKIP("only one volume is mounted");

        drives->setDrive(others.first());

        // Choosing a drive moves that side's folder list, file list and text box to the drive's
        // name as listed.
        QCOMPARE(control<DirList>(qPrintable(QString("Dir") + side))->Path(), others.first());
        QCOMPARE(control<FileList>(qPrintable(QString("File") + side))->Path(), others.first());
        QCOMPARE(control<QLineEdit>(qPrintable(QString("Text") + side))->text(), others.first());
    }
}

void ImportPanelTest::panelHiddenAndShownAgainKeepsItsFolders()
{
    QDir here(m_fixture.folder());
    QVERIFY(here.mkdir("textos"));
    QVERIFY(here.mkdir("imagens"));
    openEditing({numbered(1)});
    control<DirList>("Dir1")->setPath(here.filePath("textos"));
    control<DirList>("Dir2")->setPath(here.filePath("imagens"));

    click("cmdUpdate");
    QVERIFY(control("SSPanelListaImagens")->isHidden());
    click("cmdAdd");

    QVERIFY(control("SSPanelListaImagens")->isVisible());
    QCOMPARE(control<FileList>("File1")->Path(), folder() + "/textos");
    QCOMPARE(control<FileList>("File2")->Path(), folder() + "/imagens");
    QCOMPARE(control<QLineEdit>("Text1")->text(), folder() + "/textos");
    QCOMPARE(control<QLineEdit>("Text2")->text(), folder() + "/imagens");
}

void ImportPanelTest::textFileLoadsThroughTheCommonDialogAndIsStoredWithThePage_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("rich text")
        << "retrato.rtf"
        << QByteArray(R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0 Retrato de mulher\par})");
    QTest::newRow("plain text, upper-case name") << "NOTAS.TXT" << QByteArray("Retrato de mulher");
}

void ImportPanelTest::textFileLoadsThroughTheCommonDialogAndIsStoredWithThePage()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    write(m_fixture.folder() + "/" + name, content);
    openEditing({numbered(1)});

    pick("File1", name);

    // The load goes through CommonDialog1, which is left holding the full name, the folder and the
    // documents filter.
    auto *dialog = control<CommonDialog>("CommonDialog1");
    QCOMPARE(dialog->FileName(), folder() + "/" + name);
    QCOMPARE(dialog->InitDir(), folder());
    QCOMPARE(dialog->Filter(), QString("Documents: *.rtf|*.doc|*.wri|*.txt"));
    // Both rows must show the same plain text, whether the file held rich text or plain text.
    QCOMPARE(control<RichTextBox>("richtextboxdocumento")->toPlainText().trimmed(),
             QString("Retrato de mulher"));
    QVERIFY(m_fixture.dialogs.messages.isEmpty());

    click("cmdUpdate");
    // After cmdUpdate the stored body starts as rich text even when the file held plain text, as
    // in the NOTAS.TXT row.
    const QString stored = m_fixture.storedField("pagina").first().toString();
    QVERIFY2(stored.startsWith("{\\rtf1") && stored.contains("Retrato de mulher"),
             qPrintable(stored));
}

void ImportPanelTest::textFileThatCannotBeLoadedIsNamedInOneBoxAndThePageStays_data()
{
    QTest::addColumn<QString>("afterListing"); // what takes the file's place once it is listed
    QTest::newRow("removed after it was listed") << "removed";
    // One row for each of the OddFiles kinds, named after it.
    for (const QString &kind : OddFiles::Kinds)
        QTest::newRow(qPrintable("a " + kind + " in its place")) << kind;
    QTest::newRow("too large") << "grown";
}

void ImportPanelTest::textFileThatCannotBeLoadedIsNamedInOneBoxAndThePageStays()
{
    QFETCH(QString, afterListing);
    const QString fileName = folder() + "/grande.txt";
    write(fileName, "x");
    openEditing({numbered(1)});
    auto *richText = control<RichTextBox>("richtextboxdocumento");
    const QString before = richText->textRTF();
    // The file changes only after the panel has listed it, so File1 still offers the name; "grown"
    // makes the file one byte longer than RichTextBox::MaxFileBytes.
    if (afterListing == "grown") {
        QVERIFY(QFile(fileName).resize(RichTextBox::MaxFileBytes + 1));
    } else {
        QVERIFY(QFile::remove(fileName));
        // "removed" leaves nothing in the file's place; any other kind puts an OddFiles object
        // there under the same name.
        QVERIFY(afterListing == "removed" || OddFiles::make(afterListing, fileName));
    }

    pick("File1", "grande.txt");

    // Exactly one box, with the Exclamation icon and the full path in its prompt; the rich text
    // keeps its contents and is not marked as changed.
    QCOMPARE(m_fixture.dialogs.messages.size(), 1);
    const MessageRequest &box = m_fixture.dialogs.messages.first();
    QCOMPARE(box.title, QString("Quorvena"));
    QCOMPARE(box.icon, MessageIcon::Exclamation);
    QVERIFY2(box.prompt.contains(fileName), qPrintable(box.prompt));
    QCOMPARE(richText->textRTF(), before);
    QVERIFY(!richText->isChanged());
}

void ImportPanelTest::fileInTheRootFolderIsNamedWithADoubleSeparator()
{
    // The XXXXXX is filled with a unique part; the file is removed when inRoot goes out of scope,
    // and the test is skipped where the root cannot be written.
    QTemporaryFile inRoot("/quorvena-XXXXXX.txt");
    if (!inRoot.open())
        QSKIP("the root folder is not writable here");
    inRoot.write("Na raiz");
    inRoot.close();
    const QString name = QFileInfo(inRoot.fileName()).fileName();
    openEditing({numbered(1)});
    control<DirList>("Dir1")->setPath("/");

    pick("File1", name);

    // The dialog joins folder and file with a separator even when the folder is the root "/",
    // which gives two separators in a row.
    QCOMPARE(control<CommonDialog>("CommonDialog1")->FileName(), "//" + name);
    QCOMPARE(control<RichTextBox>("richtextboxdocumento")->toPlainText().trimmed(),
             QString("Na raiz"));
}

void ImportPanelTest::namesThatAreNotUtf8AreListedAndEachLoadsItsOwnFile_data()
{
    QTest::addColumn<QString>("side");
    QTest::addColumn<QByteArray>("suffix");
    QTest::addColumn<QByteArrayList>(
        "contents"); // of the file named with é, then with è in Latin-1
    QTest::newRow("text side") << "1" << QByteArray(".txt")
                               << QByteArrayList {"Primeiro", "Segundo"};
    QTest::newRow("picture side") << "2" << QByteArray(".bmp")
                                  << QByteArrayList {
                                         WindowStores::pictureBytes(filled(QSize(64, 48))),
                                         WindowStores::pictureBytes(filled(QSize(32, 16)))};
}

void ImportPanelTest::namesThatAreNotUtf8AreListedAndEachLoadsItsOwnFile()
{
    QFETCH(QString, side);
    QFETCH(QByteArray, suffix);
    QFETCH(QByteArrayList, contents);
    // Both names show alike, as "caf\uFFFD" and the suffix; each must still open its own file.
    const QByteArrayList names {"caf\xe9" + suffix, "caf\xe8" + suffix};
    const QByteArray nativeFolder = QFile::encodeName(folder()) + '/';
    // The temporary folder cannot list such names to remove them either.
    const auto removeThem = qScopeGuard([&] {
        for (const QByteArray &name : names)
            ::unlink((nativeFolder + name).constData());
    });
    for (int file = 0; file < 2; ++file) {
        QFile named;
        // ::open takes the raw bytes of the name, so the single Latin-1 byte stays as it is; QFile
        // then writes through that descriptor and closes it when named goes out of scope.
        const int descriptor =
            ::open((nativeFolder + names[file]).constData(), O_CREAT | O_WRONLY, 0600);
        QVERIFY(named.open(descriptor, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
        QCOMPARE(named.write(contents[file]), contents[file].size());
    }
    openEditing({numbered(1)});
    auto *files = control<FileList>(qPrintable("File" + side));
    auto *list = files->findChild<QListWidget *>();
    QCOMPARE(list->count(), 2);
    for (int row = 0; row < 2; ++row)
        QCOMPARE(list->item(row)->text(),
                 QStringLiteral("caf\uFFFD") + QString::fromLatin1(suffix));

    for (int file = 0; file < 2; ++file) {
        // pick looks each name up in fileNames, which must hold each file under its own decodeName
        // form even though the rows read alike; side 1 checks the text and side 2 the raw bytes of
        // ImageFoto.
        pick(qPrintable("File" + side), NativeFile::decodeName(names[file]));
        if (side == "1")
            QCOMPARE(control<RichTextBox>("richtextboxdocumento")->toPlainText().trimmed(),
                     QString(contents[file]));
        else
            QCOMPARE(control<ImageControl>("ImageFoto")->pictureData(), contents[file]);
    }
    QCOMPARE(m_fixture.dialogs.messageTexts(), QStringList());
}

void ImportPanelTest::ctrlClickThatTakesThePickAwayLoadsNothing_data()
{
    QTest::addColumn<QString>("side");
    QTest::addColumn<QString>("name");
    QTest::newRow("text side") << "1"
                               << "notas.txt";
    QTest::newRow("picture side") << "2"
                                  << "obra.bmp";
}

void ImportPanelTest::ctrlClickThatTakesThePickAwayLoadsNothing()
{
    QFETCH(QString, side);
    QFETCH(QString, name);
    write(folder() + "/notas.txt", "Retrato de mulher");
    write(folder() + "/obra.bmp", WindowStores::pictureBytes(filled(QSize(64, 48))));
    openEditing({numbered(1)});
    // The first pick loads the file; the text and picture at that point are what the ctrl-click
    // must leave.
    pick(qPrintable("File" + side), name);
    auto *richText = control<RichTextBox>("richtextboxdocumento");
    auto *picture = control<ImageControl>("ImageFoto");
    const QString text = richText->textRTF();
    const QByteArray pictureData = picture->pictureData();

    auto *files = control<FileList>(qPrintable("File" + side));
    auto *list = files->findChild<QListWidget *>();
    const QPoint picked = list->visualItemRect(list->selectedItems().first()).center();
    // A ctrl-click on the selected row takes the pick away; then FileName is empty, no box appears
    // and neither the text nor the picture is loaded again.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, picked);

    QCOMPARE(files->FileName(), QString());
    QCOMPARE(m_fixture.dialogs.messageTexts(), QStringList());
    QCOMPARE(richText->textRTF(), text);
    QCOMPARE(picture->pictureData(), pictureData);
}

void ImportPanelTest::pictureLoadsAtItsOwnSizeAndIsStoredAsRead()
{
    const QByteArray bytes = WindowStores::pictureBytes(filled(QSize(64, 48)));
    write(folder() + "/obra.bmp", bytes);
    openEditing({numbered(1), numbered(2)});
    auto *picture = control<ImageControl>("ImageFoto");
    // The picture keeps its top-left corner and takes the 64 x 48 size of the file.
    const QPoint corner = picture->pos();

    pick("File2", "obra.bmp");

    QVERIFY(m_fixture.dialogs.messages.isEmpty());
    QCOMPARE(picture->geometry(), QRect(corner, QSize(64, 48)));
    QCOMPARE(picture->pictureData(), bytes);
    click("cmdUpdate"); // the move to the last page stores the edited one
    // One stored value per page: the first page holds the bytes as read, and the second, made with
    // no picture, holds a null value.
    QCOMPARE(m_fixture.storedField("Imagem"), QVariantList({bytes, QVariant()}));
}

void ImportPanelTest::pictureOverTheDecodersLimitShowsAgainAfterARestart()
{
    // A new process starts with the decoder's default limit, 128 MB, whatever an import set;
    // a 1 MB limit shows the same with a picture of 4 MB once decoded instead of 144 MB.
    const QByteArray bytes = greyBmp(1000, 1000);
    write(folder() + "/grande.bmp", bytes);
    openEditing({numbered(1)});
    pick("File2", "grande.bmp");
    QCOMPARE(m_fixture.dialogs.messageTexts(), QStringList());
    click("cmdUpdate");
    QCOMPARE(m_fixture.storedField("Imagem"), QVariantList {bytes});

    m_fixture.destroyWindow();
    // The limit is in megabytes, so 1 MB is below the 4 MB this picture needs.
    QImageReader::setAllocationLimit(1);
    // The window reopens from what cmdUpdate stored; the picture must come back at full size and
    // grey up to the last pixel, with no box.
    m_fixture.openWindowHere();

    const QPixmap shown = control<ImageControl>("ImageFoto")->picture();
    QCOMPARE(shown.size(), QSize(1000, 1000));
    QCOMPARE(shown.toImage().pixel(999, 999), qRgb(0x40, 0x40, 0x40));
    QCOMPARE(m_fixture.dialogs.messageTexts(), QStringList());
}

void ImportPanelTest::fileThatIsNoUsablePictureIsReportedAndThePictureStays_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("afterListing"); // what takes the file's place once it is listed
    const QByteArray whole = WindowStores::pictureBytes(filled(QSize(200, 150)));
    QTest::newRow("text named .bmp") << QByteArray("isto não é uma imagem") << "";
    QTest::newRow("truncated BMP") << whole.left(whole.size() / 2) << "";
    QTest::newRow("BMP claiming 100,000 x 100,000") << bmpClaiming(100000, 100000) << "";
    QTest::newRow("removed after it was listed") << whole << "removed";
    for (const QString &kind : OddFiles::Kinds)
        QTest::newRow(qPrintable("a " + kind + " in its place")) << whole << kind;
}

void ImportPanelTest::fileThatIsNoUsablePictureIsReportedAndThePictureStays()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, afterListing);
    // The page's own 40 x 30 picture, which every failure must leave shown, in place and stored.
    const QByteArray original = WindowStores::pictureBytes(filled(QSize(40, 30)));
    write(folder() + "/imagem.bmp", content);
    openEditing({numbered(1, original)});
    auto *picture = control<ImageControl>("ImageFoto");
    const QRect place = picture->geometry();
    if (!afterListing.isEmpty()) {
        QVERIFY(QFile::remove(folder() + "/imagem.bmp"));
        QVERIFY(afterListing == "removed"
                || OddFiles::make(afterListing, folder() + "/imagem.bmp"));
    }

    pick("File2", "imagem.bmp");

    // Exactly one box, the picture failure one, with no icon, where a text file that fails to load
    // gets Exclamation.
    QCOMPARE(m_fixture.dialogs.messageTexts(), QStringList {PictureFailureBox});
    QCOMPARE(m_fixture.dialogs.messages.first().icon, MessageIcon::None);
    QCOMPARE(picture->pictureData(), original);
    QCOMPARE(picture->geometry(), place);
    click("cmdUpdate");
    QCOMPARE(m_fixture.storedField("Imagem"), QVariantList {original});
}

QTEST_MAIN(ImportPanelTest)
#include "tst_importpanel.moc"
