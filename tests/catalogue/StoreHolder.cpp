// A second program that keeps the record store busy, for the fault suites:
//
//   store_holder <file> exclusive|write <holdMs>
//
// "exclusive" takes the lock that shuts out readers and writers (BEGIN EXCLUSIVE);
// "write" takes the one that shuts out writers only (BEGIN IMMEDIATE). Either way it adds
// a page titled "Added by another program", prints "holding" and keeps the transaction
// open: for holdMs, or, with holdMs 0, until a line arrives on standard input or it is
// closed. It then commits and prints "committed".

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>

namespace {

int fail(sqlite3 *store, const char *step)
{
    std::fprintf(stderr, "store_holder: %s: %s\n", step, store ? sqlite3_errmsg(store) : "no connection");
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
    if (sqlite3_exec(store, exclusive ? "BEGIN EXCLUSIVE" : "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail(store, "begin");
    if (sqlite3_exec(store, "INSERT INTO Geral (Capitulo) VALUES ('Added by another program')", nullptr, nullptr,
                     nullptr) != SQLITE_OK)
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
