// The results of jobs by key, and their contents by hash. Every file is complete or absent and never changes, so any
// number of bakes can share the folder, and it can be deleted at any time between bakes.
#pragma once

#include "bake/Step.h"

#include <optional>

namespace Bake {

class Cache {
public:
    // Contents up to this size stay with their product, in the job's record and in the catalogue.
    static constexpr size_t kSmallSize = 256;

    explicit Cache(std::string folder) : folder(std::move(folder)) {}

    std::optional<std::deque<Product>> Find(const std::string& key) const;
    // Also moves the products' large contents out of memory.
    void Store(const std::string& key, std::deque<Product>& products) const;
    std::string ScratchFolder() const { return folder + "/scratch"; }

private:
    std::string FileOf(const char* shelf, const std::string& hash) const;

    std::string folder;
};

} // namespace Bake
