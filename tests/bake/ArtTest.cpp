#include "bake/TestBake.h"
#include "bake/art/Raster.h"
#include "engine/assets/Catalogue.h"
#include "engine/os/Display.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Template.h"

#include <filesystem>

namespace {

struct Art : testing::Test, TestBake {
    std::vector<std::string> BakeRecipes(const std::string& recipes) const {
        Write("test.art", recipes);
        std::vector<Bake::Step> steps = Bake::RegisteredSteps();
        // Pages are baked with the templates' pictures.
        std::erase_if(steps, [](const Bake::Step& step) { return step.name != "art" && step.name != "templates"; });
        const std::vector<std::string> errors = Bake::Run(options, steps).errors;
        if (errors.empty()) Assets::Mount(options.out);
        return errors;
    }

    static float AlphaAt(const Sprite& sprite, Vec2 pixel) { return sprite->texture->AlphaAt(sprite.UvAt(pixel)); }
};

TEST_F(Art, PicturesAreTrimmedAndShareAPage) {
    ASSERT_THAT(BakeRecipes("dot(x) 200x100 = oval($x,30,10,#f00)\n"
                            "in Atlas/Dots{,_Easter}\n"
                            "{left,right} = dot({40,160})\n"
                            "    rim(5)\n"),
                testing::IsEmpty());
    const Sprite left = Sprite::Load("Art/Dots/left");
    const Sprite right = Sprite::Load("Assets/ResourcesAssets/Textures/Atlas/Dots_Easter/right");
    EXPECT_EQ(left->texture, right->texture);
    EXPECT_EQ(right.DesignSize(), Vec2(200, 100));
    EXPECT_NEAR(right->trim.left, 144, 1.5);
    EXPECT_NEAR(right->trim.top, 14, 1.5);
    EXPECT_NEAR(right->trim.bottom, 54, 1.5);
    EXPECT_EQ(AlphaAt(right, {173, 70}), 1);
    EXPECT_EQ(AlphaAt(right, {174, 84}), 0);
}

TEST_F(Art, AVariationKeepsItsBordersAtAnyResolution) {
    ASSERT_THAT(BakeRecipes("plate 80x60 slice(10,20,12,4) = rect(20,20,9,9,#fff)\nsharp res(2) = plate grey"),
                testing::IsEmpty());
    const Sprite sharp = Sprite::Load("sharp");
    EXPECT_EQ(sharp.DesignSize(), Vec2(80, 60));
    EXPECT_EQ(sharp->border, (Insets{.left = 20, .bottom = 8, .right = 24, .top = 40}));
    EXPECT_FALSE(sharp->trim.Any());
}

// A page keeps none of its file: with nothing drawn it reads the file again when its pixels are wanted, and drawn it
// decodes what its loader read.
TEST_F(Art, APageReadsItsFileAgainUnlessItWasDecodedOnLoading) {
    ASSERT_THAT(BakeRecipes("dot 40x40 = oval(20,20,10,#f00)"), testing::IsEmpty());
    const std::string packed = options.out + "/" + Catalogue::kDataFolder;
    const auto loadThenLoseTheFiles = [&] {
        const Sprite dot = Sprite::Load("dot");
        std::filesystem::rename(packed, packed + ".away");
        return dot;
    };
    {
        const Sprite dot = loadThenLoseTheFiles();
        EXPECT_THROW(AlphaAt(dot, {20, 20}), std::runtime_error);
        std::filesystem::rename(packed + ".away", packed);
    }
    Assets::ReleaseUnused();
    Display::Open({.mode = DisplayMode::Offscreen, .width = 8, .height = 8});
    const Sprite drawn = loadThenLoseTheFiles();
    EXPECT_EQ(AlphaAt(drawn, {20, 20}), 1);
    Display::Close();
}

// Pages are written the small way, which must hold exactly the pixels of the quick way, see-through or opaque.
TEST(Raster, TheSmallFileHoldsTheSamePixels) {
    for (const bool opaque : {false, true}) {
        Bake::Raster raster(61, 37);
        for (int y = 0; y < raster.Height(); ++y)
            for (int x = 0; x < raster.Width(); ++x)
                raster.Set(x, y, {x / 60.0f, y / 36.0f, (x * y % 5) / 4.0f, opaque ? 1 : (x + 3 * y) % 7 / 6.0f});
        const std::string small = raster.Png(true), quick = raster.Png();
        EXPECT_LE(small.size(), quick.size());
        EXPECT_EQ(Bake::Raster::FromPng(small).Png(), Bake::Raster::FromPng(quick).Png()) << "opaque " << opaque;
    }
}

TEST_F(Art, MistakesNameTheirLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"b = :red-aple", "red-apple"}, {"b = a rimm", "did you mean rim"}, {"b = b", "made of itself"},
        {"a = rect(#000)", "already"},  {"b = rect(0,0,5,5,gren)", "gren"}, {"b = a +", "unfinished"},
        {"b = svg(<g>)", "XML"},
    };
    for (const auto& [recipe, message] : cases) {
        EXPECT_THAT(
            BakeRecipes(std::string("a = rect(#fff)\n\n") + recipe),
            testing::ElementsAre(testing::AllOf(testing::HasSubstr("test.art:3"), testing::HasSubstr(message))));
    }
}

