// The list of all asset paths and where their bytes are: in the catalogue itself, in a packed file or in a remote
// bundle. It is searched as it lies on disk, so opening one costs a single read however much content there is.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A zip file on the content network. Its members are named by their hashes.
struct BundleInfo {
    std::string name;
    std::string hash; // SHA-256 of the file, and so its version
    int64_t size = 0;

    std::string FileName() const { return name + "_" + hash + ".zip"; }
};

struct CatalogueEntry {
    static constexpr int kPacked = -1;

    std::string path;
    std::string aliasOf; // when set, nothing below is
    std::string kind;
    std::string hash; // names the packed file or bundle member; empty when the bytes are right here
    std::string bytes;
    int bundle = kPacked;
    std::vector<std::string> needs;
    bool deflated = false; // the packed file holds the bytes squeezed (Zip::Deflate)
};

class Catalogue {
public:
    static constexpr const char* kFileName = "catalogue";
    static constexpr const char* kDataFolder = "data";
    // Holds the bundles as a content network does, under "release" and "dev".
    static constexpr const char* kNetworkFolder = "cdn";

    Catalogue() = default;
    // Throws when the bytes are no catalogue.
    explicit Catalogue(std::string bytes);
    // Whether the bytes begin as a catalogue of a version this reads.
    static bool IsCatalogue(std::string_view bytes);
    static std::string Serialize(std::vector<CatalogueEntry> entries, const std::vector<BundleInfo>& bundles);

    // The real asset behind a path. It follows aliases, and a device-tier variant that nobody made ("Fx_low/Pop",
    // "Fx/Pop_low") is its plain path ("Fx/Pop").
    std::optional<CatalogueEntry> Find(std::string_view path) const;
    // The path of that asset, read without the rest of its record.
    std::optional<std::string> RealPath(std::string_view path) const;
    // The asset and all that it needs, each once and after its own needs; none for an unknown path.
    std::vector<CatalogueEntry> FindWithNeeds(std::string_view path) const;
    std::vector<std::string> List(std::string_view kind) const;
    const std::vector<BundleInfo>& Bundles() const { return bundles; }

private:
    std::string_view Record(uint32_t offset) const { return std::string_view(bytes).substr(recordsStart + offset); }
    std::optional<std::string_view> RecordOf(std::string_view path) const;
    void CheckRecords() const;

    std::string bytes;
    size_t recordsStart = 0;
    bool firstVersion = false;
    std::vector<uint32_t> offsets; // of the records, sorted by path
    std::vector<BundleInfo> bundles;
};
