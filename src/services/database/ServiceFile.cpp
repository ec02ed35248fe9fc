#include "services/database/ServiceFile.h"

#include "engine/core/Log.h"
#include "engine/storage/Files.h"

Database* ServiceFile::operator->() {
    if (database) return database.get();
    try {
        database = Open();
    } catch (const DatabaseError& error) {
        if (!error.damaged) throw;
        Log::Warning("{0} is damaged, and was moved to {1}", path, Database::SetAside(path));
        database = Open();
    }
    return database.get();
}

std::unique_ptr<Database> ServiceFile::Open() const {
    Files::CreateFolder(Files::FolderOf(path));
    auto opened = std::make_unique<Database>(path);
    for (const std::string& statement : schema) opened->Run(statement);
    return opened;
}
