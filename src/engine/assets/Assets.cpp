#ifdef __GLIBC__
#include <malloc.h>
#endif
#include "engine/assets/Assets.h"

#include "engine/assets/BundleProvider.h"
#include "engine/assets/Bundles.h"
#include "engine/assets/Zip.h"
#include "engine/core/Fault.h"
#include "engine/core/Frame.h"
#include "engine/core/Jobs.h"
#include "engine/core/ObjectHeap.h"
#include "engine/os/Os.h"
#include "engine/storage/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <set>

namespace {

// An asset's handle owns its needs too, so they stay loadable without a wait for as long as it lives.
struct AssetWithNeeds {
    std::vector<AnyAsset> needs;
    std::shared_ptr<void> object;
};

struct AssetSlot {
    std::shared_ptr<void> held; // until the path is released
    std::weak_ptr<void> used;
    const std::type_info* type = nullptr;
};

// One asset on its way in. Loads that are out at the same time and need it share it, so that it is decoded once.
struct Arrival {
    CatalogueEntry entry;
    const Assets::Loader* loader = nullptr;
    std::string file;
    std::optional<BundleResource> bundle;
    AssetData data;
    AnyAsset decoded;
    std::string error;
    // The main thread's side of a decode on a worker.
    bool started = false;
    bool done = false;
    std::vector<Callback<>> waiting; // the loads that wait for it

    // Any thread.
    void Decode() try {
        if (!loader) throw std::runtime_error("there is no loader for \"" + entry.kind + "\"");
        data = {entry.path, {}, entry.needs, Source()};
        data.bytes = data.reread();
        decoded = loader->decode(data);
        if (!decoded) error = "it cannot be decoded";
    } catch (const std::exception& failure) {
        error = failure.what();
    }

    // Holds copies of what it reads from, so that it works on any thread for as long as it is kept.
    std::function<std::string()> Source() const {
        if (bundle) return [bundle = *bundle, hash = entry.hash]() mutable { return bundle.ReadMember(hash); };
        if (entry.hash.empty()) return [bytes = entry.bytes] { return bytes; };
        return [file = file, deflated = entry.deflated] {
            std::optional<std::string> bytes = Files::Read(file);
            if (!bytes) throw std::runtime_error("cannot read " + file);
            if (!deflated) return std::move(*bytes);
            std::optional<std::string> inflated = Zip::Inflate(*bytes);
            if (!inflated) throw std::runtime_error("cannot unpack " + file);
            return std::move(*inflated);
        };
    }
};

// A requested asset, last, after those of its needs that were not in memory.
struct AssetLoad {
    std::vector<std::shared_ptr<Arrival>> arrivals;
    std::vector<AnyAsset> present; // kept from being released meanwhile
    int64_t downloadBytes = 0;

