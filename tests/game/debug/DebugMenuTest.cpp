// The console's menu: how the tree grows from paths, the whole catalogue in its order, and what its actions do.
#include "lab/Driver.h"

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "game/core/DebugMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/TimeU.h"
#include "game/debug/DebugInterface.h"
#include "game/debug/DebugMenu.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/player/PlayerData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

// Keys come in the order GetChildren gives them, so the comparisons below check the order of the
// menu as well as its content.
std::vector<std::string> Keys(const DictionaryNode& node) {
    std::vector<std::string> keys;
    for (const DictionaryNode* child : node.GetChildren()) keys.push_back(child->Key());
    return keys;
}

// Counts the node itself when it is executable and then its whole subtree, so a node that is not
// executable adds only what lies beneath it.
int Leaves(const DictionaryNode& node) {
    int count = node.Executable() ? 1 : 0;
    for (const DictionaryNode* child : node.GetChildren()) count += Leaves(*child);
    return count;
}

// Walks down from the shared tree's root, one key a step. A missing key throws with its name, so a
// renamed entry fails the test with a readable message instead of a null dereference; an empty
// path gives the root.
const DictionaryNode& At(std::initializer_list<std::string_view> path) {
    const DictionaryNode* node = &DebugConfig::Instance().Root();
    for (const std::string_view key : path) {
        node = node->GetChild(key);
        if (!node) throw std::runtime_error("no " + std::string(key));
    }
    return *node;
}

