/*
 * Exercises RichTextBox: its starting document, setting and reading RTF, the changed flag, loading
 * files of many encodings and kinds, errors on load, the locked state and keyboard focus. The
 * tests drive the box with simulated keys through QTest and read its document through
 * DocumentFacts. Files are written into a temporary folder that lives as long as the test object.
 */
#include "DocumentFacts.h"
#include "OddFiles.h"

#include "base/Failure.h"
#include "formats/rtf/RtfReader.h"
#include "platform/richtext/RichTextBox.h"

#include <QFile>
#include <QFileInfo>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace DocumentFacts;

class RichTextBoxTest : public QObject
{
    Q_OBJECT
private slots:
    void startsWithEmptyMsSansSerifPortugueseDocument();
    void emptyTextGivesTheStartingDocument();
    void textFromOutsideIsShownAndClearsTheChangedFlag_data();
    void textFromOutsideIsShownAndClearsTheChangedFlag();
    void typingSetsTheChangedFlag();
    void aNewDocumentShowsFromItsFirstLine();
    void loadFileReadsRtfByContentAndOtherFilesAsPlainText_data();
    void loadFileReadsRtfByContentAndOtherFilesAsPlainText();
    void failedLoadThrowsNamingTheFileAndKeepsTheDocument_data();
    void failedLoadThrowsNamingTheFileAndKeepsTheDocument();
    void lockedRefusesTypingButKeepsSelection();
    void setFocusGivesTheBoxTheKeyboardFocus();

private:
    // The folder that the file tests write into. QTemporaryDir deletes it together with the test
    // object.
    QTemporaryDir m_dir;
};

void RichTextBoxTest::startsWithEmptyMsSansSerifPortugueseDocument()
{
    RichTextBox box;
    QVERIFY(!box.isChanged());
    QCOMPARE(DocumentFacts::text(*box.document()), QString());

    const QString rtf = box.textRTF();
    // A fresh box's RTF must declare this font as f0 and must open its single empty paragraph with
    // \fs17 and \lang2070.
    QVERIFY2(rtf.contains("{\\f0\\fnil\\fcharset0 MS Sans Serif;}"), qPrintable(rtf));
    QVERIFY2(rtf.contains("\\plain\\f0\\fs17\\lang2070 \\par"), qPrintable(rtf));

    QTextDocument readBack;
    RtfReader::read(rtf, readBack);
    // Read back, \fs17 is 8.5pt, because RTF gives font sizes in half-points.
    QCOMPARE(describe(readBack.begin().charFormat()), QString("MS Sans Serif 8.5pt lang=2070"));
}

void RichTextBoxTest::emptyTextGivesTheStartingDocument()
{
    RichTextBox fresh;
    RichTextBox box;
    box.setTextRTF("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs40\\b big}");
    // Setting an empty string must restore the starting font and size, not leave the big bold
    // format of the RTF set just before.
    box.setTextRTF(QString());
    QCOMPARE(box.textRTF(), fresh.textRTF());
}

void RichTextBoxTest::textFromOutsideIsShownAndClearsTheChangedFlag_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("format");

    QTest::newRow("rtf") << "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20\\b caf\\'e9}"
                         << "café"
                         << "Arial 10pt b";
    // Text that does not start as RTF is taken as plain. CR LF becomes one paragraph break, and
    // the starting font and language apply.
    QTest::newRow("plain text") << "first\r\nsecond"
                                << "first\nsecond"
                                << "MS Sans Serif 8.5pt lang=2070";
}

void RichTextBoxTest::textFromOutsideIsShownAndClearsTheChangedFlag()
{
    QFETCH(QString, value);
    QFETCH(QString, text);
    QFETCH(QString, format);

    RichTextBox box;
    QTest::keyClicks(&box, "typed");
    QVERIFY(box.isChanged());
    box.setTextRTF(value);
    QVERIFY(!box.isChanged());
    QCOMPARE(DocumentFacts::text(*box.document()), text);
    QCOMPARE(describe(charFormatAt(*box.document(), 0)), format);
    // Setting text from outside also empties the undo history, so the typed text cannot be brought
    // back by undo.
    QVERIFY(!box.document()->isUndoAvailable());
}

