// An SQLite file of the embedded services, opened on first use, as its row of the data folder's table says: what can
// never be the file, and a damaged file, are set aside, and the file is begun again.
//
// A backup made by hard links while the game runs (a snapshot tool's) shares the open file, its log or its index with
// the game, which would write on into the backup. So between transactions each use looks at the file first: one that
// is shared is closed with its log left unfolded and opened again, and the store's own file calls make each shared
// file one of the game's own, the backup keeping what it held. Every connection of the program to the same file does
// so together, or one would go on in the backup's file while the others had their own.
//
//     ServiceFile file(kRow, folder + "/realtime.db", {schema});
//     file->Run("INSERT INTO leaves VALUES (?, ?)", {path, json});
//
// Any thread: the connections to one file take turns, one use (a statement, or a whole transaction) at a time.
#pragma once

#include "engine/storage/DataFolder.h"
#include "engine/storage/Database.h"

#include <sys/types.h>

#include <functional>
#include <memory>
#include <mutex>

class ServiceFile {
public:
    // The file open for one use: its connection's turn lasts as long as this does.
    class Held {
    public:
        Held() = default;
        Held(std::unique_lock<std::recursive_mutex> turn, Database* database)
            : turn(std::move(turn)), database(database) {}
        Database* operator->() const { return database; }
        Database& operator*() const { return *database; }
        explicit operator bool() const { return database != nullptr; }

    private:
        std::unique_lock<std::recursive_mutex> turn;
        Database* database = nullptr;
    };

    // `schema` is run at every opening; `rebuild` after an opening that began the file, where it was missing or in
    // place of one set aside.
    ServiceFile(const DataFolder::Entry& entry, std::string path, std::vector<std::string> schema,
                std::function<void(Database&)> rebuild = {});
    ~ServiceFile();
    ServiceFile(const ServiceFile&) = delete;
    ServiceFile& operator=(const ServiceFile&) = delete;

    Held operator->();
    // The turn of every connection of the program to the file at `path`, for another that opens it meanwhile: none of
    // theirs writes while it is held, and they find the file at the path again at their next use.
    static std::unique_lock<std::recursive_mutex> TurnOf(const std::string& path);

    // Every connection of this program to one file.
    struct Connections;

private:
    std::unique_ptr<Database> Open() const;
    // Opened again as it stands, its log left unfolded, on the file that now stands at its path.
    void Reopen();
    void NoteTheFile();
    // Each connection to the file that stands shared, or on a file no longer at the path, opened again; only while
    // none of them is inside a transaction.
    void KeepTheFilesOwn();

    const DataFolder::Entry& entry;
    std::string path;
    std::vector<std::string> schema;
    std::function<void(Database&)> rebuild;
    std::unique_ptr<Database> database;
    // The file the connection was opened on.
    dev_t device = 0;
    ino_t inode = 0;
    std::shared_ptr<Connections> connections;
};
