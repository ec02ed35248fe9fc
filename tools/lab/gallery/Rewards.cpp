/*
 * Puts the game's reward displays on show: cells, gift boxes and chests, single rewards, tips, and
 * rewards flying to the bars. The helpers share one path: launch to home, ask UIMgr for a window,
 * hand it its rewards in the callback, then wait a chosen time, so that several screens catch
 * different moments of one animation. Others call RewardU directly, lay cells on a bare stage, or
 * play inside a level. Since the pictures depend on these waits, a change in an animation's length
 * can shift what a screen shows.
 */
#include "game/rewards/flight/RewardCollectU.h"
#include "lab/Gallery.h"
#include "lab/LevelPlay.h"

#include "engine/render/Canvas.h"
#include "engine/scene/Template.h"
#include "game/config/language/LanguageMgr.h"
#include "game/home/MainScene.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/rewards/OneReward.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/SingleReward.h"
#include "game/rewards/layers/FlyOneRewardAlert.h"
#include "game/rewards/layers/FlyRewardActivity.h"
#include "game/rewards/layers/FlyRewardCollectActivity.h"
#include "game/rewards/layers/FlyRewardGiftBox.h"
#include "game/rewards/layers/FlyRewardGiftBoxAndOpen.h"
#include "game/rewards/layers/FlyRewardMergeActivity.h"
#include "game/rewards/layers/OneRewardPopAlert.h"
#include "game/rewards/layers/ShowHeadBorderAlert.h"
#include "game/rewards/layers/ShowRewardAndDisappear.h"
#include "game/rewards/tips/OneRewardTip.h"
#include "game/rewards/tips/RewardTips.h"
#include "game/story/HelpGameData.h"
#include "game/ui/windows/UIMgr.h"

namespace {

// Line cells of each look, a row of each.
void ShowCellsBy(Driver& driver, std::string_view rewards, std::initializer_list<std::string_view> looks) {
    // Needs just the stage, not home. The backdrop goes in before the cells, which share its
    // layer.
    driver.OpenStage();
    const Ref<Node> layer = UIMgr::Instance()->canvas_Alert1->node;
    Instantiate(Template::Load("Assets/Res/Prefabs/UI/MainScene/Reward/RewardGalleryBackdrop"), layer);
    const RewardConfigSet set = RewardConfigSet::ParseStr(rewards);
    float y = 500;
    for (const std::string_view look : looks) {
        for (int i = 0; i < set.Count(); ++i) {
            const Ref<Node> cell =
                Instantiate(Template::Load("Assets/Res/Prefabs/UI/MainScene/Reward/" + std::string(look)), layer);
            // Cells stand 176 apart from -440, so six rewards run -440, -264, -88, 88, 264, 440
            // and sit evenly about the middle; a seventh would land at 616. Rows start at 500 and
            // drop by 400: 500, 100, -300.
            cell->SetLocalPosition({float(i) * 176 - 440, y, 0});
            cell->GetComponent<OneRewardTip>()->Init(set.rewardConfigList[i]);
        }
        y -= 400;
    }
    driver.Wait(0.4f);
}

}

namespace {

// The reward layers stand over home, where the game shows them, its bars and its room beneath them.
void OnGarden(Driver& driver) { driver.LaunchToHome(25); }

// Rewards are parted by bars and their fields by underscores: the item's id, then its count, so
// "2_500" is 500 of item 2. A timed reward has a third field and a count of 0, as in "1_0_3600".
constexpr std::string_view kGiftBoxRewards = "2_500|1_2|22_1|11_2|3_10";

// A box stands low on the screen, as a sign-in day leaves it, and the layer takes it from there.
void OpenGiftBox(Driver& driver, float wait, bool tap = false) {
    OnGarden(driver);
    // The box is the screen's own, there before the window is asked for, as the sign-in's box is.
    const Template giftBox = Template::Load("Assets/Res/Prefabs/UI/MainScene/Reward/Box/GiftBox");
    // The template is loaded beforehand and captured by value, so the callback can make the box at
    // once whenever the window is ready. The box has to be made before ShowRewardLayer, which
    // takes it over from the place it was given.
    UIMgr::Instance()->ShowAlert<FlyRewardGiftBox>(
        FlyRewardGiftBox::kKey, Unowned([giftBox](Ref<FlyRewardGiftBox> window) {
            const Ref<Node> box = Instantiate(giftBox, UIMgr::Instance()->canvas_Alert1->node);
            box->SetLocalPosition({-250, -650, 0});
            window->ShowRewardLayer(box, RewardConfigSet::ParseStr(kGiftBoxRewards), "", "", -1, true, false);
        }),
        {.openAnimation = 0});
    // The wait alone picks the moment: 0.35 seconds finds the box in flight, 1.5 finds it opening
    // and 3 finds it opened.
    driver.Wait(wait);
    if (!tap) return;
    driver.Tap("getRewardBtn");
    driver.Wait(0.9f);
}

}

