// Builds the catalogue. A *.catalogue file in any content folder holds rules, one a line; "#" starts a comment, "{a,b}"
// repeats a word, and "*" in a pattern stands for anything:
//
//     alias  PATH TARGET         a second path; when both end in "*", for everything under TARGET
//     remote BUNDLE PATTERN...   these assets are downloaded instead of packed
//     scene  KEY PATTERN...      more paths for a decoration scene's list in the resource index
//     event  KEY PATTERN...      a live event's group in the resource index
#include "bake/Baker.h"
#include "bake/Cache.h"
#include "bake/Install.h"
#include "engine/assets/Catalogue.h"
#include "engine/assets/Zip.h"
#include "engine/storage/Files.h"
#include "game/resources/ResourceData.h"

#include <fmt/format.h>

#include <algorithm>
#include <iomanip>
#include <map>
#include <set>
#include <sstream>

namespace Bake {

namespace {

constexpr std::string_view kDecorationScenes = "Assets/Res/Prefabs/UI/HelpScene/Scenes/HelpScene_*";

struct CatalogueRule {
    std::string verb;
    std::vector<std::string> names;
    std::vector<std::string> patterns;
    Place where;
};

// Adds the word once for each choice in its first braces, and the recursion expands those that
// follow: "{a,b}{1,2}" gives a1, a2, b1, b2. An empty choice counts, so "x{,2}" gives "x" and
// "x2". A word without a closed pair is added as it is. Braces do not nest, since a group ends at
// the first "}".
void ExpandBraces(const std::string& word, std::vector<std::string>& words) {
    const size_t open = word.find('{');
    const size_t close = word.find('}', open);
    if (close == std::string::npos) return words.push_back(word);
    for (size_t start = open + 1; start <= close;) {
        const size_t end = word.find_first_of(",}", start);
        ExpandBraces(word.substr(0, open) + word.substr(start, end - start) + word.substr(close + 1), words);
        start = end + 1;
    }
}

std::vector<CatalogueRule> ReadCatalogueRules(Context& bake) {
    std::vector<CatalogueRule> rules;
    for (const Source* source : bake.Sources("*.catalogue")) {
        std::istringstream lines(source->text);
        int number = 0;
        for (std::string line; std::getline(lines, line);) {
            // Counted before blank lines and comments are skipped, so that the place is the line's
            // real number.
            CatalogueRule rule{.verb = {}, .names = {}, .patterns = {}, .where = source->At(++number)};
            std::istringstream words(line.substr(0, line.find('#')));
            if (!(words >> rule.verb)) continue;
            for (std::string word; words >> std::quoted(word);)
                ExpandBraces(word, rule.names.empty() ? rule.names : rule.patterns);
            const bool known =
                rule.verb == "alias" || rule.verb == "remote" || rule.verb == "scene" || rule.verb == "event";
            if (known && !rule.patterns.empty())
                rules.push_back(std::move(rule));
            else
                bake.Report(rule.where, "expected alias, remote, scene or event, then a name and a path");
        }
    }
    return rules;
}

// Collects every asset and alias in one map by path, decides for each asset whether it is packed
// or goes into a bundle, and writes the entries out as the catalogue. An asset's bundle is kPacked
// until a rule or one of the passes moves it, and none moves it back.
class CatalogueBuilder {
public:
    explicit CatalogueBuilder(Context& bake) : bake(bake), rules(ReadCatalogueRules(bake)) {}

