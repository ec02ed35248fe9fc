/*
 * Turns taps on a developer panel into calls on the game's managers and the player's data. Buttons
 * held as fields get their click handlers in OnStart; the other handlers are listed by name in
 * FIELDS for the controls of the template. Several handlers change data first and then notify
 * observers by name, so that listeners read the new values. Whether the panel is folded out is
 * kept in DebugSetting, while the advert label's state and the sign-in counter live in the hub and
 * start from zero with it.
 */
#include "game/debug/MainDebugHub.h"

#include "engine/text/Label.h"
#include "game/ads/ADMgr.h"
#include "game/core/AlertName.h"
#include "game/core/DebugMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/TimeU.h"
#include "game/core/kinds/ElementTypes.h"
#include "game/debug/DebugActionsU.h"
#include "game/debug/GMMgr.h"
#include "game/debug/MainDebugNewAlert.h"
#include "game/events/ActivityMgr.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/level/flow/end/LevelSucessAlert.h"
#include "game/player/ActivityData.h"
#include "game/player/DataMgr.h"
#include "game/player/DebugSetting.h"
#include "game/player/ItemData.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"
#include "game/rewards/RewardU.h"
#include "game/shop/SpinData.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

// An OPTIONAL reference may be empty, so OnStart tests each button and ShowTool tests popContent
// before use. The clock label and debugLevelGo are used without a test and therefore have to stay
// REQUIRED.
FIELDS(MainDebugHub, REQUIRED(debugShowBtn), OPTIONAL(debugFuncBtn), OPTIONAL(debugLevelBtn),
       OPTIONAL(debugAutoLevelBtn), REQUIRED(timeStr), OPTIONAL(receiveRewardBtn), OPTIONAL(cleanItemBtn),
       OPTIONAL(adLoadBtn), OPTIONAL(adShowVideoBtn), OPTIONAL(adSwitchBtn), OPTIONAL(adShowBannerBtn),
       OPTIONAL(adHideBannerBtn), OPTIONAL(dataQuery), OPTIONAL(dataCommit), OPTIONAL(dataForceQuery),
       OPTIONAL(dataForceCommit), REQUIRED(debugLevelGo), OPTIONAL(autoRunTest), OPTIONAL(popContent),
       HANDLER(OnSebugDataBtn), HANDLER(OnDebugResolutionBtn), HANDLER(OnActivityOpenBtn), HANDLER(OnAddCoinBtn),
       HANDLER(OnReduceCoinBtn), HANDLER(OnAddLifeBtn), HANDLER(OnReduceLifeBtn), HANDLER(OnAddStarBtn),
       HANDLER(OnReduceStarBtn), HANDLER(OnDebugDailySignBtn), HANDLER(OnDebugBtn1), HANDLER(OnDebugBtn2),
       HANDLER(OnDebugBtn3), HANDLER(OnDebugBtn4), HANDLER(OnDebugBtn5), HANDLER(OnDebugBtn6), HANDLER(OnDebugBtn7),
       HANDLER(OnDebugBtn8), HANDLER(OnDebugBtn9), HANDLER(OnDebugBtn11), HANDLER(OnDebugBtn12), HANDLER(ShowTool));

namespace {

constexpr int kCoinStep = 1000;
constexpr int kStarStep = 10;
constexpr int kBoosterGift = 3;
// Two minutes of timed use, which a press adds to each of the three start boosters on top of the
// counted gift.
constexpr int kStartBoosterSeconds = 120;

// The Reduce handlers come through here with a negative count, so both directions share one path.
// The notification follows the change because a listener that redraws at once would otherwise read
// the old balance. Stars are announced under the coin event too.
void Grant(int itemId, int count) {
    RewardU::PickReward(itemId, count);
    ObserverMgr::notifyObserver("Coin_ShowChange");
}

// The result is empty when the home screen is not among the open windows, so callers test it
// before use.
Ref<MainSceneUI> Home() { return UIMgr::Instance()->GetAlert<MainSceneUI>(MainSceneUI::kKey); }

}

