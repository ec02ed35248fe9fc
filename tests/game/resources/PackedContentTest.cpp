// What the game packs is what some packed content needs: nothing rides along for content that is fetched later.
#include "engine/assets/Assets.h"
#include "engine/assets/Catalogue.h"
#include "game/resources/download/ActivityContent.h"
#include "game/resources/download/DownloadAgents.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

// One pass sorts what the listed entries need by whether the entry is packed or fetched, and a
// second looks up each packed atlas page in both sets. A page that both kinds need passes, and so
// does one that neither needs.
TEST(PackedContent, PacksNoAtlasPageThatOnlyFetchedContentNeeds) {
    const Catalogue& catalogue = Assets::GetCatalogue();
    std::set<std::string> neededPacked, neededFetched;
    for (const char* kind : {"template", "sprite", "atlas", "sound", "bytes", "typeface"}) {
        for (const std::string& path : catalogue.List(kind)) {
            const std::optional<CatalogueEntry> entry = catalogue.Find(path);
            if (!entry) continue;
            // What counts is the bundle of the entry that has the need, not the bundle of the
            // thing needed, so one page can end up in both sets.
            auto& needed = entry->bundle == CatalogueEntry::kPacked ? neededPacked : neededFetched;
            needed.insert(entry->needs.begin(), entry->needs.end());
        }
    }
    // With this set empty, the right half of the condition below would hold for every page and the
    // test would pass without checking anything.
    ASSERT_FALSE(neededFetched.empty()) << "the later rooms are fetched, and need their art";
    for (const std::string& page : catalogue.List("atlas")) {
        if (catalogue.Find(page)->bundle != CatalogueEntry::kPacked) continue;
        EXPECT_TRUE(neededPacked.contains(page) || !neededFetched.contains(page))
            << page << " is packed, but only content fetched later draws from it";
    }
}

// The rescue's first story comes with the game. Each later one, with the places it is told in, comes with the download
// that the game waits for before it offers that story's levels.
TEST(PackedContent, FetchesEachLaterRescueStoryWithItsDownload) {
    const Catalogue& catalogue = Assets::GetCatalogue();
    // A path that the catalogue does not know fails here and then counts as packed, so a caller
    // that expects a fetched bundle fails as well, with its own message.
    const auto bundleOf = [&catalogue](const std::string& path) {
        const std::optional<CatalogueEntry> entry = catalogue.Find(path);
        EXPECT_TRUE(entry) << path;
        return entry ? entry->bundle : CatalogueEntry::kPacked;
    };
    const std::string firstStory = "Assets/Res/Prefabs/UI/Rescue/Scene/RescueHelpScene1";
    EXPECT_EQ(bundleOf(firstStory), CatalogueEntry::kPacked);
    for (const CatalogueEntry& needed : catalogue.FindWithNeeds(firstStory))
        EXPECT_EQ(needed.bundle, CatalogueEntry::kPacked) << needed.path << " is needed by the first story";

    for (int story = 2; story <= 4; ++story) {
        const std::vector<std::string> download = RescueDownloadAgent(story).GetPaths();
        // This has to stop the test, because download.front() is read below.
        ASSERT_FALSE(download.empty()) << "story " << story;
        for (const std::string& path : download)
            EXPECT_NE(bundleOf(path), CatalogueEntry::kPacked)
                << path << " is packed, but story " << story << " fetches it";
        int places = 0;
        // Places are looked for only among what the first address needs, so the agent has to list
        // first an address that leads to them.
        for (const CatalogueEntry& needed : catalogue.FindWithNeeds(download.front())) {
            if (!needed.path.starts_with("Art/rescue_story_")) continue;
            ++places;
            EXPECT_NE(needed.bundle, CatalogueEntry::kPacked)
                << needed.path << " is packed, but only story " << story << " shows it";
            // A picture and the atlas page it is drawn from have bundles of their own: the picture
            // could be fetched while its page, which holds the pixels, was still packed.
            for (const std::string& page : needed.needs)
                EXPECT_NE(bundleOf(page), CatalogueEntry::kPacked) << page << " of " << needed.path;
        }
        // Without the count, a changed folder name would match nothing and the loop would pass.
        EXPECT_GT(places, 0) << "story " << story << " is told in a place of its own";
    }
}

