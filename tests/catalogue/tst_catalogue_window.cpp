/*
 * Tests the catalogue window, Quorvena, over a fresh temporary folder for each test. A test writes
 * a record store "KT.qzd" holding the pages it needs through WindowStores, or writes no file at
 * all. It then builds the window with scripted dialogs, a fixed clock, a recording sound output
 * and a set of companion windows, and checks the window's controls, look, timers, focus order,
 * start-up sound, page binding and picture storage. Controls are found by object name anywhere
 * under the window, and data-driven tests use each row's tag as that name. The window is destroyed
 * before the companion set, and that set before the folder.
 */
#include "FixedClock.h"
#include "RecordingShellOpener.h"
#include "RecordingSoundOutput.h"
#include "ScriptedDialogs.h"
#include "WindowStores.h"

#include "catalogue/ImportPanel.h"
#include "catalogue/Quorvena.h"
#include "companions/CompanionWindows.h"
#include "companions/QtMediaPlayer.h"
#include "platform/BgrColor.h"
#include "platform/ImageControl.h"
#include "platform/LabelControl.h"
#include "platform/data/DataControl.h"
#include "platform/richtext/RichTextBox.h"
#include "resources/Resources.h"
#include "sound/SoundEffects.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using PageList = QList<WindowStores::Page>;

// Qt Test runs each private slot as a test, calling init before it and cleanup after it, so no
// state carries from one test to the next.
class CatalogueWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void controlsHaveTheirKindPlaceAndStartingState_data();
    void controlsHaveTheirKindPlaceAndStartingState();
    void labelsAndImagesStackAsListedBehindEveryOtherControl();
    void importPanelIsMadeByEditModeInItsPlace();
    void controlsHaveTheirLook_data();
    void controlsHaveTheirLook();
    void navigationCaptionReadsOverTheBackdrop();
    void timersWaitDisabledWithTheirIntervals();
    void windowHasItsClientAreaBorderIconAndCaption();
    void focusStartsInTheTitleAndTabFollowsTheWindowOrder();

    void loadPlaysTheStartUpSoundBeforeAnythingElse();
    void loadLeavesTheWindowVariablesAtTheirValues();
    void firstPageFillsTheBoundControls();
    void pageNumberShowsOnlyOnNumberedPages_data();
    void pageNumberShowsOnlyOnNumberedPages();
    void movingFromABlankPageToANumberedOneShowsTheLabelsAgain();
    void unusableStoreIsReportedAndTheWindowStaysOpenEmpty_data();
    void unusableStoreIsReportedAndTheWindowStaysOpenEmpty();

    void pointerOverThePictureGivesTheFocusToTheRichText();
    void pictureGivenToThePageIsStoredWhenThePageIsLeft();

private:
    Quorvena &openWindow(const PageList &pages);
    Quorvena &openWindowHere();
    template<typename Control = QWidget>
    Control *control(const char *name) const;

    // Recreated in init, so each test's store file and companion folders start from an empty
    // directory.
    std::unique_ptr<QTemporaryDir> m_folder;
    ScriptedDialogs m_dialogs;
    FixedClock m_clock;
    RecordingSoundOutput m_sound;
    // Holds m_sound by reference, which is why init resets m_sound by assignment rather than
    // replacing the object.
    SoundEffects m_soundEffects {m_sound};
    RecordingShellOpener m_shell;
    QtMediaPlayerFactory m_media; // no music plays here: nothing shows the music chooser
    // Rebuilt in init because it needs the path of that test's own folder.
    std::unique_ptr<CompanionWindows> m_companions;
    // Set only by openWindow or openWindowHere; cleanup destroys it first, while the companions
    // and folder it uses still exist.
    std::unique_ptr<Quorvena> m_window;
};

namespace {

// Builds a store page with the given number and title and fixed subtitle, price and RTF notes; the
// notes read as the plain text "Notas da obra" once the rich text box loads them.
WindowStores::Page numbered(int number, const QString &title = QStringLiteral("Cais ao entardecer"))
{
    WindowStores::Page page;
    page.NPag = number;
    page.Capitulo = title;
    page.SubCapitulo = QStringLiteral("Óleo sobre tela, 1994");
    page.ValorObra = QStringLiteral("1 250 €");
    page.pagina = QStringLiteral(R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0 Notas da obra\par})");
    return page;
}