void MainDebugHub::OnStart() {
    ApplyExpand();
    DebugSetting::Init();
    // Pairs each button field with its handler. A new button of this kind needs a row here as well
    // as a field and an entry in FIELDS; without the row it shows but does nothing when tapped.
    const std::pair<Ref<ButtonEx>, void (MainDebugHub::*)()> wired[] = {
        {debugShowBtn, &MainDebugHub::OnDebugShowBtn},
        {debugFuncBtn, &MainDebugHub::OnDebugFuncBtn},
        {debugLevelBtn, &MainDebugHub::OnDebugLevelBtn},
        {debugAutoLevelBtn, &MainDebugHub::OnDebugAutoTestLevelBtn},
        {receiveRewardBtn, &MainDebugHub::OnPickRewardBtn},
        {cleanItemBtn, &MainDebugHub::OnClearItemBtn},
        {adLoadBtn, &MainDebugHub::OnAdLoadBtn},
        {adShowVideoBtn, &MainDebugHub::OnAdShowVideoBtn},
        {adSwitchBtn, &MainDebugHub::OnAdSwitchBtn},
        {adShowBannerBtn, &MainDebugHub::OnAdShowBannerBtn},
        {adHideBannerBtn, &MainDebugHub::OnAdHideBannerBtn},
        {dataQuery, &MainDebugHub::OnDataQuery},
        {dataCommit, &MainDebugHub::OnDataCommit},
        {dataForceQuery, &MainDebugHub::OnDataForceQuery},
        {dataForceCommit, &MainDebugHub::OnDataForceCommit}};
    // A template that lacks some of the optional buttons still works, since their rows are
    // skipped.
    for (const auto& [button, handler] : wired)
        if (button) button->OnClick({this, handler});
}

// The label is rewritten on every update, so it follows changes to the game's clock without any
// notification.
void MainDebugHub::OnUpdate() { timeStr->SetTextStr(TimeU::getStr()); }

// Switches the direct children and leaves debugLevelGo itself alone, so the container keeps its
// own state whether the panel is folded or not.
void MainDebugHub::ApplyExpand() {
    for (const Ref<Node>& child : debugLevelGo->Children()) child->SetActive(DebugSetting::DebugExpandMain());
}

// The setting is flipped before ApplyExpand, which reads it back; in the other order the panel
// would lag one tap behind the stored value.
void MainDebugHub::OnDebugShowBtn() {
    DebugSetting::SetDebugExpandMain(!DebugSetting::DebugExpandMain());
    ApplyExpand();
}

void MainDebugHub::OnDebugFuncBtn() { DebugActionsU::OpenIfMade(kFuncKey, {}); }
void MainDebugHub::OnDebugLevelBtn() { UIMgr::Instance()->ShowAlert(kLevelListKey); }

// Reads the node's own active flag rather than keeping a separate one, so the toggle stays right
// if something else has switched the node meanwhile.
void MainDebugHub::OnDebugAutoTestLevelBtn() {
    if (autoRunTest) autoRunTest->SetActive(!autoRunTest->ActiveSelf());
}

// Start boosters get both a count and a time, the in-level boosters a count only. Two presses, for
// example, ask for 6 hammers in all, and for 6 bombs plus 240 seconds of bomb time.
void MainDebugHub::OnPickRewardBtn() {
    ItemData& items = PlayerData::GetItemData();
    for (const int booster : {ItemId::Item_StartTwoSpecial, ItemId::Item_StartBomb, ItemId::Item_StartColor}) {
        items.GetItemInfo(booster).AddItemCount(kBoosterGift);
        items.GetItemInfo(booster).AddItemTimeSecond(kStartBoosterSeconds);
    }
    for (const int booster : {ItemId::Item_Hammer, ItemId::Item_Row, ItemId::Item_Col, ItemId::Item_Exchange})
        items.GetItemInfo(booster).AddItemCount(kBoosterGift);
    // The local save comes before the upload, so the stored copy already holds the gift when the
    // server is contacted.
    items.SaveData();
    PlayerServer::SaveData_ToServer();
}

void MainDebugHub::OnClearItemBtn() {
    ItemData& items = PlayerData::GetItemData();
    // Both fields have to go: with the count alone at zero, a booster with endless time left would
    // still have its end time. Coins are set separately below, through PlayerData.
    for (auto& [id, item] : items.itemInfoDic) {
        item.itemCount = 0;
        item.endlessEndTime = 0;
    }
    items.SaveData();
    PlayerData::SetGoldCoin(0);
}

// Does nothing when there is no advert manager; the other advert handlers that use the manager
// test for it in the same way.
void MainDebugHub::OnAdLoadBtn() {
    if (const auto ads = ADMgr::Instance()) ads->LoadVideoAd();
}

void MainDebugHub::OnAdShowVideoBtn() {
    if (const auto ads = ADMgr::Instance()) ads->ShowVideoAd({}, -1);
}

