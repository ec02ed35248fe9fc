// What the game packs is what some packed content needs: nothing rides along for content that is fetched later.
#include "engine/assets/Assets.h"
#include "engine/assets/Catalogue.h"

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

}
