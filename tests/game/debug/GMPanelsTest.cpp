// The GM panels: their templates are made from their tables, controls bind by name alone, an initialiser tells no
// handler while a step button's write does, and the time panel refuses a shift that its offset cannot hold.
#include "lab/Driver.h"

#include "engine/core/Log.h"
#include "engine/render/Canvas.h"
#include "engine/storage/Files.h"
#include "engine/ui/TextInput.h"
#include "game/ads/kv/KVAdDebugOverride.h"
#include "game/config/RewardConfig.h"
#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/core/TimeU.h"
#include "game/debug/DebugInterface.h"
#include "game/debug/MainDebugDataAlert.h"
#include "game/debug/MainDebugFlyRewardsAlert.h"
#include "game/debug/MainDebugFuncAlert.h"
#include "game/debug/panels/GMPanelTemplates.h"
#include "game/debug/panels/GMPanels.h"
#include "game/events/ActivityMgr.h"
#include "game/events/card/CardAlert_GM.h"
#include "game/events/level_cup/LevelCupAlert_GM.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

#include <gtest/gtest.h>

namespace {

TEST(GMPanels, TheTemplatesAreTheOnesTheTablesMake) {
    EXPECT_EQ(Files::Read("content/debug/gm_panels.xml").value_or(""), GMPanelTemplates::Xml())
        << "run `larkbloom-lab gm-panels` after changing a panel's table";
}

TEST(GMPanels, NumbersThatDoNotParseCountAsNothing) {
    const std::pair<std::string_view, int> ints[] = {
        {"", 0}, {" 12 ", 12}, {"-7", -7}, {"1.5", 0}, {"7a", 0}, {"2147483648", 0}, {"2147483647", 2147483647}};
    for (const auto& [text, value] : ints) EXPECT_EQ(Base_GM::IntParse(text), value) << text;
    EXPECT_FLOAT_EQ(Base_GM::FloatParse("23.5"), 23.5f);
    EXPECT_FLOAT_EQ(Base_GM::FloatParse("-1e2"), -100);
    EXPECT_FLOAT_EQ(Base_GM::FloatParse("2,5"), 0);
}

class PanelStage : public testing::Test {
protected:
    PanelStage() {
        driver.OpenStage();
        QVConst::kDebugMode = 0;
        DebugEx::SetLogLevel(DebugEx::kLevelWrite);
    }

    // With a button of no handler's name added, when `stray` is set, before the panel starts.
    template <class Panel>
    Ref<Panel> Open(std::string_view name, std::string_view stray = {}) {
        const Template made = ResU::LoadAsset<Template>(std::string(Base_GM::kFolder) + std::string(name));
        const Ref<Node> root = Instantiate(made, UIMgr::Instance()->GetCanvas(UIOrder::Alert1)->node);
        if (!stray.empty()) {
            const Ref<Node> buttons = root->Find("Btns");
            Instantiate(buttons->Child(0), buttons)->SetName(stray);
        }
        driver.Step(2);
        return root->GetComponent<Panel>();
    }

    template <class Panel>
    static Ref<TextInput> Field(const Ref<Panel>& panel, std::string_view name) {
        return panel->node->Find("Inputs/" + std::string(name))->template GetComponentInChildren<TextInput>();
    }
    template <class Panel>
    static void Press(const Ref<Panel>& panel, std::string_view name) {
        panel->node->Find("Btns/" + std::string(name))->template GetComponentInChildren<ButtonEx>()->Click();
    }

