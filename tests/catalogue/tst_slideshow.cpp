/*
 * Drives the catalogue window's automatic page show through a WindowFixture. Tests click named
 * controls, fire ticks by invoking the TimerSlide timer's timeout signal directly, then check the
 * page shown, the boxes recorded and the sounds played. Data-driven tests pair a _data function of
 * rows with a test that fetches them. The show tests start with BotEye and tick. The count tests
 * click Contador or BotRepaginar and check the stored 16-bit total, its label and the page left
 * shown.
 */
#include "WindowFixture.h"

#include <QTimer>

#include <functional>

using PageList = QList<WindowStores::Page>;

class SlideShowTest : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls init before and cleanup after each test function and each data row, so every
    // row opens its own window over a new store.
    void init() { w.setUp(); }
    void cleanup() { w.tearDown(); }

    void eyeStartsTheShowWithTheClickSoundAndPauseStopsItSilently();
    void eachTickShowsTheNextPageAndWrapsRound_data();
    void eachTickShowsTheNextPageAndWrapsRound();
    void tickThatCannotGoOnEndsTheShowWithItsBox_data();
    void tickThatCannotGoOnEndsTheShowWithItsBox();
    void noTickRunsWhileTheShowsOwnBoxIsOpen();
    void noTickRunsWhileAnotherBoxOfTheWindowIsOpen();
    void showFollowsTheSearchIndexUntilARefresh();
    void showGoesOnFromTheMarkedPageAFindReached();

    void countsShowTheTotalAndEndWhereTheyShould_data();
    void countsShowTheTotalAndEndWhereTheyShould();
    void failingCountKeepsTheEarlierTotalAndShowsNoBox_data();
    void failingCountKeepsTheEarlierTotalAndShowsNoBox();
    void panelRepaginateRefreshesSilently();

private:
    // Looked up by name on each call, so it reaches the timer of whichever window the fixture has
    // open.
    QTimer *timer() const { return w.control<QTimer>("TimerSlide"); }
    // A tick fired at once: the show's interval is no part of what is tested.
    void tick() const { QVERIFY(QMetaObject::invokeMethod(timer(), "timeout")); }
    QStringList ticksShow(int ticks) const;

    WindowFixture w;
};

// Fires the given number of ticks and collects the page shown after each, in order; zero ticks
// give an empty list.
QStringList SlideShowTest::ticksShow(int ticks) const
{
    QStringList shown;
    for (int n = 0; n < ticks; ++n) {
        tick();
        shown << w.shownPage();
    }
    return shown;
}

void SlideShowTest::eyeStartsTheShowWithTheClickSoundAndPauseStopsItSilently()
{
    w.openWindow(numberedPages(3));
    RecordingSoundOutput &sound = w.sound;
    // Starts true, so the check below also fails if no sound plays at all.
    bool startedBeforeTheSound = true;
    // Runs at the moment of play, so it sees whether the timer had already started or the eye
    // button was already hidden; both must still be in their earlier state then.
    sound.onPlay = [&] {
        startedBeforeTheSound = timer()->isActive() || w.control("BotEye")->isHidden();
    };

    w.click("BotEye");
    QCOMPARE(sound.played, QByteArrayList({Resources::load("ATM_SOUND", 20)}));
    // The output is stopped before the click sound plays.
    QCOMPARE(sound.events, QStringList({"stop", "play"}));
    QVERIFY(!startedBeforeTheSound);
    QVERIFY(timer()->isActive());
    QVERIFY(w.control("BotEye")->isHidden());
    QVERIFY(w.control("BotPausa")->isVisible());

    w.click("BotPausa");
    QVERIFY(!timer()->isActive());
    QVERIFY(w.control("BotEye")->isVisible());
    QVERIFY(w.control("BotPausa")->isHidden());
    QCOMPARE(sound.events, QStringList({"stop", "play"})); // the pause plays nothing
    QVERIFY(w.dialogs.messages.isEmpty());
}