// A page with only NomeDoc set: NPag stays unset, so the window treats it as unnumbered and hides
// the page-number labels.
WindowStores::Page blankPage()
{
    WindowStores::Page page;
    page.NomeDoc = QStringLiteral("Documento em branco criado ás:10:00:00");
    return page;
}

// A solid pixmap of the given size; tests compare only its size and its stored bytes, never its
// pixels.
QPixmap filled(QSize size)
{
    QPixmap picture(size);
    picture.fill(Qt::darkCyan);
    return picture;
}

// Sends a button-less move event straight to the widget with sendEvent, so the widget's handler
// has run before this returns and no real cursor is needed.
void movePointer(QWidget *widget, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// Uses isHidden rather than isVisible, so it reports controls shown within the window even while
// the window itself was never shown.
QStringList shown(const QList<QWidget *> &controls)
{
    QStringList names;
    for (QWidget *control : controls) {
        if (!control->isHidden())
            names << control->objectName();
    }
    return names;
}

} // namespace

void CatalogueWindowTest::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    // A temporary folder that cannot be made fails the test here, before anything uses its path.
    QVERIFY(m_folder->isValid());
    m_dialogs = ScriptedDialogs();
    m_sound = RecordingSoundOutput();
    // The companions get this test's folder for both of their paths and a callback that does
    // nothing.
    m_companions = std::make_unique<CompanionWindows>(CompanionWindows::Boundaries {
        m_dialogs, m_media, m_soundEffects, m_shell, m_folder->path(), m_folder->path(), [] {}});
}

void CatalogueWindowTest::cleanup()
{
    // Order matters: the window refers to the companions and to the store in the folder, so it
    // goes first, then the companions, then the folder.
    m_window.reset();
    m_companions.reset();
    m_folder.reset();
}

Quorvena &CatalogueWindowTest::openWindow(const PageList &pages)
{
    // The window is given only the folder, so the store must sit there under the name KT.qzd
    // before the window is built.
    WindowStores::create(m_folder->filePath(QStringLiteral("KT.qzd")), pages);
    return openWindowHere();
}

Quorvena &CatalogueWindowTest::openWindowHere()
{
    // The constructor runs the load steps, so the start-up sound, the first page's binding and any
    // error box are already recorded when this returns.
    m_window = std::make_unique<Quorvena>(m_dialogs, m_clock, m_soundEffects, *m_companions,
                                          m_folder->path());
    return *m_window;
}

