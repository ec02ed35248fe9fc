// A thin SQLite connection. Values are always bound, never pasted into the SQL:
//
//     db.Run("REPLACE INTO scores VALUES (?, ?)", {name, score});
//     for (const SqlRow& row : db.Run("SELECT name FROM scores WHERE score > ?", {10})) Greet(row.Text(0));
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

using SqlValue = std::variant<std::monostate, int64_t, double, std::string, std::vector<uint8_t>>;

// The getters throw when the column holds another type.
struct SqlRow {
    std::vector<SqlValue> columns;

    bool IsNull(size_t column) const { return columns.at(column).index() == 0; }
    int64_t Int(size_t column) const { return std::get<int64_t>(columns.at(column)); }
    double Real(size_t column) const { return std::get<double>(columns.at(column)); }
    const std::string& Text(size_t column) const { return std::get<std::string>(columns.at(column)); }
};

class DatabaseError : public std::runtime_error {
public:
    DatabaseError(const std::string& message, bool damaged, bool diskIsFull = false)
        : std::runtime_error(message), damaged(damaged), diskIsFull(diskIsFull) {}
    bool damaged;    // the file is at fault, not the disk or the statement
    bool diskIsFull; // there is no room for what had to be written
};

// For one thread at a time. Every operation throws DatabaseError when it fails.
class Database {
public:
    static constexpr const char* kInMemory = ":memory:";
    // The files the store keeps beside its own, under its name with these added: the log, its index, and the journal
    // that a change made before the log was taken into use leaves behind.
    static constexpr std::array<std::string_view, 3> kCompanions = {"-wal", "-shm", "-journal"};

    // Who else may open the file while this connection has it.
    enum class Sharing {
        Shared,
        // Nobody: the log's index is kept in memory, not in a file beside it, so a store opens on a disk that has no
        // room left for one.
        Alone,
    };
    // Opens or creates the file, with a write-ahead log, and checks that it is sound.
    explicit Database(const std::string& path, Sharing sharing = Sharing::Shared);
    // Renames a damaged file, with its log, to a name that is free, and returns that name.
    static std::string SetAside(const std::string& path);
    // Whether the file or one of its companions shares its contents with another name (a hard link that a backup
    // made): writing through a connection opened before would change that other name's contents too.
    static bool SharedByALink(const std::string& path);

    // One statement, compiled once.
    std::vector<SqlRow> Run(const std::string& sql, const std::vector<SqlValue>& arguments = {});
    // All of `work` or, when it throws, none.
    void Transaction(const std::function<void()>& work);
    // Waits until what was committed would survive a power cut; it survives a kill without this.
    void Sync();
    // Closing then leaves the file and its log as they are, the log not folded into the file.
    void KeepTheLogAtClose();
    // Between transactions: nothing begun and not yet committed or rolled back.
    bool Idle() const;

private:
    void Check(int result) const;
    sqlite3_stmt* Prepared(const std::string& sql);

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection;
    std::map<std::string, std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>> statements;
};
