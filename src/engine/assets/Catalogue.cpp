/*
 * Keeps the catalogue as one string of bytes and decodes records only when asked. The constructor
 * reads the header and checks every record once; after that RecordOf finds a path by binary search
 * over offsets sorted by path. RealPath follows aliases and drops tier suffixes on top of that,
 * and Find and FindWithNeeds build on it. Serialize writes the layout that the constructor reads,
 * so the two must change together.
 */
#include "engine/assets/Catalogue.h"

#include "engine/assets/Binary.h"

#include <algorithm>
#include <set>

namespace {

// The first version had no packed files that were deflated; it is still read.
constexpr std::string_view kFirstMagic = "LBC1";
// Must be as long as kFirstMagic: the constructor reads this many bytes and compares them with
// both.
constexpr std::string_view kCatalogueMagic = "LBC2";
// Bounds the steps in RealPath, so that aliases that point at each other end in "not found".
// Dropping a suffix costs a step too.
constexpr int kMaxAliasChain = 8;

CatalogueEntry ReadCatalogueEntry(std::string_view record, bool firstVersion) {
    BinaryReader in(record);
    // Braces evaluate from left to right, which these reads from one reader rely on. The order is
    // that of the writes in Serialize.
    CatalogueEntry entry{
        in.Text(), in.Text(), in.Text(), in.Text(), in.Text(), in.Read<int32_t>(), in.List<std::string>()};
    if (!firstVersion) entry.deflated = in.Read<uint8_t>() != 0;
    return entry;
}

// Looks at the end of the path first, then at the end of its folder: "a/b_high" gives "a/b", and
// "rooms_low/chair" gives "rooms/chair". One suffix goes per call.
std::optional<std::string> WithoutTierSuffix(std::string_view path) {
    for (const size_t end : {path.size(), path.rfind('/')}) {
        if (end == std::string_view::npos) continue;
        for (const std::string_view suffix : {"_high", "_low", "_superlow"})
            if (path.substr(0, end).ends_with(suffix))
                return std::string(path).erase(end - suffix.size(), suffix.size());
    }
    return std::nullopt;
}

// Needs come before what needs them: if A needs B and C, and B needs C, the order for A, with B
// listed first, is C, B, A. The real path is marked before the descent, so a cycle ends and an
// alias doesn't repeat its target. Unknown needs are skipped.
void CollectWithNeeds(const Catalogue& catalogue, std::string_view path, std::set<std::string>& seen,
                      std::vector<CatalogueEntry>& found) {
    std::optional<CatalogueEntry> entry = catalogue.Find(path);
    if (!entry || !seen.insert(entry->path).second) return;
    for (const std::string& need : entry->needs) CollectWithNeeds(catalogue, need, seen, found);
    found.push_back(std::move(*entry));
}

} // namespace

bool Catalogue::IsCatalogue(std::string_view bytes) {
    return bytes.starts_with(kCatalogueMagic) || bytes.starts_with(kFirstMagic);
}

Catalogue::Catalogue(std::string contents) : bytes(std::move(contents)) {
    BinaryReader in(bytes);
    const std::string_view magic = in.Raw(kCatalogueMagic.size());
    firstVersion = magic == kFirstMagic;
    if (magic != kCatalogueMagic && !firstVersion) throw std::runtime_error("not a catalogue of this version");
    bundles.resize(in.Count());
    for (BundleInfo& bundle : bundles) bundle = {in.Text(), in.Text(), in.Read<int64_t>()};
    offsets = in.List<uint32_t>();
    // The records are the last block, so their start follows from their length: 800 bytes of
    // records in a file of 1000 start at 200.
    recordsStart = bytes.size() - in.View().size();
    CheckRecords();
}