template<typename Control>
Control *CatalogueWindowTest::control(const char *name) const
{
    // findChild searches recursively, so controls inside PainelEntrada or a bar are found; qFatal
    // stops the run because QVERIFY's plain return cannot leave a function that returns a pointer.
    auto *found = m_window->findChild<Control *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

void CatalogueWindowTest::controlsHaveTheirKindPlaceAndStartingState_data()
{
    QTest::addColumn<QString>("kind");
    // Coordinates are relative to PainelEntrada, which the test requires to be the direct parent.
    QTest::addColumn<QRect>("place"); // pixels, within PainelEntrada
    QTest::addColumn<bool>("visible");

    // On a store whose first page is numbered, so "Work Price" shows too.
    const struct
    {
        const char *name;
        const char *kind;
        QRect place;
        bool visible;
    } rows[] = {
        {"DataGeral", "DataControl", {472, 456, 166, 18}, true},
        {"TextValorDoc", "QLineEdit", {336, 456, 129, 13}, true},
        {"TextTipoDoc", "QLineEdit", {136, 40, 529, 22}, true},
        {"TextNomeDoc", "QLineEdit", {136, 16, 529, 25}, true},
        {"SSPanelPesquisa", "SearchPanel", {128, 152, 137, 305}, false},
        {"richtextboxdocumento", "RichTextBox", {264, 480, 377, 73}, true},
        {"ImageLogo", "ImageControl", {0, 8, 167, 134}, true},
        {"TextNumDoc", "LabelControl", {728, 24, 33, 17}, true},
        {"BotPausa", "ImageControl", {704, 72, 53, 36}, false},
        {"ImgMovVermelho", "ImageControl", {32, 448, 57, 49}, true},
        {"ImgMovAmarelo", "ImageControl", {40, 360, 41, 49}, true},
        {"ImgMovLaranja", "ImageControl", {40, 280, 41, 41}, true},
        {"ImgMovGren", "ImageControl", {48, 184, 33, 49}, true},
        {"BotEye", "ImageControl", {704, 72, 53, 36}, true},
        {"BotRepaginar", "ImageControl", {752, 384, 20, 20}, true},
        {"Contador", "ThreeDButton", {704, 440, 66, 29}, false},
        {"BotLabelSai", "ImageControl", {704, 536, 31, 26}, true},
        {"LabelGOMarca", "LabelControl", {640, 536, 17, 14}, true},
        {"LabelDesmarca", "LabelControl", {640, 520, 17, 17}, true},
        {"LabelMarca", "LabelControl", {640, 504, 18, 17}, true},
        {"LabelMusicaOFF", "LabelControl", {208, 464, 19, 17}, false},
        {"LabelMusicaON", "LabelControl", {208, 464, 26, 17}, true},
        {"LabelPrefacio", "LabelControl", {40, 264, 49, 17}, true},
        {"LabelFicha", "LabelControl", {31, 345, 63, 16}, true},
        {"LabelPesquisa", "LabelControl", {32, 158, 57, 20}, true},
        {"LabelResumo", "LabelControl", {29, 431, 63, 20}, true},
        {"ImageFoto", "ImageControl", {184, 96, 405, 312}, true},
        {"LabelDispTotalDoc", "LabelControl", {728, 56, 41, 17}, false},
        {"LabelTotalDoc", "LabelControl", {704, 56, 17, 17}, false},
        {"LabelInfo", "LabelControl", {40, 520, 121, 17}, true},
        {"cmdDelete", "ThreeDButton", {704, 472, 66, 29}, false},
        {"cmdNova", "ThreeDButton", {664, 408, 36, 36}, true},
        {"cmdRefresh", "ThreeDButton", {704, 504, 66, 29}, false},
        {"cmdUpdate", "ThreeDButton", {704, 408, 68, 31}, false},
        {"cmdAdd", "ThreeDButton", {664, 448, 36, 36}, true},
        {"LabelNumDoc", "LabelControl", {696, 24, 27, 17}, true},
        {"LabelValorDoc", "LabelControl", {248, 456, 81, 17}, true},
        {"LabelAutor", "LabelControl", {280, 560, 346, 17}, true},
        {"ImageFundo", "ImageControl", {0, 8, 797, 577}, true},
    };
    // The row's name becomes the data tag, which the test then uses as the object name to look up.
    for (const auto &row : rows)
        QTest::newRow(row.name) << QString::fromLatin1(row.kind) << row.place << row.visible;
}

void CatalogueWindowTest::controlsHaveTheirKindPlaceAndStartingState()
{
    QFETCH(QString, kind);
    QFETCH(QRect, place);
    QFETCH(bool, visible);
    // One numbered page, so the page-number and "Work Price" labels are visible; with no picture
    // in the page, ImageFoto keeps its 405 by 312 placement.
    openWindow({numbered(1)}); // no picture: the sample stays

    QWidget *frame = control("PainelEntrada");
    QWidget *found = control(QTest::currentDataTag());
    // The direct parent must be the frame, not just some ancestor, for the geometry below to be in
    // frame coordinates.
    QCOMPARE(found->parentWidget(), frame);
    // Compares the exact class name from the meta-object, so a subclass of the expected kind
    // fails.
    QCOMPARE(QString::fromLatin1(found->metaObject()->className()), kind);
    QCOMPARE(found->geometry(), place);
    // isVisibleTo asks whether the control would show if the window were shown, since this test
    // never shows the window.
    QCOMPARE(found->isVisibleTo(m_window.get()), visible);
}

void CatalogueWindowTest::labelsAndImagesStackAsListedBehindEveryOtherControl()
{
    openWindow({numbered(1)});
    // The first 27 widgets in the frame's child order, back to front; after them come 12 more,
    // together the 39 rows of the placement table.
    const QStringList labelsAndImagesBackToFront = {
        "ImageFundo",    "LabelAutor",        "LabelValorDoc", "LabelNumDoc",    "LabelInfo",
        "LabelTotalDoc", "LabelDispTotalDoc", "ImageFoto",     "LabelResumo",    "LabelPesquisa",
        "LabelFicha",    "LabelPrefacio",     "LabelMusicaON", "LabelMusicaOFF", "LabelMarca",
        "LabelDesmarca", "LabelGOMarca",      "BotLabelSai",   "BotRepaginar",   "BotEye",
        "ImgMovGren",    "ImgMovLaranja",     "ImgMovAmarelo", "ImgMovVermelho", "BotPausa",
        "TextNumDoc",    "ImageLogo"};

    // A widget's place among its siblings is its stacking: later ones lie in front.
    QStringList backToFront;
    // children also returns non-widget objects, so only widgets count toward the stacking order.
    for (QObject *child : control("PainelEntrada")->children()) {
        if (child->isWidgetType())
            backToFront << child->objectName();
    }
    // mid(0, 27) takes the leading part; the size check then allows exactly 39 widgets, with no
    // import panel made yet.
    const qsizetype firstOther = labelsAndImagesBackToFront.size();
    QCOMPARE(backToFront.mid(0, firstOther), labelsAndImagesBackToFront);
    QCOMPARE(backToFront.size(), firstOther + 12); // text boxes, panel, rich text, buttons, bar
}

// Made by edit mode, the import panel shows in its place, in front as a shown panel is.
void CatalogueWindowTest::importPanelIsMadeByEditModeInItsPlace()
{
    openWindow({numbered(1)});
    QWidget *frame = control("PainelEntrada");
    // Before edit mode the import panel does not exist at all, not even hidden.
    QVERIFY(!frame->findChild<QWidget *>(QStringLiteral("SSPanelListaImagens")));

    // Clicking cmdAdd enters edit mode, which creates the panel on demand.
    QTest::mouseClick(control("cmdAdd"), Qt::LeftButton);
    QWidget *panel = control("SSPanelListaImagens");
    QCOMPARE(panel->parentWidget(), frame);
    QCOMPARE(QString::fromLatin1(panel->metaObject()->className()), QString("ImportPanel"));
    QCOMPARE(panel->geometry(), QRect(128, 152, 157, 269));
    QVERIFY(panel->isVisibleTo(m_window.get()));
    QStringList backToFront;
    for (QObject *child : frame->children()) {
        if (child->isWidgetType())
            backToFront << child->objectName();
    }
    // Made after every other child, the panel is last in the child list and so lies in front of
    // all of them.
    QCOMPARE(backToFront.last(), QString("SSPanelListaImagens"));

    // A second trip through cmdUpdate and cmdAdd must reuse the existing panel, leaving exactly
    // one ImportPanel under the frame.
    QTest::mouseClick(control("cmdUpdate"), Qt::LeftButton);
    QTest::mouseClick(control("cmdAdd"), Qt::LeftButton);
    QCOMPARE(frame->findChildren<ImportPanel *>().size(), 1);
}

void CatalogueWindowTest::controlsHaveTheirLook_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("foreColor");
    QTest::addColumn<QString>("fontFamily");
    QTest::addColumn<qreal>("pointSize");
    QTest::addColumn<bool>("bold");

    // Expected colours are written in the BGR form and turned into a QColor by colorFromBgr, the
    // same form the controls' colours are compared in.
    const QString arial = QStringLiteral("Arial");
    const QString defaultFamily = QStringLiteral("MS Sans Serif");
    const struct
    {
        const char *name;
        QString text;
        quint32 bgr;
        QString family;
        qreal pointSize;
        bool bold;
    } rows[] = {
        {"LabelGOMarca", "G", 0xC0C0C0, arial, 8.25, false},
        {"LabelDesmarca", "U", 0xC0C0C0, arial, 8.25, false},
        {"LabelMarca", "M", 0xC0C0C0, arial, 8.25, false},
        {"LabelMusicaOFF", "OFF", 0xC0FFFF, arial, 8.25, false},
        {"LabelMusicaON", "ON", 0xC0FFFF, arial, 8.25, false},
        {"LabelPrefacio", "Artist", 0x808080, arial, 8.25, false},
        {"LabelFicha", "QV Author", 0x808080, arial, 8.25, false},
        {"LabelPesquisa", "Searching", 0x808080, arial, 8.25, false},
        {"LabelResumo", "Concept", 0x808080, arial, 8.25, false},
        {"LabelDispTotalDoc", "", 0xFFFFFF, defaultFamily, 8.25, false},
        {"LabelTotalDoc", "/", 0xFFFFC0, arial, 9, false},
        {"LabelInfo", "", 0xFFFFFF, arial, 8.25, false},
        {"LabelNumDoc", "Page", 0xFFFFC0, arial, 8.25, false},
        {"LabelValorDoc", "Work Price", 0xFFFFC0, arial, 8.25, false},
        {"TextNumDoc", "", 0xC0FFFF, defaultFamily, 8.25, false},
        {"TextValorDoc", "", 0xFFFFC0, defaultFamily, 8.25, false},
        {"TextTipoDoc", "", 0xC0C0C0, QStringLiteral("Verdana"), 9, true},
        {"TextNomeDoc", "", 0xC0E0FF, QStringLiteral("Times New Roman"), 12, true},
    };
    // Each row's name becomes the data tag that the test looks up as a control name.
    for (const auto &row : rows) {
        QTest::newRow(row.name) << row.text << colorFromBgr(row.bgr) << row.family << row.pointSize
                                << row.bold;
    }
}

