/*
 * Checks the hint line and label highlighting as the pointer moves over the window's controls.
 * PointerMoves delivers the moves, and a WindowFixture rebuilt for each test supplies the window.
 * redLabels reads the foreground colours of the four menu labels and two music labels and reports
 * the red ones, flagging any in neither colour. runningAnimations lists the active picture-button
 * timers. Crossing the bare background must restore the labels and stop those timers, while a move
 * over a control without a hint leaves the hint line as it was.
 */
#include "PointerMoves.h"
#include "WindowFixture.h"

#include "platform/BgrColor.h"
#include "platform/LabelControl.h"

#include <QTimer>

namespace {

const QStringList MenuLabels = {"LabelPesquisa", "LabelPrefacio", "LabelFicha", "LabelResumo"};
const QStringList MusicLabels = {"LabelMusicaON", "LabelMusicaOFF"};
const QStringList Animations = {"TimerObjVerde", "TimerObjLaranja", "TimerObjAmarelo",
                                "TimerObjVermelho", "TimerObjEye"};
// Red marks a highlighted label. At rest, menu labels are Grey and music labels LightYellow.
const QColor Red = colorFromBgr(0x0000FF);
const QColor Grey = colorFromBgr(0x808080);
const QColor LightYellow = colorFromBgr(0xC0FFFF);

// A point of the window where only the background picture lies.
constexpr QPoint BareBackground(700, 250);

} // namespace

class HintsTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_fixture.setUp(); }
    void cleanup() { m_fixture.tearDown(); }

    void eachControlShowsItsHintAndLightsOnlyItsOwnLabel_data();
    void eachControlShowsItsHintAndLightsOnlyItsOwnLabel();
    void hintLineStartsEmptyAndKeepsTheLastHint();
    void backgroundStopsTheAnimationsAndPutsTheLabelsBack();
    void menuLabelToAnotherTurnsTheFirstGrey();
    void movesOverOtherControlsLeaveTheHighlightsAlone_data();
    void movesOverOtherControlsLeaveTheHighlightsAlone();
    void musicLabelHiddenWhileRedShowsRedUntilTheBackgroundIsCrossed();

private:
    void openShownWindow();
    void moveOverBackground();
    /// The six highlighted labels that show red; the others must be at rest.
    QStringList redLabels() const;
    QStringList runningAnimations() const;

    WindowFixture m_fixture;
};

void HintsTest::openShownWindow()
{
    // The window is shown with the pointer outside, so the first move is a real entry into the
    // window.
    m_fixture.openWindow({page(1)});
    PointerMoves::showWithPointerOutside(m_fixture.control("PainelEntrada")->window());
}

void HintsTest::moveOverBackground()
{
    QWidget *frame = m_fixture.control("PainelEntrada");
    // Asserts that only the background picture lies at this point, so a layout change fails here
    // instead of the move landing on another control.
    QCOMPARE(frame->childAt(BareBackground), m_fixture.control("ImageFundo"));
    QTest::mouseMove(frame, BareBackground);
}

// Menu labels are read before music labels, each in list order, which is why rows such as "music
// label, then a menu label" list LabelPesquisa first.
QStringList HintsTest::redLabels() const
{
    QStringList red;
    for (const QStringList &labels : {MenuLabels, MusicLabels}) {
        const QColor atRest = labels == MenuLabels ? Grey : LightYellow;
        for (const QString &name : labels) {
            const QColor colour = m_fixture.control<LabelControl>(qPrintable(name))->foreColor();
            if (colour == Red)
                red << name;
            else if (colour != atRest)
                red << name + QStringLiteral(" in neither colour");
        }
    }
    return red;
}

QStringList HintsTest::runningAnimations() const
{
    QStringList running;
    for (const QString &name : Animations) {
        if (m_fixture.control<QTimer>(qPrintable(name))->isActive())
            running << name;
    }
    return running;
}

