#include "engine/storage/Database.h"

#include "engine/storage/Files.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>

namespace {

constexpr int kBusyTimeoutMs = 2000;

// The store's own file layer opens, looks at and removes its file, log, index and journal by path. Below the confined
// folder those calls go through the confined file layer: no link is followed in any part of the path (the store would
// otherwise follow a linked folder to the file it points to), and a file the store writes that shares its contents
// with another name is made one of its own before the first write.
int StoreOpen(const char* path, int flags, int mode) {
    return Files::IsConfined(path) ? Files::Open(path, flags, unsigned(mode)) : open(path, flags, mode);
}

int StoreStatus(const char* path, struct stat* status) {
    if (!Files::IsConfined(path)) return stat(path, status);
    if (Files::Status(path, *status) != 0) return -1;
    if (!S_ISLNK(status->st_mode)) return 0;
    errno = ELOOP;
    return -1;
}

int StoreLinkStatus(const char* path, struct stat* status) {
    return Files::IsConfined(path) ? Files::Status(path, *status) : lstat(path, status);
}

int StoreAccess(const char* path, int mode) { return Files::Access(path, mode); }

int StoreUnlink(const char* path) { return Files::IsConfined(path) ? Files::Unlink(path) : unlink(path); }

// A link below the confined folder is never read to be followed: the opening fails instead.
ssize_t StoreReadLink(const char* path, char* buffer, size_t size) {
    if (!Files::IsConfined(path)) return readlink(path, buffer, size);
    errno = ELOOP;
    return -1;
}

void ConfineTheStoresFiles() {
    static std::once_flag once;
    std::call_once(once, [] {
        sqlite3_vfs* files = sqlite3_vfs_find(nullptr);
        const auto hook = [&](const char* name, auto function) {
            if (files->xSetSystemCall(files, name, reinterpret_cast<sqlite3_syscall_ptr>(function)) != SQLITE_OK)
                throw DatabaseError(std::string("the store's file layer has no call ") + name, false);
        };
        hook("open", &StoreOpen);
        hook("stat", &StoreStatus);
        hook("lstat", &StoreLinkStatus);
        hook("access", &StoreAccess);
        hook("unlink", &StoreUnlink);
        hook("readlink", &StoreReadLink);
    });
}

struct SqlBinder {
    sqlite3_stmt* statement;
    int index;

