// A second program that keeps the record store busy, for the fault suites:
//
//   store_holder <file> exclusive|write <holdMs>
//
// "exclusive" takes the lock that shuts out readers and writers (BEGIN EXCLUSIVE);
// "write" takes the one that shuts out writers only (BEGIN IMMEDIATE). Either way it adds
// a page titled "Added by another program", prints "holding" and keeps the transaction
// open: for holdMs, or, with holdMs 0, until a line arrives on standard input or it is
// closed. It then commits and prints "committed".
//
//   store_holder <file> change|delete <rowid>
//
// stores, as another copy of the program would, a new title into row <rowid> of the page
// table, or deletes that row, and prints "committed".

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sqlite3.h>
#include <string>
#include <thread>

namespace {

int fail(sqlite3 *store, const char *step)
{
    std::fprintf(stderr, "store_holder: %s: %s\n", step,
                 store ? sqlite3_errmsg(store) : "no connection");
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4)
        return 2;
    const bool exclusive = std::strcmp(argv[2], "exclusive") == 0;
    const long holdMs = std::atol(argv[3]);

    sqlite3 *store = nullptr;
    if (sqlite3_open_v2(argv[1], &store, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return fail(store, "open");
    sqlite3_busy_timeout(store, 5000);

    const bool change = std::strcmp(argv[2], "change") == 0;
    if (change || std::strcmp(argv[2], "delete") == 0) {
        sqlite3_stmt *statement = nullptr;
        const char *sql = change
            ? "UPDATE Geral SET Capitulo = 'Changed by another program' WHERE rowid = ?1"
            : "DELETE FROM Geral WHERE rowid = ?1";
        if (sqlite3_prepare_v2(store, sql, -1, &statement, nullptr) != SQLITE_OK)
            return fail(store, "prepare");
        sqlite3_bind_int64(statement, 1, std::atoll(argv[3]));
        const int code = sqlite3_step(statement);
        sqlite3_finalize(statement);
        if (code != SQLITE_DONE || sqlite3_changes(store) != 1)
            return fail(store, argv[2]);
        sqlite3_close(store);
        std::printf("committed\n");
        return 0;
    }
    if (sqlite3_exec(store, exclusive ? "BEGIN EXCLUSIVE" : "BEGIN IMMEDIATE", nullptr, nullptr,
                     nullptr)
        != SQLITE_OK)
        return fail(store, "begin");
    if (sqlite3_exec(store, "INSERT INTO Geral (Capitulo) VALUES ('Added by another program')",
                     nullptr, nullptr, nullptr)
        != SQLITE_OK)
        return fail(store, "insert");
    std::printf("holding\n");
    std::fflush(stdout);

    if (holdMs > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
    } else {
        std::string line;
        std::getline(std::cin, line);
    }
    if (sqlite3_exec(store, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail(store, "commit");
    sqlite3_close(store);
    std::printf("committed\n");
    std::fflush(stdout);
    return 0;
}
