/*
 * Lends out an SQLite connection under a lock shared by the connections to the same path.
 * operator-> takes that turn, has KeepTheFilesOwn reopen connections whose file is shared or was
 * replaced, opens the file if no connection is open, and returns a Held that keeps the turn until
 * it goes. NoteTheFile records the device and inode after an opening, for later uses to compare
 * with what stands at the path.
 */
#include "services/database/ServiceFile.h"

#include "engine/core/Log.h"
#include "engine/storage/Files.h"

#include <sys/stat.h>

#include <algorithm>
#include <map>

struct ServiceFile::Connections {
    // Recursive, so that a thread with a Held in hand can use the file again, as for a statement
    // inside its transaction, without waiting for itself.
    std::recursive_mutex turn;
    std::vector<ServiceFile*> members;
};

namespace {

// Kept for the program's life, so that a turn taken by path stays the one its connections take.
std::shared_ptr<ServiceFile::Connections> ConnectionsTo(const std::string& path) {
    static std::mutex guard;
    static std::map<std::string, std::shared_ptr<ServiceFile::Connections>> files;
    const std::lock_guard held(guard);
    // Keyed by the path's text as given: connections share a turn only when they spell the path
    // alike.
    std::shared_ptr<ServiceFile::Connections>& connections = files[path];
    if (!connections) connections = std::make_shared<ServiceFile::Connections>();
    return connections;
}

} // namespace

ServiceFile::ServiceFile(const DataFolder::Entry& entry, std::string path, std::vector<std::string> schema,
                         std::function<void(Database&)> rebuild)
    : entry(entry), path(std::move(path)), schema(std::move(schema)), rebuild(std::move(rebuild)),
      connections(ConnectionsTo(this->path)) {
    const std::lock_guard turn(connections->turn);
    connections->members.push_back(this);
}

ServiceFile::~ServiceFile() {
    const std::lock_guard turn(connections->turn);
    std::erase(connections->members, this);
    // Closing folds the log into the file, which a backup may share.
    if (database && Database::SharedByALink(path)) database->KeepTheLogAtClose();
    // Closed here rather than with the other members, since those go after the turn has been given
    // up, and closing may write to the file.
    database.reset();
}

std::unique_lock<std::recursive_mutex> ServiceFile::TurnOf(const std::string& path) {
    return std::unique_lock(ConnectionsTo(path)->turn);
}

ServiceFile::Held ServiceFile::operator->() {
    std::unique_lock turn(connections->turn);
    if (database) {
        KeepTheFilesOwn();
        // Empty again if Reopen failed just now; the use then goes on below as a first opening.
        if (database) return Held(std::move(turn), database.get());
    }
    bool isNew = DataFolder::ClearPlace(entry, path).obstacle != DataFolder::Obstacle::None;
    try {
        database = Open();
    } catch (const DatabaseError& error) {
        // Only damage leads to the file being set aside. Other errors go to the caller with
        // `database` still empty, so the next use tries again.
        if (!error.damaged) throw;
        DataFolder::SetAside(entry, path, error.what());
        isNew = true;
        database = Open();
    }
    NoteTheFile();
    if (isNew && rebuild) {
        try {
            rebuild(*database);
        } catch (const std::exception& error) {
            Log::Warning("{0} was begun anew, and could not be rebuilt: {1}", path, error.what());
        }
    }
    return Held(std::move(turn), database.get());
}

std::unique_ptr<Database> ServiceFile::Open() const {
    Files::CreateFolder(Files::FolderOf(path));
    auto opened = std::make_unique<Database>(path);
    for (const std::string& statement : schema) opened->Run(statement);
    return opened;
}

void ServiceFile::Reopen() {
    try {
        database = std::make_unique<Database>(path);
    } catch (const std::exception& error) {
        // The next use opens it as the first did, and fails as that would.
        Log::Error("{0} could not be opened again as a file of the game's own: {1}", path, error.what());
        database.reset();
        return;
    }
    NoteTheFile();
}

void ServiceFile::NoteTheFile() {
    if (struct stat opened{}; Files::Status(path, opened) == 0) {
        device = opened.st_dev;
        inode = opened.st_ino;
    }
}

void ServiceFile::KeepTheFilesOwn() {
    const std::vector<ServiceFile*>& members = connections->members;
    // Closing a connection inside a transaction would roll the transaction back, so one busy
    // member puts off the reopening of all of them until a later use.
    if (std::ranges::any_of(members,
                            [](const ServiceFile* member) { return member->database && !member->database->Idle(); }))
        return;
    struct stat standing{};
    if (Files::Status(path, standing) != 0 || !S_ISREG(standing.st_mode)) return;
    const bool shared = Database::SharedByALink(path);
    std::vector<ServiceFile*> again;
    for (ServiceFile* member : members) {
        // A file replaced under an open connection shows in its numbers: if inode 41 was noted and
        // 57 now stands at the path, that connection is reopened. When the file is shared, each
        // open member is taken, matching or not.
        if (member->database && (shared || member->device != standing.st_dev || member->inode != standing.st_ino))
            again.push_back(member);
    }
    if (again.empty()) return;
    // All closed before any opens: the first opening makes the shared files the game's own, and none of them may go
    // on writing into the backup's meanwhile.
    for (ServiceFile* member : again) {
        member->database->KeepTheLogAtClose();
        member->database.reset();
    }
    for (ServiceFile* member : again) member->Reopen();
    if (shared) Log::Warning("{0} was shared with a backup while the game ran; it is a file of its own again", path);
}