    // The order matters. Patterns match only what is already in the map, so assets and aliases
    // come first; the resource index copies needs, so they precede it; and the index is itself an
    // asset, so it must exist before packing. Bundles are settled before anything is packed,
    // because packing fills in the hashes and sizes that Serialize writes. Mistakes do not stop
    // the build, but they keep it from being installed.
    void Build() {
        for (const Product* asset : bake.Products(Product::Type::Asset)) AddAsset(*asset);
        for (const Product* alias : bake.Products(Product::Type::Alias))
            AddAlias(alias->name, alias->detail, alias->where);
        ForEachRule("alias", &CatalogueBuilder::AddAliasRule);
        AddNeeds();
        AddResourceIndex();
        ForEachRule("remote", &CatalogueBuilder::AssignToBundle);
        FollowIntoBundles();
        CopyIntoBundles();
        PackBundles();
        PackTheRest();
        const std::string catalogue = Serialize();
        CheckReferences(Catalogue(catalogue));
        bake.Direct().File(Catalogue::kFileName, Zip::Deflate(catalogue));
    }

private:
    struct Item {
        CatalogueEntry entry;
        // This pointer is what tells an asset from an alias everywhere in the builder.
        const Product* asset = nullptr; // none for an alias
        Place where;
    };

    // Calls the function once for each name of each rule with that verb, in the order of the
    // content files' paths and then of their lines. It takes a member function or a callable whose
    // first argument is the builder.
    template <class Apply>
    void ForEachRule(std::string_view verb, Apply apply) {
        for (const CatalogueRule& rule : rules)
            if (rule.verb == verb)
                for (const std::string& name : rule.names) std::invoke(apply, this, name, rule);
    }

    void ReportTwice(const Item& first, const Place& where) {
        bake.Report(where, fmt::format("\"{}\" is already provided by {}:{}", first.entry.path, first.where.file,
                                       first.where.line));
    }

    void AddAsset(const Product& asset) {
        const auto [found, isNew] = items.try_emplace(asset.name);
        Item& item = found->second;
        if (!isNew) return ReportTwice(item, asset.where);
        item.entry.path = asset.name;
        item.entry.kind = asset.detail;
        item.asset = &asset;
        item.where = asset.where;
    }

    // An asset at that path wins without a report, and so does an earlier alias with the same
    // target. An earlier alias with another target is a mistake, unless this one may yield, as
    // those made from a "*" rule do.
    void AddAlias(const std::string& path, const std::string& target, const Place& where, bool mayYield = false) {
        const auto [found, isNew] = items.try_emplace(path);
        Item& item = found->second;
        if (!isNew && !item.asset && item.entry.aliasOf != target && !mayYield) ReportTwice(item, where);
        if (!isNew) return;
        item.entry.path = path;
        item.entry.aliasOf = target;
        item.where = where;
    }

    void AddAliasRule(const std::string& path, const CatalogueRule& rule) {
        const std::string& target = rule.patterns.front();
        if (rule.patterns.size() > 1 || path.ends_with('*') != target.ends_with('*'))
            return bake.Report(rule.where, "an alias has one target, and \"*\" ends both paths or neither");
        if (!path.ends_with('*')) return AddAlias(path, target, rule.where);
        for (const std::string& match : Matching(rule))
            AddAlias(path.substr(0, path.size() - 1) + match.substr(target.size() - 1), match, rule.where, true);
    }

    // Returns the paths of assets and aliases alike, and a path that two patterns match is listed
    // twice. A pattern that matches nothing is reported, which catches rules left behind by a
    // renamed asset.
    std::vector<std::string> Matching(const CatalogueRule& rule) {
        std::vector<std::string> paths;
        for (const std::string& pattern : rule.patterns) {
            const size_t before = paths.size();
            const std::string prefix = pattern.substr(0, pattern.find('*'));
            // The map is sorted, so the paths that share the pattern's text before its first "*"
            // stand together and only they are tried.
            for (auto item = items.lower_bound(prefix); item != items.end() && item->first.starts_with(prefix); ++item)
                if (Matches(pattern, item->first)) paths.push_back(item->first);
            if (paths.size() == before) bake.Report(rule.where, "no asset matches \"" + pattern + "\"");
        }
        return paths;
    }

