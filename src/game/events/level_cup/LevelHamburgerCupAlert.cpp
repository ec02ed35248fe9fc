// The hamburger cup's leaderboard, whose milestone bar pays as it shows and whose window flies what it paid, and its
// guide. The leaderboard they share with the level cup is LevelCupAlert.cpp.
#include "engine/animation/Animator.h"
#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/render/Image.h"
#include "engine/scene/Delay.h"
#include "engine/tween/Tween.h"
#include "engine/ui/LayoutGroups.h"
#include "engine/ui/ScrollView.h"
#include "game/ads/ADMgr.h"
#include "game/config/ConfigMgr.h"
#include "game/config/EventTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/DirectionType.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/ScreenU.h"
#include "game/core/TimeU.h"
#include "game/core/kinds/ItemId.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/level_cup/LevelCupAlert.h"
#include "game/events/level_cup/LevelHamburgerCollectBar.h"
#include "game/events/team/TeamRowU.h"
#include "game/home/MainScene.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/level/flow/GameStartAlert.h"
#include "game/online/CupRankData.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/profile/PlayerProfileAlert.h"
#include "game/profile/UserAvatar.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/SingleReward.h"
#include "game/rewards/layers/FlyRewardCollectActivity.h"
#include "game/rewards/layers/FlyRewardGiftBox.h"
#include "game/rewards/layers/FlyRewardGiftBoxAndOpen.h"
#include "game/rewards/tips/OneRewardTip.h"
#include "game/rewards/tips/RewardTips.h"
#include "game/ui/lists/RingList.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/PanelReveal.h"
#include "game/ui/windows/UIMgr.h"
#include <array>

FIELDS(LevelHamburgerCupAlert, OPTIONAL(collectBar), OPTIONAL(scoreSelected), OPTIONAL(scoreSelectedTxt),
       OPTIONAL(scoreBgEff), OPTIONAL(scoreHitEff), OPTIONAL(roleRoot));
FIELDS(LevelHamburgerCupGuideAlert, OPTIONAL(normalRoot), REQUIRED(layouGroup), REQUIRED(mask), REQUIRED(closeBtn),
       REQUIRED(tapToContinue), REQUIRED(aniObjs));

// ---- the hamburger cup's leaderboard: its milestone bar pays as it shows, and the window flies what it paid ----

// On screens shorter than the tallest design the top content and the list rise together, up to 180 at 1920.
void LevelHamburgerCupAlert::SetUIPosition() {
    LayoutBottom();
    const int notch = ScreenU::GetNotchHeight();
    if (topContent && notch > 0) topContent->SetOffsetMax(topContent->OffsetMax() - Vec2(0, float(notch)));
    const int height = ScreenU::ds_heightAfterDebug();
    if (height >= 2400 || !goTopContent || !midContent) return;
    const float rise = std::min(float(2400 - height) / (2400 - 1920), 1.0f) * 180;
    goTopContent->SetAnchoredPosition({goTopContent->AnchoredPosition().x, rise});
    midContent->SetOffsetMax({midContent->OffsetMax().x, rise - 1264});
}

void LevelHamburgerCupAlert::OnStart() {
    if (collectBar) {
        collectBar->SetData();
        collectRewardCfgSet = collectBar->CollectRewardCfgSet();
    }
    LevelCupAlert::OnStart();
    ShowStreak();
    if (roleRoot)
        ResU::Instantiate(kRolePath, roleRoot, {this, [this](const std::string& path, Ref<Node> made) {
                                                    if (made) return AddNeedUnloadPath(path);
                                                    ResU::UnloadAsset(path);
                                                }});
}

void LevelHamburgerCupAlert::OnEnable() {
    if (const Ref<MainScene> home = MainScene::Instance()) home->ShowMainUI(false, false);
    LevelCupAlert::OnEnable();
}

void LevelHamburgerCupAlert::PreClose() {
    LevelCupAlert::PreClose();
    if (const Ref<MainScene> home = MainScene::Instance()) home->ShowMainUI(true, false);
}

void LevelHamburgerCupAlert::PlaceSelector(int slot) {
    scoreSelected->SetAnchoredPosition({selectPosArr[slot], 0});
    if (scoreSelectedTxt) scoreSelectedTxt->SetAnchoredPosition({-selectPosArr[slot], 0});
}