SCREEN(GiftBoxFlying) { OpenGiftBox(driver, 0.35f); }
SCREEN(GiftBoxOpening) { OpenGiftBox(driver, 1.5f); }
SCREEN(GiftBoxOpened) { OpenGiftBox(driver, 3); }

namespace {

constexpr std::string_view kEventChestRewards = "2_1200|1_0_3600|21_2|12_1|3_5";

// A balloon race's chest of five rewards, which waits for a tap to open when `needClickOpen`.
void OpenEventChest(Driver& driver, float wait, bool needClickOpen, bool tap = false,
                    std::string_view rewards = kEventChestRewards) {
    OnGarden(driver);
    // The callback copies the view of `rewards`, not its characters, so the text must live until
    // the window is ready. The callers pass string literals, which do; a temporary string would
    // not.
    const Template areaChest = Template::Load("Assets/Res/Prefabs/UI/MainScene/Reward/Box/AreaChestGold");
    UIMgr::Instance()->ShowAlert<FlyRewardGiftBoxAndOpen>(
        FlyRewardGiftBoxAndOpen::kKey,
        Unowned([needClickOpen, rewards, areaChest](Ref<FlyRewardGiftBoxAndOpen> window) {
            const Ref<Node> chest = Instantiate(areaChest, UIMgr::Instance()->canvas_Alert1->node);
            // Placed high on the right at half size before the layer gets it, for this is where
            // its flight begins.
            chest->SetLocalPosition({300, 700, 0});
            chest->SetLocalScale(0.5f);
            window->SetTitle(LanguageMgr::GetText("2004221"));
            window->ShowRewardLayer(chest, RewardConfigSet::ParseStr(rewards), ActivityType::BalloonRace,
                                    needClickOpen);
        }),
        {.openAnimation = 0, .showBlackBgType = kNoMask});
    driver.Wait(wait);
    if (!tap) return;
    // The same button serves two purposes. With `needClickOpen` the chest is still shut and the
    // tap opens it; without, the chest has opened during the wait and the tap collects its
    // rewards.
    driver.Tap("getRewardBtn");
    driver.Wait(1.2f);
}

}

SCREEN(EventChestFlying) { OpenEventChest(driver, 0.45f, false); }
SCREEN(EventChestOpened) { OpenEventChest(driver, 2.5f, false); }
SCREEN(EventChestWaitingToOpen) { OpenEventChest(driver, 1.6f, true); }
// The tap comes at the moment EventChestWaitingToOpen shows, and the picture 1.2 seconds after it,
// 2.8 in all.
SCREEN(EventChestOpenedByTap) { OpenEventChest(driver, 1.6f, true, true); }
// More rewards than the chest's own layouts hold spread in a grid.
SCREEN(EventChestOfTwelve) {
    OpenEventChest(driver, 2.5f, false, false, "2_1200|1_0_3600|21_2|22_1|23_1|24_1|11_1|12_1|13_1|14_1|3_5|2_50");
}

// A chest's border has the border window take it over from its tile: the window shows the border alone, its own
// words beneath it.
SCREEN(EventChestBorderTakenOver) {
    // The chest opens by itself here, so the tap collects, and that is what calls up the border's
    // window. Without the tap the wait below would find nothing.
    OpenEventChest(driver, 2.5f, false, true, "2_1200|51_1005|3_5");
    driver.WaitForWindow("FlyHeadBorderRewardAlert");
    driver.Wait(2);
}

