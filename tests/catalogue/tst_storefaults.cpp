// The catalogue window over a record store that goes wrong while the window is open:
// made read-only, removed, replaced, emptied or held by another program, or its current
// page changed or deleted by another copy of the program. Each operation
// either does its work or shows the failure in a box, never crashes or hangs, and what
// was stored before is still there, as an independent reader sees it.

#include "AsUnprivilegedUser.h"
#include "WindowFixture.h"

#include "catalogue/TimeOfDay.h"
#include "store/Database.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

#include <optional>
#include <sqlite3.h>
#include <unistd.h>

enum class Fault {
    FileMadeReadOnly, // the file's permissions only; the folder stays writable
    FileAndFolderMadeReadOnly, // as a store copied onto read-only media
    Removed,
    ReplacedByText, // moved away, a text file put in its place
    OverwrittenByText, // the same file, its bytes replaced
    EmptiedToNothing,
    HeldExclusive, // another program shuts out readers and writers
    HeldForWriting, // another program shuts out writers only
    CurrentPageChanged, // another program stores a new title into the page shown
    CurrentPageDeleted, // another program deletes the page shown
};

// The commands that type a title first start editing (cmdAdd) and type it into the first page.
enum class Operation {
    BarNext,
    EditAndBarNext, // the typed title is stored into the page being left
    EditAndRepaginate, // BotRepaginar: the count's move stores the typed title, then a refresh
    Finish, // cmdRefresh (FECHA), shown after a save: the table is read anew
    EditAndSave, // cmdUpdate (GRAVA)
    Mark, // LabelMarca on the first page
    NewPage, // cmdNova
    DeleteLastPage, // cmdDelete, answered Yes, shown after a save that left the last page current
    SearchByTitle, // the search panel, by title, for the last page
    FindMarked, // LabelGOMarca; the second page is marked
    EditAndClose, // the window closes: the data control stores the typed title as it goes
};

Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(Operation)

namespace {

const QString StoreName = QStringLiteral("KT.qzd");
const QString TypedTitle = QStringLiteral("Typed while the store failed");
// Stored rows as "title|marker", in row order.
const QStringList StoredRows = {QStringLiteral("Page 1|"), QStringLiteral("Page 2|S"),
                                QStringLiteral("Page 3|")};
const QString TypedRow = TypedTitle + QStringLiteral("|");
const QString MarkedRow = QStringLiteral("Page 1|S");
const QString OtherProgramsRow = QStringLiteral("Added by another program|");
const QString OtherProgramsTitle = QStringLiteral("Changed by another program");
const QByteArray ForeignBytes =
    QByteArray("Not a record store: a letter saved over it.\n").repeated(100);

// The table's commands wait this long for a file another program holds, so that a command
// that makes several such waits still runs quickly.
constexpr std::chrono::milliseconds ShortWait {300};
// Far above the waits for a busy file that one command makes, far below a hang.
constexpr qint64 PatienceMs = 15000;

/// What the file at `path` holds, read with the engine directly.
struct FileRows
{
    QString integrity;
    QStringList rows; // "title|marker"
};

FileRows readIndependently(const QString &path)
{
    FileRows file;
    sqlite3 *store = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &store, SQLITE_OPEN_READONLY, nullptr)
        == SQLITE_OK) {
        const auto text = [](sqlite3_stmt *statement, int column) {
            return QString::fromUtf8(
                reinterpret_cast<const char *>(sqlite3_column_text(statement, column)));
        };
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(store, "PRAGMA integrity_check", -1, &statement, nullptr);
        if (sqlite3_step(statement) == SQLITE_ROW)
            file.integrity = text(statement, 0);
        sqlite3_finalize(statement);
        sqlite3_prepare_v2(store, "SELECT Capitulo, Marca FROM Geral ORDER BY rowid", -1,
                           &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW)
            file.rows.append(text(statement, 0) + u'|' + text(statement, 1));
        sqlite3_finalize(statement);
    }
    sqlite3_close(store);
    return file;
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(bytes) == bytes.size();
}

bool isHeld(Fault fault)
{
    return fault == Fault::HeldExclusive || fault == Fault::HeldForWriting;
}