void CatalogueWindowTest::controlsHaveTheirLook()
{
    QFETCH(QString, text);
    QFETCH(QColor, foreColor);
    QFETCH(QString, fontFamily);
    QFETCH(qreal, pointSize);
    QFETCH(bool, bold);
    // Without a store file the bound text boxes stay empty, which is why their expected text is
    // "".
    openWindowHere(); // no store: the bound controls stay empty

    QWidget *found = control(QTest::currentDataTag());
    // Labels are checked through LabelControl; any other control must be a QLineEdit, or
    // QVERIFY(box) fails.
    if (auto *label = qobject_cast<LabelControl *>(found)) {
        QCOMPARE(label->text(), text);
        QCOMPARE(label->foreColor(), foreColor);
        QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        // Labels are transparent, but for the hint line's black.
        QCOMPARE(label->autoFillBackground(), label->objectName() == "LabelInfo");
    } else {
        auto *box = qobject_cast<QLineEdit *>(found);
        QVERIFY(box);
        QCOMPARE(box->palette().color(QPalette::Text), foreColor);
        // Every text box paints on black, whatever its text colour.
        QCOMPARE(box->palette().color(QPalette::Base), QColor(Qt::black));
        QVERIFY(!box->hasFrame());
        QCOMPARE(box->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(box->text(), text);
        // In view mode every bound box is read-only; tests that type into one first clear this
        // flag.
        QVERIFY(box->isReadOnly());
    }
    // The font checks apply to both kinds; pointSizeF is compared exactly, so 8.25 must come back
    // as 8.25.
    QCOMPARE(found->font().family(), fontFamily);
    QCOMPARE(found->font().pointSizeF(), pointSize);
    QCOMPARE(found->font().bold(), bold);
}

void CatalogueWindowTest::navigationCaptionReadsOverTheBackdrop()
{
    // Two pages give the bar a record to move to; show is needed because grab renders only the
    // window's real painting.
    Quorvena &window = openWindow({numbered(1), numbered(2)});
    window.show();
    auto *bar = control<DataControl>("DataGeral");
    // The bar's caption is its child widget named Caption, mapped into window coordinates to
    // choose the area to grab.
    const QWidget *caption = bar->findChild<QWidget *>(QStringLiteral("Caption"));
    const QRect place(caption->mapTo(&window, QPoint()), caption->size());
    // A wide caption keeps the pixel counts below meaningful, rather than resting on a handful of
    // pixels.
    QVERIFY(place.width() > 60);

    const QImage shown = window.grab(place).toImage();
    // Hiding the bar and grabbing the same area again gives the backdrop alone, for a
    // pixel-by-pixel comparison.
    bar->hide();
    const QImage backdrop = window.grab(place).toImage();

    int differing = 0;
    int face = 0;
    int ink = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb pixel = shown.pixel(x, y);
            // Each comparison adds 0 or 1, so these count differing, light and dark pixels.
            differing += pixel != backdrop.pixel(x, y);
            face += qGray(pixel) >= 170;
            ink += qGray(pixel) <= 40;
        }
    }
    const int pixels = shown.width() * shown.height();
    // A light face over the dark backdrop, and black letters on it.
    QVERIFY2(differing > pixels * 9 / 10, qPrintable(QString::number(differing)));
    QVERIFY2(face > pixels * 3 / 4, qPrintable(QString::number(face)));
    QVERIFY2(ink > 40, qPrintable(QString::number(ink)));
}

