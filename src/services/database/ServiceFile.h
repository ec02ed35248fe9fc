// An SQLite file of the embedded services, opened on first use, as its row of the data folder's table says: what can
// never be the file, and a damaged file, are set aside, and the file is begun again.
#pragma once

#include "engine/storage/DataFolder.h"
#include "engine/storage/Database.h"

#include <functional>

class ServiceFile {
public:
    // `schema` is run at every opening; `rebuild` after an opening that began the file, where it was missing or in
    // place of one set aside.
    ServiceFile(const DataFolder::Entry& entry, std::string path, std::vector<std::string> schema,
                std::function<void(Database&)> rebuild = {})
        : entry(entry), path(std::move(path)), schema(std::move(schema)), rebuild(std::move(rebuild)) {}

    Database* operator->();

private:
    std::unique_ptr<Database> Open() const;

    const DataFolder::Entry& entry;
    std::string path;
    std::vector<std::string> schema;
    std::function<void(Database&)> rebuild;
    std::unique_ptr<Database> database;
};
