/*
 * Tests the three companion windows (FichaAutor, Prefacio and Resumo) against a KT.qzd record
 * store in a temporary folder. The checks cover four cases: the windows show only the first row of
 * their table, they keep the captions stored in their controls when the table is empty, a missing
 * store is reported through one scripted dialog message while the window still opens, and a loaded
 * window keeps its text until it is unloaded. init builds a fresh folder, dialogs, media factory
 * and CompanionWindows for each test. A test calls createStore before show so the window finds the
 * file, then reads a control by object name through shownText.
 */
#include "RecordingMediaPlayer.h"
#include "RecordingShellOpener.h"
#include "RecordingSoundOutput.h"
#include "ScriptedDialogs.h"

#include "companions/CompanionWindows.h"
#include "sound/SoundEffects.h"
#include "store/Database.h"
#include "store/Recordset.h"
#include "store/StoreBuilder.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

using Window = CompanionWindows::Window;
// Registers Window as a metatype so it can be a QTest data column and a QFETCH type.
Q_DECLARE_METATYPE(CompanionWindows::Window)

/// The three read-only windows over a record store in the current directory.
class ReadOnlyWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowsShowTheFirstRowOfTheirTableOnly_data();
    void windowsShowTheFirstRowOfTheirTableOnly();
    void emptyTablesLeaveTheStoredCaptions_data();
    void emptyTablesLeaveTheStoredCaptions();
    void aMissingStoreIsReportedByTheDataControlAndTheWindowStillOpens();
    void showingALoadedWindowDoesNotReadTheRowAgain();
    void textBoxesScrollToTheEndAndIgnoreTyping();

private:
    // Writes KT.qzd into the test folder; with withRows it adds two rows to each table, so a
    // window that showed anything but the first row would fail its comparison.
    void createStore(bool withRows);
    // Reads a QLabel's text or a QPlainTextEdit's plain text. For any other or missing control it
    // returns a placeholder naming the control, so a failing QCOMPARE shows which name was not
    // found.
    QString shownText(Window window, const QString &control);

    // Replaced in every init, so each test reads its own store.
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<RecordingMediaPlayerFactory> m_media;
    RecordingSoundOutput m_sound;
    // Built from m_sound, so it must stay declared after m_sound; members are initialised in
    // declaration order.
    SoundEffects m_soundEffects {m_sound};
    RecordingShellOpener m_shell;
    // Declared last, so on destruction the windows go before the parts they were built over.
    std::unique_ptr<CompanionWindows> m_windows;
};

namespace {
// 200 joined lines, enough to overflow the preface text box and need a vertical scroll bar. It is
// the first Prefacio row's Epilogo, so the comparison covers the whole text.
const QString LongText = [] {
    QStringList lines;
    for (int line = 1; line <= 200; ++line)
        lines.append(QStringLiteral("Line %1 of the preface").arg(line));
    return lines.join(u'\n');
}();
}

void ReadOnlyWindowsTest::init()
{
    // A new empty folder for each test; its path is given as both folder paths in the Boundaries
    // below, and the last Boundaries member is a callback that does nothing.
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    m_dialogs = std::make_unique<ScriptedDialogs>();
    m_media = std::make_unique<RecordingMediaPlayerFactory>();
    m_windows = std::make_unique<CompanionWindows>(CompanionWindows::Boundaries {
        *m_dialogs, *m_media, m_soundEffects, m_shell, m_folder->path(), m_folder->path(), [] {}});
}

void ReadOnlyWindowsTest::cleanup()
{
    // The windows are released before their folder is deleted.
    m_windows.reset();
    m_folder.reset();
}

void ReadOnlyWindowsTest::createStore(bool withRows)
{
    std::unique_ptr<Database> store =
        StoreBuilder::createStore(m_folder->filePath(QStringLiteral("KT.qzd")));
    if (!withRows)
        return;
    // The "second" rows are added after the first ones; only the "first" values are expected
    // anywhere.
    for (const QString &row : {QStringLiteral("first"), QStringLiteral("second")}) {
        StoreBuilder::addRow(*store, QStringLiteral("Ficha"),
                             {{"TOriginal", "Title " + row},
                              {"Autor", "Author " + row},
                              {"Capa", "Design " + row},
                              {"Editora", "Publisher " + row},
                              {"Copyrigth", "Rights " + row}});
        StoreBuilder::addRow(
            *store, QStringLiteral("Prefacio"),
            {{"Epilogo", row == QLatin1String("first") ? LongText : "Preface " + row}});
        StoreBuilder::addRow(*store, QStringLiteral("Resumo"), {{"Sumario", "Concept " + row}});
    }
}

QString ReadOnlyWindowsTest::shownText(Window window, const QString &control)
{
    // Looks the control up by object name; if none is found, both casts below yield null and the
    // placeholder is returned.
    QWidget *found = m_windows->window(window)->findChild<QWidget *>(control);
    if (auto *label = qobject_cast<QLabel *>(found))
        return label->text();
    if (auto *textBox = qobject_cast<QPlainTextEdit *>(found))
        return textBox->toPlainText();
    return QStringLiteral("<no control %1>").arg(control);
}

