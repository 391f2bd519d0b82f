/*
 * Tests Steps, which runs actions one after another, catches any Failure they throw, and remembers
 * the first message, so later actions still run. read returns a condition's value, or its fallback
 * when reading the condition fails.
 */
#include "base/Steps.h"

#include <QTest>

class StepsTest : public QObject
{
    Q_OBJECT
private slots:
    void failingStepIsNotedAndTheNextOneRuns();
    void unreadableConditionGivesItsFallback();
};

void StepsTest::failingStepIsNotedAndTheNextOneRuns()
{
    Steps steps;
    QStringList ran;
    steps.run([&] { ran << "one"; });
    QVERIFY(!steps.anyFailed());
    // Neither thrown Failure stops the run, and only "first" is kept as the message.
    steps.run([&] { throw Failure("first"); });
    steps.run([&] { throw Failure("second"); });
    steps.run([&] { ran << "four"; });
    QCOMPARE(ran, QStringList({"one", "four"}));
    QVERIFY(steps.anyFailed());
    QCOMPARE(steps.firstMessage(), QString("first"));
}

void StepsTest::unreadableConditionGivesItsFallback()
{
    Steps steps;
    QCOMPARE(steps.read([] { return false; }, true), false);
    QVERIFY(!steps.anyFailed());
    // The lambda throws before returning, so read hands back the fallback true and records a
    // failure.
    QCOMPARE(steps.read([]() -> bool { throw Failure("unreadable"); }, true), true);
    QVERIFY(steps.anyFailed());
}

QTEST_GUILESS_MAIN(StepsTest)
#include "tst_steps.moc"