void CatalogueWindowTest::timersWaitDisabledWithTheirIntervals()
{
    openWindow({numbered(1)});
    const QList<QPair<const char *, int>> timers = {
        {"TimerSlide", 2200},     {"TimerObjEye", 150},     {"TimerObjVermelho", 150},
        {"TimerObjAmarelo", 150}, {"TimerObjLaranja", 150}, {"TimerObjVerde", 150}};
    // Each pair binds to a timer's object name and its expected interval in milliseconds.
    for (const auto &[name, interval] : timers) {
        auto *timer = control<QTimer>(name);
        QCOMPARE(timer->interval(), interval);
        // The message names the failing timer, since one test checks all six.
        QVERIFY2(!timer->isActive(), name);
        QVERIFY2(!timer->isSingleShot(), name);
    }
}

void CatalogueWindowTest::windowHasItsClientAreaBorderIconAndCaption()
{
    Quorvena &window = openWindow({numbered(1)});
    // The window is 795 by 573; PainelEntrada starts 4 pixels above it and is 577 tall, so its
    // bottom edge falls at 573, the window's own bottom.
    QCOMPARE(window.geometry(), QRect(3, 22, 795, 573));
    QCOMPARE(control("PainelEntrada")->geometry(), QRect(0, -4, 795, 577));
    QVERIFY(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(window.windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(window.windowTitle().contains("Quorvena"));
    QVERIFY(!window.windowIcon().isNull());
    QCOMPARE(window.palette().color(QPalette::Window), colorFromBgr(0xE0E0E0));
}

void CatalogueWindowTest::focusStartsInTheTitleAndTabFollowsTheWindowOrder()
{
    Quorvena &window = openWindow({numbered(1)});
    // The editing commands are hidden in view mode; shown, they take their places in the order.
    for (const char *name : {"cmdUpdate", "cmdRefresh", "Contador", "cmdDelete"})
        control(name)->show();
    window.show();
    // Focus and Tab handling only work once the window is really active.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(QApplication::focusWidget(), control("TextNomeDoc"));

    const QStringList named = {"TextNomeDoc", "TextTipoDoc",         "TextValorDoc", "cmdAdd",
                               "cmdUpdate",   "cmdRefresh",          "cmdNova",      "Contador",
                               "cmdDelete",   "richtextboxdocumento"};
    QStringList order;
    // Tab may also pass through controls not in the list; those are skipped, as is a repeat of the
    // last name, and the loop gives up after 30 presses.
    for (int step = 0; step < 30 && order.size() < named.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QString name = QApplication::focusWidget()->objectName();
        if (named.contains(name) && (order.isEmpty() || order.last() != name))
            order << name;
    }
    // Starting in TextNomeDoc, the first Tab reaches TextTipoDoc, so the list seen runs from
    // TextTipoDoc to richtextboxdocumento and then wraps to TextNomeDoc.
    QCOMPARE(order, named.mid(1) + named.mid(0, 1));
}

void CatalogueWindowTest::loadPlaysTheStartUpSoundBeforeAnythingElse()
{
    // The missing store's box comes after the load steps: the sound must already play.
    QStringList soundBeforeTheBox;
    // whileOpen runs when the scripted dialog opens, so this snapshot shows what the sound output
    // had recorded before the box for the absent store.
    m_dialogs.whileOpen([&] { soundBeforeTheBox = m_sound.events; });
    openWindowHere();

    // One click sound records as "stop" then "play"; both must precede the box.
    QCOMPARE(soundBeforeTheBox, QStringList({"stop", "play"}));
    QCOMPARE(m_sound.played.size(), 1);
    // The played bytes must be the ATM_SOUND resource with id 31, the same id the sound effects
    // object reports below.
    QCOMPARE(m_sound.played.first(), Resources::load("ATM_SOUND", 31));
    QCOMPARE(m_soundEffects.soundId(), qint16(31));
    QVERIFY(m_sound.playing);
}

void CatalogueWindowTest::loadLeavesTheWindowVariablesAtTheirValues()
{
    // Even with a page in the store, every counter and frame variable is zero and the edit title
    // empty after load.
    const Quorvena::Variables &variables = openWindow({numbered(1)}).variables();
    QCOMPARE(variables.TotalPages, qint16(0));
    QCOMPARE(variables.NewPageNumber, qint16(0));
    QVERIFY(variables.EditTitle.isEmpty());
    for (qint16 frame : {variables.GreenFrame, variables.OrangeFrame, variables.YellowFrame,
                         variables.RedFrame, variables.EyeFrame})
        QCOMPARE(frame, qint16(0));
}

void CatalogueWindowTest::firstPageFillsTheBoundControls()
{
    WindowStores::Page first = numbered(12, QStringLiteral("Cais ao entardecer"));
    // A 200 by 150 picture on the first page lets the test see whether ImageFoto takes the
    // picture's size.
    first.Imagem = WindowStores::pictureBytes(filled(QSize(200, 150)));
    openWindow({first, numbered(13, QStringLiteral("Second"))});

    QCOMPARE(control<QLineEdit>("TextNomeDoc")->text(), first.Capitulo);
    QCOMPARE(control<QLineEdit>("TextTipoDoc")->text(), first.SubCapitulo);
    QCOMPARE(control<QLineEdit>("TextValorDoc")->text(), first.ValorObra);
    // NPag 12 shows as the text "12".
    QCOMPARE(control<QLabel>("TextNumDoc")->text(), QStringLiteral("12"));
    QCOMPARE(control<RichTextBox>("richtextboxdocumento")->toPlainText().trimmed(),
             QStringLiteral("Notas da obra"));
    QVERIFY(control<RichTextBox>("richtextboxdocumento")->Locked());
    // Not stretched: the picture's own size, its corner where it was.
    QCOMPARE(control("ImageFoto")->geometry(), QRect(184, 96, 200, 150));
    // A good store raises no boxes during load.
    QVERIFY(m_dialogs.messages.isEmpty());
}

void CatalogueWindowTest::pageNumberShowsOnlyOnNumberedPages_data()
{
    QTest::addColumn<PageList>("pages");
    QTest::addColumn<bool>("shown");

    WindowStores::Page zero = numbered(0);
    WindowStores::Page empty = numbered(0);
    // A null QVariant is an empty number, unlike the explicit 0 above; both hide the labels, while
    // a negative number shows them.
    empty.NPag = QVariant();

    QTest::newRow("numbered page") << PageList {numbered(7)} << true;
    QTest::newRow("negative number") << PageList {numbered(-3)} << true;
    QTest::newRow("number 0") << PageList {zero} << false;
    QTest::newRow("empty number") << PageList {empty} << false;
    QTest::newRow("blank page") << PageList {blankPage()} << false;
    // A store with no pages at all: nothing is bound and nothing is numbered.
    QTest::newRow("empty table") << PageList {} << false;
}

void CatalogueWindowTest::pageNumberShowsOnlyOnNumberedPages()
{
    QFETCH(PageList, pages);
    QFETCH(bool, shown);
    openWindow(pages);

    const QList<QWidget *> ruled = {control("TextNumDoc"), control("LabelNumDoc"),
                                    control("LabelValorDoc")};
    // The local variable named shown hides the helper, so :: reaches the helper in the anonymous
    // namespace.
    QCOMPARE(::shown(ruled).size(), shown ? 3 : 0);
    // None of these stores, including the empty table, raises a box.
    QVERIFY(m_dialogs.messages.isEmpty());
}

void CatalogueWindowTest::movingFromABlankPageToANumberedOneShowsTheLabelsAgain()
{
    Quorvena &window = openWindow({blankPage(), numbered(2)});
    const QList<QWidget *> ruled = {control("TextNumDoc"), control("LabelNumDoc"),
                                    control("LabelValorDoc")};
    QCOMPARE(shown(ruled), QStringList());

    // Moving the recordset directly, not through the bar's buttons, checks that the window reacts
    // to the record change itself.
    control<DataControl>("DataGeral")->recordset().MoveNext();
    QCOMPARE(shown(ruled), QStringList({"TextNumDoc", "LabelNumDoc", "LabelValorDoc"}));

    control<DataControl>("DataGeral")->recordset().MoveFirst();
    QCOMPARE(shown(ruled), QStringList());
    // Returning to the blank page hides the labels again and leaves the window enabled.
    QVERIFY(window.isEnabled());
}

void CatalogueWindowTest::unusableStoreIsReportedAndTheWindowStaysOpenEmpty_data()
{
    // An empty value stands for no store file; otherwise the text is written as KT.qzd's whole
    // content.
    QTest::addColumn<QByteArray>("content"); // what KT.qzd holds; empty: no file at all
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("damaged")
        << QByteArray("KT.qzd is not a record store, only text.\n").repeated(64);
}

void CatalogueWindowTest::unusableStoreIsReportedAndTheWindowStaysOpenEmpty()
{
    QFETCH(QByteArray, content);
    // For the empty row no file is written at all, so the window finds no store.
    if (!content.isEmpty()) {
        QFile store(m_folder->filePath(QStringLiteral("KT.qzd")));
        QVERIFY(store.open(QIODevice::WriteOnly));
        store.write(content);
    }
    Quorvena &window = openWindowHere();
    window.show();

    // Exactly one box, with only an OK button and a non-empty prompt, reports the store.
    QCOMPARE(m_dialogs.messages.size(), 1);
    QCOMPARE(m_dialogs.messages.first().buttons, MessageButtons::Ok);
    QVERIFY(!m_dialogs.messages.first().prompt.isEmpty());
    // The window still shows after the box, with every bound control left empty.
    QVERIFY(window.isVisible());
    for (const char *box : {"TextNomeDoc", "TextTipoDoc", "TextValorDoc"})
        QCOMPARE(control<QLineEdit>(box)->text(), QString());
    QCOMPARE(control<QLabel>("TextNumDoc")->text(), QString());
    QVERIFY(control<RichTextBox>("richtextboxdocumento")->toPlainText().trimmed().isEmpty());
    // A null picture means ImageFoto received no picture from any record.
    QVERIFY(control<ImageControl>("ImageFoto")->picture().isNull());
}

void CatalogueWindowTest::pointerOverThePictureGivesTheFocusToTheRichText()
{
    Quorvena &window = openWindow({numbered(1)});
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto *title = control<QLineEdit>("TextNomeDoc");
    // Bound boxes are read-only in view mode, so the test lifts that to type as an edit would.
    title->setReadOnly(false); // as while editing
    title->setFocus();
    QTest::keyClicks(title, QStringLiteral(" (study)"));
    QCOMPARE(QApplication::focusWidget(), title);

    // Over the picture at (40, 30), a move with no button held is enough to move the focus.
    movePointer(control("ImageFoto"), QPoint(40, 30));
    QCOMPARE(QApplication::focusWidget(), control("richtextboxdocumento"));
    // The typed text stays in the box when focus leaves it.
    QVERIFY(title->text().endsWith(QStringLiteral(" (study)"))); // the edit stays in the box
}

void CatalogueWindowTest::pictureGivenToThePageIsStoredWhenThePageIsLeft()
{
    WindowStores::Page first = numbered(1);
    first.Imagem = WindowStores::pictureBytes(filled(QSize(40, 30)));
    // Page 1 has a 40 by 30 picture and pages 2 and 3 none, so what reaches the store shows which
    // pages were written.
    openWindow({first, numbered(2), numbered(3)});
    auto *picture = control<ImageControl>("ImageFoto");
    // A reference into the bar's recordset, moved directly so the test controls each page change.
    Recordset &pages = control<DataControl>("DataGeral")->recordset();

    // Paging alone writes nothing back; a picture given to the page is stored as its bytes.
    pages.MoveNext();
    const QByteArray imported = WindowStores::pictureBytes(filled(QSize(64, 48)));
    // The control takes the new picture's own size, 64 by 48, as the page loads a picture.
    picture->setPictureData(imported);
    QCOMPARE(picture->size(), QSize(64, 48));
    // Leaving page 2 stores the picture given to it there.
    pages.MoveNext();

    // A separate Recordset opened on the same file and table reads what really reached the store.
    std::unique_ptr<Recordset> stored = Recordset::open(m_folder->filePath("KT.qzd"), "Geral");
    QCOMPARE(stored->Field("Imagem").toByteArray(), first.Imagem);
    stored->MoveNext();
    QCOMPARE(stored->Field("Imagem").toByteArray(), imported);
    stored->MoveNext();
    // Page 3 was only arrived at, so its picture field stays null.
    QVERIFY(!stored->Field("Imagem").isValid());
}

QTEST_MAIN(CatalogueWindowTest)
#include "tst_catalogue_window.moc"