void RichTextBoxTest::typingSetsTheChangedFlag()
{
    RichTextBox box;
    box.setTextRTF("{\\rtf1 page}");
    QVERIFY(!box.isChanged());
    box.moveCursor(QTextCursor::End);
    QTest::keyClicks(&box, "!");
    QVERIFY(box.isChanged());
    QCOMPARE(DocumentFacts::text(*box.document()), QString("page!"));
    QVERIFY(box.textRTF().contains("page!"));
}

void RichTextBoxTest::aNewDocumentShowsFromItsFirstLine()
{
    QString rtf = "{\\rtf1 first";
    for (int line = 0; line < 200; ++line)
        rtf += "\\par line";
    rtf += "}";
    const QString path = m_dir.filePath("long.rtf");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(rtf.toLatin1());
    file.close();

    RichTextBox box;
    // The box is small and visible, so the 201 paragraphs overflow it and a scroll position other
    // than 0 could show.
    box.resize(377, 73);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.setTextRTF(rtf);
    QCOMPARE(box.textCursor().position(), 0);
    QCOMPARE(box.verticalScrollBar()->value(), 0);

    // The cursor is moved to the end first, so a load that kept the cursor or the scroll position
    // would fail the checks that follow.
    box.moveCursor(QTextCursor::End);
    box.LoadFile(path);
    QCOMPARE(box.textCursor().position(), 0);
    QCOMPARE(box.verticalScrollBar()->value(), 0);
}

void RichTextBoxTest::loadFileReadsRtfByContentAndOtherFilesAsPlainText_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("text");

    QTest::newRow("rtf file") << "page.rtf" << QByteArray("{\\rtf1\\ansi caf\\'e9}") << "café";
    // Whether a file is RTF is judged by its content, not by its name: a .txt holding RTF is read
    // as rich text.
    QTest::newRow("rtf content in a .txt file")
        << "page.txt" << QByteArray("{\\rtf1\\ansi caf\\'e9}") << "café";
    // \rtf1 appears here but not at the start of the file, so the whole file is plain text despite
    // its .RTF name.
    QTest::newRow("plain text in an .rtf file")
        << "PAGE.RTF" << QByteArray("not {\\rtf1 at start") << "not {\\rtf1 at start";
    QTest::newRow("utf-8 text") << "page.txt" << QByteArray("caf\xc3\xa9 \xe2\x82\xac\r\nline")
                                << "café €\nline";
    QTest::newRow("utf-8 text with a byte order mark") << "page.txt"
                                                       << QByteArray("\xef\xbb\xbf"
                                                                     "café")
                                                       << "café";
    // Without a byte order mark, and not valid UTF-8, these bytes must read as Windows-1252, where
    // they give é and the euro sign.
    QTest::newRow("windows-1252 text")
        << "page.txt" << QByteArray("caf\xe9 \x80\r\nline") << "café €\nline";
    // "café 𝄞", the last one a character outside the 16-bit range, then a second line.
    QTest::newRow("utf-16 little-endian text with a byte order mark")
        << "page.txt"
        << QByteArray("\xff\xfe"
                      "c\0a\0f\0\xe9\0 \0\x34\xd8\x1e\xdd\r\0\n\0l\0i\0n\0e\0",
                      28)
        << "café \U0001D11E\nline";
    // The byte length 28 is given explicitly because the data holds zero bytes that would
    // otherwise end the literal: 2 for the mark, 10 for "café ", 4 for the surrogate pair, 4 for
    // CR LF and 8 for "line".
    QTest::newRow("utf-16 big-endian text with a byte order mark")
        << "page.txt"
        << QByteArray("\xfe\xff"
                      "\0c\0a\0f\0\xe9\0 \xd8\x34\xdd\x1e\0\r\0\n\0l\0i\0n\0e",
                      28)
        << "café \U0001D11E\nline";
    // A file holding only a byte order mark must give an empty document with no stray character.
    QTest::newRow("only a utf-16 byte order mark") << "page.txt" << QByteArray("\xff\xfe") << "";
    QTest::newRow("rtf after a utf-8 byte order mark")
        << "page.rtf" << QByteArray("\xef\xbb\xbf{\\rtf1\\ansi caf\\'e9}") << "café";
    QTest::newRow("empty file") << "empty.txt" << QByteArray() << "";
}

