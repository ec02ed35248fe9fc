// What the game packs is what some packed content needs: nothing rides along for content that is fetched later.
#include "engine/assets/Assets.h"
#include "engine/assets/Catalogue.h"
#include "game/resources/download/DownloadAgents.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(PackedContent, PacksNoAtlasPageThatOnlyFetchedContentNeeds) {
    const Catalogue& catalogue = Assets::GetCatalogue();
    std::set<std::string> neededPacked, neededFetched;
    for (const char* kind : {"template", "sprite", "atlas", "sound", "bytes", "typeface"}) {
        for (const std::string& path : catalogue.List(kind)) {
            const std::optional<CatalogueEntry> entry = catalogue.Find(path);
            if (!entry) continue;
            auto& needed = entry->bundle == CatalogueEntry::kPacked ? neededPacked : neededFetched;
            needed.insert(entry->needs.begin(), entry->needs.end());
        }
    }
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
        ASSERT_FALSE(download.empty()) << "story " << story;
        for (const std::string& path : download)
            EXPECT_NE(bundleOf(path), CatalogueEntry::kPacked)
                << path << " is packed, but story " << story << " fetches it";
        int places = 0;
        for (const CatalogueEntry& needed : catalogue.FindWithNeeds(download.front())) {
            if (!needed.path.starts_with("Art/rescue_story_")) continue;
            ++places;
            EXPECT_NE(needed.bundle, CatalogueEntry::kPacked)
                << needed.path << " is packed, but only story " << story << " shows it";
            for (const std::string& page : needed.needs)
                EXPECT_NE(bundleOf(page), CatalogueEntry::kPacked) << page << " of " << needed.path;
        }
        EXPECT_GT(places, 0) << "story " << story << " is told in a place of its own";
    }
}

}
