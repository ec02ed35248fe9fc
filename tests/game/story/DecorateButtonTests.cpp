/*
 * Plays a button's leaving animations by name or by kind and checks whether its node is still
 * active afterwards. The fixture hands the button a separate root box, so scale is read on the
 * root and visibility on the button's node. Steps within a test share one button, so each starts
 * from the scale and active state the last one left.
 */
#include "engine/ui/UiStage.h"
#include "game/story/HGDecorateBtn.h"

namespace {

// A button whose inner root is what its leaving animations scale.
class StoryButton : public UiStage {
protected:
    StoryButton() {
        button = Add<HGDecorateBtn>({190, 210});
        root = AddBox({190, 210}, button->node);
        button->SetRoot(root);
    }

    // Advances the clock before it looks, so successive calls add up: 0.08 then 0.04 checks at
    // 0.12 s.
    bool StaysAfter(float seconds) const {
        Frame::StepSeconds(seconds);
        return button->node->ActiveSelf();
    }

    Ref<HGDecorateBtn> button;
    Ref<Node> root;
};

TEST_F(StoryButton, EachWayOfLeavingEndsWhereItShould) {
    button->PlayDisAppear("disappear_1");
    button->PlayDisAppear("disappear_1");
    EXPECT_TRUE(StaysAfter(0.5f)) << "a squash leaves the button in place";
    EXPECT_FLOAT_EQ(button->GetRootScaleVal(), 1);

    // Shrinking runs at a constant 6 per second, so 0.6 takes 0.1 s and full size about 0.167 s.
    root->SetLocalScale(0.6f);
    button->PlayDisAppear("disappear_0");
    EXPECT_TRUE(StaysAfter(0.08f));
    EXPECT_FALSE(StaysAfter(0.04f)) << "from 0.6 it shrinks away within 0.1 s";

    button->node->SetActive(true);
    // Reactivating the node is not enough: the reset also restores full scale, which the 0.467 s
    // below counts from.
    button->CancelPendingHideTweens();
    EXPECT_EQ(button->playIdex, 0);
    button->PlayDisAppear("disappear_2");
    EXPECT_TRUE(StaysAfter(0.44f));
    EXPECT_FALSE(StaysAfter(0.05f)) << "squash, stretch and vanish take 0.467 s from full size";

    button->node->SetActive(true);
    button->PlayDisAppear("disappear_0");
    button->CancelPendingHideTweens();
    EXPECT_TRUE(StaysAfter(0.5f)) << "a reset drops the pending hide";
    EXPECT_FLOAT_EQ(button->GetRootScaleVal(), 1);
}

TEST_F(StoryButton, ADecorationsHideKindPicksHowItLeaves) {
    button->PlayDisAppearByType(4);
    EXPECT_EQ(button->playIdex, 0) << "an unknown kind leaves the button be";
    button->PlayDisAppearByType(-1);
    EXPECT_TRUE(StaysAfter(0.5f)) << "any kind below 2 squashes in place";
    button->PlayDisAppearByType(3);
    EXPECT_FALSE(StaysAfter(0.2f)) << "kind 3 shrinks away within a sixth of a second from full size";
    EXPECT_EQ(button->playIdex, 2);
}

}