    Driver driver;
};

TEST_F(PanelStage, TheTimePanelStepsItsFieldsAndShiftsTheClockByTheirSum) {
    const Ref<ChangeTime_GM> panel = Open<ChangeTime_GM>("ChangeTime_GM");
    EXPECT_EQ(Field(panel, "D")->Text(), "0");
    Field(panel, "D")->SetText("x");
    Press(panel, "D1");
    Press(panel, "D1");
    EXPECT_EQ(Field(panel, "D")->Text(), "2") << "a field that is no number steps from 0";
    Field(panel, "H")->SetText("-3");
    Press(panel, "InputOK");
    EXPECT_EQ(TimeU::DevAddSeconds, 45 * 3600);
    Press(panel, "InputOK");
    EXPECT_EQ(TimeU::DevAddSeconds, 90 * 3600) << "the fields keep their amounts";
    Press(panel, "ResetInput");
    EXPECT_EQ(Field(panel, "H")->Text(), "0");
    EXPECT_EQ(TimeU::DevAddSeconds, 90 * 3600) << "clearing the fields leaves the clock";
    Press(panel, "ResetTime");
    EXPECT_EQ(TimeU::DevAddSeconds, 0);
}

// A number box shows its int and sets it as the text changes, or only when the edit ends; the edit's end is the
// player's, so typing alone leaves a box of the second kind untouched.
TEST_F(PanelStage, ANumberBoxSetsItsIntAtEveryChangeOrOnlyWhenTheEditEnds) {
    const Ref<CardAlert_GM> cards = Open<CardAlert_GM>("CardAlert_GM");
    EXPECT_EQ(Field(cards, "Item")->Text(), "1");
    Field(cards, "Item")->SetText("12");
    EXPECT_EQ(cards->_editCount, 12);
    Field(cards, "Item")->SetText("12x");
    EXPECT_EQ(cards->_editCount, 0);

    const Ref<LevelCupAlert_GM> cup = Open<LevelCupAlert_GM>("LevelCupAlert_GM");
    EXPECT_EQ(Field(cup, "Lv")->Text(), "0");
    Field(cup, "Lv")->SetText("40");
    EXPECT_EQ(cup->_editLv, 0);
    Field(cup, "Lv")->onEndEdit("40");
    EXPECT_EQ(cup->_editLv, 40);
}

TEST_F(PanelStage, ThePanelsCloseButtonClosesIt) {
    const Ref<ChangeTime_GM> panel = Open<ChangeTime_GM>("ChangeTime_GM");
    const Ref<Node> root = panel->node;
    root->FindDescendant("CloseBtn")->GetComponentInChildren<ButtonEx>()->Click();
    driver.Step();
    EXPECT_FALSE(root);
}

// 30,000 days are 2,592,000,000 seconds: summed in 32 bits they wrapped round to a shift of about 55 years back.
TEST_F(PanelStage, ATotalBeyondWhatTheOffsetHoldsIsRefused) {
    const Ref<ChangeTime_GM> panel = Open<ChangeTime_GM>("ChangeTime_GM");
    for (const char* days : {"30000", "-30000"}) {
        Field(panel, "D")->SetText(days);
        Press(panel, "InputOK");
        EXPECT_EQ(TimeU::DevAddSeconds, 0) << days;
    }
    Field(panel, "D")->SetText("24000");
    Press(panel, "InputOK");
    Press(panel, "InputOK");
    EXPECT_EQ(TimeU::DevAddSeconds, 24000 * 86400) << "the second would pass the top, and is refused";
}

TEST_F(PanelStage, ThePlayersLevelStaysBetweenTheFirstAndTheLast) {
    PlayerData::SetMaxUnlockLevelId(5);
    const Ref<UserData_GM> panel = Open<UserData_GM>("UserData_GM");
    EXPECT_EQ(Field(panel, "CurLv")->Text(), "5");
    Press(panel, "Lv_10");
    EXPECT_EQ(Field(panel, "CurLv")->Text(), "1");
    EXPECT_EQ(PlayerData::MaxUnlockLevelId(), 1);
    Press(panel, "Lv_End");
    EXPECT_EQ(PlayerData::MaxUnlockLevelId(), GameMgr::maxLevelId());
    PlayerData::SetGoldCoin(250);
    Press(panel, "Coin10000");
    EXPECT_EQ(PlayerData::GoldCoin(), 10250);
    PlayerData::SetGoldCoin(2147480000);
    Press(panel, "Coin10000");
    EXPECT_EQ(PlayerData::GoldCoin(), 2147483647) << "held at the top, where the sum past it read as no number set 0";
}

// Only names bind: a button without a handler logs each click and does nothing, unless its panel keeps quiet.
TEST_F(PanelStage, AControlWithoutAHandlerIsReportedOnlyWhereThePanelWantsIt) {
    std::string logged;
    const Log::Listener listener([&](LogLevel, std::string_view line) { logged += line; });
    const Ref<UserData_GM> user = Open<UserData_GM>("UserData_GM", "Nothing");
    EXPECT_EQ(logged.find("不存在"), std::string::npos) << "every handler of the template is there: " << logged;
    const int coins = PlayerData::GoldCoin();
    Press(user, "Nothing");
    EXPECT_NE(logged.find("methodName:OnClick_Nothing 不存在！"), std::string::npos) << logged;
    EXPECT_EQ(PlayerData::GoldCoin(), coins);
    logged.clear();
    const Ref<LevelSceneUI_GM> level = Open<LevelSceneUI_GM>("LevelSceneUI_GM", "Nothing");
    Press(level, "Nothing");
    EXPECT_EQ(logged.find("不存在"), std::string::npos) << logged;
}

}

namespace {

// The data window once saved a level below the first for a step back from level 20; it keeps within the levels now.
TEST_F(PanelStage, TheDataWindowsLevelStepsStayWithinTheLevels) {
    PlayerData::SetMaxUnlockLevelId(20);
    UIMgr::Instance()->ShowAlert(MainDebugDataAlert::kKey, {.showBlackBgType = kNoMask});
    const Ref<MainDebugDataAlert> window = driver.WaitForWindow("MainDebugDataAlert").As<MainDebugDataAlert>();
    window->ReduceLevel100();
    EXPECT_EQ(PlayerData::MaxUnlockLevelId(), 1);
    window->ReduceLevel1();
    EXPECT_EQ(PlayerData::MaxUnlockLevelId(), 1);
    window->AddLevel10();
    EXPECT_EQ(PlayerData::MaxUnlockLevelId(), 11);
}

}