// The marker stands where the last opening left it and travels to the multiplier that the next win uses.
void LevelHamburgerCupAlert::ShowStreak() {
    if (!scoreSelected) return;
    constexpr int kLastSlot = int(std::size(selectPosArr)) - 1;
    const int target = std::clamp(PlayerData::GetActivityData().LevelHamburgerCupStreakCount - 1, 0, kLastSlot);
    const int shown = std::clamp(PrefsU::GetInt(kSelectKey, target), 0, kLastSlot);
    PrefsU::SetInt(kSelectKey, target);
    PlaceSelector(shown);
    if (shown == target) {
        if (scoreBgEff) scoreBgEff->SetActive(true);
        return;
    }
    if (scoreBgEff) scoreBgEff->SetActive(false);
    DelayedCall(0.6f, {this, [] { AudioMgr::PlaySound("MainScene/50_Consecutive_Victories_target_Shift"); }});
    const float away = target < shown ? -1.f : 1.f;
    const float from = selectPosArr[shown], to = selectPosArr[target];
    Tween nudge =
        Tween::Sequence().AppendInterval(0.2f).Append(Tween::AnchoredMoveX(scoreSelected, from - 10 * away, 0.1f));
    if (scoreSelectedTxt) nudge = nudge.Join(Tween::AnchoredMoveX(scoreSelectedTxt, -from + 10 * away, 0.1f));
    nudge = nudge.Append(Tween::AnchoredMoveX(scoreSelected, to, 0.8f).SetEase(Ease::InCubic));
    if (scoreSelectedTxt) nudge = nudge.Join(Tween::AnchoredMoveX(scoreSelectedTxt, -to, 0.8f).SetEase(Ease::InCubic));
    nudge
        .OnComplete({this,
                     [this] {
                         if (scoreBgEff) scoreBgEff->SetActive(true);
                         if (scoreHitEff) scoreHitEff->SetActive(true);
                         AudioMgr::PlaySound("MainScene/Dream_UI_Light");
                     }})
        .SetTarget(scoreSelected);
}

int LevelHamburgerCupAlert::GetShowCollectCoinNum() const {
    if (!collectRewardCfgSet) return 0;
    int coins = 0;
    for (const RewardConfig& reward : collectRewardCfgSet->rewardConfigList)
        if (reward.itemId == int(ItemId::GoldCoin)) coins += reward.rewardCount;
    return coins;
}

bool LevelHamburgerCupAlert::ShowCollectRewards(const std::optional<RewardConfigSet>& collected) {
    if (!collected) {
        if (const Ref<MainScene> home = MainScene::Instance()) home->ShowMainUI(true, false);
        return false;
    }
    const RewardConfigSet shown = *collected;
    UIMgr::Instance()->ShowAlert<FlyRewardCollectActivity>(
        FlyRewardCollectActivity::kKey, Unowned([shown](Ref<FlyRewardCollectActivity> flight) {
            if (flight) flight->ShowRewardLayer(shown, ActivityType::LevelCup2, true, {}, false);
        }),
        {.openAnimation = 0, .showBlackBgType = 1});
    return true;
}

// The milestones that the bar paid fly home as the window goes; the coin bar counts from before them.
void LevelHamburgerCupAlert::CloseView() {
    if (!collectRewardCfgSet) isNextAutoPop = true;
    const int coins = GetShowCollectCoinNum();
    BaseAlert::OnCloseBtn();
    ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", ActivityType::LevelCup2);
    const bool flies = ShowCollectRewards(collectRewardCfgSet);
    const Ref<MainScene> home = MainScene::Instance();
    if (coins > 0 && flies && home && home->mainSceneUI) home->mainSceneUI->ShowPreCoinCount(coins);
}

Callback<> LevelHamburgerCupAlert::AfterClaimFlight() {
    const int coins = GetShowCollectCoinNum();
    const Ref<MainScene> home = MainScene::Instance();
    if (coins > 0 && home && home->mainSceneUI) home->mainSceneUI->ShowPreCoinCount(coins);
    return Unowned([collected = collectRewardCfgSet] {
        Delay(0.2f, Unowned([collected] {
                  if (!ShowCollectRewards(collected)) ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
              }));
    });
}

