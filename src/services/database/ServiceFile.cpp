#include "services/database/ServiceFile.h"

#include "engine/core/Log.h"
#include "engine/storage/Files.h"

Database* ServiceFile::operator->() {
    if (database) return database.get();
    bool isNew = DataFolder::ClearPlace(entry, path).obstacle != DataFolder::Obstacle::None;
    try {
        database = Open();
    } catch (const DatabaseError& error) {
        if (!error.damaged) throw;
        DataFolder::SetAside(entry, path, error.what());
        isNew = true;
        database = Open();
    }
    if (isNew && rebuild) {
        try {
            rebuild(*database);
        } catch (const std::exception& error) {
            Log::Warning("{0} was begun anew, and could not be rebuilt: {1}", path, error.what());
        }
    }
    return database.get();
}

std::unique_ptr<Database> ServiceFile::Open() const {
    Files::CreateFolder(Files::FolderOf(path));
    auto opened = std::make_unique<Database>(path);
    for (const std::string& statement : schema) opened->Run(statement);
    return opened;
}