void HintsTest::eachControlShowsItsHintAndLightsOnlyItsOwnLabel_data()
{
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QStringList>("redAfter");
    // A null point means the centre of the control. Only the panel's row gives a point, one where
    // the panel's own picture lies in front.
    QTest::addColumn<QPoint>("at"); // within the control; its centre when null

    const struct
    {
        const char *control;
        const char *hint;
        QStringList redAfter;
        QPoint at = {};
    } rows[] = {
        {"LabelPesquisa", "Searching", {"LabelPesquisa"}},
        {"LabelPrefacio", "Artist", {"LabelPrefacio"}},
        {"LabelFicha", "Author Quorvena", {"LabelFicha"}},
        {"LabelResumo", "Conception", {"LabelResumo"}},
        {"LabelMusicaON", "Turn ON", {"LabelMusicaON"}},
        {"LabelMusicaOFF", "Turn OFF", {"LabelMusicaOFF"}},
        {"BotPausa", "Pause", {}},
        {"BotRepaginar", "Page Total/Reindex", {}},
        {"Contador", "Total de páginas", {}},
        {"cmdNova", "Nova página", {}},
        {"cmdAdd", "Edição de página", {}},
        {"cmdUpdate", "Grava página", {}},
        {"cmdDelete", "Elimina a corrente página", {}},
        {"cmdRefresh", "Termina e actualiza alterações na página", {}},
        {"LabelMarca", "Page Marker", {}},
        {"LabelDesmarca", "Unmark Page", {}},
        {"LabelGOMarca", "Find Marked Page", {}},
        {"BotLabelSai", "Quorvena Exit", {}},
        {"ImgMovGren", "Searching", {}},
        {"ImgMovLaranja", "Artist", {}},
        {"ImgMovAmarelo", "Quorvena Author", {}},
        {"ImgMovVermelho", "Concept", {}},
        {"BotEye", "Slide", {}},
        // The panel's own picture covers it, away from its other controls.
        {"SSPanelPesquisa", "After searching you have to repaginate.", {}, {10, 290}},
        {"BotaoPesquisa", "Start Searching", {}},
        {"File1", "Text Insert.", {}},
        {"File2", "Pictures Insert.", {}},
    };
    // The data tag is the control's name, which the test reads back through currentDataTag to find
    // the control.
    for (const auto &row : rows)
        QTest::newRow(row.control) << QString::fromUtf8(row.hint) << row.redAfter << row.at;
}

void HintsTest::eachControlShowsItsHintAndLightsOnlyItsOwnLabel()
{
    QFETCH(QString, hint);
    QFETCH(QStringList, redAfter);
    QFETCH(QPoint, at);
    openShownWindow();
    const char *name = QTest::currentDataTag();
    // Controls hidden at first are shown as the window's own steps would show them; the
    // import panel's lists are made and shown by edit mode.
    if (qstrcmp(name, "File1") == 0 || qstrcmp(name, "File2") == 0)
        m_fixture.click("cmdAdd");
    QWidget *target = m_fixture.control(name);
    // The two music labels are shown one at a time, so ON is hidden before OFF is shown and
    // hovered.
    if (qstrcmp(name, "LabelMusicaOFF") == 0)
        m_fixture.control("LabelMusicaON")->hide();
    // Controls inside a sub-panel need the panel shown too, or the pointer could not reach them.
    if (target->parentWidget() != m_fixture.control("PainelEntrada"))
        target->parentWidget()->show();
    target->show();
    // A running animation shows whether the move also reached the background beneath.
    m_fixture.control<QTimer>("TimerObjAmarelo")->start();

    if (!at.isNull()) // the panel, where its picture lies in front
        QCOMPARE(target->childAt(at), m_fixture.control("FundoPesquisa"));

    PointerMoves::moveOver(target, at);

    QCOMPARE(m_fixture.control<QLabel>("LabelInfo")->text(), hint);
    QCOMPARE(redLabels(), redAfter);
    QVERIFY(m_fixture.control<QTimer>("TimerObjAmarelo")->isActive());
}

void HintsTest::hintLineStartsEmptyAndKeepsTheLastHint()
{
    openShownWindow();
    auto *hintLine = m_fixture.control<QLabel>("LabelInfo");
    // Nothing has been hovered yet, so the hint line is empty.
    QCOMPARE(hintLine->text(), QString());

    PointerMoves::moveOver(m_fixture.control("cmdNova"));
    moveOverBackground();
    // Leaving for the background keeps the last hint rather than clearing it.
    QCOMPARE(hintLine->text(), QStringLiteral("Nova página"));
    // Controls of no hint of their own change nothing either, the panel's sphere among them.
    m_fixture.control("SSPanelPesquisa")->show();
    for (const char *name :
         {"ImageLogo", "TextNomeDoc", "BotRepaginar2", "Label1", "OptionNumPag"}) {
        PointerMoves::moveOver(m_fixture.control(name));
        QVERIFY2(hintLine->text() == QStringLiteral("Nova página"), name);
    }
}

