// An SQLite file of the embedded services, opened on first use. A damaged one is set aside and begun again.
#pragma once

#include "engine/storage/Database.h"

class ServiceFile {
public:
    // `schema` is run at every opening.
    ServiceFile(std::string path, std::vector<std::string> schema) : path(std::move(path)), schema(std::move(schema)) {}

    Database* operator->();

private:
    std::unique_ptr<Database> Open() const;

    std::string path;
    std::vector<std::string> schema;
    std::unique_ptr<Database> database;
};