// The hamburger cup's chest opens at a tap.
void LevelHamburgerCupAlert::FlyChest(Ref<Node> chest, const std::string& path, const RewardConfigSet& reward) {
    UIMgr::Instance()->ShowAlert<FlyRewardGiftBoxAndOpen>(
        FlyRewardGiftBoxAndOpen::kKey,
        {this,
         [this, chest, path, reward](Ref<FlyRewardGiftBoxAndOpen> flight) {
             if (!flight) return OnClaimFlightFailed();
             flight->ShowRewardLayer(chest, reward, ActivityType::LevelCup2, false, AfterClaimFlight(), false);
             flight->AddNeedUnloadPath(path);
             DelayedCall(0.2f, {this, [this] { BaseAlert::OnCloseBtn(); }});
         }},
        {.openAnimation = 0, .showBlackBgType = 0, .loadFailed = {this, [this](const std::string&) {
                                                                      OnClaimFlightFailed();
                                                                  }}});
}

// The leaderboard hides behind its guide; a guide that never comes gives it back, and a second tap while it loads is
// the same tap.
void LevelHamburgerCupAlert::OnHelpBtn() {
    if (UIMgr::Instance()->HoldsKey(LevelHamburgerCupGuideAlert::kKey)) return;
    if (const Ref<MainScene> home = MainScene::Instance()) home->ShowMainUI(true, false);
    if (rootObj) rootObj->SetActive(false);
    LevelHamburgerCupGuideAlert::PreLoad();
    UIMgr::Instance()->ShowAlert<LevelHamburgerCupGuideAlert>(
        LevelHamburgerCupGuideAlert::kKey,
        {this,
         [this](Ref<LevelHamburgerCupGuideAlert> guide) {
             if (guide) guide->ShowNormal(Ref<LevelHamburgerCupAlert>(this));
         }},
        {.openAnimation = 1, .showBlackBgType = 0, .loadFailed = {this, [this](const std::string&) {
                                                                      ObserverMgr::notifyObserver("MainSceneUI_HideBtn",
                                                                                                  false, false);
                                                                      RefreshView();
                                                                  }}});
}

void LevelHamburgerCupAlert::RefreshView() {
    if (!node || !rootObj || rootObj->ActiveSelf()) return;
    if (const Ref<MainScene> home = MainScene::Instance()) home->ShowMainUI(false, false);
    rootObj->SetActive(true);
    scrollList->Refresh();
}

// ---- the hamburger cup's guide ----

void LevelHamburgerCupGuideAlert::PreLoad() { ObserverMgr::notifyObserver("MainSceneUI_HideBtn", true, false); }

void LevelHamburgerCupGuideAlert::OnStart() {
    BaseAlert::OnStart();
    TextLabelEx::FillAmounts(node, "2020042", LevelCupAlert::TextAmounts());
    Layout();
    closeBtn->OnClick({this, &LevelHamburgerCupGuideAlert::OnClose});
}

void LevelHamburgerCupGuideAlert::Layout() {
    const int h = ScreenU::ds_height();
    float spacing = h >= 2400 ? 120 : h > 1920 ? float(h - 1920) / (2400 - 1920) * 60 + 60 : 60;
    const Ref<ADMgr> ads = ADMgr::Instance();
    if (ads && ads->isCanShowBanner() && h < 2400) {
        layouGroup->SetOffsetMin(layouGroup->OffsetMin() + Vec2(0, 120));
        spacing -= 10;
    }
    if (const Ref<LineLayout> group = layouGroup->GetComponent<LineLayout>()) group->SetSpacing(spacing);
}

// Each piece waits 0.1 s before it comes in; the second, and the third from the end, wait longer.
void LevelHamburgerCupGuideAlert::ShowNormal(Ref<LevelHamburgerCupAlert> alert) {
    if (!showAlert) showAlert = std::move(alert);
    if (normalRoot) normalRoot->SetActive(true);
    mask->SetActive(true);
    const size_t n = aniObjs.size();
    std::vector<float> waits(n, 0.1f);
    for (size_t i = 0; i < n; ++i) {
        if (i + 3 == n) waits[i] = 0.2f;
        if (i == 1) waits[i] = 0.3f;
    }
    for (const Ref<Node>& part : aniObjs) part->SetLocalScale(0);
    StartRoutine(PanelReveal::PopIn(aniObjs, waits, tapToContinue, mask));
}

void LevelHamburgerCupGuideAlert::OnClose() {
    if (showAlert) showAlert->RefreshView();
    BaseAlert::OnCloseBtn();
}

void LevelHamburgerCupGuideAlert::OnEscape() {
    if (!mask->ActiveSelf()) OnClose();
}

void LevelHamburgerCupGuideAlert::OnDisable() {
    ObserverMgr::notifyObserver("MainSceneUI_HideBtn", false, false);
    BaseAlert::OnDisable();
}
