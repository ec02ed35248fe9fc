/*
 * Builds the console's menu: a long run of AddFunction calls ties a title and a path of groups to
 * a call on the one DebugInterface. Filling the menu runs none of the actions; a lambda fetches
 * the DebugInterface when it is itself called. An entry is a plain button, a field with one typed
 * text, or a set of fields whose texts arrive together. Entries whose title depends on a state are
 * wrapped in Named, which adds a callback for the label. The effects lie in DebugInterface, while
 * titles, paths, prompts and fixed arguments are set here.
 */
#include "game/debug/DebugInterface.h"

#include "game/debug/DebugMenu.h"
#include "game/player/PlayerData.h"

namespace {

// Short form for the lambdas below. They capture nothing and call this when they run, so they hold
// no pointer to the DebugInterface, and adding an entry does not need the object to exist yet.
DebugInterface& Do() { return DebugInterface::Instance(); }

// Node stands for whatever entry type an AddFunction overload returns, so the same helper wraps a
// button as well as a typed entry such as 弹窗次数. The reference is used at once, before the next
// entry is added, and is handed back unchanged. Inside this template the name hides any other type
// called Node.
template <class Node>
Node& Named(Node& entry, std::function<std::string()> label) {
    entry.AddNameCallback(std::move(label));
    return entry;
}

}

DebugInterface& DebugInterface::Instance() {
    // Built on the first call and kept until the program ends; the language makes the construction
    // happen once even if two threads arrive together. Callers get a reference to this one object,
    // so state kept in it is shared by the actions and the label callbacks.
    static DebugInterface instance;
    return instance;
}