// Every kind of cell a player meets, counted, timed and plain, as an opened event chest lays them out at home.
SCREEN(RewardCells) {
    // Twelve entries again, so the cells spread in the grid. Item 1 comes twice, once as a count
    // of 3 and once as a time of 3600, to show both forms of one item side by side.
    OpenEventChest(driver, 2.5f, false, false,
                   "2_250|3_5|1_3|1_0_3600|11_2|12_1|21_3|22_0_1800|23_1|24_0_5400|31_0_7200|25_1");
}

namespace {

void OpenUnlockedBooster(Driver& driver, float wait) {
    OnGarden(driver);
    UIMgr::Instance()->ShowAlert<FlyRewardActivity>(FlyRewardActivity::kKey, Unowned([](Ref<FlyRewardActivity> window) {
                                                        window->ShowRewardLayer({ItemId::Item_Hammer, 3}, "", "");
                                                    }));
    // At 0.9 seconds the fireworks are still going; by 2.5 the booster stands alone.
    driver.Wait(wait);
}

void OpenOneReward(Driver& driver, RewardConfig reward, float wait, std::string_view title = "1801101",
                   std::string_view info = "1801102", std::string_view tap = "") {
    OnGarden(driver);
    // The title, the info and the tap text go in as text ids, unlike the chest's title, which is
    // looked up before it is set. They are views captured by value, so they too must outlive the
    // callback, as literals do.
    UIMgr::Instance()->ShowAlert<FlyOneRewardAlert>(
        FlyOneRewardAlert::kKey, Unowned([reward, title, info, tap](Ref<FlyOneRewardAlert> window) {
            window->ShowRewardLayer(reward, Vec3(0), 0.6f, title, info, tap);
        }));
    driver.Wait(wait);
}

}

SCREEN(BoosterUnlockedFireworks) { OpenUnlockedBooster(driver, 0.9f); }
SCREEN(BoosterUnlocked) { OpenUnlockedBooster(driver, 2.5f); }
SCREEN(SuperColorRising) { OpenOneReward(driver, {ItemId::Item_SuperColor, 1}, 0.45f); }
SCREEN(SuperColorGiven) { OpenOneReward(driver, {ItemId::Item_SuperColor, 1}, 1.6f); }
// As the home screen announces ten wins in a row.
SCREEN(SuperColorCharged) { OpenOneReward(driver, {ItemId::Item_SuperColor, 1}, 3, "2021001", "2021009", "1002022"); }

SCREEN(OneRewardPopAlert) {
    OnGarden(driver);
    const ResQueuePtr queue = ResQueueU::GetQueue();
    // PreLoad fills the queue that ShowAlert is then given, so the window's art is asked for ahead
    // of it. The item, the 0 and the 1800 must match those in SetData, or the wrong reward is
    // prepared.
    OneRewardPopAlert::PreLoad(queue, ItemId::Item_StartBomb, 0, 1800);
    UIMgr::Instance()->ShowAlert<OneRewardPopAlert>(OneRewardPopAlert::kKey, Unowned([](Ref<OneRewardPopAlert> window) {
                                                        window->SetData(ItemId::Item_StartBomb, 0, 1800);
                                                        window->SetTitleString(LanguageMgr::GetText("1002027"), false,
                                                                               false);
                                                    }),
                                                    {.queue = queue});
    driver.Wait(1.2f);
}

SCREEN(RewardsPoppingUp) {
    OnGarden(driver);
    const Ref<Node> layer = UIMgr::Instance()->canvas_Alert1->node;
    // No window is involved: both groups are put straight on the alert layer. The points are given
    // in the layer's own space, 200 above its middle and 500 below, and TransformPoint turns them
    // into the world positions passed on.
    RewardU::PopUpRewards(RewardConfigSet::ParseStr("2_300|11_2|1_0_1800"), layer, layer->TransformPoint({0, 200, 0}),
                          110, 200);
    RewardU::PopUpBoxRewards(RewardConfigSet::ParseStr("2_50|3_2|22_1|13_3"), layer,
                             layer->TransformPoint({0, -500, 0}), 110, 200, 0);
    driver.Wait(0.75f);
}