// A sheet line gathers pictures of other files, recipes and .svg files alike, onto one page of their own, and leaves
// the rest of those files on theirs.
TEST_F(Art, ASheetLinePutsPicturesOfManyFilesOnOnePage) {
    Write("pieces/apple.svg", "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'><circle cx='5' cy='5' "
                              "r='4' fill='red'/></svg>");
    Write("pieces/pieces.art", "apple_shadow = apple fill(#000)\npear = oval(50,50,30,#0f0)\n");
    ASSERT_THAT(BakeRecipes("tile = rect(#00f)\nsheet board: apple* tile\n"), testing::IsEmpty());
    const auto page = [](const char* name) { return Sprite::Load(name)->texture; };
    EXPECT_EQ(page("apple"), page("tile"));
    EXPECT_EQ(page("apple_shadow"), page("tile"));
    EXPECT_NE(page("pear"), page("tile"));
}

TEST_F(Art, ASheetLineNamesPicturesThatAreThereAndFitOnOnePage) {
    const std::pair<const char*, const char*> cases[] = {
        {"sheet board: pear", "no picture 'pear'"},
        {"sheet board: tile\nsheet other: til*", "'tile' is on the sheet 'board' already"},
        {"sheet board tile", "expected 'sheet name: picture...'"},
        {"size 700\nbig{1,2} = rect({#f00,#0f0})\nsheet board: big*", "needs 2 pages"},
    };
    for (const auto& [lines, message] : cases) {
        EXPECT_THAT(BakeRecipes(std::string("tile = rect(#00f)\n") + lines),
                    testing::Contains(testing::HasSubstr(message)))
            << lines;
    }
}

// A sheet line takes the pictures written in place in the templates it names, those of the tags they use too, and
// each is stored once: the other templates that write it, and a named picture drawn alike, cut it from the sheet's
// page.
TEST_F(Art, ASheetLineTakesThePicturesWrittenInPlaceInItsTemplates) {
    Write("kit/tags.xml", "<Def tag='Plate' c='red'><Node is='Image' sprite='rect(8,$c)' size='90'/></Def>");
    Write("screen/screen.xml", "<Node path='Screen/Main' is='Image' sprite='oval(50,50,40,#ff0)' size='120'>"
                               "<Plate c='#00f'/></Node>");
    Write("other/other.xml", "<Node path='Window/Any' is='Image' sprite='rect(8,#0f0)' size='90'><Plate c='#00f'/>"
                             "<Node is='Image' sprite='rect(8,#f0f)' size='90'/></Node>");
    Write("other/other.art", "same_plate = rect(8,#00f)\n");
    ASSERT_THAT(BakeRecipes("tile = rect(#888)\nsheet screen: tile template(Screen/*)\n"), testing::IsEmpty());
    const Ref<Node> screen = Instantiate(Template::Load("Assets/Res/Screen/Main"));
    const Ref<Node> other = Instantiate(Template::Load("Assets/Res/Window/Any"));
    const auto page = [](const Ref<Node>& node) { return node->GetComponent<Image>()->GetSprite()->texture; };
    const std::shared_ptr<Texture> sheet = Sprite::Load("tile")->texture;
    EXPECT_EQ(page(screen), sheet);
    EXPECT_EQ(page(screen->Child(0)), sheet) << "a shared tag's picture";
    EXPECT_EQ(page(other->Child(0)), sheet) << "the same picture written in another template";
    EXPECT_EQ(Sprite::Load("same_plate")->texture, sheet) << "a named picture drawn alike";
    EXPECT_NE(page(other), sheet);
    EXPECT_EQ(page(other->Child(1)), page(other));
    EXPECT_EQ(AlphaAt(screen->GetComponent<Image>()->GetSprite(), {60, 60}), 1);
}

