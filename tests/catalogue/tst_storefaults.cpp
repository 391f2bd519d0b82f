// The catalogue window over a record store that goes wrong while the window is open:
// made read-only, removed, replaced, emptied or held by another program. Each operation
// either does its work or shows the failure in a box, never crashes or hangs, and what
// was stored before is still there, as an independent reader sees it.

#include "catalogue/Quorvena.h"

#include "AsUnprivilegedUser.h"
#include "FixedClock.h"
#include "RecordingSoundOutput.h"
#include "ScriptedDialogs.h"
#include "WindowStores.h"
#include "catalogue/store/DataControl.h"
#include "companions/CompanionWindows.h"
#include "companions/QtMediaPlayer.h"
#include "platform/Steps.h"
#include "sound/SoundEffects.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <unistd.h>

enum class Fault {
    FileMadeReadOnly,            // the file's permissions only; the folder stays writable
    FileAndFolderMadeReadOnly,   // as a store copied onto read-only media
    Removed,
    ReplacedByText,              // moved away, a text file put in its place
    OverwrittenByText,           // the same file, its bytes replaced
    EmptiedToNothing,
    HeldExclusive,               // another program shuts out readers and writers
    HeldForWriting,              // another program shuts out writers only
};

enum class Operation {
    BarNext,
    EditAndBarNext,   // the typed title is stored into the page being left
    EditAndRefresh,   // the typed title is stored, then the table is read anew
};

Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(Operation)

namespace {

const QString StoreName = QStringLiteral("KT.qzd");
const QString TypedTitle = QStringLiteral("Typed while the store failed");
const QString OtherProgramsTitle = QStringLiteral("Added by another program");
const QStringList StoredTitles = {QStringLiteral("Page one"), QStringLiteral("Page two"),
                                  QStringLiteral("Page three")};
const QByteArray ForeignBytes = QByteArray("Not a record store: a letter saved over it.\n").repeated(100);

// Far above the store's wait for a busy file, far below a hang.
constexpr qint64 PatienceMs = 15000;

WindowStores::Page page(int number)
{
    WindowStores::Page page;
    page.NPag = number;
    page.Capitulo = StoredTitles.at(number - 1);
    page.SubCapitulo = QStringLiteral("Description %1").arg(number);
    return page;
}

/// What the file at `path` holds, read with the engine directly: its integrity check and
/// the titles of the page table in row order.
struct StoredRows
{
    QString integrity;
    QStringList titles;
};

StoredRows readIndependently(const QString &path)
{
    StoredRows rows;
    sqlite3 *store = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &store, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(store, "PRAGMA integrity_check", -1, &statement, nullptr);
        if (sqlite3_step(statement) == SQLITE_ROW)
            rows.integrity = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
        sqlite3_prepare_v2(store, "SELECT Capitulo FROM Geral ORDER BY rowid", -1, &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW)
            rows.titles.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0))));
        sqlite3_finalize(statement);
    }
    sqlite3_close(store);
    return rows;
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

bool isHeld(Fault fault)
{
    return fault == Fault::HeldExclusive || fault == Fault::HeldForWriting;
}

bool isReadOnly(Fault fault)
{
    return fault == Fault::FileMadeReadOnly || fault == Fault::FileAndFolderMadeReadOnly;
}

bool edits(Operation operation)
{
    return operation != Operation::BarNext;
}

} // namespace

class StoreFaultsTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void faultWhileOpenGivesTheWorkOrTheBoxAndLosesNothing_data();
    void faultWhileOpenGivesTheWorkOrTheBoxAndLosesNothing();
    void storeReleasedWithinTheWaitTakesTheWrite();
    void storeHeldWhenTheWindowOpensIsReportedAndLeftWhole();