    // Records under each asset the paths it needs, each once and in the order they were reported.
    // Whether something provides them is checked at the end.
    void AddNeeds() {
        for (const Product* need : bake.Products(Product::Type::Need)) {
            const auto found = items.find(need->name);
            if (found == items.end() || !found->second.asset) {
                bake.Report(need->where, "\"" + need->name + "\" has needs but is no asset");
                continue;
            }
            std::vector<std::string>& needs = found->second.entry.needs;
            if (std::ranges::count(needs, need->detail) == 0) needs.push_back(need->detail);
        }
    }

    // A scene's list begins with the scene and what it needs, so that only paths loaded by code want a rule.
    void AddResourceIndex() {
        ResourceData index;
        for (const auto& [path, item] : items) {
            if (!Matches(kDecorationScenes, path)) continue;
            std::vector<std::string>& list = index.helpSceneResDic[path.substr(path.rfind('/') + 1)];
            list = item.entry.needs;
            list.insert(list.begin(), path);
        }
        const auto addTo = [](ResourceData::Groups& groups) {
            return [&groups](CatalogueBuilder* self, const std::string& key, const CatalogueRule& rule) {
                // Appends to the list the scene already has, or starts a new one for a key not met
                // before.
                std::ranges::copy(self->Matching(rule), std::back_inserter(groups[key]));
            };
        };
        ForEachRule("scene", addTo(index.helpSceneResDic));
        ForEachRule("event", addTo(index.activityResDic));
        bake.Direct().Asset(ResourceData::kPath, "bytes", index.Serialize());
        // The products' assets were read before this one existed, so it has to be added by hand.
        AddAsset(bake.Direct().products.back());
    }

    // The first rule that names an asset has it. An alias stands for its target.
    void AssignToBundle(const std::string& name, const CatalogueRule& rule) {
        if (!Files::IsSingleSegment(name)) return bake.Report(rule.where, "\"" + name + "\" is no name for a bundle");
        // An unknown name gets the index that the next bundle will have.
        const int bundle = static_cast<int>(std::ranges::find(bundles, name, &BundleInfo::name) - bundles.begin());
        for (const std::string& path : Matching(rule)) {
            const auto found = items.find(items[path].asset ? path : items[path].entry.aliasOf);
            // Assets that an earlier rule took are passed over without a report.
            if (found == items.end() || !found->second.asset || found->second.entry.bundle != CatalogueEntry::kPacked)
                continue;
            // A bundle comes into being with its first asset, so a rule whose assets are all taken
            // leaves no empty bundle.
            if (bundle == std::ssize(bundles)) bundles.push_back({name, "", 0});
            found->second.entry.bundle = bundle;
            found->second.entry.hash = found->second.asset->hash;
        }
    }

    // What only one bundle's assets need goes with that bundle: the pictures written inside its templates, and the
    // atlas pages that only its pictures are cut from. Code never loads either by its path, so neither is wanted before
    // that bundle. A picture with a name of its own may be loaded by code, so it stays where the rules put it.
    void FollowIntoBundles() {
        // A move can free others to follow: once an inline picture has joined a bundle, a page
        // used by that picture alone has just that bundle as its user and moves in the next pass.
        // Each pass but the last moves at least one asset out of the packed content, so the loop
        // ends.
        for (bool moved = true; moved;) {
            moved = false;
            std::map<std::string, std::set<int>> usersBundles;
            for (const auto& [path, item] : items) {
                if (!item.asset) continue;
                // Needs are counted under the real asset's path, so a use through an alias counts
                // too. Packed users appear as kPacked, and one of them is enough to hold an asset
                // back.
                for (const std::string& need : item.entry.needs) usersBundles[RealPath(need)].insert(item.entry.bundle);
            }
            for (auto& [path, item] : items) {
                const bool follows = item.entry.kind == "atlas" || path.starts_with("Art/Inline/");
                if (!item.asset || !follows || item.entry.bundle != CatalogueEntry::kPacked) continue;
                const auto users = usersBundles.find(path);
                if (users == usersBundles.end() || users->second.size() != 1) continue;
                const int bundle = *users->second.begin();
                if (bundle == CatalogueEntry::kPacked) continue;
                item.entry.bundle = bundle;
                item.entry.hash = item.asset->hash;
                moved = true;
            }
        }
    }