// Whether a path can be loaded once the fetched bundles are there. A path that the catalogue does
// not know counts as missing.
bool bundleOrPacked(const Catalogue& catalogue, const std::string& path, const std::set<int>& fetched) {
    const std::optional<CatalogueEntry> entry = catalogue.Find(path);
    return entry && (entry->bundle == CatalogueEntry::kPacked || fetched.contains(entry->bundle));
}

// The bundles that fetching some addresses brings, with all that they need.
std::set<int> BundlesFetchedFor(const std::vector<std::string>& addresses) {
    // The set can hold kPacked too, when an address needs something packed, so a caller that wants
    // fetched art has to test for kPacked separately.
    std::set<int> bundles;
    for (const std::string& address : addresses)
        for (const CatalogueEntry& entry : Assets::GetCatalogue().FindWithNeeds(address)) bundles.insert(entry.bundle);
    return bundles;
}

// The art that only the card album or one merge board draws is not packed; every look of that event brings all of it
// with the download that the event waits for before it opens.
TEST(PackedContent, FetchesTheArtOfTheAlbumAndOfEachMergeBoardWithItsDownload) {
    const Catalogue& catalogue = Assets::GetCatalogue();
    using enum ActivityType;
    // Each row pairs the addresses of one download with the starts of the sprite paths it must
    // bring. A board gives one row per theme: with three themes, its pictures are checked three
    // times, each time against one theme's addresses alone.
    const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> downloads = [] {
        std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> all;
        all.push_back({CardDownloadAgent().GetPaths(), {"Art/CardFront_"}});
        // The first board's starts end in an underscore because a bare "Art/Merge" would also
        // match Art/Merge2 to Art/Merge6, and would demand the other boards' art from this
        // download.
        const std::pair<ActivityType, std::vector<std::string>> boards[] = {{Merge, {"Art/Merge_", "Art/MergeUI_"}},
                                                                            {Merge2, {"Art/Merge2"}},
                                                                            {Merge3, {"Art/Merge3"}},
                                                                            {Merge4, {"Art/Merge4"}},
                                                                            {Merge5, {"Art/Merge5"}},
                                                                            {Merge6, {"Art/Merge6"}}};
        for (const auto& [type, pictures] : boards)
            for (const ActivityTheme theme : ActivityContent::Of(type)->themes)
                all.push_back({ActivityContent::Of(type)->Addresses(theme), pictures});
        return all;
    }();
    const std::vector<std::string> sprites = catalogue.List("sprite");
    for (const auto& [addresses, pictures] : downloads) {
        ASSERT_FALSE(addresses.empty()) << pictures.front();
        const std::set<int> fetched = BundlesFetchedFor(addresses);
        int checked = 0;
        for (const std::string& sprite : sprites) {
            if (std::ranges::none_of(pictures, [&](const std::string& start) { return sprite.starts_with(start); }))
                continue;
            const CatalogueEntry entry = *catalogue.Find(sprite);
            EXPECT_NE(entry.bundle, CatalogueEntry::kPacked) << sprite << " is packed, but only its event draws it";
            EXPECT_TRUE(fetched.contains(entry.bundle)) << sprite << " does not come with " << addresses.front();
            // Pages are held to less than the sprites: a packed page is accepted, since it is
            // there before the download.
            for (const std::string& page : entry.needs)
                EXPECT_TRUE(bundleOrPacked(catalogue, page, fetched)) << page << " of " << sprite;
            ++checked;
        }
        // A row whose starts match no sprite has checked nothing, and fails here.
        EXPECT_GT(checked, 0) << pictures.front();
    }
}

}