// Lookups read records where they lie, so a damaged one is refused here rather than met in the middle of a load.
void Catalogue::CheckRecords() const {
    std::string_view previous;
    for (const uint32_t offset : offsets) {
        const CatalogueEntry entry = ReadCatalogueEntry(Record(offset), firstVersion);
        // Read again as a view into `bytes`, because `previous` outlives this turn's `entry` and
        // its strings.
        const std::string_view path = BinaryReader(Record(offset)).View();
        if (path < previous) throw std::runtime_error("the paths are out of order");
        if (entry.bundle != CatalogueEntry::kPacked && (entry.bundle < 0 || entry.bundle >= std::ssize(bundles)))
            throw std::runtime_error("an asset names a bundle that the catalogue lacks");
        previous = path;
    }
}

// Always writes the newer format. Sorting by path is what CheckRecords demands and RecordOf
// searches by; offsets count from the start of the records block.
std::string Catalogue::Serialize(std::vector<CatalogueEntry> entries, const std::vector<BundleInfo>& bundles) {
    if (!std::ranges::is_sorted(entries, {}, &CatalogueEntry::path))
        std::ranges::sort(entries, {}, &CatalogueEntry::path);
    BinaryWriter records;
    std::vector<uint32_t> offsets;
    for (const CatalogueEntry& entry : entries) {
        offsets.push_back(static_cast<uint32_t>(records.bytes.size()));
        records.Write(entry.path).Write(entry.aliasOf).Write(entry.kind).Write(entry.hash).Write(entry.bytes);
        records.Write<int32_t>(entry.bundle).Write(entry.needs).Write<uint8_t>(entry.deflated);
    }
    BinaryWriter out;
    out.Raw(kCatalogueMagic).Count(bundles.size());
    for (const BundleInfo& bundle : bundles) out.Write(bundle.name).Write(bundle.hash).Write(bundle.size);
    return out.Write(offsets).Write(records.bytes).bytes;
}

// Exact matches only. The path is a record's first field, so a comparison decodes nothing else.
// The view points into `bytes` and lives no longer than the catalogue.
std::optional<std::string_view> Catalogue::RecordOf(std::string_view path) const {
    const auto pathAt = [this](uint32_t offset) { return BinaryReader(Record(offset)).View(); };
    const auto found = std::ranges::lower_bound(offsets, path, {}, pathAt);
    if (found == offsets.end() || pathAt(*found) != path) return std::nullopt;
    return Record(*found);
}

// An exact record wins; a suffix is dropped only when there is none. If "a_high" is unknown and
// "a" is an alias of "b", the steps are "a_high", "a", "b", and the answer is "b".
std::optional<std::string> Catalogue::RealPath(std::string_view path) const {
    std::optional<std::string> next(path);
    for (int step = 0; next && step < kMaxAliasChain; ++step) {
        const std::optional<std::string_view> record = RecordOf(*next);
        if (!record) {
            next = WithoutTierSuffix(*next);
            continue;
        }
        BinaryReader in(*record);
        const std::string_view found = in.View(), aliasOf = in.View();
        next = std::string(aliasOf.empty() ? found : aliasOf);
        if (aliasOf.empty()) return next;
    }
    return std::nullopt;
}

std::optional<CatalogueEntry> Catalogue::Find(std::string_view path) const {
    const std::optional<std::string> realPath = RealPath(path);
    const std::optional<std::string_view> record = realPath ? RecordOf(*realPath) : std::nullopt;
    return record ? std::optional(ReadCatalogueEntry(*record, firstVersion)) : std::nullopt;
}

std::vector<CatalogueEntry> Catalogue::FindWithNeeds(std::string_view path) const {
    std::set<std::string> seen;
    std::vector<CatalogueEntry> found;
    CollectWithNeeds(*this, path, seen, found);
    return found;
}

// The order of the offsets makes the result sorted.
std::vector<std::string> Catalogue::List(std::string_view kind) const {
    std::vector<std::string> paths;
    for (const uint32_t offset : offsets) {
        CatalogueEntry entry = ReadCatalogueEntry(Record(offset), firstVersion);
        if (entry.aliasOf.empty() && (kind.empty() || entry.kind == kind)) paths.push_back(std::move(entry.path));
    }
    return paths;
}