    // A page that only bundles' pictures are cut from, and more than one bundle's, goes with each of those bundles
    // under a name of its own, and their pictures are cut from their own bundle's copy: the downloads bring it as they
    // did, and the packed content need not hold it for them.
    void CopyIntoBundles() {
        std::map<std::string, std::set<int>> usersBundles;
        for (const auto& [path, item] : items) {
            if (!item.asset) continue;
            for (const std::string& need : item.entry.needs) usersBundles[RealPath(need)].insert(item.entry.bundle);
        }
        std::map<std::string, std::map<int, std::string>> copies;
        for (auto& [path, item] : items) {
            if (!item.asset || item.entry.kind != "atlas" || item.entry.bundle != CatalogueEntry::kPacked) continue;
            const auto users = usersBundles.find(path);
            if (users == usersBundles.end() || users->second.size() < 2 ||
                users->second.contains(CatalogueEntry::kPacked))
                continue;
            // The lowest bundle keeps the page's own path, so that path still leads to an asset.
            // For users in bundles 0 and 2, the latter named "winter", page P stays P in bundle 0
            // and becomes "P@winter" in bundle 2.
            for (const int bundle : users->second)
                copies[path][bundle] = bundle == *users->second.begin() ? path : path + "@" + bundles[bundle].name;
        }
        for (const auto& [path, byBundle] : copies) {
            const Item original = items.at(path);
            for (const auto& [bundle, copyPath] : byBundle) {
                Item& copy = items[copyPath];
                copy = original;
                copy.entry.path = copyPath;
                copy.entry.bundle = bundle;
                copy.entry.hash = original.asset->hash;
            }
        }
        // Each picture's need is turned to the copy in its own bundle, also where it named the
        // page by an alias.
        for (auto& [path, item] : items) {
            if (!item.asset) continue;
            for (std::string& need : item.entry.needs) {
                const auto found = copies.find(RealPath(need));
                if (found == copies.end()) continue;
                if (const auto own = found->second.find(item.entry.bundle); own != found->second.end())
                    need = own->second;
            }
        }
    }

    // Follows aliases to the asset behind them and returns the last path reached, even if nothing
    // stands there. The limit of 8 steps ends a circle of aliases.
    std::string RealPath(const std::string& path) const {
        std::string real = path;
        for (int step = 0; step < 8; ++step) {
            const auto found = items.find(real);
            if (found == items.end() || found->second.asset) break;
            real = found->second.entry.aliasOf;
        }
        return real;
    }

    void PackBundles() {
        std::vector<std::vector<const Product*>> members(bundles.size());
        for (const auto& [path, item] : items)
            if (item.entry.bundle != CatalogueEntry::kPacked) members[item.entry.bundle].push_back(item.asset);
        for (const std::vector<const Product*>& assets : members) {
            Key key;
            // The key holds only the hashes, in the order of the assets' paths, so unchanged
            // contents find their zip in the cache.
            for (const Product* asset : assets) key.Add(asset->hash);
            bake.Job(key, [assets](Output& out) {
                std::map<std::string, std::string> contents;
                // Files in the zip are named by hash, which is the one in their entries, and equal
                // contents are stored once.
                for (const Product* asset : assets) contents[asset->hash] = asset->Bytes();
                out.Note("bundle", "", Zip::Pack(contents));
            });
        }
        // Waits for the zips, which come in the order their jobs were queued, so the i-th belongs
        // to bundle i. This needs exactly one note from each job and no other use of the topic. A
        // failed job would shift the rest, but its error prevents the installation.
        const std::vector<const Product*> zips = bake.Notes("bundle");
        for (size_t i = 0; i < zips.size(); ++i) {
            bundles[i].hash = zips[i]->hash;
            bundles[i].size = static_cast<int64_t>(zips[i]->size);
            for (const char* channel : {"release", "dev"})
                AddFile(*zips[i], fmt::format("{}/{}/{}", Catalogue::kNetworkFolder, channel, bundles[i].FileName()));
        }
    }