SCREEN(RewardLineCells) {
    // Six rewards fill a row of ShowCellsBy exactly, and the three looks give three rows.
    ShowCellsBy(driver, "2_5|11_3|1_0_1800|22_0_3600|21_1|3_12", {"OneRewardTip", "OneRewardTip2", "OneRewardTip3"});
}

// A chest's tip over its icon, low enough for the tablet's short screen, a text tip beside an info button, and a
// double-reward tip under a clock.
SCREEN(RewardTips) {
    OnGarden(driver);
    // Set in the running data after the launch and never saved, and before the tips are made, so a
    // tip that looks at these events finds them open.
    PlayerData::GetActivityData().activityInfos[int(ActivityType::CollectPlane)].State = ActivityInfo::kOpen;
    PlayerData::GetActivityData().activityInfos[int(ActivityType::CollectRed)].State = ActivityInfo::kOpen;
    const Ref<Node> layer = UIMgr::Instance()->canvas_Alert1->node;
    const auto place = [&layer](std::string_view art, Vec2 at) {
        const Ref<Node> icon = Instantiate(Template::Load(std::string(art)), layer);
        icon->SetAnchoredPosition(at);
        return icon;
    };
    const auto tip = [&layer](std::string_view name, Vec2 at) {
        const Ref<Node> made =
            Instantiate(Template::Load("Assets/Res/Prefabs/UI/MainScene/Tips/ContentTips/" + std::string(name)), layer);
        made->SetAnchoredPosition(at);
        return made;
    };
    const Ref<Node> chest = place("Assets/Res/Prefabs/UI/MainScene/Reward/Box/AreaChestPurple", {0, 120});
    chest->SetLocalScale(0.5f);
    // The tip stands 100 above the chest's own position, at the same x, and gets the chest in
    // Init, so the chest has to be made first.
    const Ref<RewardBoxContentTip> box = tip("RewardBoxContentTip", {0, 220})->GetComponent<RewardBoxContentTip>();
    box->Init(RewardConfigSet::ParseStr("2_500|1_0_1800|22_2|11_1|3_3"), true, DirectionType::Up, chest);

    // The tips are not brought up alike: the box tip gets just its Init, while this one is filled
    // by InitWithText and then shown by ShowAdaptive, and the double-reward tip by Init and then
    // Show. Fill each before showing it.
    const Ref<TxtContentTip> text = tip("TxtContentTip", {420, -160})->GetComponent<TxtContentTip>();
    text->InitWithText(LanguageMgr::GetText("7150010"), DirectionType::RightUp, {});
    text->ShowAdaptive({});

    const Ref<DoubleRewardContentTip> doubled =
        tip("DoubleRewardContentTip", {-330, -540})->GetComponent<DoubleRewardContentTip>();
    doubled->Init("1803001", 2, DirectionType::LeftUp);
    doubled->Show();
    driver.Wait(0.5f);
}

namespace {

// A player in the second room, with the home screen settled over it.
void AtHome(Driver& driver) { driver.LaunchToHome(3); }

void FlyHome(Driver& driver, float wait) {
    AtHome(driver);
    // Flies without a window, straight over home. The three screens differ in the wait alone: 0.5
    // seconds for the take-off, 1.6 for the flight, 3.2 for the landing.
    RewardU::FlyReward(RewardConfigSet::ParseStr("2_300|3_2|1_2|11_1|22_1|21_0_1800"));
    driver.Wait(wait);
}

void CollectGiftBoxAtHome(Driver& driver, float afterTap) {
    AtHome(driver);
    const Template giftBox = Template::Load("Assets/Res/Prefabs/UI/MainScene/Reward/Box/GiftBoxTeal");
    UIMgr::Instance()->ShowAlert<FlyRewardGiftBox>(
        FlyRewardGiftBox::kKey, Unowned([giftBox](Ref<FlyRewardGiftBox> window) {
            const Ref<Node> box = Instantiate(giftBox, UIMgr::Instance()->canvas_Alert1->node);
            box->SetLocalPosition({0, -700, 0});
            window->ShowRewardLayer(box, RewardConfigSet::ParseStr("2_500|1_2|22_1|11_2|3_10"), "DailySignBox", "", -1,
                                    true, false);
        }),
        {.openAnimation = 0});
    // The same wait as GiftBoxOpened, so the tap finds the box open and its rewards out.
    // `afterTap` counts from the tap: 0.85 seconds shows them leaving and 1.5 shows them landing,
    // 3.85 and 4.5 after the window was asked for.
    driver.Wait(3);
    driver.Tap("getRewardBtn");
    driver.Wait(afterTap);
}

}

