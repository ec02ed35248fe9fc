/*
 * Keeps a job's list of products in a record under the job's key, and large contents in files
 * under their own hash, so that equal contents are stored once.
 */
#include "bake/Cache.h"

#include "engine/assets/Binary.h"
#include "engine/storage/Files.h"

namespace Bake {

std::string Cache::FileOf(const char* shelf, const std::string& hash) const {
    return folder + "/" + shelf + "/" + hash.substr(0, 2) + "/" + hash;
}

std::optional<std::deque<Product>> Cache::Find(const std::string& key) const try {
    const std::optional<std::string> record = Files::Read(FileOf("jobs", key));
    if (!record) return std::nullopt;
    BinaryReader in(*record);
    std::deque<Product> products(in.Count());
    for (Product& product : products) {
        // The fields must be read in the order Store writes them. Braces guarantee that the reads
        // happen from left to right.
        product = {in.Read<Product::Type>(), in.Text(), in.Text(), in.Text(),
                   in.Read<uint64_t>(),      in.Text(), "",        {in.Text(), in.Read<int>()}};
        if (product.size <= kSmallSize) continue;
        product.cacheFile = FileOf("contents", product.hash);
        // A record is of use only with its contents; if a file is absent or of another size, the
        // job counts as not cached.
        if (std::cmp_not_equal(Files::Size(product.cacheFile), product.size)) return std::nullopt;
    }
    return products;
} catch (const std::out_of_range&) {
    return std::nullopt; // cut short by a power failure: the job runs again
}

void Cache::Store(const std::string& key, std::deque<Product>& products) const {
    BinaryWriter record;
    record.Count(products.size());
    for (Product& product : products) {
        if (product.size > kSmallSize) {
            product.cacheFile = FileOf("contents", product.hash);
            const std::string contents = std::exchange(product.held, {});
            if (std::cmp_not_equal(Files::Size(product.cacheFile), product.size))
                Files::Write(product.cacheFile, contents, Files::Sync::Fast);
        }
        record.Write(product.type).Write(product.name).Write(product.detail).Write(product.hash).Write(product.size);
        record.Write(product.held).Write(product.where.file).Write(product.where.line);
    }
    // Written after the contents, so a bake stopped halfway leaves contents without a record, not
    // a record that names unwritten contents.
    Files::Write(FileOf("jobs", key), record.bytes, Files::Sync::Fast);
}

} // namespace Bake
