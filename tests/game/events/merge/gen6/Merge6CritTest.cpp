// A lucky tap's staging: the pop's text by level and its beats, and the gift box on the arriving food.
#include "game/events/merge/gen6/Merge6Crit.h"

#include "engine/core/Frame.h"
#include "engine/render/Groups.h"
#include "engine/scene/Node.h"
#include "game/ui/text/TextLabelEx.h"

#include <gtest/gtest.h>

namespace {

// The pop's canvas group and its two texts are wired by hand, and `ended` counts the callbacks, so
// a test can tell a finished pop from a running one.
class CritPop : public testing::Test {
protected:
    CritPop() {
        pop = node->AddComponent<Merge6CriticalTextPop>();
        pop->_canvasGroup = node->AddComponent<CanvasGroup>();
        pop->_criticalText1 = Node::Create("Text1", node)->AddComponent<TextLabelEx>();
        pop->_criticalText2 = Node::Create("Text2", node)->AddComponent<TextLabelEx>();
    }
    void Play(int level) {
        pop->PlayCriticalTextAnim(level, {30, 40, 0}, Unowned([this] { ++ended; }));
    }

    Ref<Node> node = Node::Create("Pop");
    Ref<Merge6CriticalTextPop> pop;
    int ended = 0;
};

}

TEST_F(CritPop, ShowsTheTextOfItsLevelAndNothingWithoutALuckyLevel) {
    // Hidden first, so that level 0 is seen to leave the node off rather than to switch it off.
    node->SetActive(false);
    Play(0);
    EXPECT_FALSE(node->ActiveSelf());
    for (const auto& [level, first, second] : {std::tuple{1, true, false}, {2, false, true}}) {
        Play(level);
        EXPECT_TRUE(node->ActiveSelf());
        EXPECT_EQ(pop->_criticalText1->node->ActiveSelf(), first);
        EXPECT_EQ(pop->_criticalText2->node->ActiveSelf(), second);
    }
}

TEST_F(CritPop, PopsSettlesRisesFadesAndCallsBackAtItsEnd) {
    Play(1);
    EXPECT_FLOAT_EQ(node->LocalScale().x, 0);
    EXPECT_FLOAT_EQ(node->Position().x, 30);
    // Read after Play has placed the node, so that the rise of 100 is measured from the pop's own
    // starting point.
    const float startY = node->LocalPosition().y;
    // 46/60 is about 0.767 s; the extra 0.01 steps just past that beat, where the scale has
    // settled at 1 and the fade has not begun.
    Frame::StepSeconds(46.f / 60 + 0.01f);
    EXPECT_NEAR(node->LocalScale().x, 1, 1e-4);
    EXPECT_FLOAT_EQ(pop->_canvasGroup->Alpha(), 1);
    // Brings the total to 1.37 s. The text is fully faded there but the callback is still due; it
    // comes by 1.61 s, after the next step.
    Frame::StepSeconds(1.37f - 46.f / 60 - 0.01f);
    EXPECT_NEAR(pop->_canvasGroup->Alpha(), 0, 1e-4);
    EXPECT_EQ(ended, 0);
    Frame::StepSeconds(0.24f);
    EXPECT_EQ(ended, 1);
    EXPECT_NEAR(node->LocalPosition().y, startY + 100, 1e-3);
    // A pop played again while running finishes the first at once, its callback included.
    Play(2);
    Frame::StepSeconds(0.5f);
    Play(2);
    EXPECT_EQ(ended, 2);
}

TEST(Merge6CritGiftBox, TheBoxStandsInForTheFoodUntilJustAfterTheLightAndThePieceGrows) {
    // The food's icon and the box are both children of the piece, so the piece's scale of 0
    // shrinks whichever of them is active.
    const Ref<Node> piece = Node::Create("Piece");
    const Ref<Node> icon = Node::Create("Icon", piece);
    const Ref<Merge6CritGiftBox> box = Node::Create("Box", piece)->AddComponent<Merge6CritGiftBox>();
    box->_iconGo = Node::Create("BoxIcon", box->node);
    // A scale other than 1 shows that the piece grows back to the size it had, not to a fixed one.
    piece->SetLocalScale(1.2f);
    box->StageFlight(icon, piece, 0.5f);
    EXPECT_TRUE(box->_iconGo->ActiveSelf());
    EXPECT_FALSE(icon->ActiveSelf());
    EXPECT_FLOAT_EQ(piece->LocalScale().x, 0);
    Frame::StepSeconds(0.42f);
    EXPECT_TRUE(box->_iconGo->ActiveSelf());
    // The swap from box to food must fall between 0.42 s and 0.47 s, shortly before the 0.5 given
    // to StageFlight. By 0.97 s the piece is back at 1.2.
    Frame::StepSeconds(0.05f);
    EXPECT_FALSE(box->_iconGo->ActiveSelf());
    EXPECT_TRUE(icon->ActiveSelf());
    Frame::StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(piece->LocalScale().x, 1.2f);
}