bool isReadOnly(Fault fault)
{
    return fault == Fault::FileMadeReadOnly || fault == Fault::FileAndFolderMadeReadOnly;
}

bool changesTheCurrentPage(Fault fault)
{
    return fault == Fault::CurrentPageChanged || fault == Fault::CurrentPageDeleted;
}

bool typesATitle(Operation operation)
{
    return operation == Operation::EditAndBarNext || operation == Operation::EditAndRepaginate
        || operation == Operation::EditAndSave || operation == Operation::EditAndClose;
}

QString newPageRow()
{
    return QStringLiteral("Page created at:") + timeOfDayText(FixedClock().time, QLocale::system())
        + u'|';
}

/// The rows as the operation leaves them when it does its work.
QStringList rowsChangedBy(Operation operation, QStringList rows)
{
    if (typesATitle(operation))
        rows[0] = TypedRow;
    else if (operation == Operation::Mark)
        rows[0] = MarkedRow;
    else if (operation == Operation::NewPage)
        rows.append(newPageRow());
    else if (operation == Operation::DeleteLastPage)
        rows.removeLast();
    return rows;
}

} // namespace

class StoreFaultsTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { w.setUp(); }
    void cleanup();

    void faultWhileOpenGivesTheWorkOrTheBoxAndLosesNothing_data();
    void faultWhileOpenGivesTheWorkOrTheBoxAndLosesNothing();
    void storeReleasedWithinTheWaitTakesTheWrite();
    void storeHeldWhenTheWindowOpensIsReportedAndLeftWhole();

private:
    void openWindow();
    /// What the reader did before the store went wrong.
    void prepare(Operation operation);
    void applyFault(Fault fault);
    void undoFault(Fault fault);
    /// Runs the operation as the reader would; the boxes it showed, as "title|prompt".
    QStringList perform(Operation operation);
    void startHolder(const QString &mode, int holdMs);
    /// What another copy of the program does to the page shown, and has committed on return.
    void changeCurrentPageElsewhere(const QString &mode);
    QString path(const QString &name) const
    {
        return QFileInfo(w.storePath()).dir().filePath(name);
    }
    QString folder() const { return QFileInfo(w.storePath()).path(); }
    void clickNext();

    WindowFixture w;
    std::unique_ptr<QProcess> m_holder;
    QStringList m_openingBoxes;
    Quorvena *m_window = nullptr;
    qsizetype m_pageChangedElsewhere = -1; // its place in StoredRows
};