void SlideShowTest::eachTickShowsTheNextPageAndWrapsRound_data()
{
    QTest::addColumn<int>("pageCount");
    QTest::addColumn<QStringList>("shown");
    // The show starts on page 1, so two pages give 2, 1, 2, 1 and four pages give 2, 3, 4, 1, 2:
    // after the last page the first comes again.
    QTest::newRow("two pages") << 2 << QStringList {"2", "1", "2", "1"};
    QTest::newRow("four pages") << 4 << QStringList {"2", "3", "4", "1", "2"};
}

void SlideShowTest::eachTickShowsTheNextPageAndWrapsRound()
{
    QFETCH(int, pageCount);
    QFETCH(QStringList, shown);
    w.openWindow(numberedPages(pageCount));
    w.click("BotEye");

    // One tick per expected page, so the row's list length sets how many ticks run.
    QCOMPARE(ticksShow(int(shown.size())), shown);
    QVERIFY(timer()->isActive());
    QVERIFY(w.dialogs.messages.isEmpty());
    // Only the start's click sound is recorded.
    QCOMPARE(w.soundsPlayed(), QList<int>({20})); // the ticks play nothing
}

void SlideShowTest::tickThatCannotGoOnEndsTheShowWithItsBox_data()
{
    QTest::addColumn<PageList>("pages");
    QTest::addColumn<bool>("seekNothing"); // a seek that found nothing sets NoMatch
    QTest::addColumn<bool>("storeMissing");

    // With one page or none there is nowhere to move, and a failed seek leaves NoMatch set even
    // with five pages; the missing store opens through openWindowHere rather than a built store.
    QTest::newRow("one page") << numberedPages(1) << false << false;
    QTest::newRow("no page") << PageList {} << false << false;
    QTest::newRow("NoMatch set") << numberedPages(5) << true << false;
    QTest::newRow("store missing") << PageList {} << false << true;
}

void SlideShowTest::tickThatCannotGoOnEndsTheShowWithItsBox()
{
    QFETCH(PageList, pages);
    QFETCH(bool, seekNothing);
    QFETCH(bool, storeMissing);
    if (storeMissing)
        w.openWindowHere();
    else
        w.openWindow(pages);
    if (seekNothing) {
        w.pages().SetIndex("CAP");
        w.pages().Seek("=", QStringLiteral("no such title"));
        QVERIFY(w.pages().NoMatch());
    }
    w.click("BotEye");
    bool timerOnWhileTheBoxIsOpen = false;
    // The callback runs while the box is open, so it samples the timer before the reader has
    // closed it.
    w.dialogs.whileOpen([&] { timerOnWhileTheBoxIsOpen = timer()->isActive(); });

    tick();
    QCOMPARE(w.dialogs.messageTexts(), QStringList({"End Auto Display.|Quorvena."}));
    QCOMPARE(w.dialogs.messages.first().icon, MessageIcon::Exclamation);
    QCOMPARE(w.dialogs.messages.first().buttons, MessageButtons::Ok);
    QVERIFY(timerOnWhileTheBoxIsOpen); // off only once the reader has closed the box
    QVERIFY(!timer()->isActive());
    // Ended by itself: the pictures stay as they were while it ran.
    QVERIFY(w.control("BotEye")->isHidden());
    QVERIFY(w.control("BotPausa")->isVisible());

    w.click("BotPausa");
    QVERIFY(w.control("BotEye")->isVisible());
    QVERIFY(w.control("BotPausa")->isHidden());
    QVERIFY(!timer()->isActive());
    QCOMPARE(w.dialogs.messages.size(), 1);
}