void MainDebugHub::OnAdSwitchBtn() {
    // Runs 0, 1, 2, 0 and indexes kStates below, so the modulus has to match the number of rows
    // there. From the starting 0 the first tap shows row 1, the red one, and the third returns to
    // the white one.
    switchState = (switchState + 1) % 3;
    const auto label = adSwitchBtn->node->GetComponentInChildren<Label>(true);
    // The state has already moved on by now, so a missing label costs only the display and not the
    // step.
    if (!label) return;
    static constexpr std::pair<const char*, Color> kStates[] = {
        {"广告正常", {1, 1, 1, 1}}, {"广告强开", {1, 0, 0, 1}}, {"广告强关", {0.5f, 0.5f, 0.5f, 1}}};
    label->SetText(kStates[switchState].first);
    label->SetColor(kStates[switchState].second);
}

void MainDebugHub::OnAdShowBannerBtn() {
    if (const auto ads = ADMgr::Instance(); ads && ads->isBannerShowed()) ads->ShowBannerView();
}

void MainDebugHub::OnAdHideBannerBtn() {
    if (const auto ads = ADMgr::Instance(); ads && ads->isBannerShowed()) ads->HideBannerView();
}

void MainDebugHub::OnDataQuery() { PlayerServer::LoadData_FromServer({}); }
void MainDebugHub::OnDataCommit() { PlayerServer::SaveData_ToServer(); }

void MainDebugHub::OnDataForceQuery() {
    // The replacement is a routine and needs a component to run it. DataMgr is the host rather
    // than the hub, so the routine is not tied to this panel; without a DataMgr nothing starts.
    if (const auto saves = DataMgr::Instance())
        saves->StartRoutine(PlayerServer::ForceUse_ServerReplaceLocal(Callback<>()));
}

void MainDebugHub::OnDataForceCommit() { PlayerServer::ForceUse_LocalReplaceServer({}); }

void MainDebugHub::OnSebugDataBtn() {
    UIMgr::Instance()->ShowAlert(MainDebugNewAlert::kKey, {.showBlackBgType = kOwnMask});
}

void MainDebugHub::OnDebugResolutionBtn() { UIMgr::Instance()->ShowAlert(kResolutionKey); }

// The live-event switchboard, among the console's tools.
void MainDebugHub::OnActivityOpenBtn() { GMMgr::OpenGM("ActivityOpen_GM", popContent ? popContent : node); }

void MainDebugHub::OnAddCoinBtn() { Grant(ItemId::GoldCoin, kCoinStep); }
void MainDebugHub::OnReduceCoinBtn() { Grant(ItemId::GoldCoin, -kCoinStep); }
void MainDebugHub::OnAddStarBtn() { Grant(ItemId::Star, kStarStep); }
void MainDebugHub::OnReduceStarBtn() { Grant(ItemId::Star, -kStarStep); }

// Lives do not go through Grant, because they have their own calls in PlayerData and are announced
// under their own event.
void MainDebugHub::OnAddLifeBtn() {
    PlayerData::AddLife(1);
    ObserverMgr::notifyObserver("Life_ShowChange");
}

void MainDebugHub::OnReduceLifeBtn() {
    PlayerData::CostLife(1);
    ObserverMgr::notifyObserver("Life_ShowChange");
}

// Each press shows the next day of the sign-in.
void MainDebugHub::OnDebugDailySignBtn() {
    // Passes the running day together with its place in a cycle of 7 and in one of 30: a total of
    // 9 gives 9, 2, 9, and a total of 30 gives 30, 2, 0. When the window is not shown the counter
    // stays, so the next press tries the same day again.
    if (!DebugActionsU::ShowDailySign(total, total % 7, total % 30)) return;
    ++total;
}

void MainDebugHub::OnDebugBtn1() { PlayerServer::Test_SaveData(); }
void MainDebugHub::OnDebugBtn2() { PlayerServer::Test_LoadData(); }

// The rewards are the player's from the tap on, in the tap's own frame; the fly-in only shows them, and a kill
// while they fly keeps them. The save at the landing is the one the game makes after every fly-in.
void MainDebugHub::OnDebugBtn3() {
    RewardConfigSet rewards;
    rewards.rewardConfigList = {{.itemId = ItemId::GoldCoin, .rewardCount = 20},
                                {.itemId = ItemId::Life, .rewardCount = 2},
                                {.itemId = ItemId::Item_Exchange, .rewardCount = 1},
                                {.itemId = ItemId::Item_Hammer, .rewardCount = 1},
                                {.itemId = ItemId::Item_Row, .rewardCount = 1},
                                {.itemId = ItemId::Item_Col, .rewardCount = 1},
                                {.itemId = ItemId::Item_StartBomb, .rewardCount = 1},
                                {.itemId = ItemId::Item_StartColor, .rewardCount = 1},
                                {.itemId = ItemId::Item_StartTwoSpecial, .rewardCount = 1},
                                {.itemId = ItemId::Star, .rewardCount = 1}};
    RewardU::PickReward(rewards);
    // The callback captures nothing of the hub, so it does not matter whether the panel still
    // exists at the landing.
    RewardU::FlyReward(rewards, Unowned([] { PlayerData::SaveCoinAndItem(); }));
}