TEST_F(Art, ATemplateOnASheetLineIsThereAndOnOneSheet) {
    Write("a/a.xml", "<Node path='A/One' is='Image' sprite='rect(8,#ff0)' size='90'/>"
                     "<Node path='B/One' is='Image' sprite='rect(8,#ff0)' size='90'/>");
    const std::pair<const char*, const char*> cases[] = {
        {"sheet board: template(C/*)", "there is no template 'C/*'"},
        {"sheet board: template()", "expected 'template(path)'"},
        {"sheet board: template(A/*)\nsheet other: template(B/One)",
         "drawn by templates of the sheets 'board' and 'other'"},
    };
    for (const auto& [lines, message] : cases)
        EXPECT_THAT(BakeRecipes(lines), testing::Contains(testing::HasSubstr(message))) << lines;
}

// A picture drawn alike in two files is stored once, on a page of the two sheets' own, and reads back the same from
// either name; one that a sheet line puts on its page is cut from that page wherever else it is drawn.
TEST_F(Art, APictureOnTwoSheetsIsStoredOnce) {
    Write("a/a.art", "dot 40x40 = oval(20,20,10,#f00)\nleaf = rect(#0f0)\nbar 60x20 = rect(#ff0)\n");
    Write("b/b.art", "spot 40x40 = oval(20,20,10,#f00)\nstone = rect(#888)\nrod 60x20 = rect(#ff0)\n");
    ASSERT_THAT(BakeRecipes("tile = rect(#00f)\npip 60x20 = rect(#ff0)\nsheet board: tile pip\n"), testing::IsEmpty());
    const auto page = [](const char* name) { return Sprite::Load(name)->texture; };
    EXPECT_EQ(page("dot"), page("spot"));
    EXPECT_NE(page("dot"), page("leaf"));
    EXPECT_NE(page("dot"), page("stone"));
    EXPECT_NE(page("dot"), page("tile"));
    EXPECT_EQ(page("pip"), page("tile"));
    EXPECT_EQ(page("bar"), page("tile"));
    EXPECT_EQ(page("rod"), page("tile"));
    for (const char* name : {"dot", "spot"}) {
        const Sprite sprite = Sprite::Load(name);
        EXPECT_EQ(sprite.DesignSize(), Vec2(40, 40)) << name;
        EXPECT_EQ(AlphaAt(sprite, {20, 20}), 1) << name;
        EXPECT_EQ(AlphaAt(sprite, {20, 8}), 0) << name;
    }
    for (const char* name : {"bar", "rod", "pip"}) EXPECT_EQ(Sprite::Load(name).DesignSize(), Vec2(60, 20)) << name;
    // The two files' own pages, the one they share and the board's.
    EXPECT_EQ(Assets::GetCatalogue().List("atlas").size(), 4u);
}

// A stretched picture spreads whatever its edge cuts off along that edge, so a finish around its shape must lie within.
TEST_F(Art, AStretchedPictureKeepsTheFinishAroundItsShapeInside) {
    const std::pair<const char*, bool> cases[] = {
        {"b 300x100 slice(40) = rect(0,0,300,100,30,#fff) rim(4,#000)", false},
        {"b 300x100 slice(40) = rect(30,#fff) shadow", false},
        {"b 300x100 slice(40) = rect(40,20,220,60,20,#fff) + rect(0,0,300,100,#0000) | glow(6)", false},
        {"b 300x100 slice(40,0) = rect(50,10,200,80,30,#fff) rim(2) + oval(10,50,9,#fff) mirror | rim(3)", false},
        {"b 300x100 slice(40) = rect(4,4,292,92,26,#fff) rim(4,#000)", true},
        {"b 300x100 slice(40) = rect(0,0,300,100,30,#000) + rect(4,4,292,92,26,#fff)", true},
        {"b 300x100 = rect(0,0,300,100,30,#fff) rim(4,#000)", true},
        {"b 300x100 slice(40) = path(0 0 300 0 300 100,#fff) rim(4,#000)", true},
    };
    for (const auto& [recipe, accepted] : cases) {
        const std::vector<std::string> errors = BakeRecipes(recipe);
        if (accepted) {
            EXPECT_THAT(errors, testing::IsEmpty()) << recipe;
        } else {
            EXPECT_THAT(errors, testing::ElementsAre(testing::HasSubstr("past the edge of a stretched picture")))
                << recipe;
        }
    }
}

} // namespace