void SlideShowTest::noTickRunsWhileTheShowsOwnBoxIsOpen()
{
    w.openWindow(numberedPages(1));
    w.click("BotEye");
    int ticksWhileOpen = 0;
    w.dialogs.whileOpen([&] {
        // Bounded, so that a show that did stack its boxes ends all the same.
        if (ticksWhileOpen < 3) {
            ++ticksWhileOpen;
            tick();
        }
    });

    // This tick ends the show and opens its box; the tick fired inside that box must open no
    // second box, so the callback runs exactly once.
    tick();
    QCOMPARE(ticksWhileOpen, 1);
    QCOMPARE(w.dialogs.messageTexts(), QStringList({"End Auto Display.|Quorvena."}));
    QVERIFY(!timer()->isActive());
}

void SlideShowTest::noTickRunsWhileAnotherBoxOfTheWindowIsOpen()
{
    w.openWindow(numberedPages(4));
    w.click("BotEye");
    w.click("LabelPesquisa");
    w.click("OptionNumPag");
    QStringList shownWhileOpen;
    w.dialogs.whileOpen([&] {
        tick();
        shownWhileOpen << w.shownPage();
    });
    // The search's input box answers 3, and the callback ticks once while it is open; the page
    // must stay 1 until the search itself moves to 3.
    w.dialogs.answerNextInput(QStringLiteral("3"));

    w.click("BotaoPesquisa");
    QCOMPARE(shownWhileOpen, QStringList({"1"})); // the input box held the first page
    QCOMPARE(w.shownPage(), QStringLiteral("3"));
    QVERIFY(w.dialogs.messages.isEmpty());

    // Once the box is closed the show goes on from the page found.
    w.dialogs.whileOpen({});
    tick();
    QCOMPARE(w.shownPage(), QStringLiteral("4"));
    QVERIFY(timer()->isActive());
}

void SlideShowTest::showFollowsTheSearchIndexUntilARefresh()
{
    // In title order: 3 Acácia, 1 Bétula, 2 Cedro, 4 Dragoeiro.
    w.openWindow({page(1, "Bétula"), page(2, "Cedro"), page(3, "Acácia"), page(4, "Dragoeiro")});
    w.click("BotEye");
    w.click("LabelPesquisa");
    w.click("OptionCapitulo");
    w.dialogs.answerNextInput(QStringLiteral("Acácia"));
    w.click("BotaoPesquisa");
    QCOMPARE(w.shownPage(), QStringLiteral("3"));

    // After Acácia come Bétula (1), Cedro (2), Dragoeiro (4), then the show wraps to Acácia (3).
    QCOMPARE(ticksShow(4), QStringList({"1", "2", "4", "3"}));

    // The panel's repaginate button brings back the table's own order from the first page.
    w.click("BotRepaginar2");
    QCOMPARE(w.shownPage(), QStringLiteral("1"));
    // From page 1 in table order the ticks give 2, 3, 4.
    QCOMPARE(ticksShow(3), QStringList({"2", "3", "4"}));
    QVERIFY(w.dialogs.messages.isEmpty());
}

void SlideShowTest::showGoesOnFromTheMarkedPageAFindReached()
{
    // In marker order the unmarked pages 1 and 3 come first, then the marked page 2.
    PageList pages = numberedPages(3);
    // pages[1] is page 2, the only one marked.
    pages[1].Marca = QStringLiteral("S");
    w.openWindow(pages);
    w.click("BotEye");
    w.click("LabelGOMarca");
    QCOMPARE(w.shownPage(), QStringLiteral("2"));
    QVERIFY(!w.pages().NoMatch());

    // Page 2 is last in marker order, so the next tick wraps to the first unmarked page 1, then 3,
    // then back to 2.
    QCOMPARE(ticksShow(3), QStringList({"1", "3", "2"}));
    QVERIFY(timer()->isActive());
}

void SlideShowTest::countsShowTheTotalAndEndWhereTheyShould_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("endsOn");
    // Contador leaves the last of the twelve pages shown; BotRepaginar refreshes and ends on page
    // 1 with the index dropped.
    QTest::newRow("Contador") << "Contador"
                              << "12";
    QTest::newRow("BotRepaginar") << "BotRepaginar"
                                  << "1";
}