namespace {

TEST_F(PanelStage, TheSwitchWindowsSuperColourGoesToItsTopAndOff) {
    ActivityData& events = PlayerData::GetActivityData();
    events.SuperColorState = 1;
    events.SuperColorWinStreakCount = 4;
    UIMgr::Instance()->ShowAlert(MainDebugFuncAlert::kKey, {.showBlackBgType = kNoMask});
    const Ref<MainDebugFuncAlert> window = driver.WaitForWindow("MainDebugFuncAlert").As<MainDebugFuncAlert>();
    EXPECT_EQ(window->SuperColorText->TextStr(), "超级彩球 4");
    window->SuperColorTestB->Click();
    EXPECT_EQ(window->SuperColorText->TextStr(), "超级彩球 Max");
    EXPECT_EQ(std::tie(events.SuperColorState, events.SuperColorWinStreakCount), std::tuple(2, 10));
    window->SuperColorTestB->Click();
    EXPECT_EQ(window->SuperColorText->TextStr(), "普通彩球");
    EXPECT_EQ(events.SuperColorState, 0);
    EXPECT_FALSE(events.IsActivityOpening(ActivityType::SuperColor));
}

}

namespace {

TEST_F(PanelStage, TheRewardFlightsSetGrowsToSeventeenEntriesInItsOrder) {
    UIMgr::Instance()->ShowAlert(MainDebugFlyRewardsAlert::kKey, {.showBlackBgType = kNoMask});
    const auto window = driver.WaitForWindow("MainDebugFlyRewardsAlert").As<MainDebugFlyRewardsAlert>();
    EXPECT_EQ(window->Rewards().ToStr(), "2_500");
    window->OnReduceBtnClicked();
    EXPECT_EQ(window->Count(), 1);
    for (int i = 0; i < 20; ++i) window->OnAddBtnClicked();
    EXPECT_EQ(window->Count(), 17);
    std::vector<std::pair<int, int64_t>> entries;
    for (const RewardConfig& reward : window->Rewards().rewardConfigList)
        entries.push_back({reward.itemId, reward.rewardTime});
    // The five card packs (61 to 65) are left out while the card collection is hidden, as every reward set leaves them.
    const std::vector<std::pair<int, int64_t>> expected{{2, 0},  {21, 3600}, {22, 3600}, {23, 3600}, {11, 0}, {12, 0},
                                                        {13, 0}, {14, 0},    {41, 0},    {21, 0},    {22, 0}, {23, 0}};
    EXPECT_EQ(entries, expected);
}

}

namespace {

// The id picks the row; the priority is read only for a row that the id picks, so a bad priority for an id that no
// row has is told as that id, and one for a row that has it as a malformed entry that changes nothing.
TEST_F(PanelStage, TheConsolesNoticesAreSeenAwayFromTheEditorAndThePriorityIsReadForItsRowOnly) {
    ActivityListVo gift{.Id = 12, .Priority = 5}, pass{.Id = 30, .Priority = 7};
    const auto kept = ActivityMgr::popupActivityList;
    ActivityMgr::popupActivityList = {&gift, &pass};
    const auto shows = [&](std::string_view notice) {
        driver.Step();
        return driver.Describe().find(notice) != std::string::npos;
    };
    Other_GM::ReplacePopupPriority("99=>x");
    EXPECT_TRUE(shows("活动id填写错误！"));
    driver.Wait(2.1f);
    Other_GM::ReplacePopupPriority("12=>x");
    EXPECT_TRUE(shows("输入错误！提示：id=>Priority"));
    EXPECT_EQ(gift.Priority, 5);
    driver.Wait(2.1f);
    Other_GM::ReplacePopupPriority("30=>3");
    EXPECT_TRUE(shows("活动优先级修改成功！"));
    EXPECT_EQ(ActivityMgr::popupActivityList.front(), &pass) << "re-sorted by priority";
    ActivityMgr::popupActivityList = kept;
    driver.Wait(2.1f);
    // Away from the level editor, whose pool of notices is its own, a refused limit is told too, and breaks nothing.
    DebugInterface::Instance().ChangeMaxLvMaxScene({"x", ""});
    EXPECT_TRUE(shows("关卡修改失败！"));
    driver.Wait(2.1f);
    KVAdDebugOverride::TrySetUsdFromString(KVAdDebugOverride::Target::RvNative, "abc");
    EXPECT_TRUE(shows("报价格式无效，请输入数字（如 0.3 或 2.5）"));
}

}
