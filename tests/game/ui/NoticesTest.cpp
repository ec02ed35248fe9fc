/*
 * Fires one notice more than there are idle texts, then waits for the texts to become idle and be
 * used again.
 */
#include "engine/core/Frame.h"
#include "engine/text/Label.h"
#include "game/ui/messages/TipMgr.h"
#include "lab/Driver.h"

#include <gtest/gtest.h>

TEST(Notices, WhileEveryTextFliesAFurtherNoticeIsDroppedAndTheTextsComeBack) {
    Driver driver;
    driver.OpenStage();
    const Ref<Node> root = Node::Create("Notices");
    Node::Create("Text", root)->AddComponent<Label>();
    const Ref<TipMgr> notices = root->AddComponent<TipMgr>();
    driver.Step();
    ASSERT_EQ(notices->IdleCount(), 10);
    for (int i = 0; i < 11; ++i) notices->ShowNotice("至少2格");
    EXPECT_EQ(notices->IdleCount(), 0);
    // The children are the Text made above and ten more.
    EXPECT_EQ(int(root->ChildCount()), 11) << "no text is made for the eleventh";
    driver.Wait(2.1f);
    EXPECT_EQ(notices->IdleCount(), 10);
    notices->ShowNotice("活动优先级修改成功！");
    EXPECT_EQ(notices->IdleCount(), 9);
}
