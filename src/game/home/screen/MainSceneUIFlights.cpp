// What lands on the home screen: each flying reward tells the screen when it arrives, and the target pulses, sparkles
// and counts. After a won level the coins and stars of that level fly in first, and the pop-up queue waits for them.
#include "engine/tween/Tween.h"
#include "game/core/DeviceU.h"
#include "game/core/GameMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/TimeU.h"
#include "game/core/kinds/ItemId.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/level_pass/LevelPassData.h"
#include "game/events/level_pass/MainBtn_LevelPass.h"
#include "game/home/MainScene.h"
#include "game/home/bars/ResourceBars.h"
#include "game/home/bottom/MainSceneBottomUI.h"
#include "game/home/buttons/MainBtn_Help.h"
#include "game/home/buttons/StartGameBtn.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/level/flow/MilestoneU.h"
#include "game/player/PlayerData.h"
#include "game/rewards/RewardU.h"
#include "game/social/PlayerTeamData.h"
#include "game/story/HelpGameData.h"
#include "game/story/HelpGameSceneUI.h"
#include "game/ui/text/TextLabelEx.h"

namespace {

constexpr std::string_view kCoinHitPath = "Assets/Res/Effects/Particle/UI/MainScene/CoinCollectParticle_Hit";
constexpr std::string_view kStarHitPath = "Assets/Res/Effects/Particle/UI/MainScene/StarCollectParticle_Hit";
constexpr std::string_view kPropHitPath = "Assets/Res/Effects/Particle/UI/MainScene/PropCollectParticle_Hit";
constexpr std::string_view kBoosterLightPath = "Assets/Res/Effects/Particle/UI/MainScene/ChestBoosterEmitLight";
constexpr std::string_view kDoubleLightPath = "Assets/Res/Effects/Particle/UI/MainScene/DoubleItemEmitLight";
constexpr std::string_view kProfileHitPath = "Assets/Res/Effects/Particle/UI/MainScene/ProfileCollectParticle_Hit";
constexpr float kHitEffectLife = 0.85f;

}

// --- The shown coin value. ---

void MainSceneUI::ShowPreCoinCount(int count) {
    GameMgr::currShowGoldCoinValue = PlayerData::GoldCoin() - count;
    coinBar->Refresh();
}

// A milestone granted with the level flies its coins with the level's own.
void MainSceneUI::ShowPreCoinCountForLevelFly() {
    const int milestone = MilestoneU::PeekGrantedCoinCount();
    if (milestone > 0) MilestoneU::SetHoldCoinBarUntilFly(true);
    ShowPreCoinCount(GameMgr::lastLevelHadGetCoinCount + milestone);
}

void MainSceneUI::OnShowRewardCoin() {
    GameMgr::currShowGoldCoinValue = PlayerData::GoldCoin();
    coinBar->Refresh();
}

void MainSceneUI::OnShowCoinChange() {
    const int real = PlayerData::GoldCoin();
    const int held = MilestoneU::HoldCoinBarUntilFly() ? MilestoneU::PeekGrantedCoinCount() : 0;
    GameMgr::currShowGoldCoinValue = std::clamp(real - held, 0, real);
    coinBar->Refresh();
    ActivityMgr::CheckMissionTips(105);
    ActivityMgr::CheckMissionTips(205);
}

void MainSceneUI::OnShowLifeChange() {
    lifeBar->Refresh();
    RefreshLifeBarRedPoint();
}

// Lives that team mates sent wait to be collected.
void MainSceneUI::RefreshLifeBarRedPoint() {
    const size_t waiting = PlayerData::GetTeamData().FreeLives.size();
    const bool canUse =
        PlayerData::LifeCount() < GameMgr::LifeMaxCount() && TimeU::Now() >= PlayerData::LifeEndlessEndTime();
    if (lifeBarRedDot) lifeBarRedDot->SetActive(waiting > 0 && canUse);
    if (lifeBarRedCount) lifeBarRedCount->SetTextStr(NumberU::GetHumenReadStr(waiting));
}

void MainSceneUI::OnItemChange(std::optional<int> itemId) {
    if (itemId != int(ItemId::Item_DoubleTime) || !startGameBtn) return;
    AddHitEffect(kDoubleLightPath, startGameBtn->node);
    startGameBtn->RefreshTips(true);
}

