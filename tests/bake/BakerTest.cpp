/*
 * Checks the bake from end to end: a test writes a few one-line assets and rules, bakes them with
 * the step in TestBake, then looks at job counts, errors, files on disk or what Assets loads.
 * TestBake::Mount writes, bakes and mounts in one go, while Run bakes without mounting, so a test
 * that calls Run must mount the output itself before it loads anything. The mounted content is
 * reached through static calls, so lookups after a second Mount see the newer bake.
 */
#include "bake/TestBake.h"
#include "engine/assets/Catalogue.h"
#include "engine/assets/Zip.h"
#include "engine/core/Fault.h"
#include "game/resources/ResourceData.h"

#include <sys/stat.h>

#include <filesystem>
#include <set>

#include <fmt/format.h>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

TEST(Baker, RunsOnlyWhatChangedAndSharesItsCache) {
    TestBake bake;
    bake.Write("a.assets", "A bytes big");
    bake.Write("deep/b.assets", "B bytes big");
    EXPECT_EQ(bake.Run().jobsRun, 4) << "one for each source, and one to deflate what each made";
    const Bake::Summary again = bake.Run();
    EXPECT_EQ(again.jobsRun, 0);
    EXPECT_EQ(again.filesWritten, 0);

    // "small" is kept as plain text and not blown up to a thousand dots, so this source costs its
    // own job and no deflating. With version 2 both source jobs run again, but B's large text
    // comes out the same, so its deflated form is reused: two jobs, not three.
    bake.Write("a.assets", "A bytes small");
    EXPECT_EQ(bake.Run().jobsRun, 1);
    EXPECT_EQ(bake.Run(2).jobsRun, 2) << "a new version of the step";

    // Only the output folder changes, the cache folder stays. Run() also goes back to version 1 of
    // the step, whose results must still be in the cache after version 2 ran, so the new tree is
    // filled without a single job.
    bake.options.out += " of another tree";
    EXPECT_EQ(bake.Run().jobsRun, 0);
    Assets::Mount(bake.options.out);
    EXPECT_EQ(Assets::Load<Blob>("A")->text, "small");
    EXPECT_EQ(Assets::Load<Blob>("B")->text, TestBake::Big("B"));

    // A is small by now, so B is the one asset whose contents have to be made again.
    Files::RemoveFolder(bake.options.cache + "/contents");
    EXPECT_EQ(bake.Run().jobsRun, 1) << "the cache lost B's contents";
}

// Big() starts its text with the asset's path, so A and B differ in content and make two data
// files. The second bake must delete B's and leave notes.txt, which no bake wrote.
TEST(Baker, RemovesItsOwnStaleFilesOnly) {
    TestBake bake;
    bake.Mount("A bytes big\nB bytes big");
    Files::Write(bake.options.out + "/notes.txt", "mine");
    bake.Mount("A bytes big");
    EXPECT_EQ(Files::List(bake.options.out + "/data").size(), 1);
    EXPECT_TRUE(Files::Exists(bake.options.out + "/notes.txt"));
    EXPECT_FALSE(Assets::Exists("B"));
}

// The list of what the bake wrote lies beside the folder; a folder whose list lay inside it, as bakes once left it,
// is still cleared of what that list named, and keeps no list inside.
TEST(Baker, KeepsItsListBesideTheFolderAndReadsTheOneInside) {
    TestBake bake;
    bake.Mount("A bytes big\nB bytes big");
    ASSERT_TRUE(Files::Exists(bake.options.out + ".installed"));
    // Puts the list where the older layout had it. The next bake has to find it there to know that
    // B's data file is its own to delete.
    std::filesystem::rename(bake.options.out + ".installed", bake.options.out + "/.installed");
    bake.Mount("A bytes big");
    EXPECT_EQ(Files::List(bake.options.out + "/data").size(), 1);
    EXPECT_FALSE(Files::Exists(bake.options.out + "/.installed"));
    EXPECT_TRUE(Files::Exists(bake.options.out + ".installed"));
}