    // A packed file that deflate shrinks by a sixteenth or more is kept deflated: templates, tables and typefaces
    // come to a fraction of their size, while pictures and sounds, which are compressed already, stay as they are.
    void PackTheRest() {
        std::vector<Item*> files;
        for (auto& [path, item] : items) {
            if (!item.asset || item.entry.bundle != CatalogueEntry::kPacked) continue;
            // A small asset travels inside the catalogue itself and gets no file.
            if (item.asset->size <= Cache::kSmallSize) {
                item.entry.bytes = item.asset->Bytes();
                continue;
            }
            files.push_back(&item);
            const Product* asset = item.asset;
            // The word in the key keeps this job apart from that of a bundle with this single
            // asset, which belongs to the same step.
            bake.Job(Key("deflated", asset->hash), [asset](Output& out) {
                const std::string bytes = asset->Bytes();
                std::string deflated = Zip::Deflate(bytes);
                // For 1600 bytes the limit is 1500: a result of 1500 is kept, and one of 1501 is
                // cleared. An empty note then means that the asset is stored as it is.
                if (deflated.size() > bytes.size() - bytes.size() / 16) deflated.clear();
                out.Note("deflated", asset->hash, deflated);
            });
        }
        std::map<std::string, const Product*> deflated;
        for (const Product* note : bake.Notes("deflated"))
            if (note->size > 0) deflated[note->name] = note;
        for (Item* item : files) {
            const auto found = deflated.find(item->asset->hash);
            // Either the asset itself or its deflated note; comparing addresses below tells which.
            // The entry's hash is that of the stored bytes, which also name the file, so it
            // differs from the asset's own hash when deflated.
            const Product& stored = found == deflated.end() ? *item->asset : *found->second;
            item->entry.deflated = &stored != item->asset;
            item->entry.hash = stored.hash;
            AddFile(stored, fmt::format("{}/{}", Catalogue::kDataFolder, stored.hash));
        }
    }

    // Adds a copy of the product as a file to install, and leaves the original an asset or a note.
    // The resource index is itself in the direct output, and the deque keeps the reference to it
    // valid while this grows.
    void AddFile(const Product& contents, std::string name) {
        Product& file = bake.Direct().products.emplace_back(contents);
        file.type = Product::Type::File;
        file.name = std::move(name);
    }

    std::string Serialize() const {
        std::vector<CatalogueEntry> entries;
        entries.reserve(items.size());
        for (const auto& [path, item] : items) entries.push_back(item.entry);
        return Catalogue::Serialize(std::move(entries), bundles);
    }

    // Reports each alias target and each need that leads nowhere. What is no asset here is looked
    // up in the finished catalogue, so that aliases are resolved by its own rules.
    void CheckReferences(const Catalogue& catalogue) {
        const auto check = [&](const std::string& path, const Place& where) {
            const auto found = items.find(path);
            const bool isAsset = found != items.end() && found->second.asset;
            if (!isAsset && !catalogue.Find(path)) bake.Report(where, "nothing provides \"" + path + "\"");
        };
        for (const auto& [path, item] : items)
            if (!item.asset) check(item.entry.aliasOf, item.where);
        // A need reported without a place is blamed on the asset that has it.
        for (const Product* need : bake.Products(Product::Type::Need))
            check(need->detail, need->where.file.empty() ? items[need->name].where : need->where);
    }

    Context& bake;
    const std::vector<CatalogueRule> rules;
    std::map<std::string, Item> items;
    std::vector<BundleInfo> bundles;
};

} // namespace

void BakeCatalogue(Context& bake) {
    // After a mistake assets are missing, and every use of one would be reported too.
    if (bake.Wait()) CatalogueBuilder(bake).Build();
}

} // namespace Bake