private:
    void openWindow();
    void createWindow();
    void applyFault(Fault fault);
    void undoFault(Fault fault);
    /// Runs the operation; the failure it reported (a box's prompt, or a failure thrown
    /// by the data control to its caller), or nothing.
    QString perform(Operation operation);
    void startHolder(const QString &mode, int holdMs);
    QString path(const QString &name) const { return m_folder->filePath(name); }
    template <typename Control = QWidget>
    Control *control(const char *name) const;

    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_previousFolder;
    ScriptedDialogs m_dialogs;
    FixedClock m_clock;
    RecordingSoundOutput m_sound;
    QtMediaPlayerFactory m_media;
    std::unique_ptr<CompanionWindows> m_companions;
    std::unique_ptr<Quorvena> m_window;
    std::unique_ptr<QProcess> m_holder;
};

void StoreFaultsTest::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    m_previousFolder = QDir::currentPath();
    QDir::setCurrent(m_folder->path());
    m_dialogs = ScriptedDialogs();
    m_sound = RecordingSoundOutput();
    SoundEffects::setOutput(&m_sound);
    m_companions = std::make_unique<CompanionWindows>(
        CompanionWindows::Boundaries{m_dialogs, m_media, m_folder->path(), [] {}});
}

void StoreFaultsTest::cleanup()
{
    m_window.reset();
    if (m_holder) {
        m_holder->closeWriteChannel();
        m_holder->waitForFinished(PatienceMs);
        m_holder.reset();
    }
    m_companions.reset();
    SoundEffects::setOutput(nullptr);
    QDir::setCurrent(m_previousFolder);
    QFile::setPermissions(m_folder->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_folder.reset();
}

void StoreFaultsTest::openWindow()
{
    WindowStores::create(path(StoreName), {page(1), page(2), page(3)});
    createWindow();
    QCOMPARE(control<QLineEdit>("TextNomeDoc")->text(), StoredTitles.at(0));
    QCOMPARE(m_dialogs.messages.size(), 0);
}

void StoreFaultsTest::createWindow()
{
    m_window = std::make_unique<Quorvena>(m_dialogs, m_clock, *m_companions);
    m_window->show();
}

template <typename Control>
Control *StoreFaultsTest::control(const char *name) const
{
    auto *found = m_window->findChild<Control *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

void StoreFaultsTest::startHolder(const QString &mode, int holdMs)
{
    m_holder = std::make_unique<QProcess>();
    m_holder->start(QStringLiteral(STORE_HOLDER), {path(StoreName), mode, QString::number(holdMs)});
    QVERIFY(m_holder->waitForStarted(PatienceMs));
    QVERIFY(m_holder->waitForReadyRead(PatienceMs));
    QCOMPARE(m_holder->readLine().trimmed(), QByteArray("holding"));
}

void StoreFaultsTest::applyFault(Fault fault)
{
    const auto readable = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const auto searchable = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    switch (fault) {
    case Fault::FileMadeReadOnly:
        // Others may reach the file, as the unprivileged user the operation runs as.
        QVERIFY(QFile::setPermissions(m_folder->path(), readable | searchable | QFile::WriteOwner
                                                            | QFile::WriteGroup | QFile::WriteOther));
        QVERIFY(QFile::setPermissions(path(StoreName), readable));
        break;
    case Fault::FileAndFolderMadeReadOnly:
        QVERIFY(QFile::setPermissions(path(StoreName), readable));
        QVERIFY(QFile::setPermissions(m_folder->path(), readable | searchable));
        break;
    case Fault::Removed:
        // A second name keeps the file's contents reachable for the check afterwards;
        // the window's own name for it is gone all the same.
        QVERIFY(::link(QFile::encodeName(path(StoreName)).constData(),
                       QFile::encodeName(path(QStringLiteral("kept"))).constData()) == 0);
        QVERIFY(QFile::remove(path(StoreName)));
        break;
    case Fault::ReplacedByText:
        QVERIFY(QFile::rename(path(StoreName), path(QStringLiteral("kept"))));
        QVERIFY(writeFile(path(StoreName), ForeignBytes));
        break;
    case Fault::OverwrittenByText:
        QVERIFY(writeFile(path(StoreName), ForeignBytes));
        break;
    case Fault::EmptiedToNothing:
        QVERIFY(writeFile(path(StoreName), QByteArray()));
        break;
    case Fault::HeldExclusive:
        startHolder(QStringLiteral("exclusive"), 0);
        break;
    case Fault::HeldForWriting:
        startHolder(QStringLiteral("write"), 0);
        break;
    }
}

void StoreFaultsTest::undoFault(Fault fault)
{
    if (isReadOnly(fault)) {
        QVERIFY(QFile::setPermissions(m_folder->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(QFile::setPermissions(path(StoreName), QFile::ReadOwner | QFile::WriteOwner));
    }
    if (isHeld(fault)) {
        m_holder->write("\n");
        m_holder->closeWriteChannel();
        QVERIFY(m_holder->waitForFinished(PatienceMs));
        QCOMPARE(m_holder->exitCode(), 0);
        QCOMPARE(m_holder->readAll().trimmed(), QByteArray("committed"));
    }
}

QString StoreFaultsTest::perform(Operation operation)
{
    auto *title = control<QLineEdit>("TextNomeDoc");
    auto *dataGeral = control<DataControl>("DataGeral");
    if (edits(operation)) {
        title->setReadOnly(false);   // as while editing
        title->setText(TypedTitle);
    }
    if (operation == Operation::EditAndRefresh) {
        // No handler of the window reports a failing Refresh of its own yet; the failure
        // reaches the caller.
        Steps steps;
        steps.run([&] { dataGeral->Refresh(); });
        return steps.firstMessage();
    }
    QTest::mouseClick(dataGeral->findChild<QPushButton *>(QStringLiteral("Next")), Qt::LeftButton);
    if (m_dialogs.messages.isEmpty())
        return {};
    const MessageRequest box = m_dialogs.messages.first();
    [&] {
        QCOMPARE(m_dialogs.messages.size(), 1);
        QCOMPARE(box.title, QStringLiteral("Quorvena"));
        QCOMPARE(box.icon, MessageIcon::Exclamation);
        QCOMPARE(box.buttons, MessageButtons::Ok);
    }();
    return box.prompt;
}

void StoreFaultsTest::faultWhileOpenGivesTheWorkOrTheBoxAndLosesNothing_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QString>("failure");   // words the failure names; empty: the operation does its work

    const QString folderReadOnly = QStringLiteral("the file's folder is read-only");
    const QString moved = QStringLiteral("the file was moved or removed while in use");
    const QString notADatabase = QStringLiteral("the file is not a database");
    const QString noTable = QStringLiteral("no such table: Geral");
    const QString inUse = QStringLiteral("the file is in use by another program");

    // The handle opened read-write keeps its access: the file's own permissions come too late.
    QTest::newRow("file read-only, next") << Fault::FileMadeReadOnly << Operation::BarNext << QString();
    QTest::newRow("file read-only, edit and next") << Fault::FileMadeReadOnly << Operation::EditAndBarNext << QString();
    QTest::newRow("file read-only, edit and refresh") << Fault::FileMadeReadOnly << Operation::EditAndRefresh << QString();

    QTest::newRow("read-only store, next") << Fault::FileAndFolderMadeReadOnly << Operation::BarNext << QString();
    QTest::newRow("read-only store, edit and next")
        << Fault::FileAndFolderMadeReadOnly << Operation::EditAndBarNext << folderReadOnly;
    QTest::newRow("read-only store, edit and refresh")
        << Fault::FileAndFolderMadeReadOnly << Operation::EditAndRefresh << folderReadOnly;

    // The open file still reads; storing into a file that has lost its name would leave
    // nowhere for the engine's journal to be found after a crash, so the engine refuses.
    QTest::newRow("removed, next") << Fault::Removed << Operation::BarNext << QString();
    QTest::newRow("removed, edit and next") << Fault::Removed << Operation::EditAndBarNext << moved;
    QTest::newRow("removed, edit and refresh") << Fault::Removed << Operation::EditAndRefresh << moved;

    QTest::newRow("replaced, next") << Fault::ReplacedByText << Operation::BarNext << QString();
    QTest::newRow("replaced, edit and next") << Fault::ReplacedByText << Operation::EditAndBarNext << moved;
    QTest::newRow("replaced, edit and refresh") << Fault::ReplacedByText << Operation::EditAndRefresh << moved;

    QTest::newRow("overwritten, next") << Fault::OverwrittenByText << Operation::BarNext << notADatabase;
    QTest::newRow("overwritten, edit and next")
        << Fault::OverwrittenByText << Operation::EditAndBarNext << notADatabase;
    QTest::newRow("overwritten, edit and refresh")
        << Fault::OverwrittenByText << Operation::EditAndRefresh << notADatabase;

    // To the engine an empty file is a database with no tables.
    QTest::newRow("emptied, next") << Fault::EmptiedToNothing << Operation::BarNext << noTable;
    QTest::newRow("emptied, edit and next") << Fault::EmptiedToNothing << Operation::EditAndBarNext << noTable;
    QTest::newRow("emptied, edit and refresh") << Fault::EmptiedToNothing << Operation::EditAndRefresh << noTable;

    QTest::newRow("held exclusive, next") << Fault::HeldExclusive << Operation::BarNext << inUse;
    QTest::newRow("held exclusive, edit and next") << Fault::HeldExclusive << Operation::EditAndBarNext << inUse;
    QTest::newRow("held exclusive, edit and refresh") << Fault::HeldExclusive << Operation::EditAndRefresh << inUse;

    QTest::newRow("held for writing, next") << Fault::HeldForWriting << Operation::BarNext << QString();
    QTest::newRow("held for writing, edit and next") << Fault::HeldForWriting << Operation::EditAndBarNext << inUse;
    QTest::newRow("held for writing, edit and refresh")
        << Fault::HeldForWriting << Operation::EditAndRefresh << inUse;
}

void StoreFaultsTest::faultWhileOpenGivesTheWorkOrTheBoxAndLosesNothing()
{
    QFETCH(Fault, fault);
    QFETCH(Operation, operation);
    QFETCH(QString, failure);

    openWindow();
    applyFault(fault);
    QString reported;
    QElapsedTimer clock;
    clock.start();
    {
        std::optional<AsUnprivilegedUser> unprivileged;
        if (isReadOnly(fault)) {
            unprivileged.emplace();
            if (!unprivileged->ok())
                QSKIP("cannot act as an unprivileged user, so permissions would not apply");
        }
        reported = perform(operation);
    }
    QVERIFY2(clock.elapsed() < PatienceMs, qPrintable(QString::number(clock.elapsed())));
    if (QTest::currentTestFailed())
        return;

    // The work done, or the failure named in plain words beside the engine's message.
    if (failure.isEmpty())
        QVERIFY2(reported.isEmpty(), qPrintable(reported));
    else
        QVERIFY2(reported.contains(failure) && reported.contains(StoreName), qPrintable(reported));

    // The window shows where it is: the next page after a move, the first after a refresh;
    // after a failure the page it was on, with what the reader typed still in the box.
    const bool moved = failure.isEmpty() && operation == Operation::BarNext;
    const bool movedAfterEdit = failure.isEmpty() && operation == Operation::EditAndBarNext;
    QString shownTitle = StoredTitles.at(moved || movedAfterEdit ? 1 : 0);
    if (!failure.isEmpty() && edits(operation))
        shownTitle = TypedTitle;
    else if (failure.isEmpty() && operation == Operation::EditAndRefresh)
        shownTitle = TypedTitle;   // the first page, as just stored
    QCOMPARE(control<QLineEdit>("TextNomeDoc")->text(), shownTitle);

    undoFault(fault);
    QStringList expected = StoredTitles;
    if (failure.isEmpty() && edits(operation))
        expected[0] = TypedTitle;
    if (isHeld(fault))
        expected.append(OtherProgramsTitle);   // the other program's work is not disturbed

    switch (fault) {
    case Fault::OverwrittenByText:
    case Fault::EmptiedToNothing:
        // What stood there is gone by another's hand; the window writes nothing over it.
        QCOMPARE(contentOf(path(StoreName)), fault == Fault::OverwrittenByText ? ForeignBytes : QByteArray());
        break;
    case Fault::Removed:
    case Fault::ReplacedByText: {
        QCOMPARE(contentOf(path(StoreName)), fault == Fault::ReplacedByText ? ForeignBytes : QByteArray());
        QCOMPARE(QFileInfo::exists(path(StoreName)), fault == Fault::ReplacedByText);   // never made anew
        const StoredRows rows = readIndependently(path(QStringLiteral("kept")));
        QCOMPARE(rows.integrity, QStringLiteral("ok"));
        QCOMPARE(rows.titles, expected);
        break;
    }
    default: {
        const StoredRows rows = readIndependently(path(StoreName));
        QCOMPARE(rows.integrity, QStringLiteral("ok"));
        QCOMPARE(rows.titles, expected);
    }
    }

    // Once the store can take writes again, the title the reader typed reaches it at the
    // next move, with no need to type it again.
    if ((isReadOnly(fault) || isHeld(fault)) && !failure.isEmpty() && edits(operation)) {
        m_dialogs.clear();
        QCOMPARE(perform(Operation::BarNext), QString());
        expected[0] = TypedTitle;
        QCOMPARE(readIndependently(path(StoreName)).titles, expected);
    }
}

void StoreFaultsTest::storeReleasedWithinTheWaitTakesTheWrite()
{
    openWindow();
    startHolder(QStringLiteral("write"), 800);

    QCOMPARE(perform(Operation::EditAndBarNext), QString());

    QCOMPARE(control<QLineEdit>("TextNomeDoc")->text(), StoredTitles.at(1));
    QVERIFY(m_holder->waitForFinished(PatienceMs));
    QCOMPARE(m_holder->readAll().trimmed(), QByteArray("committed"));
    const StoredRows rows = readIndependently(path(StoreName));
    QCOMPARE(rows.titles, QStringList({TypedTitle, StoredTitles.at(1), StoredTitles.at(2), OtherProgramsTitle}));
}

void StoreFaultsTest::storeHeldWhenTheWindowOpensIsReportedAndLeftWhole()
{
    WindowStores::create(path(StoreName), {page(1), page(2), page(3)});
    startHolder(QStringLiteral("exclusive"), 0);
    QElapsedTimer clock;
    clock.start();
    createWindow();
    QVERIFY(clock.elapsed() < PatienceMs);

    QCOMPARE(m_dialogs.messages.size(), 1);
    QVERIFY2(m_dialogs.messages.first().prompt.contains(QStringLiteral("the file is in use by another program")),
             qPrintable(m_dialogs.messages.first().prompt));
    QVERIFY(m_window->isVisible());
    QCOMPARE(control<QLineEdit>("TextNomeDoc")->text(), QString());
    m_dialogs.clear();
    QTest::mouseClick(control<DataControl>("DataGeral")->findChild<QPushButton *>(QStringLiteral("Next")),
                      Qt::LeftButton);
    QCOMPARE(m_dialogs.messages.size(), 0);   // a bar with no store open does nothing

    undoFault(Fault::HeldExclusive);
    QCOMPARE(readIndependently(path(StoreName)).titles, StoredTitles + QStringList{OtherProgramsTitle});
}

QTEST_MAIN(StoreFaultsTest)
#include "tst_storefaults.moc"