// What the bake writes is installed game data, readable by every user of the machine whatever the baker's mask of
// modes; a file or folder that an earlier bake left closed to others is opened to them.
TEST(Baker, WritesWhatEveryUserMayRead) {
    // Maps each path below the folder, with its leading slash, to its mode. lstat reads the entry
    // itself and doesn't follow a link; the mask 07777 drops the file type and keeps the
    // permission bits with setuid, setgid and sticky.
    const auto modesOf = [](const std::string& folder) {
        std::map<std::string, unsigned> modes;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            struct stat status{};
            EXPECT_EQ(lstat(entry.path().c_str(), &status), 0);
            modes[entry.path().string().substr(folder.size())] = status.st_mode & 07777;
        }
        // The iterator doesn't visit the folder it starts from, so that one is added under a key
        // without a leading slash, which can't clash with a real entry.
        struct stat status{};
        EXPECT_EQ(lstat(folder.c_str(), &status), 0);
        modes["the folder"] = status.st_mode & 07777;
        return modes;
    };
    // Folders must be 0755 and files 0644. The key "the folder" isn't a path, so is_directory
    // can't recognise it and it is compared by name. The count guards against an output so empty
    // that the loop would prove nothing.
    const auto expectOpenToAll = [&](const std::string& folder, const char* when) {
        const std::map<std::string, unsigned> modes = modesOf(folder);
        EXPECT_GT(modes.size(), 3u) << when;
        for (const auto& [name, mode] : modes)
            EXPECT_EQ(mode, std::filesystem::is_directory(folder + name) || name == "the folder" ? 0755u : 0644u)
                << name << " " << when;
    };
    // With this mask a file created as 0666 ends up 0600 and a folder created as 0777 ends up
    // 0700, so the bake can't reach the expected modes by plain creation. The mask belongs to the
    // whole process, so the old one is kept to be put back at the end.
    const mode_t mask = umask(077);
    TestBake bake;
    bake.Write("a.assets", "A bytes big\nDeep/B bytes small");
    ASSERT_THAT(bake.Run().errors, IsEmpty());
    expectOpenToAll(bake.options.out, "baked under a mask of 077");
    // Closes the folder and everything in it to other users. The owner keeps access, so the next
    // bake can still enter the folders and change the modes.
    for (const auto& [name, mode] : modesOf(bake.options.out))
        chmod((bake.options.out + (name == "the folder" ? "" : name)).c_str(),
              std::filesystem::is_directory(bake.options.out + name) || name == "the folder" ? 0700 : 0600);
    // The sources are the same as in the first run, so the modes must be put right although no
    // content has changed.
    ASSERT_THAT(bake.Run().errors, IsEmpty());
    expectOpenToAll(bake.options.out, "baked again over files closed to others");
    umask(mask);
}

// What deflates well is packed deflated, and loads as it was baked; a damaged file fails to load and is a fault.
TEST(Baker, PacksAFileDeflatedWhenThatShrinksIt) {
    TestBake bake;
    bake.Mount("A bytes big\nB bytes big");
    const std::optional<CatalogueEntry> entry = Assets::GetCatalogue().Find("A");
    // ASSERT stops the test here if A is missing or not deflated, since the lines below read
    // through the entry.
    ASSERT_TRUE(entry && entry->deflated);
    const std::string file = bake.options.out + "/data/" + entry->hash;
    // The text of A is 1001 bytes, the path and a thousand dots, so the packed file must stay
    // below 250.
    EXPECT_LT(Files::Size(file), TestBake::Big("A").size() / 4);
    EXPECT_EQ(Assets::Load<Blob>("A")->text, TestBake::Big("A"));

    // B hasn't been loaded yet, so the load below has to read this file. The text starts with PK,
    // as a zip does, but holds no archive.
    Files::Write(bake.options.out + "/data/" + Assets::GetCatalogue().Find("B")->hash, "PK damaged", Files::Sync::Fast);
    EXPECT_EQ(Assets::Load<Blob>("B"), nullptr);
    EXPECT_THAT(Faults::Take(), ElementsAre(HasSubstr("cannot unpack")));
}