SCREEN(HomeRewardsTakingOff) { FlyHome(driver, 0.5f); }
SCREEN(HomeRewardsFlying) { FlyHome(driver, 1.6f); }
SCREEN(HomeRewardsLanding) { FlyHome(driver, 3.2f); }
SCREEN(GiftBoxCollectedAtHome) { CollectGiftBoxAtHome(driver, 0.85f); }
SCREEN(GiftBoxRewardsLanding) { CollectGiftBoxAtHome(driver, 1.5f); }

SCREEN(EventRewardsGrid) {
    OnGarden(driver);
    UIMgr::Instance()->ShowAlert<FlyRewardCollectActivity>(
        FlyRewardCollectActivity::kKey, Unowned([](Ref<FlyRewardCollectActivity> window) {
            // Seven rewards; the longer lists of the two season screens begin with these same
            // seven, which makes the layouts easy to compare.
            window->ShowRewardLayer(RewardConfigSet::ParseStr("2_800|1_0_3600|22_2|12_1|13_1|3_5|24_1"),
                                    ActivityType::BattlePass, true, {}, false);
        }),
        {.openAnimation = 0});
    driver.Wait(1.6f);
}

// A season's leftovers of eleven and of sixteen rewards: four rows and more, whose title and tap text move with them.
void ShowEventRewards(Driver& driver, std::string_view rewards) {
    OnGarden(driver);
    UIMgr::Instance()->ShowAlert<FlyRewardCollectActivity>(
        FlyRewardCollectActivity::kKey, Unowned([set = std::string(rewards)](Ref<FlyRewardCollectActivity> window) {
            window->ShowRewardLayer(RewardConfigSet::ParseStr(set), ActivityType::BattlePass, true, {}, false);
        }),
        {.openAnimation = 0});
    // Longer than the 1.6 seconds of the seven-reward grid, as there are more cells to bring in.
    driver.Wait(2.5f);
}

SCREEN(EventRewardsFourRows) { ShowEventRewards(driver, "2_800|1_0_3600|22_2|12_1|13_1|3_5|24_1|14_1|11_1|33_1|21_1"); }
SCREEN(EventRewardsFourColumns) {
    ShowEventRewards(driver, "2_800|1_0_3600|22_2|12_1|13_1|3_5|24_1|14_1|11_1|33_1|21_1|23_1|25_1|31_1|61_1|62_1");
}

// An event's cells, whose coins come as piles by their count, as the event's reward layer lays them out.
SCREEN(RewardCellsInAnEvent) {
    OnGarden(driver);
    UIMgr::Instance()->ShowAlert<FlyRewardCollectActivity>(
        FlyRewardCollectActivity::kKey, Unowned([](Ref<FlyRewardCollectActivity> window) {
            // The four coin entries climb from 120 to 20000, so that the piles can be compared;
            // the rest show timed and counted cells in the same look.
            window->ShowRewardLayer(
                RewardConfigSet::ParseStr("2_120|2_800|2_5000|2_20000|1_0_1800|13_2|14_1|22_3|33_1"),
                ActivityType::CollectPlane, true, {}, false);
        }),
        {.openAnimation = 0});
    driver.Wait(1.6f);
}

// The coin challenge's end, paid in the merge events' layer under its title and its line.
SCREEN(CoinChallengePayout) {
    OnGarden(driver);
    UIMgr::Instance()->ShowAlert<FlyRewardMergeActivity>(
        FlyRewardMergeActivity::kKey, Unowned([](Ref<FlyRewardMergeActivity> window) {
            window->ShowRewardLayer(RewardConfigSet::ParseStr("2_1500|1_0_3600|22_1|12_2"),
                                    LanguageMgr::GetText("2023001"), LanguageMgr::GetText("2012026"), true);
        }),
        {.openAnimation = 0});
    driver.Wait(1.6f);
}