void StoreFaultsTest::cleanup()
{
    if (m_holder) {
        m_holder->closeWriteChannel();
        m_holder->waitForFinished(PatienceMs);
        m_holder.reset();
    }
    QFile::setPermissions(folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    w.tearDown();
    Database::setBusyTimeout(Database::DefaultBusyTimeout);
}

void StoreFaultsTest::openWindow()
{
    QList<WindowStores::Page> pages = numberedPages(3);
    pages[1].Marca = QStringLiteral("S");
    m_window = &w.openWindow(pages);
    QCOMPARE(w.control<QLineEdit>("TextNomeDoc")->text(), QStringLiteral("Page 1"));
}

void StoreFaultsTest::startHolder(const QString &mode, int holdMs)
{
    m_holder = std::make_unique<QProcess>();
    m_holder->start(QStringLiteral(STORE_HOLDER), {w.storePath(), mode, QString::number(holdMs)});
    QVERIFY(m_holder->waitForStarted(PatienceMs));
    QVERIFY(m_holder->waitForReadyRead(PatienceMs));
    QCOMPARE(m_holder->readLine().trimmed(), QByteArray("holding"));
}

void StoreFaultsTest::changeCurrentPageElsewhere(const QString &mode)
{
    const Bookmark current = w.pages().GetBookmark();
    m_pageChangedElsewhere = qsizetype(current - 1); // pages were stored in row order
    QProcess other;
    other.start(QStringLiteral(STORE_HOLDER), {w.storePath(), mode, QString::number(current)});
    QVERIFY(other.waitForFinished(PatienceMs));
    QCOMPARE(other.exitCode(), 0);
    QCOMPARE(other.readAll().trimmed(), QByteArray("committed"));
}

void StoreFaultsTest::applyFault(Fault fault)
{
    const auto readable = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const auto searchable = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    switch (fault) {
    case Fault::FileMadeReadOnly:
        // Others may reach the file, as the unprivileged user the operation runs as.
        QVERIFY(QFile::setPermissions(folder(),
                                      readable | searchable | QFile::WriteOwner | QFile::WriteGroup
                                          | QFile::WriteOther));
        QVERIFY(QFile::setPermissions(w.storePath(), readable));
        break;
    case Fault::FileAndFolderMadeReadOnly:
        QVERIFY(QFile::setPermissions(w.storePath(), readable));
        QVERIFY(QFile::setPermissions(folder(), readable | searchable));
        break;
    case Fault::Removed:
        // A second name keeps the file's contents reachable for the check afterwards;
        // the window's own name for it is gone all the same.
        QVERIFY(::link(QFile::encodeName(w.storePath()).constData(),
                       QFile::encodeName(path(QStringLiteral("kept"))).constData())
                == 0);
        QVERIFY(QFile::remove(w.storePath()));
        break;
    case Fault::ReplacedByText:
        QVERIFY(QFile::rename(w.storePath(), path(QStringLiteral("kept"))));
        QVERIFY(writeFile(w.storePath(), ForeignBytes));
        break;
    case Fault::OverwrittenByText:
        QVERIFY(writeFile(w.storePath(), ForeignBytes));
        break;
    case Fault::EmptiedToNothing:
        QVERIFY(writeFile(w.storePath(), QByteArray()));
        break;
    case Fault::HeldExclusive:
        startHolder(QStringLiteral("exclusive"), 0);
        break;
    case Fault::HeldForWriting:
        startHolder(QStringLiteral("write"), 0);
        break;
    case Fault::CurrentPageChanged:
        changeCurrentPageElsewhere(QStringLiteral("change"));
        break;
    case Fault::CurrentPageDeleted:
        changeCurrentPageElsewhere(QStringLiteral("delete"));
        break;
    }
}

void StoreFaultsTest::undoFault(Fault fault)
{
    if (isReadOnly(fault)) {
        QVERIFY(QFile::setPermissions(folder(),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(QFile::setPermissions(w.storePath(), QFile::ReadOwner | QFile::WriteOwner));
    }
    if (isHeld(fault)) {
        m_holder->write("\n");
        m_holder->closeWriteChannel();
        QVERIFY(m_holder->waitForFinished(PatienceMs));
        QCOMPARE(m_holder->exitCode(), 0);
        QCOMPARE(m_holder->readAll().trimmed(), QByteArray("committed"));
    }
}

void StoreFaultsTest::clickNext()
{
    QTest::mouseClick(
        w.control<DataControl>("DataGeral")->findChild<QPushButton *>(QStringLiteral("Next")),
        Qt::LeftButton);
}

void StoreFaultsTest::prepare(Operation operation)
{
    if (typesATitle(operation)) {
        w.click("cmdAdd");
        auto *title = w.control<QLineEdit>("TextNomeDoc");
        title->selectAll();
        QTest::keyClicks(title, TypedTitle);
        QCOMPARE(title->text(), TypedTitle);
    } else if (operation == Operation::Finish || operation == Operation::DeleteLastPage) {
        w.click("cmdAdd");
        w.click("cmdUpdate");
        QCOMPARE(w.control<QLineEdit>("TextNomeDoc")->text(), QStringLiteral("Page 3"));
    }
    QCOMPARE(w.dialogs.messageTexts(), QStringList());
}

QStringList StoreFaultsTest::perform(Operation operation)
{
    switch (operation) {
    case Operation::BarNext:
    case Operation::EditAndBarNext:
        clickNext();
        break;
    case Operation::EditAndRepaginate:
        w.click("BotRepaginar");
        break;
    case Operation::Finish:
        w.click("cmdRefresh");
        break;
    case Operation::EditAndSave:
        w.click("cmdUpdate");
        break;
    case Operation::Mark:
        w.click("LabelMarca");
        break;
    case Operation::NewPage:
        w.click("cmdNova");
        break;
    case Operation::DeleteLastPage:
        w.dialogs.answerNextMessage(MessageAnswer::Yes);
        w.click("cmdDelete");
        break;
    case Operation::SearchByTitle:
        w.click("LabelPesquisa");
        w.click("OptionCapitulo");
        w.dialogs.answerNextInput(QStringLiteral("Page 3"));
        w.click("BotaoPesquisa");
        w.dialogs.inputs.clear();
        break;
    case Operation::FindMarked:
        w.click("LabelGOMarca");
        break;
    case Operation::EditAndClose:
        m_window->close();
        break;
    }
    return w.dialogs.messageTexts();
}

void StoreFaultsTest::faultWhileOpenGivesTheWorkOrTheBoxAndLosesNothing_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QStringList>("boxes"); // "title|words the prompt holds", in order
    QTest::addColumn<bool>("changeStored"); // the typed title or the marker reached the store
    QTest::addColumn<QString>("shownTitle"); // in the title box afterwards

    const auto dataControlBox = [](const char *words) {
        return QStringList {QStringLiteral("Quorvena|Record store \"KT.qzd\": ")
                            + QString::fromUtf8(words)};
    };
    const QStringList none;
    const QStringList saveFailed = {
        QStringLiteral("Invalid Operation!|Page not found."),
        QStringLiteral("Gravação invalida!|Proválvel nº pag. repetido .")};
    const QStringList markerFailed = {
        QStringLiteral("Invalid Marker!|Incorrect Quorvena Position.")};
    const QString newPageAsked = QStringLiteral("Arquivo Activo !|Edição de nova página.]");
    const QStringList newPageFailed = {
        newPageAsked, QStringLiteral("Adição invalida!|Posição incorrecta no Arquivo .")};
    const QString deleteAsked =
        QStringLiteral("Apaga documento|Quer mesmo apagar este documento ?");
    const QStringList deleteFailed = {
        deleteAsked, QStringLiteral("Delecção invalida!|Posição incorrecta no eBook .")};
    const QStringList searchFailed = {QStringLiteral("Invalid Searching!|Do not exist.")};
    const QStringList found = {QStringLiteral(" |Find Page!")};
    const QStringList findFailed = {
        QStringLiteral("End of Book.|There no Marked Pages!"),
        QStringLiteral("Invalid Position!|Quorvena Incorrect Position.")};
    const QString first = QStringLiteral("Page 1");
    const QString second = QStringLiteral("Page 2");
    const QString last = QStringLiteral("Page 3");

    // The handle opened read-write keeps its access: the file's own permissions come too late.
    {
        const Fault fault = Fault::FileMadeReadOnly;
        QTest::newRow("file read-only, next")
            << fault << Operation::BarNext << none << false << second;
        QTest::newRow("file read-only, edit and next")
            << fault << Operation::EditAndBarNext << none << true << second;
        QTest::newRow("file read-only, edit and repaginate")
            << fault << Operation::EditAndRepaginate << none << true << TypedTitle;
        QTest::newRow("file read-only, finish")
            << fault << Operation::Finish << none << false << first;
        QTest::newRow("file read-only, edit and save")
            << fault << Operation::EditAndSave << none << true << last;
        QTest::newRow("file read-only, mark") << fault << Operation::Mark << none << true << first;
        QTest::newRow("file read-only, new page")
            << fault << Operation::NewPage << QStringList {newPageAsked} << true
            << newPageRow().chopped(1);
        QTest::newRow("file read-only, delete")
            << fault << Operation::DeleteLastPage << QStringList {deleteAsked} << true << first;
        QTest::newRow("file read-only, search")
            << fault << Operation::SearchByTitle << none << false << last;
        QTest::newRow("file read-only, find marked")
            << fault << Operation::FindMarked << found << false << second;
        QTest::newRow("file read-only, edit and close")
            << fault << Operation::EditAndClose << none << true << TypedTitle;
    }

    // Rows for a store that still reads but refuses writes, with the words that say why.
    // The count of BotRepaginar has no box of its own: its failing move stops it quietly,
    // and the title typed stays in its box.
    const auto refusesWrites = [&](const char *name, Fault fault, const QStringList &refusal) {
        const QByteArray prefix(name);
        QTest::newRow(prefix + ", next") << fault << Operation::BarNext << none << false << second;
        QTest::newRow(prefix + ", edit and next")
            << fault << Operation::EditAndBarNext << refusal << false << TypedTitle;
        QTest::newRow(prefix + ", edit and repaginate")
            << fault << Operation::EditAndRepaginate << none << false << TypedTitle;
        QTest::newRow(prefix + ", finish") << fault << Operation::Finish << none << false << first;
        QTest::newRow(prefix + ", edit and save")
            << fault << Operation::EditAndSave << saveFailed << false << TypedTitle;
        QTest::newRow(prefix + ", mark")
            << fault << Operation::Mark << markerFailed << false << first;
        QTest::newRow(prefix + ", new page")
            << fault << Operation::NewPage << newPageFailed << false << last;
        QTest::newRow(prefix + ", delete")
            << fault << Operation::DeleteLastPage << deleteFailed << false << first;
        QTest::newRow(prefix + ", search")
            << fault << Operation::SearchByTitle << none << false << last;
        QTest::newRow(prefix + ", find marked")
            << fault << Operation::FindMarked << found << false << second;
        QTest::newRow(prefix + ", edit and close")
            << fault << Operation::EditAndClose << refusal << false << TypedTitle;
    };
    // Rows for a store that can no longer be read: every command stays on the page shown.
    const auto refusesReads = [&](const char *name, Fault fault, const QStringList &refusal) {
        const QByteArray prefix(name);
        QTest::newRow(prefix + ", next")
            << fault << Operation::BarNext << refusal << false << first;
        QTest::newRow(prefix + ", edit and next")
            << fault << Operation::EditAndBarNext << refusal << false << TypedTitle;
        QTest::newRow(prefix + ", edit and repaginate")
            << fault << Operation::EditAndRepaginate << none << false << TypedTitle;
        QTest::newRow(prefix + ", finish")
            << fault << Operation::Finish << refusal << false << last;
        QTest::newRow(prefix + ", edit and save")
            << fault << Operation::EditAndSave << saveFailed << false << TypedTitle;
        QTest::newRow(prefix + ", mark")
            << fault << Operation::Mark << markerFailed << false << first;
        QTest::newRow(prefix + ", new page")
            << fault << Operation::NewPage << newPageFailed << false << first;
        QTest::newRow(prefix + ", delete")
            << fault << Operation::DeleteLastPage << deleteFailed << false << last;
        QTest::newRow(prefix + ", search")
            << fault << Operation::SearchByTitle << searchFailed << false << first;
        QTest::newRow(prefix + ", find marked")
            << fault << Operation::FindMarked << findFailed << false << first;
        QTest::newRow(prefix + ", edit and close")
            << fault << Operation::EditAndClose << refusal << false << TypedTitle;
    };

    refusesWrites("read-only store", Fault::FileAndFolderMadeReadOnly,
                  dataControlBox("the file's folder is read-only"));
    // The open file still reads; storing into a file that has lost its name would leave
    // its journal where no one finds it after a crash, so the engine refuses.
    refusesWrites("removed", Fault::Removed,
                  dataControlBox("the file was moved or removed while in use"));
    refusesWrites("replaced", Fault::ReplacedByText,
                  dataControlBox("the file was moved or removed while in use"));
    refusesReads("overwritten", Fault::OverwrittenByText,
                 dataControlBox("the file is not a database"));
    // To the engine an empty file is a database with no tables.
    refusesReads("emptied", Fault::EmptiedToNothing,
                 dataControlBox("the operation failed (no such table: Geral)"));
    refusesReads("held exclusive", Fault::HeldExclusive,
                 dataControlBox("the file is in use by another program"));
    refusesWrites("held for writing", Fault::HeldForWriting,
                  dataControlBox("the file is in use by another program"));

    // Another copy of the program changed or deleted the page shown: every write of that
    // page is refused, and what the other copy stored stays. Moves and new pages go on.
    const auto pageChangedElsewhere = [&](const char *name, Fault fault,
                                          const QStringList &refusal) {
        const QByteArray prefix(name);
        QTest::newRow(prefix + ", next") << fault << Operation::BarNext << none << false << second;
        QTest::newRow(prefix + ", edit and next")
            << fault << Operation::EditAndBarNext << refusal << false << TypedTitle;
        QTest::newRow(prefix + ", edit and repaginate")
            << fault << Operation::EditAndRepaginate << none << false << TypedTitle;
        QTest::newRow(prefix + ", finish") << fault << Operation::Finish << none << false << first;
        QTest::newRow(prefix + ", edit and save")
            << fault << Operation::EditAndSave << saveFailed << false << TypedTitle;
        QTest::newRow(prefix + ", mark")
            << fault << Operation::Mark << markerFailed << false << first;
        QTest::newRow(prefix + ", new page")
            << fault << Operation::NewPage << QStringList {newPageAsked} << true
            << newPageRow().chopped(1);
        QTest::newRow(prefix + ", delete")
            << fault << Operation::DeleteLastPage << deleteFailed << false << first;
        QTest::newRow(prefix + ", search")
            << fault << Operation::SearchByTitle << none << false << last;
        QTest::newRow(prefix + ", find marked")
            << fault << Operation::FindMarked << found << false << second;
        QTest::newRow(prefix + ", edit and close")
            << fault << Operation::EditAndClose << refusal << false << TypedTitle;
    };
    pageChangedElsewhere(
        "page changed elsewhere", Fault::CurrentPageChanged,
        dataControlBox("the row was changed by another program after it was read here; "
                       "the change was not saved"));
    pageChangedElsewhere(
        "page deleted elsewhere", Fault::CurrentPageDeleted,
        dataControlBox("the row was deleted by another program after it was read here; "
                       "the change was not saved"));
}

void StoreFaultsTest::faultWhileOpenGivesTheWorkOrTheBoxAndLosesNothing()
{
    QFETCH(Fault, fault);
    QFETCH(Operation, operation);
    QFETCH(QStringList, boxes);
    QFETCH(bool, changeStored);
    QFETCH(QString, shownTitle);

    Database::setBusyTimeout(ShortWait);
    openWindow();
    prepare(operation);
    applyFault(fault);
    QStringList shown;
    QElapsedTimer clock;
    clock.start();
    {
        std::optional<AsUnprivilegedUser> unprivileged;
        if (isReadOnly(fault)) {
            unprivileged.emplace();
            if (!unprivileged->ok())
                QSKIP("cannot act as an unprivileged user, so permissions would not apply");
        }
        shown = perform(operation);
    }
    QVERIFY2(clock.elapsed() < PatienceMs, qPrintable(QString::number(clock.elapsed())));

    QCOMPARE(shown.size(), boxes.size());
    for (qsizetype n = 0; n < boxes.size(); ++n) {
        const QString title = boxes[n].section(u'|', 0, 0) + u'|';
        QVERIFY2(shown[n].startsWith(title) && shown[n].contains(boxes[n].section(u'|', 1)),
                 qPrintable(shown[n]));
    }
    QCOMPARE(w.control<QLineEdit>("TextNomeDoc")->text(), shownTitle);

    undoFault(fault);
    QStringList before = StoredRows;
    if (fault == Fault::CurrentPageChanged)
        before[m_pageChangedElsewhere] =
            OtherProgramsTitle + u'|' + before[m_pageChangedElsewhere].section(u'|', 1);
    else if (fault == Fault::CurrentPageDeleted)
        before.removeAt(m_pageChangedElsewhere);
    QStringList expected = changeStored ? rowsChangedBy(operation, before) : before;
    if (isHeld(fault))
        expected.append(OtherProgramsRow); // the other program's work is not disturbed

    switch (fault) {
    case Fault::OverwrittenByText:
    case Fault::EmptiedToNothing:
        // What stood there is gone by another's hand; the window writes nothing over it.
        QCOMPARE(contentOf(w.storePath()),
                 fault == Fault::OverwrittenByText ? ForeignBytes : QByteArray());
        break;
    case Fault::Removed:
    case Fault::ReplacedByText: {
        QCOMPARE(QFileInfo::exists(w.storePath()),
                 fault == Fault::ReplacedByText); // never made anew
        QCOMPARE(contentOf(w.storePath()),
                 fault == Fault::ReplacedByText ? ForeignBytes : QByteArray());
        const FileRows kept = readIndependently(path(QStringLiteral("kept")));
        QCOMPARE(kept.integrity, QStringLiteral("ok"));
        QCOMPARE(kept.rows, expected);
        break;
    }
    default: {
        const FileRows stored = readIndependently(w.storePath());
        QCOMPARE(stored.integrity, QStringLiteral("ok"));
        QCOMPARE(stored.rows, expected);
    }
    }

    // Once the store takes writes again, what the reader asked for reaches it at the next
    // move: the title typed is still in its box, the marker still set on the page. A closed
    // window has said that it could not store them, and has let them go.
    const bool keepsTheChange = (typesATitle(operation) && operation != Operation::EditAndClose)
        || operation == Operation::Mark;
    // A change refused because another copy changed the page is let go at the next move,
    // and the page then shows as the other copy left it.
    if (changesTheCurrentPage(fault) && keepsTheChange) {
        w.dialogs.clear();
        clickNext();
        QCOMPARE(w.dialogs.messageTexts(), QStringList());
        QCOMPARE(readIndependently(w.storePath()).rows, expected);
        QTest::mouseClick(
            w.control<DataControl>("DataGeral")->findChild<QPushButton *>(QStringLiteral("First")),
            Qt::LeftButton);
        QCOMPARE(w.control<QLineEdit>("TextNomeDoc")->text(), expected.first().section(u'|', 0, 0));
    }
    if ((isReadOnly(fault) || isHeld(fault)) && keepsTheChange && !changeStored) {
        w.dialogs.clear();
        clickNext();
        QCOMPARE(w.dialogs.messageTexts(), QStringList());
        const QString before = expected.value(0);
        expected = rowsChangedBy(operation, expected);
        QVERIFY(expected.value(0) != before);
        QCOMPARE(readIndependently(w.storePath()).rows, expected);
    }
}

void StoreFaultsTest::storeReleasedWithinTheWaitTakesTheWrite()
{
    openWindow();
    prepare(Operation::EditAndBarNext);
    startHolder(QStringLiteral("write"), 800);

    QCOMPARE(perform(Operation::EditAndBarNext), QStringList());

    QCOMPARE(w.control<QLineEdit>("TextNomeDoc")->text(), QStringLiteral("Page 2"));
    QVERIFY(m_holder->waitForFinished(PatienceMs));
    QCOMPARE(m_holder->readAll().trimmed(), QByteArray("committed"));
    QCOMPARE(readIndependently(w.storePath()).rows,
             QStringList({TypedRow, StoredRows[1], StoredRows[2], OtherProgramsRow}));
}

void StoreFaultsTest::storeHeldWhenTheWindowOpensIsReportedAndLeftWhole()
{
    WindowStores::create(w.storePath(), numberedPages(3));
    startHolder(QStringLiteral("exclusive"), 0);
    QElapsedTimer clock;
    clock.start();
    // The fixture forgets the boxes of the opening; these are kept to be looked at.
    w.dialogs.whileOpen([this] { m_openingBoxes = w.dialogs.messageTexts(); });
    w.openWindowHere();
    w.dialogs.whileOpen({});
    QVERIFY(clock.elapsed() < PatienceMs);

    QCOMPARE(m_openingBoxes.size(), 1);
    QVERIFY2(
        m_openingBoxes.first().contains(QStringLiteral("the file is in use by another program")),
        qPrintable(m_openingBoxes.first()));
    QCOMPARE(w.control<QLineEdit>("TextNomeDoc")->text(), QString());
    clickNext();
    QCOMPARE(w.dialogs.messageTexts(), QStringList()); // a bar with no store open does nothing

    undoFault(Fault::HeldExclusive);
    QCOMPARE(readIndependently(w.storePath()).rows,
             QStringList({"Page 1|", "Page 2|", "Page 3|", OtherProgramsRow}));
}

QTEST_MAIN(StoreFaultsTest)
#include "tst_storefaults.moc"