// A picture written inside a bundle's templates goes with that bundle, and so does a page that only such pictures are
// cut from; what packed content needs too, and a picture with a name of its own, which code may load, stay packed.
TEST(Baker, WhatOnlyABundleNeedsGoesWithIt) {
    // The rule sends Room/Window to the bundle. Art/Inline/a is needed by that window alone, so it
    // goes along and takes Atlases/1 with it. Art/Inline/b is needed by Home as well, which is
    // packed, so it stays with Atlases/2. Art/Named lies outside the inline templates, so it stays
    // with Atlases/3 although just the window needs it.
    TestBake().Mount(
        "Room/Window probe x Art/Inline/a Art/Inline/b Art/Named\nHome probe x Art/Inline/b\n"
        "Art/Inline/a bytes big Atlases/1\nArt/Inline/b bytes big Atlases/2\nArt/Named bytes big Atlases/3\n"
        "Atlases/1 atlas big\nAtlases/2 atlas big\nAtlases/3 atlas big",
        "remote room Room/*");
    const std::pair<const char*, bool> cases[] = {
        {"Art/Inline/a", true}, {"Atlases/1", true},  {"Art/Inline/b", false},
        {"Atlases/2", false},   {"Art/Named", false}, {"Atlases/3", false},
    };
    for (const auto& [path, fetched] : cases)
        EXPECT_EQ(Assets::GetCatalogue().Find(path)->bundle != CatalogueEntry::kPacked, fetched) << path;
}

// A page that pictures of two bundles are cut from goes with each bundle, so neither download lacks it and the packed
// content holds it for neither; one that packed content needs too stays packed.
TEST(Baker, APageOfTwoBundlesGoesWithEach) {
    // Atlases/1 is reached from Room through a and from Hall through b. Atlases/2 is reached from
    // Hall through d, but also from the packed Home through c, and that keeps it packed.
    const TestBake bake;
    bake.Mount(
        "Room/Window probe x Art/Inline/a\nHall/Window probe x Art/Inline/b\nHome probe x Art/Inline/c\n"
        "Art/Inline/a bytes big Atlases/1\nArt/Inline/b bytes big Atlases/1\nArt/Inline/c bytes big Atlases/2\n"
        "Art/Inline/d bytes big Atlases/2\nHall/Other probe x Art/Inline/d\nAtlases/1 atlas big\nAtlases/2 atlas big",
        "remote room Room/*\nremote hall Hall/*");
    const Catalogue& catalogue = Assets::GetCatalogue();
    EXPECT_EQ(catalogue.Find("Atlases/2")->bundle, CatalogueEntry::kPacked);
    std::set<int> bundles;
    // One path, Atlases/1, has to resolve to a different bundle depending on which window is asked
    // for. The page must share the bundle of the last entry in the window's list.
    for (const char* window : {"Room/Window", "Hall/Window"}) {
        const std::vector<CatalogueEntry> entries = catalogue.FindWithNeeds(window);
        const auto page = std::ranges::find(entries, "atlas", &CatalogueEntry::kind);
        ASSERT_NE(page, entries.end()) << window;
        EXPECT_EQ(page->bundle, entries.back().bundle) << window;
        EXPECT_NE(page->bundle, CatalogueEntry::kPacked) << window;
        bundles.insert(page->bundle);
        const BundleInfo& bundle = catalogue.Bundles().at(page->bundle);
        // A page is stored in the bundle's zip under its hash, and reading that member must give
        // back the baked text.
        const std::string file =
            fmt::format("{}/{}/release/{}", bake.options.out, Catalogue::kNetworkFolder, bundle.FileName());
        EXPECT_EQ(Zip::ReadMember(file, page->hash), TestBake::Big("Atlases/1")) << window;
    }
    // Two different numbers show that the page was resolved for each window, not once for both.
    EXPECT_EQ(bundles.size(), 2u);
}