void ReadOnlyWindowsTest::windowsShowTheFirstRowOfTheirTableOnly_data()
{
    QTest::addColumn<Window>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");

    // Control names need not match field names: Editora is shown in Label2IlustraCapa and
    // Copyrigth in Label2Copyright.
    QTest::newRow("FichaAutor TOriginal") << Window::FichaAutor << "Label2TOriginal"
                                          << "Title first";
    QTest::newRow("FichaAutor Autor") << Window::FichaAutor << "Label2Autor"
                                      << "Author first";
    QTest::newRow("FichaAutor Capa") << Window::FichaAutor << "Label2Capa"
                                     << "Design first";
    QTest::newRow("FichaAutor Editora") << Window::FichaAutor << "Label2IlustraCapa"
                                        << "Publisher first";
    QTest::newRow("FichaAutor Copyrigth") << Window::FichaAutor << "Label2Copyright"
                                          << "Rights first";
    // Label1Copyright is a fixed caption, not bound to a field, so it reads the same with rows
    // present.
    QTest::newRow("FichaAutor fixed caption") << Window::FichaAutor << "Label1Copyright"
                                              << "Copyright :";
    QTest::newRow("Prefacio Epilogo") << Window::Prefacio << "TextEpilogo" << LongText;
    QTest::newRow("Resumo Sumario") << Window::Resumo << "TextResumo"
                                    << "Concept first";
}

void ReadOnlyWindowsTest::windowsShowTheFirstRowOfTheirTableOnly()
{
    QFETCH(Window, window);
    QFETCH(QString, control);
    QFETCH(QString, text);
    createStore(true);

    m_windows->show(window);

    QCOMPARE(shownText(window, control), text);
    // No dialog message means the store opened and read without an error report.
    QVERIFY(m_dialogs->messages.isEmpty());
}

void ReadOnlyWindowsTest::emptyTablesLeaveTheStoredCaptions_data()
{
    QTest::addColumn<Window>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");

    // With no rows each bound control keeps its stored caption as it stands, spacing and line
    // ending included: "Author:" here but "Author :" for Label2Capa, and "Resumo\n" in both text
    // boxes.
    QTest::newRow("FichaAutor TOriginal") << Window::FichaAutor << "Label2TOriginal"
                                          << "Author:";
    QTest::newRow("FichaAutor Capa") << Window::FichaAutor << "Label2Capa"
                                     << "Author :";
    QTest::newRow("FichaAutor Copyrigth") << Window::FichaAutor << "Label2Copyright"
                                          << "Author:";
    QTest::newRow("Prefacio Epilogo") << Window::Prefacio << "TextEpilogo"
                                      << "Resumo\n";
    QTest::newRow("Resumo Sumario") << Window::Resumo << "TextResumo"
                                    << "Resumo\n";
}

void ReadOnlyWindowsTest::emptyTablesLeaveTheStoredCaptions()
{
    QFETCH(Window, window);
    QFETCH(QString, control);
    QFETCH(QString, text);
    createStore(false);

    m_windows->show(window);

    QCOMPARE(shownText(window, control), text);
    QVERIFY(m_dialogs->messages.isEmpty());
}

void ReadOnlyWindowsTest::aMissingStoreIsReportedByTheDataControlAndTheWindowStillOpens()
{
    // No createStore call, so KT.qzd does not exist; exactly one message must be raised and the
    // window must still be visible.
    m_windows->show(Window::FichaAutor);

    QCOMPARE(m_dialogs->messages.size(), 1);
    QVERIFY(m_windows->window(Window::FichaAutor)->isVisible());
    // Opening the window must not have created the store file.
    QVERIFY(!QFile::exists(m_folder->filePath(QStringLiteral("KT.qzd"))));
}

void ReadOnlyWindowsTest::showingALoadedWindowDoesNotReadTheRowAgain()
{
    createStore(true);
    m_windows->show(Window::Resumo);
    {
        // The Recordset lives only in this block, so it is destroyed before the window is shown
        // again.
        std::unique_ptr<Recordset> rows =
            Recordset::open(m_folder->filePath(QStringLiteral("KT.qzd")), QStringLiteral("Resumo"));
        rows->Edit();
        rows->SetField(QStringLiteral("Sumario"), QStringLiteral("Concept changed"));
        rows->Update();
    }

    // The window is already loaded, so showing it again keeps "Concept first" although the row now
    // holds "Concept changed".
    m_windows->show(Window::Resumo);
    QCOMPARE(shownText(Window::Resumo, QStringLiteral("TextResumo")),
             QStringLiteral("Concept first"));

    // A window loaded anew reads the row again.
    m_windows->unload(Window::Resumo);
    m_windows->show(Window::Resumo);
    QCOMPARE(shownText(Window::Resumo, QStringLiteral("TextResumo")),
             QStringLiteral("Concept changed"));
}

void ReadOnlyWindowsTest::textBoxesScrollToTheEndAndIgnoreTyping()
{
    createStore(true);
    m_windows->show(Window::Prefacio);
    auto *textBox = m_windows->window(Window::Prefacio)
                        ->findChild<QPlainTextEdit *>(QStringLiteral("TextEpilogo"));

    QScrollBar *scroll = textBox->verticalScrollBar();
    // A positive maximum proves LongText overflows the box, so the end check below means
    // something.
    QVERIFY(scroll->maximum() > 0);
    scroll->setValue(scroll->maximum());
    QTextCursor end(textBox->document());
    end.movePosition(QTextCursor::End);
    // After the bar is moved to its maximum, the centre of the cursor rectangle at the end of the
    // document must lie within the viewport.
    QVERIFY(textBox->viewport()->rect().contains(textBox->cursorRect(end).center()));

    textBox->setFocus();
    // Typed text, Delete and Backspace must all leave the text exactly LongText, so the box takes
    // no edits.
    QTest::keyClicks(textBox, QStringLiteral("typed"));
    QTest::keyClick(textBox, Qt::Key_Delete);
    QTest::keyClick(textBox, Qt::Key_Backspace);
    QCOMPARE(textBox->toPlainText(), LongText);
}

QTEST_MAIN(ReadOnlyWindowsTest)
#include "tst_readonlywindows.moc"
