// The catalogue of assets and remote bundles.
#include "engine/assets/Catalogue.h"
#include "engine/storage/Files.h"
#include "tests/fuzz/FuzzTargets.h"

#include <optional>

namespace Fuzz {
namespace {

constexpr size_t kPathsLookedUp = 16;

// A catalogue that opens answers every question; one that does not is refused, as mounting it is.
void RunCatalogue(Input input) {
    std::optional<Catalogue> catalogue;
    try {
        catalogue.emplace(std::string(Text(input)));
    } catch (const std::exception&) {
        return;
    }
    for (const BundleInfo& bundle : catalogue->Bundles()) bundle.FileName();
    const std::vector<std::string> paths = catalogue->List("");
    for (size_t i = 0; i < std::min(paths.size(), kPathsLookedUp); ++i) {
        catalogue->FindWithNeeds(paths[i]);
        catalogue->Find(paths[i] + "_low");
    }
    catalogue->Find("");
}

// Small catalogues of the entries of the real one, so that each fits the fuzzer's input size.
std::vector<Bytes> CatalogueSeeds(const Content& content) {
    constexpr size_t kEntriesPerSeed = 12;
    const Catalogue real(Files::Read(content.baked + "/" + Catalogue::kFileName).value_or(""));
    const std::vector<std::string> paths = real.List("");
    std::vector<Bytes> seeds;
    for (size_t first = 0; first < paths.size() && seeds.size() < 8; first += paths.size() / 8 + 1) {
        std::vector<CatalogueEntry> entries;
        for (size_t i = first; i < std::min(paths.size(), first + kEntriesPerSeed); ++i) {
            CatalogueEntry entry = *real.Find(paths[i]);
            entry.bytes.resize(std::min<size_t>(entry.bytes.size(), 64));
            entry.bundle = std::min<int>(entry.bundle, int(real.Bundles().size()) - 1);
            entries.push_back(std::move(entry));
        }
        seeds.push_back(BytesOf(Catalogue::Serialize(std::move(entries), real.Bundles())));
    }
    return seeds;
}

}

extern const Target kCatalogue{"catalogue", RunCatalogue, CatalogueSeeds};

}
