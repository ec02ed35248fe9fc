// The order board's tiles and covers: the chequer and its serve highlight's fade, the covers' two forms and their
// bounce on a tap.
#include "game/events/merge/gen6/Merge6Tiles.h"

#include "engine/animation/Skeleton.h"
#include "engine/core/Frame.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

namespace {

// The sprite carries a path and nothing else, which is enough for these tests: they only compare
// sprites for equality.
Sprite Named(std::string name) {
    SpriteData data;
    data.path = std::move(name);
    return Sprite(std::move(data));
}

class Tile : public testing::Test {
protected:
    // The node and the three sprites are declared below but already exist here, since members are
    // initialised before the constructor's body runs. The image is added before the cell, and a
    // test expects the cell to hold that same image.
    Tile() {
        image = node->AddComponent<Image>();
        tile = node->AddComponent<Merge6GridBgCell>();
        // Indices 0 and 1 are the two chequer tiles, index 2 the serve highlight.
        tile->_cellSprites = {light, dark, served};
    }

    Ref<Node> node = Node::Create("Tile");
    Ref<Image> image;
    Ref<Merge6GridBgCell> tile;
    Sprite light = Named("tile_light"), dark = Named("tile_dark"), served = Named("tile_served");
};

}

TEST(Merge6Tiles, TheBoardIsAChequerFromTheTopLeft) {
    for (int line = 0; line < 6; ++line)
        for (int column = 0; column < 6; ++column) {
            EXPECT_EQ(Merge6GridBgCell::VariantAt(line, column), (line + column) % 2);
            // The first column has no left neighbour and the first line none above, so the guards
            // keep -1 from being asked for.
            if (column)
                EXPECT_NE(Merge6GridBgCell::VariantAt(line, column), Merge6GridBgCell::VariantAt(line, column - 1));
            if (line)
                EXPECT_NE(Merge6GridBgCell::VariantAt(line, column), Merge6GridBgCell::VariantAt(line - 1, column));
        }
    EXPECT_EQ(Merge6GridBgCell::VariantAt(0, 0), 0);
}

TEST_F(Tile, TakesItsOwnImageAndAnUnknownVariantIsTheFirst) {
    EXPECT_EQ(tile->_image, image);
    tile->SetNormalVariant(1);
    EXPECT_EQ(image->GetSprite(), dark);
    // Coming from variant 1, the fall back to 0 shows as a change of both the number and the
    // sprite.
    tile->SetNormalVariant(5);
    EXPECT_EQ(tile->_normalVariant, 0);
    EXPECT_EQ(image->GetSprite(), light);
}

TEST_F(Tile, TheHighlightFadesInOnceAndOffLeavesTheFadeToFinish) {
    // Variant 1 rather than 0, so that switching off proves the tile's own variant returns and not
    // merely the first.
    tile->SetNormalVariant(1);
    tile->SetSubmitHighlighted(true);
    EXPECT_EQ(image->GetSprite(), served);
    EXPECT_FLOAT_EQ(image->Alpha(), 0);
    Frame::StepSeconds(0.1f);
    // An alpha strictly between the ends would expose both a restart, which drops to 0, and a jump
    // to 1.
    const float halfway = image->Alpha();
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 1);
    // A second call while lit does not restart the fade.
    tile->SetSubmitHighlighted(true);
    EXPECT_FLOAT_EQ(image->Alpha(), halfway);

    // Off: the chequer at once, the fade running on to full alpha beneath it.
    tile->SetSubmitHighlighted(false);
    EXPECT_EQ(image->GetSprite(), dark);
    // With the 0.1 s before the switch-off this makes 0.3 s, the same time the second fade is
    // given below.
    Frame::StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(image->Alpha(), 1);

    // On again starts from nothing.
    tile->SetSubmitHighlighted(true);
    EXPECT_FLOAT_EQ(image->Alpha(), 0);
    Frame::StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(image->Alpha(), 1);
}

TEST_F(Tile, WithoutAHighlightSpriteItNeverLights) {
    // With two sprites there is no index 2. Alpha must stay 1 too, as a fade begun here would
    // start at 0.
    tile->_cellSprites = {light, dark};
    tile->SetNormalVariant(0);
    tile->SetSubmitHighlighted(true);
    EXPECT_EQ(image->GetSprite(), light);
    EXPECT_FLOAT_EQ(image->Alpha(), 1);
}

TEST(Merge6Tiles, ACoverShowsNothingItsFirstOrItsSecondLayer) {
    const Ref<Node> node = Node::Create("Cover");
    const Ref<Merge6Cover> cover = node->AddComponent<Merge6Cover>();
    cover->_img1Go = Node::Create("Layer1", node);
    cover->_img2Go = Node::Create("Layer2", node);
    cover->_img1Go->SetActive(false);
    cover->_img2Go->SetActive(false);
    // state, first layer, second layer
    for (const auto& [state, first, second] :
         {std::tuple{1, true, false}, {3, false, true}, {-1, false, false}, {2, false, true}, {0, false, false}}) {
        cover->SetState(state);
        EXPECT_EQ(cover->_img1Go->ActiveSelf(), first) << state;
        EXPECT_EQ(cover->_img2Go->ActiveSelf(), second) << state;
        // The state reads back as given, even -1.
        EXPECT_EQ(cover->State(), state);
    }
}

TEST(Merge6Tiles, ATappedCoverFinishesItsLastBounceAndPlaysTheNextInFull) {
    const Ref<Node> node = Node::Create("Cover");
    const Ref<Merge6Cover> cover = node->AddComponent<Merge6Cover>();
    cover->OnClick();
    Frame::StepSeconds(0.1f);
    EXPECT_NEAR(node->LocalScale().x, 0.85f, 0.02f);
    // Tapped at its smallest. A bounce measured from 0.85 would dip to about 0.72 and end at 0.85,
    // failing both checks below.
    cover->OnClick();
    // The first bounce ended at full size, and the second shrinks from there rather than from 0.85.
    Frame::StepSeconds(0.1f);
    EXPECT_NEAR(node->LocalScale().x, 0.85f, 0.02f);
    Frame::StepSeconds(0.15f);
    EXPECT_FLOAT_EQ(node->LocalScale().x, 1);
}