void RichTextBoxTest::loadFileReadsRtfByContentAndOtherFilesAsPlainText()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, text);

    const QString path = m_dir.filePath(name);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    file.close();

    RichTextBox box;
    box.setTextRTF("{\\rtf1 old}");
    box.LoadFile(path);
    QCOMPARE(DocumentFacts::text(*box.document()), text);
    // Unlike setTextRTF, loading a file leaves the box marked as changed.
    QVERIFY(box.isChanged());
}

void RichTextBoxTest::failedLoadThrowsNamingTheFileAndKeepsTheDocument_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");

    QTest::newRow("missing") << "missing.rtf"
                             << "does not exist";
    QTest::newRow("folder") << "folder.rtf"
                            << "folder";
    QTest::newRow("FIFO, which would wait for a writer") << "FIFO.rtf"
                                                         << "not a regular file";
    QTest::newRow("device, which would never end") << "device.rtf"
                                                   << "not a regular file";
    QTest::newRow("too large") << "large.rtf"
                               << "larger than 16 MB";
    // The reason "ermission" matches the word whether or not it is capitalised.
    if (geteuid() != 0) // root reads any file
        QTest::newRow("unreadable") << "unreadable.rtf"
                                    << "ermission";
}

void RichTextBoxTest::failedLoadThrowsNamingTheFileAndKeepsTheDocument()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);

    const QString path = m_dir.filePath(name);
    // Kinds that OddFiles knows are made by it from the file's base name. The other files are
    // written here, except the missing one, which must not exist.
    if (const QString kind = QFileInfo(name).baseName(); OddFiles::Kinds.contains(kind)) {
        QVERIFY(OddFiles::make(kind, path));
    } else if (name != "missing.rtf") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("{\\rtf1 new}");
        if (name == "large.rtf")
            QVERIFY(file.resize(RichTextBox::MaxFileBytes + 1));
        file.close();
        if (name == "unreadable.rtf")
            QVERIFY(file.setPermissions(QFileDevice::WriteOwner));
    }

    RichTextBox box;
    box.setTextRTF("{\\rtf1 kept}");
    const QString before = box.textRTF();
    try {
        box.LoadFile(path);
        QFAIL("LoadFile did not throw");
    } catch (const Failure &failure) {
        QVERIFY2(failure.message().contains(path), qPrintable(failure.message()));
        QVERIFY2(failure.message().contains(reason), qPrintable(failure.message()));
    }
    // A failed load must leave both the document and the changed flag as they were before the
    // call.
    QCOMPARE(box.textRTF(), before);
    QVERIFY(!box.isChanged());
}

void RichTextBoxTest::lockedRefusesTypingButKeepsSelection()
{
    RichTextBox box;
    box.setTextRTF("{\\rtf1 locked text}");
    box.setLocked(true);
    QVERIFY(box.Locked());
    // While locked, typing and Backspace must change neither the text nor the changed flag.
    QTest::keyClicks(&box, "typed");
    QTest::keyClick(&box, Qt::Key_Backspace);
    QCOMPARE(DocumentFacts::text(*box.document()), QString("locked text"));
    QVERIFY(!box.isChanged());

    box.moveCursor(QTextCursor::Start);
    // Shift+End from the start selects the whole line, showing that navigation still works while
    // the box is locked.
    QTest::keyClick(&box, Qt::Key_End, Qt::ShiftModifier);
    QCOMPARE(box.textCursor().selectedText(), QString("locked text"));

    box.setLocked(false);
    QVERIFY(!box.Locked());
    box.moveCursor(QTextCursor::End);
    QTest::keyClicks(&box, "!");
    QCOMPARE(DocumentFacts::text(*box.document()), QString("locked text!"));
    QVERIFY(box.isChanged());
}

void RichTextBoxTest::setFocusGivesTheBoxTheKeyboardFocus()
{
    QWidget window;
    auto *other = new QTextEdit(&window);
    auto *box = new RichTextBox(&window);
    box->move(0, 100);
    window.show();
    window.activateWindow();
    // The test waits for the window to become active before moving focus within it.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    // QTRY_VERIFY keeps processing events while it retries, because the focus change arrives
    // through the event loop.
    QTRY_VERIFY(other->hasFocus());
    box->SetFocus();
    QTRY_VERIFY(box->hasFocus());
}

QTEST_MAIN(RichTextBoxTest)
#include "tst_richtextbox.moc"