// The whole menu, in the order in which the browser lists it.
void DebugConfig::AddCatalogue() {
    // A button takes four things: title, action, path from the outer group to the inner one, and a
    // string that spells the method the action calls. The compiler does not check that string, so
    // renaming a method means changing it here by hand too. Entries with typed texts have a prompt
    // before the path and no such string.
    AddFunction(
        "清除所有数据", [] { Do().PlayerData_ClearData(); }, {"清除数据"}, "DebugInterface.PlayerData_ClearData");
    AddFunction(
        "清除商店评价", [] { Do().PlayerData_ClearStoreReview(); }, {"清除数据"},
        "DebugInterface.PlayerData_ClearStoreReview");
    // Two names in the path put the entry one group deeper, 体力 inside 玩家数据. Groups are given by
    // literal text, so a name spelled differently in one entry no longer names the same group as
    // its neighbours.
    AddFunction("体力+1", [] { Do().PlayerData_AddLive(); }, {"玩家数据", "体力"}, "DebugInterface.PlayerData_AddLive");
    AddFunction(
        "体力+5", [] { Do().PlayerData_Add5Lives(); }, {"玩家数据", "体力"}, "DebugInterface.PlayerData_Add5Lives");
    AddFunction(
        "清空体力", [] { Do().PlayerData_ClearLife(); }, {"玩家数据", "体力"}, "DebugInterface.PlayerData_ClearLife");
    // The five steps up share PlayerData_AddWinStreak and differ in the argument, so the string at
    // the end is the same for all of them and does not tell them apart. Title and argument are
    // separate literals: the entry 连胜+20 passes 20 because its lambda says so, and a change to one
    // needs the same change to the other.
    AddFunction(
        "连胜+1", [] { Do().PlayerData_AddWinStreak(1); }, {"玩家数据", "连胜"},
        "DebugInterface.PlayerData_AddWinStreak");
    AddFunction(
        "连胜+5", [] { Do().PlayerData_AddWinStreak(5); }, {"玩家数据", "连胜"},
        "DebugInterface.PlayerData_AddWinStreak");
    AddFunction(
        "连胜+20", [] { Do().PlayerData_AddWinStreak(20); }, {"玩家数据", "连胜"},
        "DebugInterface.PlayerData_AddWinStreak");
    AddFunction(
        "连胜+50", [] { Do().PlayerData_AddWinStreak(50); }, {"玩家数据", "连胜"},
        "DebugInterface.PlayerData_AddWinStreak");
    AddFunction(
        "连胜+100", [] { Do().PlayerData_AddWinStreak(100); }, {"玩家数据", "连胜"},
        "DebugInterface.PlayerData_AddWinStreak");
    AddFunction(
        "连胜清零", [] { Do().PlayerData_ClearWinStreak(); }, {"玩家数据", "连胜"},
        "DebugInterface.PlayerData_ClearWinStreak");
    // Here the amount is part of the method's name instead of an argument, and adding and reducing
    // are separate methods. Another fixed amount therefore needs another method in DebugInterface;
    // the typed entry at the end of the group covers the rest.
    AddFunction(
        "金币+1000", [] { Do().PlayerData_Add1000Coin(); }, {"玩家数据", "金币"},
        "DebugInterface.PlayerData_Add1000Coin");
    AddFunction(
        "金币-1000", [] { Do().PlayerData_Reduce1000Coin(); }, {"玩家数据", "金币"},
        "DebugInterface.PlayerData_Reduce1000Coin");
    AddFunction(
        "金币+10000", [] { Do().PlayerData_Add10000Coin(); }, {"玩家数据", "金币"},
        "DebugInterface.PlayerData_Add10000Coin");
    AddFunction(
        "金币-10000", [] { Do().PlayerData_Reduce10000Coin(); }, {"玩家数据", "金币"},
        "DebugInterface.PlayerData_Reduce10000Coin");
    AddFunction(
        "清空金币", [] { Do().PlayerData_ClearCoin(); }, {"玩家数据", "金币"}, "DebugInterface.PlayerData_ClearCoin");
    // The typed form: the action receives one text, and 金币数量 is the prompt. The lambda passes on
    // whatever it is given, so turning it into a number and dealing with an empty or non-numeric
    // text is left to PlayerData_SetCoinCount.
    AddFunction("设置金币数量", [](const std::string& text) { Do().PlayerData_SetCoinCount(text); }, "金币数量",
                {"玩家数据", "金币"});
    // The prompt is the account id rather than a fixed text. AccountId() is an argument, so it is
    // read once, while the menu is being filled; an id that changes later is not picked up here
    // until AddCatalogue runs again. PlayerData therefore has to be usable by the time
    // AddCatalogue is called.
    AddFunction("显示id", [](const std::string& text) { Do().PlayerData_ShowId(text); }, PlayerData::AccountId(),
                {"玩家数据"});
    AddFunction(
        "重置昵称修改次数", [] { Do().PlayerData_ResetNameChangeCount(); }, {"玩家数据", "昵称修改次数"},
        "DebugInterface.PlayerData_ResetNameChangeCount");
    AddFunction(
        "星星+1000", [] { Do().HelpScene_Add1000Star(); }, {"装修场景"}, "DebugInterface.HelpScene_Add1000Star");
    AddFunction(
        "星星-1000", [] { Do().HelpScene_Reduce1000Star(); }, {"装修场景"}, "DebugInterface.HelpScene_Reduce1000Star");
    AddFunction("星星+10", [] { Do().HelpScene_Add10Star(); }, {"装修场景"}, "DebugInterface.HelpScene_Add10Star");
    AddFunction(
        "星星-10", [] { Do().HelpScene_Reduce10Star(); }, {"装修场景"}, "DebugInterface.HelpScene_Reduce10Star");
    // The scene steps do not follow one naming pattern: 场景+1 calls AddHelpScene1 while 场景-1 calls
    // ReduceScene1, and the first and last scene use the HelpScene_ prefix again. Look a method up
    // from its entry rather than by prefix.
    AddFunction("场景+1", [] { Do().AddHelpScene1(); }, {"装修场景"}, "DebugInterface.AddHelpScene1");
    AddFunction("场景+10", [] { Do().AddHelpScene10(); }, {"装修场景"}, "DebugInterface.AddHelpScene10");
    AddFunction("场景-1", [] { Do().ReduceScene1(); }, {"装修场景"}, "DebugInterface.ReduceScene1");
    AddFunction("场景-10", [] { Do().ReduceScene10(); }, {"装修场景"}, "DebugInterface.ReduceScene10");
    AddFunction("第一场景", [] { Do().HelpScene_1(); }, {"装修场景"}, "DebugInterface.HelpScene_1");
    AddFunction("最后一场景", [] { Do().HelpScene_Max(); }, {"装修场景"}, "DebugInterface.HelpScene_Max");
    AddFunction("选择场景", [](const std::string& text) { Do().HelpScene_Selected(text); }, "装修场景id", {"装修场景"});
    // 转盘大奖 is the title given at creation; the callback asks Spin_BigRewardTest_Title when it is
    // run, so the label can follow a state that changes after the menu has been filled. The action
    // and the title are separate methods, and their names need not match, so a new entry of this
    // kind needs both.
    Named(AddFunction(
              "转盘大奖", [] { Do().Spin_BigRewards(); }, {"转盘"}, "DebugInterface.Spin_BigRewards"),
          [] { return Do().Spin_BigRewardTest_Title(); });
    Named(AddFunction(
              "转盘去广告", [] { Do().Spin_RemoveAds(); }, {"转盘"}, "DebugInterface.Spin_RemoveAds"),
          [] { return Do().Spin_AdTest_Title(); });
    AddFunction("重置转盘", [] { Do().Spin_Reset(); }, {"转盘"}, "DebugInterface.Spin_Reset");
    // The typed entry takes a level id. The steps after it take nothing: size and direction are in
    // the method, from 1 to 1000 in powers of ten both ways. The title repeats them by hand, so
    // after copying a line check it against the method, as 关卡-100 against Level_ReduceLevel100.
    AddFunction("选择关卡", [](const std::string& text) { Do().Level_StartSelectedLevel(text); }, "关卡id", {"关卡"});
    AddFunction("关卡+1", [] { Do().Level_AddLevel1(); }, {"关卡"}, "DebugInterface.Level_AddLevel1");
    AddFunction("关卡+10", [] { Do().Level_AddLevel10(); }, {"关卡"}, "DebugInterface.Level_AddLevel10");
    AddFunction("关卡+100", [] { Do().Level_AddLevel100(); }, {"关卡"}, "DebugInterface.Level_AddLevel100");
    AddFunction("关卡+1000", [] { Do().Level_AddLevel1000(); }, {"关卡"}, "DebugInterface.Level_AddLevel1000");
    AddFunction("关卡-1", [] { Do().Level_ReduceLevel1(); }, {"关卡"}, "DebugInterface.Level_ReduceLevel1");
    AddFunction("关卡-10", [] { Do().Level_ReduceLevel10(); }, {"关卡"}, "DebugInterface.Level_ReduceLevel10");
    AddFunction("关卡-100", [] { Do().Level_ReduceLevel100(); }, {"关卡"}, "DebugInterface.Level_ReduceLevel100");
    AddFunction("关卡-1000", [] { Do().Level_ReduceLevel1000(); }, {"关卡"}, "DebugInterface.Level_ReduceLevel1000");
    AddFunction("第一关", [] { Do().Level_1(); }, {"关卡"}, "DebugInterface.Level_1");
    AddFunction("最后一关", [] { Do().Level_Max(); }, {"关卡"}, "DebugInterface.Level_Max");
    // The limit of 9999 is prompt text here. The lambda hands the typed text over without
    // comparing it, so changing the prompt does not change what SetMaxditLevel accepts.
    AddFunction("可编辑关卡数", [](const std::string& text) { Do().SetMaxditLevel(text); }, "可编辑关卡数，最多9999",
                {"关卡"});
    AddFunction("救援关卡", [] { Do().OpenRescueLevelView(); }, {"关卡"}, "DebugInterface.OpenRescueLevelView");
    // A typed entry can have a changing label too: Named wraps the overload with a prompt in the
    // same way as a button. The path ends in the same words as the title, so the entry sits in a
    // group of its own name.
    Named(AddFunction("弹窗次数", [](const std::string& text) { Do().Activity_PopCount(text); }, "弹窗次数",
                      {"活动", "弹窗次数"}),
          [] { return Do().GetNameActivity_PopCount(); });
    AddFunction(
        "进度+1", [] { Do().LevelPassActivity_AddLevelProgress(); }, {"活动", "通关活动"},
        "DebugInterface.LevelPassActivity_AddLevelProgress");
    AddFunction(
        "重置关卡数据", [] { Do().LevelPassActivity_ResetLevelProgress(); }, {"活动", "通关活动"},
        "DebugInterface.LevelPassActivity_ResetLevelProgress");
    // The three reward tests have a method each, numbered 1 to 3, and take no argument. A fourth
    // would need its own method in DebugInterface besides an entry here.
    AddFunction(
        "测试通关奖励1", [] { Do().LevelPassActivity_SetLevelPass1(); }, {"活动", "通关活动"},
        "DebugInterface.LevelPassActivity_SetLevelPass1");
    AddFunction(
        "测试通关奖励2", [] { Do().LevelPassActivity_SetLevelPass2(); }, {"活动", "通关活动"},
        "DebugInterface.LevelPassActivity_SetLevelPass2");
    AddFunction(
        "测试通关奖励3", [] { Do().LevelPassActivity_SetLevelPass3(); }, {"活动", "通关活动"},
        "DebugInterface.LevelPassActivity_SetLevelPass3");
    // The title 等级+1 comes back under BattlePass, Merge and MonthlyGift, and 重置数据 under several
    // more groups. Titles are unique within their path but not across the menu, so a title alone
    // does not tell which activity is meant; the path or the method name does.
    AddFunction("等级+1", [] { Do().Collect_AddStage(); }, {"活动", "阶段奖励"}, "DebugInterface.Collect_AddStage");
    AddFunction(
        "等级-1", [] { Do().Collect_ReduceStage(); }, {"活动", "阶段奖励"}, "DebugInterface.Collect_ReduceStage");
    AddFunction(
        "重置数据", [] { Do().Collect_ResetStage(); }, {"活动", "阶段奖励"}, "DebugInterface.Collect_ResetStage");
    AddFunction(
        "重置任务", [] { Do().NewFriend_ResetTask(); }, {"活动", "新手任务"}, "DebugInterface.NewFriend_ResetTask");
    // 50人竞赛 is served by the methods with the Cup_ prefix. Steps of 10 and 100 are buttons and 自定义
    // takes the amount as text. The same trio, with three methods each, serves the cakes, boxes,
    // energy and coin challenge progress further down.
    AddFunction("奖杯+10", [] { Do().Cup_Add10MyCup(); }, {"活动", "50人竞赛"}, "DebugInterface.Cup_Add10MyCup");
    AddFunction("奖杯+100", [] { Do().Cup_Add100MyCup(); }, {"活动", "50人竞赛"}, "DebugInterface.Cup_Add100MyCup");
    AddFunction("奖杯+自定义", [](const std::string& text) { Do().Cup_AddMyCup(text); }, "增加数量",
                {"活动", "50人竞赛"});
    Named(AddFunction(
              "改变Battle主题", [] { Do().BattlePass_SetTheme(); }, {"活动", "BattlePass"},
              "DebugInterface.BattlePass_SetTheme"),
          [] { return Do().BattlePass_SetTheme_Title(); });
    AddFunction(
        "蛋糕+10", [] { Do().BattlePass_Add10Cake(); }, {"活动", "BattlePass"}, "DebugInterface.BattlePass_Add10Cake");
    AddFunction(
        "蛋糕+100", [] { Do().BattlePass_Add100Cake(); }, {"活动", "BattlePass"},
        "DebugInterface.BattlePass_Add100Cake");
    AddFunction("蛋糕+自定义", [](const std::string& text) { Do().BattlePass_AddCake(text); }, "增加数量",
                {"活动", "BattlePass"});
    AddFunction(
        "等级+1", [] { Do().BattlePass_AddStage(); }, {"活动", "BattlePass"}, "DebugInterface.BattlePass_AddStage");
    AddFunction(
        "等级-1", [] { Do().BattlePass_ReduceStage(); }, {"活动", "BattlePass"},
        "DebugInterface.BattlePass_ReduceStage");
    AddFunction(
        "显示二次确认界面", [] { Do().BattlePass_ShowLastChance(); }, {"活动", "BattlePass"},
        "DebugInterface.BattlePass_ShowLastChance");
    AddFunction(
        "重置引导", [] { Do().BattlePass_ResetGuide(); }, {"活动", "BattlePass"},
        "DebugInterface.BattlePass_ResetGuide");
    AddFunction(
        "重置数据", [] { Do().BattlePass_ResetStage(); }, {"活动", "BattlePass"},
        "DebugInterface.BattlePass_ResetStage");
    // The two themes have an action and a title method each, told apart by the 1 or 2 inside the
    // name. The entries look almost alike, so after copying one make sure that the title, the
    // action, the string and the label callback all carry the same digit.
    Named(AddFunction(
              "改变merge1主题", [] { Do().Merge_SetMerge1Theme(); }, {"活动", "Merge"},
              "DebugInterface.Merge_SetMerge1Theme"),
          [] { return Do().Merge_SetMerge1Theme_Title(); });
    Named(AddFunction(
              "改变merge2主题", [] { Do().Merge_SetMerge2Theme(); }, {"活动", "Merge"},
              "DebugInterface.Merge_SetMerge2Theme"),
          [] { return Do().Merge_SetMerge2Theme_Title(); });
    AddFunction("箱子+10", [] { Do().Merge_Add10Box(); }, {"活动", "Merge"}, "DebugInterface.Merge_Add10Box");
    AddFunction("箱子+100", [] { Do().Merge_Add100Box(); }, {"活动", "Merge"}, "DebugInterface.Merge_Add100Box");
    AddFunction("箱子+自定义", [](const std::string& text) { Do().Merge_AddBox(text); }, "增加数量", {"活动", "Merge"});
    AddFunction("等级+1", [] { Do().Merge_AddLevel(); }, {"活动", "Merge"}, "DebugInterface.Merge_AddLevel");

    AddFunction("等级-1", [] { Do().Merge_ReduceLevel(); }, {"活动", "Merge"}, "DebugInterface.Merge_ReduceLevel");
    AddFunction(
        "铺满所有道具", [] { Do().Merge_ShowAllItems(); }, {"活动", "Merge"}, "DebugInterface.Merge_ShowAllItems");
    AddFunction(
        "Merge4死局棋盘", [] { Do().Merge4_SetDeadlockBoard(); }, {"活动", "Merge"},
        "DebugInterface.Merge4_SetDeadlockBoard");
    // Several fields make one action: the texts arrive as one list in the order of the prompts, so
    // index 0 is which Merge and index 1 the number of times. Swapping the prompts would swap the
    // meaning of the texts with no compile error. The vector type is written out because two bare
    // literals in braces could also be read as a std::string made from a pair of iterators.
    AddFunction("设置Merge打开次数", [](const DebugArguments& texts) { Do().SetMergeOpenTimes(texts); },
                std::vector<std::string>{"第几个Merge", "次数"}, {"活动", "Merge"});
    AddFunction(
        "重置所有Merge打开次数", [] { Do().ResetAllMergeOpenTimes(); }, {"活动", "Merge"},
        "DebugInterface.ResetAllMergeOpenTimes");
    AddFunction(
        "重置自动合并数据", [] { Do().Merge_ResetAutoMerge(); }, {"活动", "Merge"},
        "DebugInterface.Merge_ResetAutoMerge");
    AddFunction(
        "重置本期数据", [] { Do().Merge_ResetPeriodData(); }, {"活动", "Merge"},
        "DebugInterface.Merge_ResetPeriodData");
    AddFunction(
        "重置礼包购买次数", [] { Do().Merge_ResetGiftBuyTimes(); }, {"活动", "Merge"},
        "DebugInterface.Merge_ResetGiftBuyTimes");
    AddFunction("重置数据", [] { Do().Merge_Reset(); }, {"活动", "Merge"}, "DebugInterface.Merge_Reset");
    Named(AddFunction(
              "机器人等级", [] { Do().OneOnOne_ChangeRobotCfg(); }, {"活动", "1v1"},
              "DebugInterface.OneOnOne_ChangeRobotCfg"),
          [] { return Do().OneOnOne_ChangeRobotCfg_Title(); });
    AddFunction("重置数据", [] { Do().OneOnOne_Reset(); }, {"活动", "1v1"}, "DebugInterface.OneOnOne_Reset");
    AddFunction("能量+10", [] { Do().OneOnOne_Add10Energy(); }, {"活动", "1v1"}, "DebugInterface.OneOnOne_Add10Energy");
    AddFunction(
        "能量+100", [] { Do().OneOnOne_Add100Energy(); }, {"活动", "1v1"}, "DebugInterface.OneOnOne_Add100Energy");
    AddFunction("能量+自定义", [](const std::string& text) { Do().OneOnOne_AddEnergy(text); }, "增加数量",
                {"活动", "1v1"});
    AddFunction(
        "模拟胜利", [] { Do().BalloonDog_SimulateSuccess(); }, {"活动", "气球狗"},
        "DebugInterface.BalloonDog_SimulateSuccess");
    AddFunction(
        "模拟失败", [] { Do().BalloonDog_SimulateFail(); }, {"活动", "气球狗"},
        "DebugInterface.BalloonDog_SimulateFail");
    AddFunction(
        "清除数据", [] { Do().BalloonDog_ClearData(); }, {"活动", "气球狗"}, "DebugInterface.BalloonDog_ClearData");
    // 小狗赛跑 is handled by the CumulativeWins_ methods, so group title and code name do not resemble
    // each other. 模拟胜利 also stands under 气球狗 and 气球竞赛, where it calls BalloonDog_SimulateSuccess
    // and BalloonRace_SimulateWin. Unlike those two groups, this one has no entry for losing.
    AddFunction(
        "模拟胜利", [] { Do().CumulativeWins_SimulateWin(); }, {"活动", "小狗赛跑"},
        "DebugInterface.CumulativeWins_SimulateWin");
    AddFunction(
        "清除数据", [] { Do().CumulativeWins_ClearData(); }, {"活动", "小狗赛跑"},
        "DebugInterface.CumulativeWins_ClearData");
    AddFunction(
        "模拟胜利", [] { Do().BalloonRace_SimulateWin(); }, {"活动", "气球竞赛"},
        "DebugInterface.BalloonRace_SimulateWin");
    AddFunction(
        "模拟失败", [] { Do().BalloonRace_SimulateLose(); }, {"活动", "气球竞赛"},
        "DebugInterface.BalloonRace_SimulateLose");
    AddFunction(
        "清除数据", [] { Do().BalloonRace_ClearData(); }, {"活动", "气球竞赛"}, "DebugInterface.BalloonRace_ClearData");
    AddFunction(
        "进度+10", [] { Do().CoinChallenge_Add10Count(); }, {"活动", "金币挑战"},
        "DebugInterface.CoinChallenge_Add10Count");
    AddFunction(
        "进度+100", [] { Do().CoinChallenge_Add100Count(); }, {"活动", "金币挑战"},
        "DebugInterface.CoinChallenge_Add100Count");
    AddFunction("进度+自定义", [](const std::string& text) { Do().CoinChallenge_AddCount(text); }, "增加数量",
                {"活动", "金币挑战"});
    AddFunction(
        "重置数据", [] { Do().CoinChallenge_Reset(); }, {"活动", "金币挑战"}, "DebugInterface.CoinChallenge_Reset");
    AddFunction(
        "设置为打折状态", [] { Do().CoinChallenge_SetDiscountState(); }, {"活动", "金币挑战"},
        "DebugInterface.CoinChallenge_SetDiscountState");
    AddFunction(
        "增加100进度", [] { Do().PiggyBank_Add100Progress(); }, {"活动", "小猪存钱罐"},
        "DebugInterface.PiggyBank_Add100Progress");
    AddFunction(
        "增加1000进度", [] { Do().PiggyBank_Add1000Progress(); }, {"活动", "小猪存钱罐"},
        "DebugInterface.PiggyBank_Add1000Progress");
    AddFunction(
        "设置为打折状态", [] { Do().PiggyBank_SetDiscountState(); }, {"活动", "小猪存钱罐"},
        "DebugInterface.PiggyBank_SetDiscountState");
    // The additions come in steps of 1, 10 and 100, but the menu offers no partial removal: the
    // one way down is the entry that clears them all. To test with 3, clear and then use the first
    // entry three times.
    AddFunction(
        "增加1个铲子", [] { Do().MysteriousPalace_Add1Pick(); }, {"活动", "神秘宫殿"},
        "DebugInterface.MysteriousPalace_Add1Pick");
    AddFunction(
        "增加10个铲子", [] { Do().MysteriousPalace_Add10Pick(); }, {"活动", "神秘宫殿"},
        "DebugInterface.MysteriousPalace_Add10Pick");
    AddFunction(
        "增加100个铲子", [] { Do().MysteriousPalace_Add100Pick(); }, {"活动", "神秘宫殿"},
        "DebugInterface.MysteriousPalace_Add100Pick");
    AddFunction(
        "清除所有铲子", [] { Do().MysteriousPalace_ClearAllPick(); }, {"活动", "神秘宫殿"},
        "DebugInterface.MysteriousPalace_ClearAllPick");
    AddFunction(
        "前进1个关卡", [] { Do().MysteriousPalace_GoForwardStage(); }, {"活动", "神秘宫殿"},
        "DebugInterface.MysteriousPalace_GoForwardStage");
    AddFunction(
        "后退1个关卡", [] { Do().MysteriousPalace_GoBackwardStage(); }, {"活动", "神秘宫殿"},
        "DebugInterface.MysteriousPalace_GoBackwardStage");
    AddFunction(
        "重新生成棋盘", [] { Do().MysteriousPalace_RegenerateBoard(); }, {"活动", "神秘宫殿"},
        "DebugInterface.MysteriousPalace_RegenerateBoard");
    AddFunction(
        "重置数据", [] { Do().MysteriousPalace_ResetData(); }, {"活动", "神秘宫殿"},
        "DebugInterface.MysteriousPalace_ResetData");
    AddFunction(
        "打印位置信息", [] { Do().MysteriousPalace_PrintPositionData(); }, {"活动", "神秘宫殿"},
        "DebugInterface.MysteriousPalace_PrintPositionData");
    AddFunction(
        "重置数据", [] { Do().ThreeRowGift_ResetData(); }, {"活动", "限时礼包"},
        "DebugInterface.ThreeRowGift_ResetData");
    // The stage is passed as the title shows it, counted from 1. The mission entries further down
    // count their stages from 0, so do not carry the argument over from one to the other.
    AddFunction(
        "阶段1", [] { Do().OpenReturnRewardAlert(1); }, {"活动", "回归奖励"}, "DebugInterface.OpenReturnRewardAlert");
    AddFunction(
        "阶段2", [] { Do().OpenReturnRewardAlert(2); }, {"活动", "回归奖励"}, "DebugInterface.OpenReturnRewardAlert");
    AddFunction(
        "阶段3", [] { Do().OpenReturnRewardAlert(3); }, {"活动", "回归奖励"}, "DebugInterface.OpenReturnRewardAlert");
    AddFunction("签到+1", [] { Do().DailySign_Add(); }, {"活动", "签到"}, "DebugInterface.DailySign_Add");
    AddFunction("签到第7天", [] { Do().DailySign_AddToSix(); }, {"活动", "签到"}, "DebugInterface.DailySign_AddToSix");
    AddFunction("签到重置", [] { Do().DailySign_Reset(); }, {"活动", "签到"}, "DebugInterface.DailySign_Reset");
    AddFunction(
        "签到B", [] { Do().DailySign_OpenLayoutB(); }, {"活动", "签到"}, "DebugInterface.DailySign_OpenLayoutB");
    // 新签到 has its own methods with the NewDailySign_ prefix. The titles differ from those of 签到 by
    // one character, so watch the prefix when changing either group.
    AddFunction("新签到+1", [] { Do().NewDailySign_Add(); }, {"活动", "新签到"}, "DebugInterface.NewDailySign_Add");
    AddFunction(
        "新签到第7天", [] { Do().NewDailySign_AddToSix(); }, {"活动", "新签到"},
        "DebugInterface.NewDailySign_AddToSix");
    AddFunction(
        "新签到重置", [] { Do().NewDailySign_Reset(); }, {"活动", "新签到"}, "DebugInterface.NewDailySign_Reset");
    // The methods of 卡牌系统 have no common prefix, and some of their names are broad. ClearGuide,
    // for one, is behind 重置引导 in this group, while the entry of the same title in the 引导 group
    // calls ResetGuide. Go by the path to find the right one.
    AddFunction(
        "随机开卡包", [] { Do().OpenOneRandomCard(); }, {"活动", "卡牌系统"}, "DebugInterface.OpenOneRandomCard");
    AddFunction("开LV5卡包", [] { Do().OpenCardPack(5); }, {"活动", "卡牌系统"}, "DebugInterface.OpenCardPack");
    // Both texts come in one call, the level of the packs first and their number second. The
    // prompt lets the level be left out, which makes all packs random. The lambda does not look at
    // this, so telling the two cases apart is up to OpenMulCardPacks.
    AddFunction("开多个卡包", [](const DebugArguments& texts) { Do().OpenMulCardPacks(texts); },
                std::vector<std::string>{"卡包等级(不填就全随机)", "卡包数量"}, {"活动", "卡牌系统"});
    AddFunction(
        "收集全部(差一张)", [] { Do().CollectAllCardsLeftOne(); }, {"活动", "卡牌系统"},
        "DebugInterface.CollectAllCardsLeftOne");
    // Deck ids and card ids are both typed as plain text, so the prompt is what tells the user
    // which is wanted: 卡组ID for a whole deck, 卡牌ID for a single card.
    AddFunction("集齐某一卡组", [](const std::string& text) { Do().CollectOneDeck(text); }, "卡组ID",
                {"活动", "卡牌系统"});
    AddFunction("添加某张卡", [](const std::string& text) { Do().AddOneCard(text); }, "卡牌ID", {"活动", "卡牌系统"});
    AddFunction("移除某张卡", [](const std::string& text) { Do().RemoveOneCard(text); }, "卡牌ID",
                {"活动", "卡牌系统"});
    AddFunction("移除某组卡", [](const std::string& text) { Do().RemoveOneDeck(text); }, "卡组ID",
                {"活动", "卡牌系统"});
    AddFunction("移除所有卡", [] { Do().RemoveAllCards(); }, {"活动", "卡牌系统"}, "DebugInterface.RemoveAllCards");
    // AddStar has two forms. The buttons pass a number, and the typed entry after them passes its
    // text to the overload for strings. The literal has to stay a number: with quotes round it,
    // the call would go to the other overload.
    AddFunction("增加1星星", [] { Do().AddStar(1); }, {"活动", "卡牌系统"}, "DebugInterface.AddStar");
    AddFunction("增加10星星", [] { Do().AddStar(10); }, {"活动", "卡牌系统"}, "DebugInterface.AddStar");
    AddFunction("增加100星星", [] { Do().AddStar(100); }, {"活动", "卡牌系统"}, "DebugInterface.AddStar");
    AddFunction("增加星星", [](const std::string& text) { Do().AddStar(text); }, "数量", {"活动", "卡牌系统"});
    AddFunction("清空所有星星", [] { Do().ResetStar(); }, {"活动", "卡牌系统"}, "DebugInterface.ResetStar");
    AddFunction("重置赠送次数", [] { Do().ResetSendTimes(); }, {"活动", "卡牌系统"}, "DebugInterface.ResetSendTimes");
    AddFunction(
        "重置索取次数", [] { Do().ResetRequestTimes(); }, {"活动", "卡牌系统"}, "DebugInterface.ResetRequestTimes");
    AddFunction(
        "重置收集次数", [] { Do().ResetCardCollectTimes(); }, {"活动", "卡牌系统"},
        "DebugInterface.ResetCardCollectTimes");
    AddFunction("重置引导", [] { Do().ClearGuide(); }, {"活动", "卡牌系统"}, "DebugInterface.ClearGuide");
    AddFunction("重置数据", [] { Do().ResetCardData(); }, {"活动", "卡牌系统"}, "DebugInterface.ResetCardData");
    AddFunction(
        "打开开始通知界面", [] { Do().OpenStartNotifyAlert(); }, {"活动", "卡牌系统"},
        "DebugInterface.OpenStartNotifyAlert");
    AddFunction(
        "打开结束通知界面", [] { Do().OpenEndNotifyAlert(); }, {"活动", "卡牌系统"},
        "DebugInterface.OpenEndNotifyAlert");
    AddFunction(
        "重置下载标记", [] { Do().ResetCardDownloadFlag(); }, {"活动", "卡牌系统"},
        "DebugInterface.ResetCardDownloadFlag");
    AddFunction(
        "一键满足卡包礼包显示条件", [] { Do().SetCardGiftShowConditions(); }, {"活动", "卡牌系统"},
        "DebugInterface.SetCardGiftShowConditions");
    AddFunction(
        "重置卡包礼包弹窗次数", [] { Do().ResetCardGiftPopTimes(); }, {"活动", "卡牌系统"},
        "DebugInterface.ResetCardGiftPopTimes");
    AddFunction("删除徽章配置", [](const std::string& text) { Do().RemoveBadgeCFGItem(text); }, "徽章ID",
                {"活动", "卡牌系统"});
    // The first text says which task and the second how much progress. 任务系统1 and 任务系统2 have
    // separate methods throughout, though some of the first system's carry no number in their
    // name, such as CompleteStageMissions and CompleteAllMissions.
    AddFunction("添加任务系统1进度", [](const DebugArguments& texts) { Do().AddMission1Progress(texts); },
                std::vector<std::string>{"第几个任务", "进度"}, {"活动", "任务系统1"});
    // The stage argument counts from 0 while the title counts from 1: 第一阶段 passes 0 and 第四阶段
    // passes 3. An entry for a further stage passes its number less one.
    AddFunction(
        "完成第一阶段所有任务", [] { Do().CompleteStageMissions(0); }, {"活动", "任务系统1"},
        "DebugInterface.CompleteStageMissions");
    AddFunction(
        "完成第二阶段所有任务", [] { Do().CompleteStageMissions(1); }, {"活动", "任务系统1"},
        "DebugInterface.CompleteStageMissions");
    AddFunction(
        "完成第三阶段所有任务", [] { Do().CompleteStageMissions(2); }, {"活动", "任务系统1"},
        "DebugInterface.CompleteStageMissions");
    AddFunction(
        "完成第四阶段所有任务", [] { Do().CompleteStageMissions(3); }, {"活动", "任务系统1"},
        "DebugInterface.CompleteStageMissions");
    AddFunction(
        "完成所有任务", [] { Do().CompleteAllMissions(); }, {"活动", "任务系统1"},
        "DebugInterface.CompleteAllMissions");
    AddFunction(
        "清除所有任务进度", [] { Do().ClearMission1Progress(); }, {"活动", "任务系统1"},
        "DebugInterface.ClearMission1Progress");
    AddFunction(
        "重置数据", [] { Do().ResetMission1Data(); }, {"活动", "任务系统1"}, "DebugInterface.ResetMission1Data");
    AddFunction("强制替换任务", [](const DebugArguments& texts) { Do().ReplaceMission1(texts); },
                std::vector<std::string>{"第几个任务", "任务id"}, {"活动", "任务系统1"});
    AddFunction("添加任务系统2进度", [](const DebugArguments& texts) { Do().AddMission2Progress(texts); },
                std::vector<std::string>{"第几个任务", "进度"}, {"活动", "任务系统2"});
    // The second system has one stage more than the first: 第五阶段 passes 4. The titles repeat those
    // of 任务系统1, so an entry copied from there needs the method, the string and the path changed;
    // with the old method it would act on the first system from the menu of the second.
    AddFunction(
        "完成第一阶段所有任务", [] { Do().CompleteMission2StageMissions(0); }, {"活动", "任务系统2"},
        "DebugInterface.CompleteMission2StageMissions");
    AddFunction(
        "完成第二阶段所有任务", [] { Do().CompleteMission2StageMissions(1); }, {"活动", "任务系统2"},
        "DebugInterface.CompleteMission2StageMissions");
    AddFunction(
        "完成第三阶段所有任务", [] { Do().CompleteMission2StageMissions(2); }, {"活动", "任务系统2"},
        "DebugInterface.CompleteMission2StageMissions");
    AddFunction(
        "完成第四阶段所有任务", [] { Do().CompleteMission2StageMissions(3); }, {"活动", "任务系统2"},
        "DebugInterface.CompleteMission2StageMissions");
    AddFunction(
        "完成第五阶段所有任务", [] { Do().CompleteMission2StageMissions(4); }, {"活动", "任务系统2"},
        "DebugInterface.CompleteMission2StageMissions");
    AddFunction(
        "完成所有任务", [] { Do().CompleteMission2AllMissions(); }, {"活动", "任务系统2"},
        "DebugInterface.CompleteMission2AllMissions");
    AddFunction(
        "清除所有任务进度", [] { Do().ClearMission2Progress(); }, {"活动", "任务系统2"},
        "DebugInterface.ClearMission2Progress");
    AddFunction(
        "重置数据", [] { Do().ResetMission2Data(); }, {"活动", "任务系统2"}, "DebugInterface.ResetMission2Data");
    AddFunction("强制替换任务", [](const DebugArguments& texts) { Do().ReplaceMission2(texts); },
                std::vector<std::string>{"第几个任务", "任务id"}, {"活动", "任务系统2"});
    AddFunction("重置24小时救援", [] { Do().ResetRescue24(); }, {"活动", "24小时救援"}, "DebugInterface.ResetRescue24");
    AddFunction(
        "解锁所有头像框", [] { Do().UnlockAllHeadBorders(); }, {"活动", "头像框"},
        "DebugInterface.UnlockAllHeadBorders");
    AddFunction(
        "锁定所有头像框", [] { Do().LockAllHeadBorders(); }, {"活动", "头像框"}, "DebugInterface.LockAllHeadBorders");
    AddFunction("解锁所有徽章", [] { Do().UnlockAllBadges(); }, {"活动", "徽章"}, "DebugInterface.UnlockAllBadges");
    AddFunction("删除所有徽章", [] { Do().DeleteAllBadges(); }, {"活动", "徽章"}, "DebugInterface.DeleteAllBadges");
    AddFunction(
        "打开MilestoneAlert", [] { Do().OpenMilestoneAlert(); }, {"活动", "里程碑"},
        "DebugInterface.OpenMilestoneAlert");
    AddFunction("+1秒", [] { Do().ChangeTime_AddSecond(); }, {"调时间"}, "DebugInterface.ChangeTime_AddSecond");
    AddFunction("+1分钟", [] { Do().ChangeTime_AddMinute(); }, {"调时间"}, "DebugInterface.ChangeTime_AddMinute");
    AddFunction("+1小时", [] { Do().ChangeTime_AddHour(); }, {"调时间"}, "DebugInterface.ChangeTime_AddHour");
    AddFunction("+1天", [] { Do().ChangeTime_AddDay(); }, {"调时间"}, "DebugInterface.ChangeTime_AddDay");
    AddFunction("-1秒", [] { Do().ChangeTime_RemoveSecond(); }, {"调时间"}, "DebugInterface.ChangeTime_RemoveSecond");
    AddFunction("-1分钟", [] { Do().ChangeTime_RemoveMinute(); }, {"调时间"}, "DebugInterface.ChangeTime_RemoveMinute");
    AddFunction("-1小时", [] { Do().ChangeTime_RemoveHour(); }, {"调时间"}, "DebugInterface.ChangeTime_RemoveHour");
    AddFunction("-1天", [] { Do().ChangeTime_RemoveDay(); }, {"调时间"}, "DebugInterface.ChangeTime_RemoveDay");
    // Four texts from the smallest unit to the largest: seconds, minutes, hours, days. They are
    // told apart by position alone, so for one day and two hours the 2 belongs at index 2 and the
    // 1 at index 3.
    AddFunction("调时间+自定义", [](const DebugArguments& texts) { Do().ChangeTime_Free(texts); },
                std::vector<std::string>{"增加秒", "增加分钟", "增加小时", "增加天"}, {"调时间"});
    AddFunction("重置时间", [] { Do().ChangeTime_Reset(); }, {"调时间"}, "DebugInterface.ChangeTime_Reset");
    Named(AddFunction(
              "拉取服务器时间", [] { Do().ChangeTime_ServerTimeSwitch(); }, {"调时间"},
              "DebugInterface.ChangeTime_ServerTimeSwitch"),
          [] { return Do().GetNameChangeTime_ServerTimeSwitch(); });
    Named(AddFunction(
              "元素重叠调试", [] { Do().ElementInmapDebug(); }, {"关卡调试", "元素重叠调试"},
              "DebugInterface.ElementInmapDebug"),
          [] { return Do().GetNameElementInmapDebug(); });
    Named(AddFunction(
              "堆栈调试", [] { Do().StackTraceDebug(); }, {"关卡调试"}, "DebugInterface.StackTraceDebug"),
          [] { return Do().GetNameStackTraceDebug(); });
    // The title has a line break in it, so its text takes two lines. DynamicDifficulty2Debug is
    // not the method behind 动态难度2远程控制 in the 动态难度 group, which is DebugDynamicDifficulty2Open; the
    // names are easy to mix up.
    Named(AddFunction(
              "动态难度\n反向控制调试", [] { Do().DynamicDifficulty2Debug(); }, {"关卡调试"},
              "DebugInterface.DynamicDifficulty2Debug"),
          [] { return Do().GetNameDynamicDifficulty2Debug(); });
    // The tier runs from 0 for high-end devices to 3 for low-end ones, as the titles say. The same
    // number goes to the action and to the label callback; if the two differed, the label would
    // speak of another tier than the one the entry sets.
    Named(AddFunction(
              "设为高端0", [] { Do().DebugMobileLv(0); }, {"设备调试"}, "DebugInterface.DebugMobileLv"),
          [] { return Do().GetNameDebugMobileLv(0); });
    Named(AddFunction(
              "设为中高端1", [] { Do().DebugMobileLv(1); }, {"设备调试"}, "DebugInterface.DebugMobileLv"),
          [] { return Do().GetNameDebugMobileLv(1); });
    Named(AddFunction(
              "设为中低端2", [] { Do().DebugMobileLv(2); }, {"设备调试"}, "DebugInterface.DebugMobileLv"),
          [] { return Do().GetNameDebugMobileLv(2); });
    Named(AddFunction(
              "设为低端3", [] { Do().DebugMobileLv(3); }, {"设备调试"}, "DebugInterface.DebugMobileLv"),
          [] { return Do().GetNameDebugMobileLv(3); });
    // Tier 3 again, but through DebugMobileLv_Always, which has a title method of its own. 持久化 in
    // the title marks it as the lasting variant; tiers 0 to 2 have no such entry.
    Named(AddFunction(
              "设为低端3 - 持久化", [] { Do().DebugMobileLv_Always(3); }, {"设备调试"},
              "DebugInterface.DebugMobileLv_Always"),
          [] { return Do().GetNameDebugMobileLv_Always(3); });
    Named(
        AddFunction(
            "弱网调试", [] { Do().DebugMobileWeakInternet(); }, {"设备调试"}, "DebugInterface.DebugMobileWeakInternet"),
        [] { return Do().GetNameDebugMobileWeakInternet(); });
    Named(AddFunction(
              "手机震动调试", [] { Do().DebugVibrate(); }, {"设备调试"}, "DebugInterface.DebugVibrate"),
          [] { return Do().GetNameDebugVibrate(); });
    Named(AddFunction(
              "模拟器", [] { Do().SimulatorDebug(); }, {"设备调试"}, "DebugInterface.SimulatorDebug"),
          [] { return Do().GetNameSimulatorDebug(); });
    AddFunction("临时测试裁剪", [] { Do().TestTypeDebug(); }, {"设备调试"}, "DebugInterface.TestTypeDebug");
    // The range of 0.35 to 0.5 is part of the prompt. The lambda applies no bounds and passes the
    // text on, so a new range has to be set in the code behind TestSensitivityRate as well as
    // here.
    Named(AddFunction("交换操作灵敏度", [](const std::string& text) { Do().TestSensitivityRate(text); },
                      "交换操作灵敏度（0.35-0.5）", {"设备调试"}),
          [] { return Do().GetNameTestSensitivityRate(); });
    // By the prompt, 0 does not mean a rate of zero but no debugging of the rate. The two buttons
    // that follow take no number; each changes the rate by ten through its own method.
    AddFunction("选择FPS", [](const std::string& text) { Do().DebugFps(text); }, "[0-120] 0表示不调试",
                {"设备调试", "FPS调试"});
    AddFunction(
        "FPS-10", [] { Do().DebugFps_Reduce10(); }, {"设备调试", "FPS调试"}, "DebugInterface.DebugFps_Reduce10");
    AddFunction("FPS+10", [] { Do().DebugFps_Add10(); }, {"设备调试", "FPS调试"}, "DebugInterface.DebugFps_Add10");
    Named(AddFunction(
              "Firebase上报", [] { Do().DebugRuvEvent(); }, {"设备调试", "上报调试"}, "DebugInterface.DebugRuvEvent"),
          [] { return Do().GetDebugRuvEventName(); });
    AddFunction("打开 Ad Inspector", [] { Do().OpenAdInspector(); }, {"广告调试"}, "DebugInterface.OpenAdInspector");
    Named(AddFunction(
              "测试Admob单广告", [] { Do().AdmobSingleAdDebug(); }, {"广告调试", "Admob 单广告调试"},
              "DebugInterface.AdmobSingleAdDebug"),
          [] { return Do().GetNameElementAdmobSingleAdDebug(); });
    Named(AddFunction(
              "测试Native广告", [] { Do().NativeAdDebug(); }, {"广告调试", "Admob Native 广告调试"},
              "DebugInterface.NativeAdDebug"),
          [] { return Do().GetNameNativeAdDebug(); });
    Named(AddFunction(
              "只播Native广告设备调试", [] { Do().OnlyNativeAdDebug(); }, {"广告调试"},
              "DebugInterface.OnlyNativeAdDebug"),
          [] { return Do().GetNameOnlyNativeAdDebug(); });
    AddFunction("重置每日插屏计数", [] { Do().ResetInAd(); }, {"广告调试"}, "DebugInterface.ResetInAd");
    AddFunction("模拟俄罗斯", [] { Do().MarkRussia(); }, {"广告调试"}, "DebugInterface.MarkRussia");
    // The price simulation has four sources, RV and 插屏 each with Native and KV. Each source has
    // two entries: a switch, whose label comes from a KvDebug_Name method, and a typed price in
    // USD. They are separate calls, so choosing a price and switching it on are two steps. Keep
    // each pair together, since the typed entry has no label callback to show the state of its
    // switch.
    Named(AddFunction(
              "RV Native覆盖", [] { Do().KvDebug_ToggleRvNative(); }, {"广告调试", "KV报价模拟"},
              "DebugInterface.KvDebug_ToggleRvNative"),
          [] { return Do().KvDebug_NameRvNative(); });
    AddFunction("RV Native报价USD", [](const std::string& text) { Do().KvDebug_SetRvNativeUsd(text); }, "USD金额",
                {"广告调试", "KV报价模拟"});
    Named(AddFunction(
              "插屏 Native覆盖", [] { Do().KvDebug_ToggleIntNative(); }, {"广告调试", "KV报价模拟"},
              "DebugInterface.KvDebug_ToggleIntNative"),
          [] { return Do().KvDebug_NameIntNative(); });
    AddFunction("插屏 Native报价USD", [](const std::string& text) { Do().KvDebug_SetIntNativeUsd(text); }, "USD金额",
                {"广告调试", "KV报价模拟"});
    Named(AddFunction(
              "RV KV覆盖", [] { Do().KvDebug_ToggleRvKv(); }, {"广告调试", "KV报价模拟"},
              "DebugInterface.KvDebug_ToggleRvKv"),
          [] { return Do().KvDebug_NameRvKv(); });
    AddFunction("RV KV报价USD", [](const std::string& text) { Do().KvDebug_SetRvKvUsd(text); }, "USD金额",
                {"广告调试", "KV报价模拟"});
    Named(AddFunction(
              "插屏 KV覆盖", [] { Do().KvDebug_ToggleIntKv(); }, {"广告调试", "KV报价模拟"},
              "DebugInterface.KvDebug_ToggleIntKv"),
          [] { return Do().KvDebug_NameIntKv(); });
    AddFunction("插屏 KV报价USD", [](const std::string& text) { Do().KvDebug_SetIntKvUsd(text); }, "USD金额",
                {"广告调试", "KV报价模拟"});
    // Both limits go in one call, levels first and scenes second. The list has a place for each,
    // so someone who wants to change just one relies on how ChangeMaxLvMaxScene treats the other
    // text.
    AddFunction("新关卡新装修", [](const DebugArguments& texts) { Do().ChangeMaxLvMaxScene(texts); },
                std::vector<std::string>{"临时修改配置关卡上限", "临时修改配置装修上限"}, {"新关卡新装修调试"});
    // The strings are parts joined by |, and the number in the title is the number of parts after
    // the first one: 道具1 has one and 道具4 has four. From 道具2 to 道具8 each entry is the one before it
    // with a part added at the end.
    AddFunction("金币1", [] { Do().TestMailStr("1|2_1000"); }, {"补偿"}, "DebugInterface.TestMailStr");
    AddFunction("道具1", [] { Do().TestMailStr("1|11_2"); }, {"补偿"}, "DebugInterface.TestMailStr");
    AddFunction("道具2", [] { Do().TestMailStr("1|11_2|12_2"); }, {"补偿"}, "DebugInterface.TestMailStr");
    AddFunction("道具3", [] { Do().TestMailStr("1|11_2|12_2|13_2"); }, {"补偿"}, "DebugInterface.TestMailStr");
    AddFunction("道具4", [] { Do().TestMailStr("1|11_2|12_2|13_2|14_2"); }, {"补偿"}, "DebugInterface.TestMailStr");
    AddFunction(
        "道具5", [] { Do().TestMailStr("1|11_2|12_2|13_2|14_2|21_0_3600"); }, {"补偿"}, "DebugInterface.TestMailStr");
    AddFunction(
        "道具6", [] { Do().TestMailStr("1|11_2|12_2|13_2|14_2|21_0_3600|22_0_3600"); }, {"补偿"},
        "DebugInterface.TestMailStr");
    AddFunction(
        "道具7", [] { Do().TestMailStr("1|11_2|12_2|13_2|14_2|21_0_3600|22_0_3600|23_0_3600"); }, {"补偿"},
        "DebugInterface.TestMailStr");
    AddFunction(
        "道具8", [] { Do().TestMailStr("1|11_2|12_2|13_2|14_2|21_0_3600|22_0_3600|23_0_3600|1_0_3600"); }, {"补偿"},
        "DebugInterface.TestMailStr");
    // This is not 道具8 with a part added at the end: 2_1000, the part that 金币1 uses, goes in right
    // after the leading 1, and the eight others follow, which makes nine.
    AddFunction(
        "道具9", [] { Do().TestMailStr("1|2_1000|11_2|12_2|13_2|14_2|21_0_3600|22_0_3600|23_0_3600|1_0_3600"); },
        {"补偿"}, "DebugInterface.TestMailStr");
    AddFunction(
        "道具18",
        [] {
            // One string written as two literals, which the language joins with nothing between
            // them: the first ends in 13_ and the second begins with 2, giving 13_2. A space or
            // separator added at the break would alter that part. After the leading 1 the nine
            // parts of 道具9 come twice in the same order, hence 18.
            Do().TestMailStr("1|2_1000|11_2|12_2|13_2|14_2|21_0_3600|22_0_3600|23_0_3600|1_0_3600|2_1000|11_2|12_2|13_"
                             "2|14_2|21_0_3600|22_0_3600|23_0_3600|1_0_3600");
        },
        {"补偿"}, "DebugInterface.TestMailStr");
    Named(AddFunction(
              "Pad", [] { Do().PadDebug(); }, {"分辨率测试"}, "DebugInterface.PadDebug"),
          [] { return Do().GetNamePadDebug(); });
    // There is one field, yet the entry uses the list form because ChangeDebugLiuhai takes
    // DebugArguments: its text is at index 0 and the vector holds one prompt. 回归等级 and 闯关积分
    // further down do the same.
    AddFunction("留海屏高度", [](const DebugArguments& texts) { Do().ChangeDebugLiuhai(texts); },
                std::vector<std::string>{"临时修改留海屏高度"}, {"分辨率测试"});
    // Title and argument differ here: the entry shows 默认 but passes 恢复默认. The sizes after it pass
    // the same text as their title. The compiler does not check these strings, so a new wording
    // has to match what TestResolution expects.
    AddFunction("默认", [] { Do().TestResolution("恢复默认"); }, {"分辨率测试"}, "DebugInterface.TestResolution");
    // The larger number comes first and the second is 1080 in each size, so the list runs from the
    // squarest screen to the longest: 1440 / 1080 is 1.33 and 2500 / 1080 is 2.31. New sizes
    // belong in this order and in the same form.
    AddFunction("1440x1080", [] { Do().TestResolution("1440x1080"); }, {"分辨率测试"}, "DebugInterface.TestResolution");
    AddFunction("1600x1080", [] { Do().TestResolution("1600x1080"); }, {"分辨率测试"}, "DebugInterface.TestResolution");
    AddFunction("1728x1080", [] { Do().TestResolution("1728x1080"); }, {"分辨率测试"}, "DebugInterface.TestResolution");
    // 1734 and 1735 are one apart, and so are 2035 and 2036 below. Their ratios to 1080 are 1.6056
    // and 1.6065, then 1.8843 and 1.8852. They look like duplicates, but a layout that switches at
    // a ratio between two of them would show a difference, so keep both of each pair.
    AddFunction("1734x1080", [] { Do().TestResolution("1734x1080"); }, {"分辨率测试"}, "DebugInterface.TestResolution");
    AddFunction("1735x1080", [] { Do().TestResolution("1735x1080"); }, {"分辨率测试"}, "DebugInterface.TestResolution");
    AddFunction("1890x1080", [] { Do().TestResolution("1890x1080"); }, {"分辨率测试"}, "DebugInterface.TestResolution");
    AddFunction("1920x1080", [] { Do().TestResolution("1920x1080"); }, {"分辨率测试"}, "DebugInterface.TestResolution");
    AddFunction("1950x1080", [] { Do().TestResolution("1950x1080"); }, {"分辨率测试"}, "DebugInterface.TestResolution");
    AddFunction("2035x1080", [] { Do().TestResolution("2035x1080"); }, {"分辨率测试"}, "DebugInterface.TestResolution");
    AddFunction("2036x1080", [] { Do().TestResolution("2036x1080"); }, {"分辨率测试"}, "DebugInterface.TestResolution");
    AddFunction("2040x1080", [] { Do().TestResolution("2040x1080"); }, {"分辨率测试"}, "DebugInterface.TestResolution");
    AddFunction("2100x1080", [] { Do().TestResolution("2100x1080"); }, {"分辨率测试"}, "DebugInterface.TestResolution");
    AddFunction("2200x1080", [] { Do().TestResolution("2200x1080"); }, {"分辨率测试"}, "DebugInterface.TestResolution");
    AddFunction("2300x1080", [] { Do().TestResolution("2300x1080"); }, {"分辨率测试"}, "DebugInterface.TestResolution");
    AddFunction("2400x1080", [] { Do().TestResolution("2400x1080"); }, {"分辨率测试"}, "DebugInterface.TestResolution");
    AddFunction("2500x1080", [] { Do().TestResolution("2500x1080"); }, {"分辨率测试"}, "DebugInterface.TestResolution");
    // Guide_SetEnable is used here for the text it returns: as a label callback it has to give a
    // string, whatever its name suggests. The action is TestSkpGuide. The same goes for
    // TeamTest_SetEnable and UserDataUploadTest_SetEnable in the team group, so look for the
    // action in the first lambda.
    Named(AddFunction(
              "跳过引导", [] { Do().TestSkpGuide(); }, {"引导"}, "DebugInterface.TestSkpGuide"),
          [] { return Do().Guide_SetEnable(); });
    AddFunction("重置引导", [](const std::string& text) { Do().ResetGuide(text); }, "引导id", {"引导"});
    AddFunction("重置所有引导", [] { Do().ResetAllGuides(); }, {"引导"}, "DebugInterface.ResetAllGuides");
    Named(AddFunction(
              "广告kv AB测", [] { Do().DebugABTest5(); }, {"AB测"}, "DebugInterface.DebugABTest5"),
          [] { return Do().GetDebugABTest5Name(); });
    // The one entry of the AB测 group without a label callback: its title stays as written here and
    // reflects no state, unlike those of its neighbours.
    AddFunction(
        "ADValueThreshold_D7 阈值调整", [] { Do().ADValueThreshold_D7Test(); }, {"AB测"},
        "DebugInterface.ADValueThreshold_D7Test");
    Named(AddFunction(
              "螺旋桨AB测", [] { Do().DebugABTestPropellerB(); }, {"AB测"}, "DebugInterface.DebugABTestPropellerB"),
          [] { return Do().GetDebugABTestPropellerBName(); });
    Named(AddFunction(
              "元素关卡ABC测", [] { Do().DebugElementTestGroup(); }, {"AB测"}, "DebugInterface.DebugElementTestGroup"),
          [] { return Do().GetDebugElementTestName(); });
    Named(AddFunction(
              std::string("Assets AB测"), [] { Do().ShowDebugBundleABTest(); }, {"AB测"},
              "DebugInterface.ShowDebugBundleABTest"),
          [] { return Do().GetDebugBundleABTestName(); });
    // Two scores in one call: index 0 is the total over 100 levels and index 1 the current total.
    // As with the other lists, the position decides which is which.
    AddFunction("能力分", [](const DebugArguments& texts) { Do().DebugAbilityTotalScore(texts); },
                std::vector<std::string>{"修改前100关总能力分", "修改当前总能力分"}, {"动态难度"});
    // The five ratings have an action and a title method each, with the letter in the name,
    // instead of one method with an argument as DebugMobileLv has. A copied entry needs the letter
    // changed in four places: title, action, string and label callback.
    Named(AddFunction(
              "A", [] { Do().DebugAbilityLvA(); }, {"动态难度", "能力评级"}, "DebugInterface.DebugAbilityLvA"),
          [] { return Do().GetDebugAbilityLvNameA(); });
    Named(AddFunction(
              "B", [] { Do().DebugAbilityLvB(); }, {"动态难度", "能力评级"}, "DebugInterface.DebugAbilityLvB"),
          [] { return Do().GetDebugAbilityLvNameB(); });
    Named(AddFunction(
              "C", [] { Do().DebugAbilityLvC(); }, {"动态难度", "能力评级"}, "DebugInterface.DebugAbilityLvC"),
          [] { return Do().GetDebugAbilityLvNameC(); });
    Named(AddFunction(
              "D", [] { Do().DebugAbilityLvD(); }, {"动态难度", "能力评级"}, "DebugInterface.DebugAbilityLvD"),
          [] { return Do().GetDebugAbilityLvNameD(); });
    Named(AddFunction(
              "E", [] { Do().DebugAbilityLvE(); }, {"动态难度", "能力评级"}, "DebugInterface.DebugAbilityLvE"),
          [] { return Do().GetDebugAbilityLvNameE(); });
    AddFunction("回归玩家-回归等级", [](const DebugArguments& texts) { Do().DebugReturnLv(texts); },
                std::vector<std::string>{"回归等级"}, {"动态难度"});
    AddFunction(
        "重置回归闯关积分", [] { Do().DebugResetReturnScore(); }, {"动态难度"}, "DebugInterface.DebugResetReturnScore");
    AddFunction(
        "闯关积分回归效果结束", [] { Do().DebugReturnScoreEnd(); }, {"动态难度"}, "DebugInterface.DebugReturnScoreEnd");
    AddFunction("修改当前闯关积分", [](const DebugArguments& texts) { Do().DebugLvPassScore(texts); },
                std::vector<std::string>{"闯关积分"}, {"动态难度"});
    AddFunction("闯关积分有效失败次数", [](const DebugArguments& texts) { Do().DebugLvFailTimes(texts); },
                std::vector<std::string>{"闯关积分有效失败次数"}, {"动态难度"});
    Named(AddFunction(
              "动态难度1远程控制", [] { Do().DebugDynamicDifficulty1Open(); }, {"动态难度"},
              "DebugInterface.DebugDynamicDifficulty1Open"),
          [] { return Do().GetDebugDynamicDifficulty1OpenName(); });
    Named(AddFunction(
              "动态难度2远程控制", [] { Do().DebugDynamicDifficulty2Open(); }, {"动态难度"},
              "DebugInterface.DebugDynamicDifficulty2Open"),
          [] { return Do().GetDebugDynamicDifficulty2OpenName(); });
    // The group's name carries its own warning, not to switch this on without need. As it is part
    // of the path, both entries must spell it the same, brackets included; a warning reworded in
    // one place would name a second group.
    Named(AddFunction(
              "团队测试", [] { Do().TeamDebug(); }, {"团队(非必要不要开)"}, "DebugInterface.TeamDebug"),
          [] { return Do().TeamTest_SetEnable(); });
    Named(AddFunction(
              "排行榜玩家数据上传", [] { Do().UserDataUploadDebug(); }, {"团队(非必要不要开)"},
              "DebugInterface.UserDataUploadDebug"),
          [] { return Do().UserDataUploadTest_SetEnable(); });
    AddFunction(
        "等级+1", [] { Do().MonthlyGift_AddStage(); }, {"礼包", "MonthlyGift"}, "DebugInterface.MonthlyGift_AddStage");
    AddFunction(
        "等级-1", [] { Do().MonthlyGift_ReduceStage(); }, {"礼包", "MonthlyGift"},
        "DebugInterface.MonthlyGift_ReduceStage");
    AddFunction(
        "重置礼包", [] { Do().MonthlyGift_Reset(); }, {"礼包", "MonthlyGift"}, "DebugInterface.MonthlyGift_Reset");
    // ResetRescue is for the rescue level. The 24-hour rescue has ResetRescue24 under 活动, and the
    // view of the rescue level is opened from 关卡, so entries with similar names are spread over
    // three groups.
    AddFunction("重置救援关卡", [] { Do().ResetRescue(); }, {"救援关卡"}, "DebugInterface.ResetRescue");
    AddFunction("触发", [] { Do().TriggerHelpRewards(); }, {"馈赠"}, "DebugInterface.TriggerHelpRewards");
    AddFunction("重置", [] { Do().ResetHelpRewards(); }, {"馈赠"}, "DebugInterface.ResetHelpRewards");
    // One method serves both directions, with the sign in the argument. The level and coin steps
    // use separate methods for adding and reducing; here a further step needs just one more entry
    // with its own number.
    AddFunction(
        "累计次数-1", [] { Do().ChangeHelpRewardsTotalNum(-1); }, {"馈赠"}, "DebugInterface.ChangeHelpRewardsTotalNum");
    AddFunction(
        "累计次数+1", [] { Do().ChangeHelpRewardsTotalNum(1); }, {"馈赠"}, "DebugInterface.ChangeHelpRewardsTotalNum");
    AddFunction(
        "累计次数-10", [] { Do().ChangeHelpRewardsTotalNum(-10); }, {"馈赠"},
        "DebugInterface.ChangeHelpRewardsTotalNum");
    AddFunction(
        "累计次数+10", [] { Do().ChangeHelpRewardsTotalNum(10); }, {"馈赠"},
        "DebugInterface.ChangeHelpRewardsTotalNum");
    AddFunction(
        "重置手指弱引导", [] { Do().ResetFingleGuide(); }, {"关卡弹窗BCD测试"}, "DebugInterface.ResetFingleGuide");
    AddFunction("测试领取奖励", [] { Do().TestFlyReward(); }, {"奖励领取"}, "DebugInterface.TestFlyReward");
    // A top-level group with the same name as its entry, apart from 50人竞赛 under 活动, whose methods
    // start with Cup_. An entry added after this one comes last in the browser, so one that
    // belongs to an existing group should go beside its neighbours instead.
    Named(AddFunction(
              "50人分组测试", [] { Do().Test50Group(); }, {"50人分组测试"}, "DebugInterface.Test50Group"),
          [] { return Do().GetTest50Name(); });
}