    void Decode() {
        for (const std::shared_ptr<Arrival>& arrival : arrivals) {
            arrival->Decode();
            if (!arrival->error.empty()) return;
        }
    }
};

struct AssetLibrary {
    std::string folder;
    std::optional<Catalogue> catalogue;
    std::map<std::string, Assets::Loader> loaders;
    std::map<std::string, AnyAsset, std::less<>> provided;
    std::map<std::string, AssetSlot> slots; // by real path
    std::map<std::string, std::vector<Callback<const AssetResult&>>> waiting;
    // What the loads out now decode on workers, by real path, until a load that needs it ends.
    std::map<std::string, std::shared_ptr<Arrival>, std::less<>> decoding;
    std::multiset<std::string, std::less<>> failing; // paths whose next load is to fail, once each
    int mounts = 0;                                  // so that what was decoded from another folder is not admitted
    Assets::InPlaceDecodes decodedInPlace;
};

// Never destroyed: at exit the GPU and the mixer that its assets point into are already gone.
AssetLibrary& TheAssets() {
    static auto* library = new AssetLibrary;
    return *library;
}

// Read from the catalogue each time: remembered, the paths asked would pile up for as long as the game runs, each new
// room, board and window adding its own.
std::optional<std::string> RealPathOf(std::string_view path) { return Assets::GetCatalogue().RealPath(path); }

AnyAsset InMemory(const std::string& realPath) {
    const auto found = TheAssets().slots.find(realPath);
    if (found == TheAssets().slots.end()) return {};
    AssetSlot& slot = found->second;
    slot.held = slot.used.lock();
    return {slot.held, slot.type};
}

// How a load meets assets that another load out now is decoding on a worker.
enum class Decoding { Own, Share };

void PlanArrivals(const std::string& path, std::set<std::string>& seen, AssetLoad& load, Decoding decoding) {
    const std::optional<std::string> realPath = RealPathOf(path);
    if (!realPath || !seen.insert(*realPath).second) return;
    if (AnyAsset asset = InMemory(*realPath)) return load.present.push_back(std::move(asset));

    const auto arrival = std::make_shared<Arrival>();
    arrival->entry = Assets::GetCatalogue().Find(*realPath).value();
    const CatalogueEntry& entry = arrival->entry;
    for (const std::string& need : entry.needs) PlanArrivals(need, seen, load, decoding);
    if (const auto found = TheAssets().decoding.find(*realPath);
        decoding == Decoding::Share && found != TheAssets().decoding.end())
        return load.arrivals.push_back(found->second);
    if (const auto loader = TheAssets().loaders.find(entry.kind); loader != TheAssets().loaders.end())
        arrival->loader = &loader->second;
    if (entry.bundle != CatalogueEntry::kPacked)
        arrival->bundle.emplace(Assets::GetCatalogue().Bundles().at(entry.bundle));
    else
        arrival->file = Assets::Folder() + "/" + Catalogue::kDataFolder + "/" + entry.hash;
    load.arrivals.push_back(arrival);
}

AssetLoad PlanLoad(const std::string& realPath, Decoding decoding) {
    AssetLoad load;
    std::set<std::string> seen;
    PlanArrivals(realPath, seen, load, decoding);
    if (std::ranges::any_of(load.arrivals, [](const auto& arrival) { return arrival->bundle.has_value(); }))
        load.downloadBytes = Bundles::DownloadSize({realPath}).value_or(0);
    return load;
}

// A need that leads back to the asset is not in memory yet, so such a circle never keeps itself alive.
AnyAsset Admit(const Arrival& arrival) {
    const auto owner = std::make_shared<AssetWithNeeds>();
    owner->object = arrival.decoded.object;
    for (const std::string& need : arrival.entry.needs) owner->needs.push_back(Assets::Loaded(need));
    const std::shared_ptr<void> handle(owner, owner->object.get());
    TheAssets().slots[arrival.entry.path] = {handle, handle, arrival.decoded.type};
    return {handle, arrival.decoded.type};
}

AssetResult FinishLoad(const AssetLoad& load, const std::string& realPath) {
    const auto failure = [&](const Arrival& arrival, const std::string& why) {
        return AssetResult{
            {}, arrival.entry.path == realPath ? why : arrival.entry.path + ": " + why, load.downloadBytes};
    };
    // Whatever this load shared is in memory now, or failed with it.
    for (const std::shared_ptr<Arrival>& arrival : load.arrivals) {
        const auto found = TheAssets().decoding.find(arrival->entry.path);
        if (found != TheAssets().decoding.end() && found->second == arrival) TheAssets().decoding.erase(found);
    }
    for (const std::shared_ptr<Arrival>& arrival : load.arrivals)
        if (!arrival->error.empty()) return failure(*arrival, arrival->error);

    // All are admitted before any is linked, so that assets which name each other find each other.
    std::vector<std::pair<const Arrival*, AnyAsset>> admitted;
    for (const std::shared_ptr<Arrival>& arrival : load.arrivals)
        if (!InMemory(arrival->entry.path)) admitted.emplace_back(arrival.get(), Admit(*arrival));
    for (auto next = admitted.begin(); next != admitted.end(); ++next) {
        const Arrival& arrival = *next->first;
        try {
            if (arrival.loader->link) arrival.loader->link(next->second, arrival.data);
        } catch (const std::exception& error) {
            for (; next != admitted.end(); ++next) TheAssets().slots.erase(next->first->entry.path);
            return failure(arrival, error.what());
        }
    }
    return {InMemory(realPath), "", load.downloadBytes};
}

void AnswerWaiting(const std::string& realPath, const AssetResult& result) {
    const auto callbacks = TheAssets().waiting.extract(realPath);
    for (const Callback<const AssetResult&>& done : callbacks.mapped()) Guard(realPath, [&] { done(result); });
}

std::shared_ptr<Blob> DecodeBlob(AssetData& data) { return std::make_shared<Blob>(std::move(data.bytes)); }

ASSET_LOADER("bytes", DecodeBlob);

constexpr const char* kUnknownAsset = "there is no such asset";
constexpr const char* kMadeToFail = "its load was made to fail";

// Takes one of the failures that FailNextLoad asked for on this path.
bool TakeFailure(std::string_view path) {
    auto& failing = TheAssets().failing;
    const auto found = failing.find(path);
    if (found == failing.end()) return false;
    failing.erase(found);
    return true;
}

#ifdef __GLIBC__
// The workers that decode assets would each get a heap of their own from the allocator, where what they decode
// outlives the job, scattered among the job's freed scratch, so that every worker's heap stays large for good. With
// one heap for all threads, what one frees another reuses. Set before any thread starts.
[[maybe_unused]] const bool oneHeapForAllThreads = mallopt(M_ARENA_MAX, 1) == 1;
// A large block (a file read whole, a picture's pixels) gets pages of its own and gives them back when freed. The
// allocator would otherwise raise that bar to the largest block freed so far and then carve such blocks out of the
// heap, where each leaves a hole, still resident, that only the next trim hands back; and whether the next one fits
// that hole or grows the heap again depends on what the other threads asked for meanwhile.
[[maybe_unused]] const bool largeBlocksMapped = mallopt(M_MMAP_THRESHOLD, 128 * 1024) == 1;
#endif

} // namespace