    int operator()(std::monostate) const { return sqlite3_bind_null(statement, index); }
    int operator()(int64_t value) const { return sqlite3_bind_int64(statement, index, value); }
    int operator()(double value) const { return sqlite3_bind_double(statement, index, value); }
    int operator()(const std::string& text) const {
        return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    int operator()(const std::vector<uint8_t>& blob) const {
        return blob.empty() ? sqlite3_bind_zeroblob(statement, index, 0)
                            : sqlite3_bind_blob64(statement, index, blob.data(), blob.size(), SQLITE_TRANSIENT);
    }
};

SqlValue ReadSqlColumn(sqlite3_stmt* statement, int column) {
    const int type = sqlite3_column_type(statement, column);
    if (type == SQLITE_NULL) return {};
    if (type == SQLITE_INTEGER) return static_cast<int64_t>(sqlite3_column_int64(statement, column));
    if (type == SQLITE_FLOAT) return sqlite3_column_double(statement, column);
    const auto* first = static_cast<const uint8_t*>(sqlite3_column_blob(statement, column));
    const uint8_t* last = first + sqlite3_column_bytes(statement, column);
    if (type == SQLITE_TEXT) return std::string(first, last);
    return std::vector<uint8_t>(first, last);
}

} // namespace

Database::Database(const std::string& path, Sharing sharing) : connection(nullptr, sqlite3_close) {
    ConfineTheStoresFiles();
    sqlite3* opened = nullptr;
    // Never through a link: the file, its log and its index would be another's, and the log in the folder unseen.
    const int result = sqlite3_open_v2(path.c_str(), &opened,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    connection.reset(opened);
    Check(result);
    // Its logs take the same rights as the file, and the file is the player's alone. What the owner may do stays.
    if (struct stat status{};
        path != kInMemory && Files::Status(path, status) == 0 && S_ISREG(status.st_mode) && (status.st_mode & 077)) {
        if (const int file = Files::Open(path, O_RDONLY | O_NONBLOCK); file >= 0) {
            fchmod(file, status.st_mode & S_IRWXU);
            close(file);
        }
    }
    sqlite3_busy_timeout(opened, kBusyTimeoutMs);
    // Before anything is read, or the index is made in its file all the same.
    if (sharing == Sharing::Alone) Run("PRAGMA locking_mode = EXCLUSIVE");

    // Closing must not write to a file that turns out to be damaged.
    sqlite3_db_config(opened, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (const std::string verdict = Run("PRAGMA quick_check(1)").at(0).Text(0); verdict != "ok")
        throw DatabaseError(verdict, true);
    sqlite3_db_config(opened, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    Run("PRAGMA journal_mode = WAL");
    Run("PRAGMA synchronous = NORMAL");
}

std::string Database::SetAside(const std::string& path) {
    std::string aside = path + ".damaged";
    for (int number = 2; Files::Exists(aside) || Files::FolderExists(aside); ++number)
        aside = path + ".damaged" + std::to_string(number);
    for (const std::string_view suffix : kCompanions) {
        const std::string companion = path + std::string(suffix);
        if (Files::Exists(companion)) Files::Move(companion, aside + std::string(suffix));
    }
    if (Files::Exists(path)) Files::Move(path, aside);
    return aside;
}

bool Database::SharedByALink(const std::string& path) {
    const auto shared = [](const std::string& name) {
        struct stat status{};
        return Files::Status(name, status) == 0 && S_ISREG(status.st_mode) && status.st_nlink > 1;
    };
    return shared(path) || std::ranges::any_of(kCompanions, [&](std::string_view suffix) {
               return shared(path + std::string(suffix));
           });
}

bool Database::Idle() const { return sqlite3_get_autocommit(connection.get()) != 0; }

void Database::KeepTheLogAtClose() {
    sqlite3_db_config(connection.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

void Database::Check(int result) const {
    if (result == SQLITE_OK || result == SQLITE_DONE) return;
    // A full disk often shows only as an input or output error, when the log cannot grow; a player can mend it once
    // told.
    const bool diskIsFull = result == SQLITE_FULL || ((result == SQLITE_IOERR || result == SQLITE_CANTOPEN) &&
                                                      sqlite3_system_errno(connection.get()) == ENOSPC);
    throw DatabaseError(diskIsFull ? "the disk is full" : sqlite3_errmsg(connection.get()),
                        result == SQLITE_CORRUPT || result == SQLITE_NOTADB, diskIsFull);
}

sqlite3_stmt* Database::Prepared(const std::string& sql) {
    if (const auto found = statements.find(sql); found != statements.end()) return found->second.get();
    sqlite3_stmt* statement = nullptr;
    Check(sqlite3_prepare_v2(connection.get(), sql.c_str(), -1, &statement, nullptr));
    statements.try_emplace(sql, statement, sqlite3_finalize);
    return statement;
}

std::vector<SqlRow> Database::Run(const std::string& sql, const std::vector<SqlValue>& arguments) {
    sqlite3_stmt* statement = Prepared(sql);
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_reset)> resetAtEnd(statement, sqlite3_reset);
    sqlite3_clear_bindings(statement);
    int index = 0;
    for (const SqlValue& argument : arguments) Check(std::visit(SqlBinder{statement, ++index}, argument));

    std::vector<SqlRow> rows;
    int result = SQLITE_OK;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        SqlRow& row = rows.emplace_back();
        for (int column = 0; column < sqlite3_column_count(statement); ++column)
            row.columns.push_back(ReadSqlColumn(statement, column));
    }
    Check(result);
    return rows;
}

void Database::Transaction(const std::function<void()>& work) {
    Run("BEGIN IMMEDIATE");
    try {
        work();
        Run("COMMIT");
    } catch (...) {
        sqlite3_exec(connection.get(), "ROLLBACK", nullptr, nullptr, nullptr); // SQLite may have done so already
        throw;
    }
}

void Database::Sync() { Run("PRAGMA wal_checkpoint(PASSIVE)"); }