void HintsTest::backgroundStopsTheAnimationsAndPutsTheLabelsBack()
{
    openShownWindow();
    PointerMoves::moveOver(m_fixture.control("LabelMusicaON"));
    PointerMoves::moveOver(m_fixture.control("LabelResumo"));
    // Hovering a picture button starts its animation timer: ImgMovGren starts TimerObjVerde and
    // BotEye starts TimerObjEye.
    PointerMoves::moveOver(m_fixture.control("ImgMovGren"));
    PointerMoves::moveOver(m_fixture.control("BotEye"));
    auto *slideShow = m_fixture.control<QTimer>("TimerSlide");
    // Started by hand so the test can show that the background stops the hover animations but not
    // the slide show.
    slideShow->start();
    QCOMPARE(redLabels(), QStringList({"LabelResumo", "LabelMusicaON"}));
    QCOMPARE(runningAnimations(), QStringList({"TimerObjVerde", "TimerObjEye"}));

    moveOverBackground();

    QCOMPARE(redLabels(), QStringList());
    QCOMPARE(runningAnimations(), QStringList());
    QVERIFY(slideShow->isActive());
    // The background leaves the hint line at the last control hovered, here BotEye.
    QCOMPARE(m_fixture.control<QLabel>("LabelInfo")->text(), QStringLiteral("Slide"));
}

void HintsTest::menuLabelToAnotherTurnsTheFirstGrey()
{
    openShownWindow();
    PointerMoves::moveOver(m_fixture.control("LabelPesquisa"));
    PointerMoves::moveOver(m_fixture.control("LabelFicha"));
    // Moving from one menu label to another returns the first to Grey, so only the last one stays
    // red.
    QCOMPARE(redLabels(), QStringList({"LabelFicha"}));
    QCOMPARE(m_fixture.control<QLabel>("LabelInfo")->text(), QStringLiteral("Author Quorvena"));

    PointerMoves::moveOver(m_fixture.control("LabelResumo"));
    PointerMoves::moveOver(m_fixture.control("LabelPrefacio"));
    QCOMPARE(redLabels(), QStringList({"LabelPrefacio"}));
}

void HintsTest::movesOverOtherControlsLeaveTheHighlightsAlone_data()
{
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QStringList>("redAfter");

    // A picture button, a command or the page picture changes no label colour; only a label of the
    // other group adds its own red.
    QTest::newRow("menu label, then a picture button")
        << QStringList {"LabelPrefacio", "ImgMovGren"} << QStringList {"LabelPrefacio"};
    QTest::newRow("menu label, then a command")
        << QStringList {"LabelPrefacio", "cmdNova"} << QStringList {"LabelPrefacio"};
    QTest::newRow("menu label, then a music label")
        << QStringList {"LabelPrefacio", "LabelMusicaON"}
        << QStringList {"LabelPrefacio", "LabelMusicaON"};
    // Both stay red, one from each group, and are reported menu labels first.
    QTest::newRow("music label, then a menu label")
        << QStringList {"LabelMusicaON", "LabelPesquisa"}
        << QStringList {"LabelPesquisa", "LabelMusicaON"};
    QTest::newRow("music label, then the page picture")
        << QStringList {"LabelMusicaON", "ImageFoto"} << QStringList {"LabelMusicaON"};
}

void HintsTest::movesOverOtherControlsLeaveTheHighlightsAlone()
{
    QFETCH(QStringList, path);
    QFETCH(QStringList, redAfter);
    openShownWindow();

    for (const QString &name : path)
        PointerMoves::moveOver(m_fixture.control(qPrintable(name)));

    QCOMPARE(redLabels(), redAfter);
}

void HintsTest::musicLabelHiddenWhileRedShowsRedUntilTheBackgroundIsCrossed()
{
    openShownWindow();
    auto *on = m_fixture.control<LabelControl>("LabelMusicaON");
    auto *off = m_fixture.control<LabelControl>("LabelMusicaOFF");
    // As a click on one music label under the pointer swaps it for the other.
    const auto swap = [&](LabelControl *from, LabelControl *to) {
        from->hide();
        to->show();
    };

    PointerMoves::moveOver(m_fixture.control("LabelMusicaON"), QPoint(5, 5));
    swap(on, off);
    PointerMoves::moveOver(m_fixture.control("LabelMusicaOFF"), QPoint(6, 6));
    swap(off, on);
    // Each label turned red while it was under the pointer and stays red after being hidden.
    QCOMPARE(on->foreColor(), Red);
    QCOMPARE(off->foreColor(), Red);

    moveOverBackground();
    QCOMPARE(on->foreColor(), LightYellow);
    // The background restores both labels, including the hidden one, so it is already at rest when
    // swapped back in.
    QCOMPARE(off->foreColor(), LightYellow); // the hidden one too
    swap(on, off);
    QCOMPARE(off->foreColor(), LightYellow);
}

QTEST_MAIN(HintsTest)
#include "tst_hints.moc"