namespace Assets {

namespace {

// Why a file that is there cannot be read, as the system tells it; nothing for one that is missing or readable.
std::optional<std::string> WhyUnreadable(const std::string& path) {
    struct stat status{};
    if (stat(path.c_str(), &status) != 0) return errno == ENOENT ? std::nullopt : std::optional(std::strerror(errno));
    if (S_ISDIR(status.st_mode)) return "it is a folder";
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return std::strerror(errno);
    close(descriptor);
    return std::nullopt;
}

}

void Mount(const std::string& folder) {
    AssetLibrary& library = TheAssets();
    const std::string catalogue = folder + "/" + Catalogue::kFileName;
    if (const std::optional<std::string> why = WhyUnreadable(catalogue))
        throw std::runtime_error("The game's content cannot be read: " + catalogue + " (" + *why + ").");
    try {
        std::string bytes = Files::Read(catalogue).value_or("");
        // The bake deflates it; one written as it is, as tools may, is read as it is.
        if (!Catalogue::IsCatalogue(bytes)) bytes = Zip::Inflate(bytes).value_or("");
        library.catalogue = Catalogue(std::move(bytes));
    } catch (const std::exception&) {
        throw std::runtime_error("The game's content is missing from " + folder + ". Build it with `make release`.");
    }
    library.folder = folder;
    library.slots.clear();
    ++library.mounts;
}

void MountNothing() {
    AssetLibrary& library = TheAssets();
    library.catalogue = Catalogue();
    library.slots.clear();
    ++library.mounts;
}

const std::string& Folder() {
    std::string& folder = TheAssets().folder;
    if (folder.empty()) folder = Os::ExecutableFolder() + "/content";
    return folder;
}

const Catalogue& GetCatalogue() {
    if (!TheAssets().catalogue) Mount(Folder());
    return *TheAssets().catalogue;
}

bool Exists(std::string_view path) { return TheAssets().provided.contains(path) || RealPathOf(path); }

std::vector<std::string> List(std::string_view kind) { return GetCatalogue().List(kind); }

AnyAsset Loaded(std::string_view path) {
    if (const auto found = TheAssets().provided.find(path); found != TheAssets().provided.end()) return found->second;
    const std::optional<std::string> realPath = RealPathOf(path);
    return realPath ? InMemory(*realPath) : AnyAsset();
}

AssetResult TryLoad(std::string_view path) {
    if (TakeFailure(path)) return {{}, kMadeToFail, 0};
    if (AnyAsset asset = Loaded(path)) return {std::move(asset), "", 0};
    const std::optional<std::string> realPath = RealPathOf(path);
    if (!realPath) return {{}, kUnknownAsset, 0};
    // Decoded here, even what a worker is decoding for a load that is out: that one may not be done in time.
    AssetLoad load = PlanLoad(*realPath, Decoding::Own);
    if (TheAssets().decodedInPlace && !load.arrivals.empty()) {
        std::vector<std::string> decoded;
        for (const std::shared_ptr<Arrival>& arrival : load.arrivals) decoded.push_back(arrival->entry.path);
        TheAssets().decodedInPlace(*realPath, decoded);
    }
    {
        const Frame::CostScope timed(FrameCost::Decode);
        load.Decode();
    }
    return FinishLoad(load, *realPath);
}

void TryLoadAsync(std::string_view path, Callback<const AssetResult&> done) {
    // Answered a frame later, as a load that reached a broken file would be.
    if (TakeFailure(path)) return Jobs::Run([] {}, Unowned([done] { done({{}, kMadeToFail, 0}); }));
    if (AnyAsset asset = Loaded(path)) return done({std::move(asset), "", 0});
    const std::optional<std::string> realPath = RealPathOf(path);
    if (!realPath) return done({{}, kUnknownAsset, 0});

    auto& callbacks = TheAssets().waiting[*realPath];
    callbacks.push_back(std::move(done));
    if (callbacks.size() > 1) return;
    // The asset and its needs are decoded side by side, each on a worker, and admitted together once the last is in.
    // A need that another load is decoding is waited for, not decoded again.
    const auto load = std::make_shared<AssetLoad>(PlanLoad(*realPath, Decoding::Share));
    const auto undecoded = std::make_shared<size_t>(
        std::ranges::count_if(load->arrivals, [](const auto& arrival) { return !arrival->done; }));
    const Callback<> arrived = Unowned([load, undecoded, realPath = *realPath] {
        if (--*undecoded > 0) return;
        // Moved out, so that no asset is ever destroyed by a worker's copy of the pointer.
        const AssetLoad decoded = std::move(*load);
        AnswerWaiting(realPath, FinishLoad(decoded, realPath));
    });
    // Even a load with nothing left to decode answers in a later frame.
    if (*undecoded == 0) {
        *undecoded = 1;
        return Jobs::Run([] {}, arrived);
    }
    for (const std::shared_ptr<Arrival>& arrival : load->arrivals) {
        if (arrival->done) continue;
        arrival->waiting.push_back(arrived);
        if (std::exchange(arrival->started, true)) continue;
        TheAssets().decoding[arrival->entry.path] = arrival;
        Jobs::Run([arrival] { arrival->Decode(); }, Unowned([arrival] {
                      arrival->done = true;
                      for (const Callback<>& loadArrived : std::exchange(arrival->waiting, {})) loadArrived();
                  }));
    }
}

void Prefetch(const std::vector<std::string>& paths, std::string_view kind, int frames,
              Callback<std::vector<AnyAsset>> done) {
    auto wanted = std::make_shared<std::vector<std::shared_ptr<Arrival>>>();
    // Its own plan, shared with no load: a load that is out now must not wait for an answer that comes later.
    AssetLoad plan;
    std::set<std::string> seen;
    std::set<std::string> asked;
    for (const std::string& path : paths) {
        if (const std::optional<std::string> realPath = RealPathOf(path)) {
            asked.insert(*realPath);
            PlanArrivals(*realPath, seen, plan, Decoding::Own);
        }
    }
    for (std::shared_ptr<Arrival>& arrival : plan.arrivals) {
        const CatalogueEntry& entry = arrival->entry;
        // What still has to be downloaded is left to the load, which fetches it knowingly.
        if (entry.kind == kind && !asked.contains(entry.path) && entry.needs.empty() &&
            (!arrival->bundle || Bundles::IsDownloaded(entry.path)))
            wanted->push_back(std::move(arrival));
    }
    const auto undecoded = std::make_shared<size_t>(std::max<size_t>(wanted->size(), 1));
    const Callback<> arrived = Unowned([wanted, undecoded, done, mounts = TheAssets().mounts] {
        if (--*undecoded > 0) return;
        std::vector<AnyAsset> assets;
        if (mounts != TheAssets().mounts) wanted->clear();
        // Moved out, so that no asset is ever destroyed by a worker's copy of the pointer.
        for (const std::shared_ptr<Arrival>& arrival : std::exchange(*wanted, {})) {
            // A load that needed it meanwhile decoded it too, and a broken one is for a load to report.
            if (AnyAsset present = InMemory(arrival->entry.path)) {
                assets.push_back(std::move(present));
                continue;
            }
            if (!arrival->error.empty()) continue;
            AnyAsset admitted = Admit(*arrival);
            try {
                if (arrival->loader->link) arrival->loader->link(admitted, arrival->data);
                assets.push_back(std::move(admitted));
            } catch (const std::exception&) {
                TheAssets().slots.erase(arrival->entry.path);
            }
        }
        done(std::move(assets));
    });
    if (wanted->empty()) return Jobs::RunWithin(frames, [] {}, arrived);
    for (const std::shared_ptr<Arrival>& arrival : *wanted)
        Jobs::RunWithin(frames, [arrival] { arrival->Decode(); }, arrived);
}

void WatchDecodesInPlace(InPlaceDecodes watch) { TheAssets().decodedInPlace = std::move(watch); }

void ReportFailure(std::string_view path, const AssetResult& result) {
    Fault("Cannot load {0}: {1}", path, result.asset ? "it is of another type" : result.error);
}

void Release(std::string_view path) {
    const std::optional<std::string> realPath = RealPathOf(path);
    if (const auto found = realPath ? TheAssets().slots.find(*realPath) : TheAssets().slots.end();
        found != TheAssets().slots.end())
        found->second.held.reset();
}

void ReleaseUnused() {
    auto& slots = TheAssets().slots;
    for (auto& [path, slot] : slots) slot.held.reset();
    std::erase_if(slots, [](const auto& entry) { return entry.second.used.expired(); });
    ObjectHeap::Shared().Trim();
#ifdef __GLIBC__
    // The allocator keeps what a scene freed for itself, and after a few scenes it holds more free memory than the
    // game uses. Between scenes is the time to hand it back.
    malloc_trim(0);
#endif
}

int PendingLoads() { return static_cast<int>(TheAssets().waiting.size()); }

void Provide(std::string path, AnyAsset asset) { TheAssets().provided[std::move(path)] = std::move(asset); }

void FailNextLoad(std::string path) { TheAssets().failing.insert(std::move(path)); }

bool RegisterLoader(std::string kind, Loader loader) {
    return TheAssets().loaders.emplace(std::move(kind), std::move(loader)).second;
}

} // namespace Assets