// The same order as in OnDebugBtn3, grant first and flight second, with a single star as the
// reward.
void MainDebugHub::OnDebugBtn4() {
    RewardConfigSet star;
    star.rewardConfigList = {{.itemId = ItemId::Star, .rewardCount = 1}};
    RewardU::PickReward(star);
    RewardU::FlyReward(star, Unowned([] { PlayerData::SaveCoinAndItem(); }));
}

void MainDebugHub::OnDebugBtn5() {
    UIMgr::Instance()->ShowAlert(AlertName::Alert_MergeStart(), {.openAnimation = 1, .showBlackBgType = kOwnMask});
}

void MainDebugHub::OnDebugBtn6() {
    // The flow starts from the callback because it needs the window object. Its difficulty and
    // number are fixed here, so the window can be seen without winning a level.
    UIMgr::Instance()->ShowAlert<LevelSucessAlert>(LevelSucessAlert::kKey, Unowned([](Ref<LevelSucessAlert> won) {
                                                       won->ShowSucessFlow(LevelDifficultyType::Normal, 100);
                                                   }));
}

void MainDebugHub::OnDebugBtn7() {
    // The flag flips at each press, but the spin data below is reset on every press, whichever way
    // the flag went.
    DebugMgr::IsSpinDebug = !DebugMgr::IsSpinDebug;
    SpinData& spin = PlayerData::GetSpinData();
    spin.lastOpenTime = 0;
    spin.lastDayRefreshTime = 0;
    spin.periodsBegun = {};
    // Starts the day with four advert spins counted as used, whereas OnDebugBtn9 sets the same
    // counter to zero.
    spin.todayAdSpinCount = 4;
    PlayerData::SetSpinData(spin);
    // Sent after the data is stored, so that listeners see the reset state.
    ObserverMgr::notifyObserver("UpdateActiveBtn");
}

// Flips the flag alone: the spin data stays as it is and no observer is told.
void MainDebugHub::OnDebugBtn8() { DebugMgr::IsSpinAdDebug = !DebugMgr::IsSpinAdDebug; }

void MainDebugHub::OnDebugBtn9() {
    // Clears the day's pop-up count for the spin as well, which OnDebugBtn7 leaves alone. In turn,
    // lastOpenTime is not touched here.
    PlayerData::GetActivityData().SetActivityDailyPopupTimes(ActivityType::Spin, 0);
    SpinData& spin = PlayerData::GetSpinData();
    spin.lastDayRefreshTime = 0;
    spin.periodsBegun = {};
    spin.todayAdSpinCount = 0;
    PlayerData::SetSpinData(spin);
    ObserverMgr::notifyObserver("UpdateActiveBtn");
}

void MainDebugHub::OnDebugBtn11() {
    // Set before the home screen is asked to play its rewards, so the value is in place when that
    // call begins.
    ActivityMgr::LevelCupAddNum = 3;
    if (const auto home = Home()) home->PlayActivityRewards();
}

void MainDebugHub::OnDebugBtn12() {
    // Keeps the two shared values, so that the presentation can run on made-up ones and the
    // player's real state comes back. They return as soon as PlayActivityRewards does, so whatever
    // it reads in a later frame is the real state again.
    const int added = ActivityMgr::superColorAddNum, state = ActivityMgr::lastSuperColorState;
    ActivityMgr::superColorAddNum = 1;
    ActivityMgr::lastSuperColorState = 1;
    if (const auto home = Home()) home->PlayActivityRewards();
    ActivityMgr::superColorAddNum = added;
    ActivityMgr::lastSuperColorState = state;
}

// Looks the board up by node name under popContent. An unknown name or a missing popContent
// changes nothing, and an open board is not closed by a second call.
void MainDebugHub::ShowTool(const std::string& name) {
    if (!popContent) return;
    if (const Ref<Node> tool = popContent->Find(name)) tool->SetActive(true);
}