TEST(DebugMenu, PathsMakeCategoriesOnFirstMentionAndAnEntryOfTheSameKeyIsReplacedInItsPlace) {
    DebugConfig tree;
    int called = 0;
    tree.AddFunction("x", [&] { called = 1; }, {"A", "B"});
    tree.AddFunction("y", [&] { called = 2; }, {"A", "B"});
    // The second "x" must keep the first one's place before "y" while its action takes over: the
    // keys stay x, y and the call leaves 3, not 1.
    tree.AddFunction("x", [&] { called = 3; }, {"A", "B"});
    // An empty path puts the entry directly under the root, after the category "A" that the
    // earlier calls made.
    tree.AddFunction("top", [] {}, {});
    const DictionaryNode& b = *tree.Root().GetChild("A")->GetChild("B");
    EXPECT_EQ(Keys(tree.Root()), (std::vector<std::string>{"A", "top"}));
    EXPECT_EQ(Keys(b), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(b.Parent()->Parent(), &tree.Root());
    // The cast is to a reference, so an entry of another kind throws std::bad_cast here rather
    // than being called wrongly.
    dynamic_cast<const DictionaryNodeNoParam&>(*b.GetChild("x")).Invoke();
    EXPECT_EQ(called, 3);
    EXPECT_TRUE(Keys(*b.GetChild("y")).empty());
    EXPECT_EQ(tree.Root().GetChild("nothing"), nullptr);
}

TEST(DebugMenu, AnEntryWithoutPromptsTakesOneTextAndALabelThatSaysNothingShowsTheKey) {
    const DictionaryNodeArrParam entry("k", {}, std::nullopt);
    EXPECT_EQ(entry.ParameterCount(), 1);
    EXPECT_EQ(entry.GetPlaceHolder(0), "");
    DictionaryNode named("key");
    // An empty label falls back to the key; the callback added afterwards is the one that Name()
    // then shows.
    named.AddNameCallback([] { return std::string(); });
    EXPECT_EQ(named.Name(), "key");
    named.AddNameCallback([] { return std::string("live"); });
    EXPECT_EQ(named.Name(), "live");
}

TEST(DebugMenu, TheCatalogueHolds283EntriesInItsOrder) {
    const DictionaryNode& root = DebugConfig::Instance().Root();
    // The total covers every depth, so an entry added or removed anywhere in the catalogue changes
    // it, even where no list below names that category.
    EXPECT_EQ(Leaves(root), 283);
    EXPECT_THAT(Keys(root), testing::ElementsAre("清除数据", "玩家数据", "装修场景", "转盘", "关卡", "活动", "调时间",
                                                 "关卡调试", "设备调试", "广告调试", "新关卡新装修调试", "补偿",
                                                 "分辨率测试", "引导", "AB测", "动态难度", "团队(非必要不要开)", "礼包",
                                                 "救援关卡", "馈赠", "关卡弹窗BCD测试", "奖励领取", "50人分组测试"));
    // These sizes count direct children only: a subcategory such as "Merge" counts as one here,
    // whatever it holds.
    EXPECT_EQ(Keys(At({"活动"})).size(), 25u);
    EXPECT_EQ(Keys(At({"活动", "卡牌系统"})).size(), 25u);
    EXPECT_EQ(Keys(At({"分辨率测试"})).size(), 19u);
    EXPECT_EQ(Keys(At({"活动", "Merge"})).size(), 15u);
    EXPECT_THAT(Keys(At({"玩家数据"})), testing::ElementsAre("体力", "连胜", "金币", "显示id", "昵称修改次数"));
    // The key stays fixed for the path while the label is DebugInterface's text, so the two may
    // differ.
    EXPECT_EQ(At({"设备调试", "设为低端3"}).Name(), DebugInterface::Instance().GetNameDebugMobileLv(3));
    EXPECT_TRUE(At({"活动", "Merge", "Merge4死局棋盘"}).Available());
    EXPECT_TRUE(At({"活动", "Merge", "箱子+10"}).Available());
    EXPECT_TRUE(At({"活动", "弹窗次数"}).Available());
    EXPECT_TRUE(At({"活动", "阶段奖励", "等级+1"}).Available());
    EXPECT_TRUE(At({"活动", "BattlePass", "重置数据"}).Available());
    EXPECT_TRUE(At({"活动", "里程碑", "打开MilestoneAlert"}).Available());
    EXPECT_TRUE(At({"玩家数据", "金币", "金币+1000"}).Available());
    // The sign-in's second layout, which nothing in the game opens, has an entry of its own.
    EXPECT_THAT(Keys(At({"活动", "签到"})), testing::ElementsAre("签到+1", "签到第7天", "签到重置", "签到B"));
}

// Each test gets a fixture of its own, whose stage is open before the test's body runs an action.
class DebugActions : public testing::Test {
protected:
    DebugActions() { driver.OpenStage(); }
    void Run(std::initializer_list<std::string_view> path) {
        dynamic_cast<const DictionaryNodeNoParam&>(At(path)).Invoke();
    }
    // The texts stand for what is typed at the prompts, in the prompts' order. This overload needs
    // an entry with parameters, the other one an entry without; the wrong choice throws
    // std::bad_cast.
    void Run(std::initializer_list<std::string_view> path, DebugArguments texts) {
        dynamic_cast<const DictionaryNodeArrParam&>(At(path)).Invoke(texts);
    }
    Driver driver;
};

TEST_F(DebugActions, CoinsStreaksStarsAndLevelsStayInTheirBounds) {
    PlayerData::SetGoldCoin(300);
    // 300 - 1000 would be -700; the balance stops at 0.
    Run({"玩家数据", "金币", "金币-1000"});
    EXPECT_EQ(PlayerData::GoldCoin(), 0);
    Run({"玩家数据", "金币", "金币+1000"});
    EXPECT_EQ(PlayerData::GoldCoin(), 1000);
    Run({"玩家数据", "金币", "设置金币数量"}, {"12a"});
    EXPECT_EQ(PlayerData::GoldCoin(), 1000) << "a text that is no number sets nothing";

    PlayerData::SetWinStreakCount(3);
    PlayerData::SetMaxWinStreakCount(4);
    // 3 + 5 = 8 passes the old best of 4, so the best rises with it. Clearing then resets the
    // current streak alone and the best stays 8.
    Run({"玩家数据", "连胜", "连胜+5"});
    EXPECT_EQ(std::pair(PlayerData::WinStreakCount(), PlayerData::MaxWinStreakCount()), std::pair(8, 8));
    Run({"玩家数据", "连胜", "连胜清零"});
    EXPECT_EQ(std::pair(PlayerData::WinStreakCount(), PlayerData::MaxWinStreakCount()), std::pair(0, 8));

    PlayerData::SetStarCount(32000);
    // 32000 + 1000 = 33000 is past 32767, the top of a signed 16-bit number, so the count is held
    // there.
    Run({"装修场景", "星星+1000"});
    EXPECT_EQ(PlayerData::StarCount(), 32767);

    PlayerData::SetMaxUnlockLevelId(20);
    Run({"关卡", "关卡-1000"});
    EXPECT_EQ(PlayerData::MaxUnlockLevelId(), 1);
    Run({"关卡", "最后一关"});
    EXPECT_EQ(PlayerData::MaxUnlockLevelId(), GameMgr::maxLevelId());
    // A limit typed above 9999 is stored as 9999, not refused, unlike the malformed coin text
    // above.
    Run({"关卡", "可编辑关卡数"}, {"20000"});
    EXPECT_EQ(Prefs::GetInt("MaxEditLevel"), 9999);
}

// The grouping switch changes the bands that a level cup places the player by.
TEST_F(DebugActions, TheCupGroupingSwitchTurnsTheSixBandsOffAndOn) {
    PlayerData::SetLastPlayLevelId(1200);
    ASSERT_EQ(FirebaseDbMgr::GetGroupIndexByScore(), 3);
    // The entry is a toggle: the first run turns the grouping off, and level 1200 falls in the
    // upper of two bands, index 1; the second run brings back index 3.
    Run({"50人分组测试", "50人分组测试"});
    EXPECT_EQ(FirebaseDbMgr::GetGroupIndexByScore(), 1) << "two bands: up to level 100, and above";
    EXPECT_EQ(DebugInterface::Instance().GetTest50Name(), "50人分组测试\n(关)");
    Run({"50人分组测试", "50人分组测试"});
    EXPECT_EQ(FirebaseDbMgr::GetGroupIndexByScore(), 3);
}

// The shift of the game's clock, as the console moves it: a development build only, and never wrapped round.
TEST_F(DebugActions, TheClockShiftAddsUpRefusesWhatItCannotHoldAndResets) {
    Run({"调时间", "+1天"});
    EXPECT_EQ(TimeU::DevAddSeconds, 0) << "a release build keeps its clock";
    // 0 marks a development build; until it is set, the same entry leaves the clock alone.
    QVConst::kDebugMode = 0;
    Run({"调时间", "+1天"});
    Run({"调时间", "-1小时"});
    // 86400 - 3600 = 82800: shifts add to the one before, and the sum is kept in Prefs as well as
    // in memory.
    EXPECT_EQ(TimeU::DevAddSeconds, 82800);
    EXPECT_EQ(Prefs::GetInt("kDevAddSeconds"), 82800);
    Run({"调时间", "重置时间"});
    // The texts are seconds, minutes, hours and days, and an empty one counts as 0 beside filled
    // ones: 30 + 2 * 3600 - 86400 = -79170.
    Run({"调时间", "调时间+自定义"}, {"30", "", "2", "-1"});
    EXPECT_EQ(TimeU::DevAddSeconds, -79170);

    // The rows share one clock and run in order: the first four must leave -79170 untouched for
    // the last to add to. That one is accepted, since -79170 + 2,147,472,000 = 2,147,392,830 still
    // fits in a signed 32-bit number.
    const struct {
        DebugArguments texts;
        int offset;
    } refused[] = {
        {{"", "", "", "30000"}, -79170},  // 2,592,000,000 s: beyond 32 bits, which once wrapped to a shift back
        {{"", "", "", "-30000"}, -79170}, // and the same the other way
        {{"", "x", "", ""}, -79170},      // "分 格式错误！"
        {{"", "", "", ""}, -79170},       // "请输入时间！"
        {{"", "", "", "24855"}, -79170 + 24855 * 86400}, // within range
    };
    for (const auto& [texts, offset] : refused) {
        Run({"调时间", "调时间+自定义"}, texts);
        EXPECT_EQ(TimeU::DevAddSeconds, offset) << testing::PrintToString(texts);
    }
}

}