void SlideShowTest::countsShowTheTotalAndEndWhereTheyShould()
{
    QFETCH(QString, command);
    QFETCH(QString, endsOn);
    w.openWindow(numberedPages(12));
    w.pages().SetIndex("Num"); // a count leaves the index alone; only a refresh drops it
    w.control("Contador")->show(); // shown while editing

    w.click(command.toLatin1().constData());
    QCOMPARE(w.soundsPlayed(), QList<int>({20}));
    // The total is held as a qint16.
    QCOMPARE(w.variables().TotalPages, qint16(12));
    QCOMPARE(w.control<QLabel>("LabelDispTotalDoc")->text(), QStringLiteral("12"));
    QCOMPARE(w.shownPage(), endsOn);
    QCOMPARE(w.pages().Index(), command == "Contador" ? QStringLiteral("Num") : QString());
    QVERIFY(w.dialogs.messages.isEmpty());
}

void SlideShowTest::failingCountKeepsTheEarlierTotalAndShowsNoBox_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("tooMany"); // else an empty page table
    // Each of the two commands gets both failure rows.
    for (const char *command : {"Contador", "BotRepaginar"}) {
        QTest::addRow("%s, too many pages for 16 bits", command) << command << true;
        QTest::addRow("%s, empty table", command) << command << false;
    }
}

void SlideShowTest::failingCountKeepsTheEarlierTotalAndShowsNoBox()
{
    QFETCH(QString, command);
    QFETCH(bool, tooMany);
    // 32,767 pages count; one more page is one too many.
    const int pageCount = tooMany ? 32767 : 1;
    w.openWindow(numberedPages(pageCount));
    w.control("Contador")->show();
    // This first count sets the earlier total that the failing count must keep.
    w.click("Contador");
    QCOMPARE(w.variables().TotalPages, qint16(pageCount));
    {
        // A second Recordset on the same store changes the table behind the window; its scope ends
        // before the command runs.
        std::unique_ptr<Recordset> other = Recordset::open(w.storePath(), "Geral");
        if (tooMany) {
            other->AddNew();
            other->SetField("Capitulo", "One page too many");
            other->Update();
        } else {
            other->MoveFirst();
            other->Delete();
        }
    }
    if (tooMany)
        w.pages().MoveFirst();

    w.click(command.toLatin1().constData());
    QCOMPARE(w.variables().TotalPages, qint16(pageCount));
    QCOMPARE(w.control<QLabel>("LabelDispTotalDoc")->text(), QString::number(pageCount));
    // The move to the last page stays done; the refresh after the count never comes.
    if (tooMany)
        QCOMPARE(w.pages().Field("Capitulo").toString(), QStringLiteral("One page too many"));
    QVERIFY(w.dialogs.messages.isEmpty());
    // One click sound for each of the two counts.
    QCOMPARE(w.soundsPlayed(), QList<int>({20, 20}));
}

void SlideShowTest::panelRepaginateRefreshesSilently()
{
    w.openWindow(numberedPages(3));
    // An index and the last page are set first, so the refresh visibly returns to page 1 and
    // clears the index.
    w.pages().SetIndex("CAP");
    w.pages().MoveLast();
    w.click("LabelPesquisa");
    // A fresh recorder drops the setup's events, so the check below sees only what the panel
    // button played.
    w.sound = RecordingSoundOutput();

    w.click("BotRepaginar2");
    QCOMPARE(w.shownPage(), QStringLiteral("1"));
    QCOMPARE(w.pages().Index(), QString());
    QVERIFY(w.sound.events.isEmpty());
    QVERIFY(w.dialogs.messages.isEmpty());
}

// Generates the main function that runs every private slot of SlideShowTest.
QTEST_MAIN(SlideShowTest)
#include "tst_slideshow.moc"