void MainSceneUI::OnChangeLanguage() {
    lifeBar->Refresh();
    if (mainBtn_Help) mainBtn_Help->RefreshTotalBtn();
    if (startGameBtn) startGameBtn->OnLanguageChange();
}

// --- The level's coins and stars. ---

bool MainSceneUI::StarsFly() const {
    const int level = PlayerData::MaxUnlockLevelId();
    if (GameMgr::IsRescueLevel) return false;
    return (GameMgr::unlockedNextLevelId && level == GameMgr::maxLevelId() + 1) || GameMgr::maxLevelId() >= level;
}

Routine MainSceneUI::CheckNeedFlyStarToHelpTopBar() {
    co_await Until([] { return MainScene::Instance() && MainScene::Instance()->isReady; });
    // In the first room only the stars fly, to the room's own bar: the level's coins land at once, or every coin bar
    // met before the home screen (a chest's, a shop's) would show the count from before the first levels.
    if (GameMgr::isNeedFlyCoinOrStar) OnShowRewardCoin();
    co_await Seconds(1.0f / 12);
    const Ref<HelpGameSceneUI> room = MainScene::Instance() ? MainScene::Instance()->helpSceneUI : nullptr;
    if (GameMgr::isNeedFlyCoinOrStar && room) room->SetBlockDecorateBtnFingerUntilStarFlyEnd(true);
    ObserverMgr::notifyObserver("EnterHelpModule");
    co_await Seconds(0.7f);
    if (!GameMgr::isNeedFlyCoinOrStar) {
        if (room) room->ShowDecorateBtnsAfterLevelStarFly();
        co_return;
    }
    const int won = PlayerData::GetHelpGameData().mLastLevelWinStarCount;
    starBar->SetStarCountTextStr(PlayerData::StarCount() - won);
    if (PlayerData::GetHelpGameData().mCurrentHelpSceneId <= 1)
        DelayedCall(0.3f, {this, [] { AudioMgr::PlaySound("MainScene/SFX_PropAppear"); }});
    // The stars count even when the screen is gone before they land.
    const Ref<MainSceneUI> screen(this);
    RewardU::FlyReward({CommonRewardConfig{.itemId = int(ItemId::Star), .rewardCount = won}}, UIOrder::SceneUI,
                       Unowned([screen] {
                           PlayerData::SetStarCount(PlayerData::StarCount());
                           if (!screen) return;
                           ObserverMgr::notifyObserver("Star_ShowChange");
                           GameMgr::isNeedFlyCoinOrStar = false;
                           screen->DelayedCall(0.5f, Unowned([] {
                                                   const Ref<MainScene> home = MainScene::Instance();
                                                   if (home && home->helpSceneUI)
                                                       home->helpSceneUI->ShowDecorateBtnsAfterLevelStarFly();
                                               }));
                       }),
                       false);
}

// A won level of the level pass also brings keys: they jump into the pass's button, and when they lift the pass to a
// stage its scene has not reached yet, the coins fly first and the pass opens on the new stage instead of the next
// pop-up.
Routine MainSceneUI::CheckNeedFlyCoinAndStarToTopBar() {
    co_await Until([] { return MainScene::Instance() && MainScene::Instance()->isReady; });
    if (animator) {
        co_await Until([this] { return animIsPlayed; });
        co_await Seconds(1.0f / 6);
    }
    const bool isLevelPassUpgrade = IsLevelPassUpgrade();
    if (isLevelPassUpgrade) {
        FlyNeedCoinAndStarToTopBar(true);
        co_await Seconds(1.9f);
    }
    if (ActivityMgr::LevelPassCollectKeyNum > 0) {
        if (mainBtn_LevelPass) {
            co_await Seconds(0.3f);
            const bool isDouble = ActivityMgr::isDoubleReward;
            const int keys = ActivityMgr::LevelPassCollectKeyNum;
            if (mainBtn_LevelPass) mainBtn_LevelPass->PlayJumpItems(keys, isDouble, {}, {});
            ActivityMgr::LevelPassCollectKeyNum = 0;
            co_await Seconds(isDouble ? keys * 0.2f + 0.65f : keys * 0.1f + 0.5f);
        } else {
            ActivityMgr::LevelPassCollectKeyNum = 0;
        }
    }
    if (isLevelPassUpgrade) {
        co_await Seconds(0.3f);
        OnLevelPassButtonClicked();
    } else {
        FlyNeedCoinAndStarToTopBar(false);
    }
}

