// The snowy outline's corner pieces: which picture each shows for its neighbours, and where it stands.
#include "game/level/elements/flex/snow_corner/SnowBack.h"

#include "engine/render/RenderFixtures.h"

#include <gtest/gtest.h>

namespace {

// The three flags are the arguments of Init, in its order.
struct Case {
    bool side, upright, diagonal;
    const char* shown; // none: nothing, and the piece stays at the cell's middle
};

class SnowBackTest : public testing::TestWithParam<Case> {};

TEST_P(SnowBackTest, ALeftDownPieceShowsOnePictureForItsNeighbours) {
    const Ref<Node> node = Node::Create("corner");
    const Ref<SnowBackLeftDown> piece = node->AddComponent<SnowBackLeftDown>();
    // Each entry pairs the address of a field of the piece with the name that Case::shown uses for
    // it, so one loop can fill the fields and another read them.
    const std::pair<Ref<SpriteRenderer>*, const char*> pictures[] = {
        {&piece->noneObj, "noneObj"}, {&piece->leftDownObj, "leftDownObj"}, {&piece->leftObj, "leftObj"},
        {&piece->downObj, "downObj"}, {&piece->left_down_obj, "inner"},     {&piece->left_down_leftDown_obj, "inside"}};
    for (const auto& [field, name] : pictures) *field = AddSprite(node, WhiteSprite(), 0);
    // Away from the middle, so that a piece expected at the origin must have been moved there by
    // Init.
    node->SetLocalPosition({5, 5, 0});

    // Twice, so that the second choice must also hide the first.
    piece->Init(true, true, true);
    piece->Init(GetParam().side, GetParam().upright, GetParam().diagonal);
    std::string shown = "none";
    int visible = 0;
    for (const auto& [field, name] : pictures)
        if ((*field)->node->ActiveSelf()) shown = name, ++visible;
    EXPECT_EQ(shown, GetParam().shown);
    // The loop keeps only the last visible name, so the count is what catches two pictures shown
    // at once.
    EXPECT_LE(visible, 1);
    const Vec3 at = node->LocalPosition();
    if (visible == 0) {
        EXPECT_EQ(at, Vec3(0));
    } else {
        EXPECT_LT(at.x, 0) << "in its lower left corner";
        EXPECT_LT(at.y, 0);
    }
}

// All eight combinations. The diagonal changes nothing without the other two, empties the piece
// when one of them is set, and turns "inner" into "inside" when both are.
INSTANTIATE_TEST_SUITE_P(, SnowBackTest,
                         testing::Values(Case{false, false, false, "noneObj"}, Case{false, false, true, "noneObj"},
                                         Case{true, false, false, "leftObj"}, Case{false, true, false, "downObj"},
                                         Case{true, true, false, "inner"}, Case{true, true, true, "inside"},
                                         Case{true, false, true, "none"}, Case{false, true, true, "none"}));

} // namespace