// A farm event's leftover boxes, turned into boosters at its end: the box counts down and gives way to them.
SCREEN(MergeBoxesTurnedIntoBoosters) {
    OnGarden(driver);
    UIMgr::Instance()->ShowAlert<FlyRewardMergeActivity>(
        FlyRewardMergeActivity::kKey, Unowned([](Ref<FlyRewardMergeActivity> window) {
            // The same window as the coin challenge's payout, filled through its other method. The
            // wait is long enough for the countdown to end and the boosters to take the box's
            // place.
            window->ShowMerge3BoxRewardLayer(6, RewardConfigSet::ParseStr("11_2|12_1|21_1"), true, {});
        }),
        {.openAnimation = 0});
    driver.Wait(3.5f);
}

SCREEN(CollectStageRewardFlying) {
    OnGarden(driver);
    const Ref<Node> cell =
        Instantiate(Template::Load(std::string(RewardU::kSingleRewardPath)), UIMgr::Instance()->canvas_Alert1->node);
    // The cell is made, placed and filled before the window is asked for, as a cell already on an
    // event's screen would be. The window then gets the cell itself and an empty reward set,
    // because the 600 coins are already in the cell. The callback's own Ref keeps it alive until
    // then.
    cell->SetLocalPosition({-330, -700, 0});
    cell->GetComponent<SingleReward>()->SetData({ItemId::GoldCoin, 600}, SingleRewardType::CollectActivity, {}, 0,
                                                true);
    UIMgr::Instance()->ShowAlert<FlyRewardCollectActivity>(
        FlyRewardCollectActivity::kKey, Unowned([cell](Ref<FlyRewardCollectActivity> window) {
            window->ShowRewardLayer(cell, {}, ActivityType::CollectPlane);
        }),
        {.openAnimation = 0});
    driver.Wait(1.2f);
}

SCREEN(ShowRewardAndDisappear) {
    OnGarden(driver);
    UIMgr::Instance()->ShowAlert<ShowRewardAndDisappear>(
        ShowRewardAndDisappear::kKey, Unowned([](Ref<ShowRewardAndDisappear> window) {
            window->ShowRewardLayer(RewardConfigSet::ParseStr("2_250|1_1|22_1|11_2"), SingleRewardType::HelpRewards, "",
                                    "");
        }));
    driver.Wait(1.2f);
}

SCREEN(ItemAddAlert) {
    AtHome(driver);
    UIMgr::Instance()->ShowAlert<ItemAddAlert>(
        ItemAddAlert::kKey, Unowned([](Ref<ItemAddAlert> window) {
            // The picture and the target are separate names, so nothing ties the icon to the bar:
            // here a hammer goes with the star bar.
            window->InitUI({.atlasName = "Common_Icon", .imgName = "Icon_ItemHammer", .targetName = "StarBar"});
        }));
    driver.Wait(0.3f);
}

SCREEN(ShowHeadBorderAlert) {
    OnGarden(driver);
    UIMgr::Instance()->ShowAlert<ShowHeadBorderAlert>(
        ShowHeadBorderAlert::kKey, Unowned([](Ref<ShowHeadBorderAlert> window) {
            // The border of EventChestBorderTakenOver, given here as a pair instead of "51_1005"
            // and with no chest before it.
            window->ShowBorder(RewardConfig{51, 1005}, {}, 0.5f, "", "", {});
        }));
    driver.Wait(1.5f);
}

// Coins won during a level fly into the level's own copy of the coin bar.
SCREEN(LevelCoinsFlying) {
    LevelPlay::Open(driver, "plain");
    // Opened in a level, not at home, so the coins have the level's bar to fly to. They start from
    // the world's origin, and 1.1 seconds later the 120 coins are on their way.
    RewardCollectU::CollectCoin(Vec3(0), 120, {}, {});
    driver.Wait(1.1f);
}