// The keys just won reach a key level whose stage the pass's scene has not entered yet.
bool MainSceneUI::IsLevelPassUpgrade() {
    if (ActivityMgr::LevelPassCollectKeyNum < 1) return false;
    const int state = ActivityMgr::GetLevelPassState();
    return (state == 3 || state == 4) &&
           state < ActivityMgr::GetLevelPassLv(PlayerData::GetLevelPassData().KeyCount) + 3;
}

void MainSceneUI::FlyNeedCoinAndStarToTopBar(bool isLevelPassUpgrade) {
    ShowPreCoinCountForLevelFly();
    std::vector<CommonRewardConfig> flights;
    if (StarsFly()) {
        const int won = PlayerData::GetHelpGameData().mLastLevelWinStarCount;
        starBar->SetStarCountTextStr(PlayerData::StarCount() - won);
        flights.push_back({.itemId = int(ItemId::Star), .rewardCount = won});
    }
    flights.push_back({.itemId = int(ItemId::GoldCoin), .rewardCount = GameMgr::lastLevelHadGetCoinCount});
    // The ladder's item was counted with the level; it only flies home to the rank tab.
    if (ActivityMgr::LadderAddNum > 0) {
        flights.push_back({.itemId = int(ItemId::Item_LadderItem), .rewardCount = 1});
        ActivityMgr::LadderAddNum = 0;
    }
    const Ref<MainSceneUI> screen(this);
    RewardU::FlyReward(flights, UIOrder::SceneUI, Unowned([screen, isLevelPassUpgrade] {
                           PlayerData::SaveCoinAndItem();
                           if (screen) screen->OnLevelFlightLanded(isLevelPassUpgrade);
                       }),
                       true);
}

void MainSceneUI::OnLevelFlightLanded(bool isLevelPassUpgrade) {
    for (const std::string_view key : {"Coin_ShowChange", "Life_ShowChange", "Item_Change", "Star_ShowChange"})
        ObserverMgr::notifyObserver(key);
    GameMgr::isNeedFlyCoinOrStar = false;
    if (!isLevelPassUpgrade)
        ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert", std::max(0.0, autoPopupReadyTime - Time::Now()));
}

// --- Arrivals. ---

void MainSceneUI::PulseNode(Ref<Node> target, float scale, float down, float up, Vec3 rest) {
    if (!target) return;
    Tween::KillAll(target);
    Tween::Sequence()
        .Append(Tween::Scale(target, rest * scale, down))
        .Append(Tween::Scale(target, rest, up))
        .SetTarget(target);
}

void MainSceneUI::AddHitEffect(std::string_view path, Ref<Node> under, Ref<Node> placeAt, bool evenOnLowDevice) {
    if (!under || (DeviceU::IsLowDevice() && !evenOnLowDevice) || !ResU::Exists(path)) return;
    // The sparkle lets its effect go after its moment, and with the screen should the screen end first.
    AddNeedUnloadPath(ResU::GetLoadAssetPath<Template>(path));
    ResU::Instantiate(path, under, {this, [this, placeAt](const std::string& loaded, Ref<Node> effect) {
                                        if (!effect) return ResU::UnloadAsset(loaded);
                                        effect->SetLocalPosition(Vec3(0));
                                        if (placeAt) effect->SetPosition(placeAt->Position());
                                        DelayedCall(kHitEffectLife, {this, [effect, loaded] {
                                                                         if (effect) Destroy(effect);
                                                                         ResU::UnloadAsset(loaded);
                                                                     }});
                                    }});
}

bool MainSceneUI::IsRootShown() const { return rootObj && rootObj->ActiveSelf(); }

// While the room or another tab stands in front, what lands shows its sparkle on the home tab.
void MainSceneUI::AddHitAtHomeTab() {
    if (mainBottomUI && mainBottomUI->btnList().size() > size_t(MainSceneBottomUI::kHomeTab))
        AddHitEffect(kPropHitPath, mainBottomUI->btnList()[MainSceneBottomUI::kHomeTab]->node);
}

