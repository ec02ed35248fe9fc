// What a bake step is written against. A step is one file that registers itself, picks its sources and queues jobs:
//
//     void BakeTables(Bake::Context& bake) {
//         for (const Bake::Source* csv : bake.Sources("*CFG.csv"))
//             bake.Job(Bake::Key(*csv), [csv](Bake::Output& out) {
//                 out.Asset("Assets/Res/Configs/Module/" + csv->Stem(), "bytes", Compile(*csv), csv->At(1));
//             });
//     }
//     BAKE_STEP("tables", 1, Bake::Order::Data, BakeTables);
//
// Jobs run in parallel, and only when no earlier bake (of any work tree) has seen their key.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Bake {

// A line of a source file; line 0 stands for the whole file.
struct Place {
    std::string file;
    int line = 0;
};

// A mistake in the content. Thrown from a job it ends that job, from a step that step; the bake reports all and fails.
class Error : public std::runtime_error {
public:
    Error(Place where, const std::string& message) : std::runtime_error(message), where(std::move(where)) {}
    Place where;
};

// A file under the content folder. It lives as long as the bake, so jobs may capture its address.
struct Source {
    std::string path; // relative to the content folder: "shop/texts/en.csv"
    std::string text; // its bytes
    std::string hash;

    std::string Name() const;   // "en.csv"
    std::string Stem() const;   // "en"
    std::string Folder() const; // "shop/texts"
    Place At(int line) const { return {path, line}; }
    Place AtOffset(size_t offset) const;
};

// Everything that a job's result depends on, apart from the step's name and version: Key(source, "small", 2).
class Key {
public:
    template <class... Inputs>
    explicit Key(const Inputs&... inputs) {
        (Add(inputs), ...);
    }

    Key& Add(std::string_view text);
    Key& Add(double number);
    Key& Add(const Source& source) { return Add(source.path).Add(source.hash); }
    Key& Add(const Source* source) { return Add(*source); }
    template <class T>
    Key& Add(const std::vector<T>& inputs) {
        for (const T& input : inputs) Add(input);
        return Add(static_cast<double>(inputs.size()));
    }
    const std::string& Material() const { return material; }

private:
    std::string material;
};

// Bytes given as text or as an array.
struct Data : std::string_view {
    Data(std::string_view text) : std::string_view(text) {}
    Data(const std::string& text) : std::string_view(text) {}
    Data(const char* text) : std::string_view(text) {}
    Data(std::span<const uint8_t> bytes)
        : std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()) {}
    Data(const std::vector<uint8_t>& bytes) : Data(std::span<const uint8_t>(bytes)) {}
};

// One thing that a job made. Large contents stay in the cache until Bytes() asks for them.
struct Product {
    enum class Type { Asset, Alias, Need, File, Note, Warning };
    Type type = Type::Asset;
    std::string name;   // the asset path, file name or note name
    std::string detail; // the asset's kind, the path aliased or needed, the note's topic, the warning
    std::string hash;   // of the contents
    uint64_t size = 0;
    std::string held;      // the contents, unless they are in...
    std::string cacheFile; // ...this file
    Place where;

    std::string Bytes() const;
};

// Collects what a job makes. All of it is cached together and replayed when the job is skipped.
class Output {
public:
    // The game loads `path` with the loader registered for `kind` (engine/assets/Assets.h); "bytes" loads as a Blob.
    // Short contents are kept inside the catalogue, so an asset per sprite costs no file.
    void Asset(std::string path, std::string kind, Data contents, Place where = {});
    // A second path of one asset. A real asset of that path wins over an alias, so variants can be overridden.
    void Alias(std::string path, std::string target, Place where = {});
    // Aliases `path` in sibling folders: {"_Easter"} gives "Fx_Easter/Pop" for "Fx/Pop". Device tiers need none: a
    // "_high", "_low" or "_superlow" path that nobody made is its plain path.
    void Variants(const std::string& path, const std::vector<std::string>& folderSuffixes, const Place& where = {});
    // `needed` is downloaded and loaded with `path`, before it. The bake fails at `where` when nothing provides it.
    void Needs(std::string path, std::string needed, Place where = {});
    // A plain file in the baked folder, outside the catalogue: "LevelConfigs/Level/1.bytes".
    void File(std::string relativePath, Data contents, Place where = {});
    // An intermediate result or a fact for later jobs and steps (Context::Notes); the game never sees it.
    void Note(std::string topic, std::string name, Data contents = "", Place where = {});
    // Printed when the job runs, and on every bake with --verbose.
    void Warn(Place where, std::string message);

    std::deque<Product> products;
};

class Context {
public:
    virtual ~Context() = default;

    // Sorted by path. A pattern without "/" matches the file name ("*.svg"), one with it the whole path, where "*"
    // also crosses folders ("*/texts/*.csv").
    virtual std::vector<const Source*> Sources(std::string_view pattern) const = 0;
    virtual const Source* Find(std::string_view path) const = 0;
    virtual const std::string& ContentFolder() const = 0;
    // A folder in the shared cache for what a step keeps by itself, such as an index of a large package.
    virtual std::string ScratchFolder() const = 0;

    // Queues `make` for a worker unless its result is cached. It must read nothing that `key` leaves out.
    virtual void Job(const Key& key, std::function<void(Output&)> make) = 0;
    // For what is too cheap to cache, such as aliases. Use it from the step itself, not from a job.
    virtual Output& Direct() = 0;
    // Reports a mistake and goes on. Any thread.
    virtual void Report(const Place& where, const std::string& message) = 0;

    // Waits for the jobs queued so far (a step's captured locals need it). False when the bake has met a mistake.
    virtual bool Wait() = 0;
    // These wait too, then answer in the order of queueing, over this step and all before it. The products live as long
    // as the bake; put a product's `hash` in the key of a job that reads its Bytes().
    virtual std::vector<const Product*> Notes(std::string_view topic) = 0;
    virtual std::vector<const Product*> Products(Product::Type type) = 0;
};

// Steps start in this order, then by name. Their jobs overlap unless a step waits.
enum class Order { Data = 10, Sounds = 20, Art = 30, Texts = 40, Templates = 50, Fonts = 60, Index = 90 };

struct Step {
    std::string name;
    int version = 1; // raise it whenever the same sources would bake to something else
    Order order = Order::Data;
    std::function<void(Context&)> run;
};

bool Register(Step step);

} // namespace Bake

#define BAKE_STEP(name, version, order, function)                                                                      \
    [[maybe_unused]] static const bool function##Registered = Bake::Register({name, version, order, function})