// Every mistake is baked twice, because a failed job must not be remembered as done: the second
// run has to report the same single error. The catalogue from the good bake must be unchanged,
// byte for byte, after all the failures.
TEST(Baker, NamesFileAndLineOfAMistakeAndKeepsTheLastGoodBake) {
    const struct {
        const char *assets, *rules, *error;
    } cases[] = {
        {"A bytes x\nB", "", "all.assets:2: error: too short"},
        {"A bytes x\nA bytes y", "", "all.assets:2: error: \"A\" is already provided by all.assets:1"},
        {"A bytes x Gone", "", "all.assets:1: error: nothing provides \"Gone\""},
        {"A bytes x", "# rules\nalias B Gone", "all.catalogue:2: error: nothing provides \"Gone\""},
        {"A bytes x", "alias B B", "all.catalogue:1: error: nothing provides \"B\""},
        {"A bytes x", "remote room Z*", "all.catalogue:1: error: no asset matches \"Z*\""},
        {"A bytes x", "remote ../room A", "all.catalogue:1: error: \"../room\" is no name"},
        {"A bytes x", "remot room A", "all.catalogue:1: error: expected"},
    };
    TestBake bake;
    bake.Mount("Good bytes x");
    const auto catalogue = Files::Read(bake.options.out + "/catalogue");
    for (const auto& mistake : cases) {
        // Both files are rewritten for each case, so no mistake of the case before is left to add
        // a second error.
        bake.Write("all.assets", mistake.assets);
        bake.Write("all.catalogue", mistake.rules);
        for (int run = 0; run < 2; ++run) EXPECT_THAT(bake.Run().errors, ElementsAre(HasSubstr(mistake.error)));
    }
    EXPECT_EQ(Files::Read(bake.options.out + "/catalogue"), catalogue);
}

TEST(Baker, ThemesAndTiersAreVariantsOfOneSource) {
    // The braces make two themes, Gift_Easter and Gift_Snow, that fall back to Gift. An asset of
    // the theme's own wins: Gift_Easter/Box is "egg", while Gift_Easter/Bow falls back to "bow".
    TestBake().Mount("Gift/Box bytes plain\nGift/Bow bytes bow\nGift_Easter/Box bytes egg\nGift_low/Bow bytes cheap",
                     "alias Gift_{Easter,Snow}/* Gift/*\nalias Present Gift/Box");
    // Tiers need no rule: Gift_low/Bow has its own text, Gift_high/Bow drops the suffix and finds
    // Gift/Bow. The suffix may also follow the file name, as in Gift/Box_low, or a theme, where
    // Gift_Easter_low/Box ends at the theme's box.
    const std::pair<const char*, const char*> cases[] = {
        {"Gift_Snow/Box", "plain"},     {"Gift_Easter/Box", "egg"}, {"Gift_Easter/Bow", "bow"},
        {"Present", "plain"},           {"Gift_high/Bow", "bow"},   {"Gift_low/Bow", "cheap"},
        {"Gift_superlow/Box", "plain"}, {"Gift/Box_low", "plain"},  {"Gift_Easter_low/Box", "egg"},
    };
    for (const auto& [path, text] : cases) EXPECT_EQ(Assets::Load<Blob>(path)->text, text) << path;
    // Compares pointers: an alias must give the very object of its target, not a second copy.
    EXPECT_EQ(Assets::Load<Blob>("Present"), Assets::Load<Blob>("Gift/Box"));
    // Summer is neither named by the alias nor a tier, so there is no fallback to Gift.
    EXPECT_FALSE(Assets::Exists("Gift_Summer/Box"));
}

TEST(Baker, IndexesDecorationScenesAndEvents) {
    const std::string scene = "Assets/Res/Prefabs/UI/HelpScene/Scenes/HelpScene_5";
    TestBake().Mount(scene + " bytes x Sofa\nSofa bytes x\nTalk/1 bytes x", "scene HelpScene_5 Talk/*\nevent Cup Sofa");
    const ResourceData index = ResourceData::Deserialize(Assets::Load<Blob>(ResourceData::kPath)->text);
    EXPECT_THAT(index.helpSceneResDic.at("HelpScene_5"), ElementsAre(scene, "Sofa", "Talk/1"));
    EXPECT_THAT(index.activityResDic.at("Cup"), ElementsAre("Sofa"));
}