void MainSceneUI::PulseStartButton() {
    if (!startGameBtn) return;
    const float s = mainBtnScale;
    const Ref<Node> button = startGameBtn->node;
    Tween::KillAll(button);
    Tween::Sequence()
        .Append(Tween::Scale(button, Vec3(s - 0.05f, s, s), 0.1f))
        .Append(Tween::Scale(button, Vec3(s), 0.15f))
        .SetTarget(button);
}

void MainSceneUI::FlyToCoinBarDone(int coins) {
    if (coins < 0) {
        coinBar->Refresh_Real();
    } else if (coinBar->ShownCount() != PlayerData::GoldCoin()) {
        coinBar->SetCoinTextStrWithAddCount(coins);
    }
    if (IsRootShown())
        AddHitEffect(kCoinHitPath, coinBar->node->Parent(), coinBar->GetFlyTargetTransform());
    else
        AddHitAtHomeTab();
    PulseNode(coinBar->root ? coinBar->root : coinBar->node, 0.85f, 0.1f, 0.15f, Vec3(1));
}

void MainSceneUI::FlyToStarBarDone() {
    AudioMgr::PlaySound("LevelScene/SFX_TargetFinish");
    if (IsRootShown())
        AddHitEffect(kStarHitPath, starBar->node->Parent(), starBar->GetFlyTargetTransform());
    else
        AddHitAtHomeTab();
    PulseNode(starBar->root ? starBar->root : starBar->node, 0.85f, 0.2f, 0.2f, Vec3(1));
    starBar->Refresh();
    if (mainBtn_Help) mainBtn_Help->RefreshTotalBtn();
}

void MainSceneUI::FlyToLifeBarDone() {
    if (IsRootShown())
        AddHitEffect(kPropHitPath, lifeBar->node->Parent(), lifeBar->GetFlyTargetTransform());
    else
        AddHitAtHomeTab();
    PulseNode(lifeBar->root ? lifeBar->root : lifeBar->node, 0.85f, 0.2f, 0.2f, Vec3(1));
    lifeBar->Refresh();
    RefreshLifeBarRedPoint();
}

// A booster or the double time at the start button. Even a weak device lights the button up once the pulse has run,
// while the home screen shows.
void MainSceneUI::FlyToLevelBtnDone(int itemId) {
    const bool doubleTime = ItemId(itemId) == ItemId::Item_DoubleTime;
    const Ref<Node> button = startGameBtn ? startGameBtn->node : Ref<Node>();
    if (DeviceU::IsLowDevice() || !IsRootShown()) {
        if (doubleTime && startGameBtn) startGameBtn->RefreshTips(true);
        PulseStartButton();
        if (!IsRootShown()) return AddHitAtHomeTab();
        AddHitEffect(kBoosterLightPath, button, {}, true);
        return PulseStartButton();
    }
    if (doubleTime) {
        AddHitEffect(kDoubleLightPath, button);
        if (startGameBtn) startGameBtn->RefreshTips(true);
    }
    AddHitEffect(kBoosterLightPath, button);
    PulseStartButton();
}

// A ladder item at the rank tab, a profile item at the player's head, anything else at its button: the same whether
// or not the home screen shows.
void MainSceneUI::FlyToBtnDone(int itemId, Ref<Node> target) {
    const bool profile = ItemId(itemId) == ItemId::Item_ProfileItem;
    if (ItemId(itemId) == ItemId::Item_LadderItem) {
        if (!target || DeviceU::IsLowDevice()) return;
        AddHitEffect(kBoosterLightPath, target, target);
        const Vec3 rest = target->LocalScale();
        Tween::KillAll(target);
        Tween::Sequence()
            .Append(Tween::Scale(target, Vec3(rest.x - 0.05f, rest.x, rest.x), 0.1f))
            .Append(Tween::Scale(target, Vec3(rest.x), 0.15f))
            .SetTarget(target);
    } else if (profile) {
        AddHitEffect(kProfileHitPath, rootObj ? rootObj : node, target);
    } else if (target) {
        AddHitEffect(kPropHitPath, target);
    }
    if (profile) {
        PlayHitHead();
        RefreshHead();
    }
}
