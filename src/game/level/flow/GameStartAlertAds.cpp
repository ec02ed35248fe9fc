// The reward line of the pre-level window, and its advert for a random start booster.
#include "game/level/flow/GameStartAlert.h"

#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "game/ads/ADMgr.h"
#include "game/config/EventTables.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/flow/start/AdReward.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/rewards/RewardU.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

namespace {

constexpr float kAdPressGap = 0.25f;
constexpr float kAdStartDelay = 0.2f;
constexpr float kPauseBackDelay = 0.3f;

bool InDoubleTime() { return TimeU::Now() < PlayerData::GetActivityData().LevelDoubleRewardEndTime; }

// The line shows while an event makes the coins of a win worth more.
bool HasRewardLine() {
    const ActivityData& events = PlayerData::GetActivityData();
    using enum ActivityType;
    for (ActivityType type : {CollectPlane, CollectRed, BattlePass, Merge, Merge2, Merge3, Merge4, Merge5, Merge6})
        if (events.IsActivityOpening(type)) return true;
    return false;
}

const char* LineTemplate(LevelDifficultyType d, bool doubleTime) {
    using enum LevelDifficultyType;
    if (d == Normal || d == OneShot || d == Coin) return doubleTime ? "LevelReward_NormalDouble" : nullptr;
    if (doubleTime) return "LevelReward_Double";
    return d == Hard ? "LevelReward_Hard" : "LevelReward_SuperHard";
}

// Counts a watched advert, and grants one of its boosters by weight.
std::optional<RewardConfig> GrantAdvert(int cooldown) {
    AudioMgr::StopAllSound();
    EventMgr::RuvEvent("Ads", "K3", "Ads_PreLevel");
    PlayerData::SetStartLevelAdDailyTimes(PlayerData::StartLevelAdDailyTimes() + 1);
    PlayerData::SetStartLevelAdRecoverCD(TimeU::Now() + cooldown);
    const Ref<ADMgr> ads = ADMgr::Instance();
    if (!ads) return std::nullopt;
    RewardConfigSet rewards = ads->startLevelAdRewards();
    const RewardConfig* picked = rewards.Count() < 2 ? (rewards.Count() == 1 ? &rewards.rewardConfigList[0] : nullptr)
                                                     : rewards.RandomRewardConfig();
    if (!picked) return std::nullopt;
    RewardU::PickReward(picked->itemId, picked->rewardCount, picked->rewardTime);
    ObserverMgr::notifyObserver("Life_ShowChange");
    return *picked;
}

}

// --- The reward line ---

Ref<LevelRewardItem>* GameStartAlert::RewardLineFor(LevelDifficultyType d, bool doubleTime) {
    using enum LevelDifficultyType;
    if (d == Normal || d == OneShot || d == Coin) return doubleTime ? &normalDoubleRewardItem : nullptr;
    if (doubleTime) return &doubuleRewardItem;
    return d == Hard ? &hardRewardItem : &superHardRewardItem;
}

void GameStartAlert::LoadRewardLine() {
    if (!HasRewardLine() || !diffcultyReward) return;
    const auto load = [this](bool doubleTime) {
        const char* name = LineTemplate(Difficulty(), doubleTime);
        if (!name) return;
        Ref<LevelRewardItem>* slot = RewardLineFor(Difficulty(), doubleTime);
        ResU::Instantiate(std::string(kFolder) + name, diffcultyReward,
                          {this, [this, slot](const std::string& path, Ref<Node> made) {
                               if (IsDestroyed() || !made) return ResU::UnloadAsset(path);
                               AddNeedUnloadPath(path);
                               made->SetActive(false);
                               *slot = made->GetComponent<LevelRewardItem>();
                               UpdateLevelReward();
                           }});
    };
    load(InDoubleTime());
    // The difficulty's own line takes over when the double time ends with the window open.
    if (InDoubleTime()) load(false);
}

void GameStartAlert::UpdateLevelReward() {
    if (tipItem) tipItem->node->SetActive(false);
    tipItem = nullptr;
    if (!HasRewardLine()) return;
    if (Ref<LevelRewardItem>* slot = RewardLineFor(Difficulty(), InDoubleTime())) tipItem = *slot;
    if (!tipItem) return;
    tipItem->node->SetActive(true);
    tipItem->UpdateInfo(levelConfig, {this, &GameStartAlert::UpdateLevelReward}, false);
}

// --- The advert ---

void GameStartAlert::AdsAddReward() {
    if (Time::Now() < waitT) return;
    waitT = Time::Now() + kAdPressGap;
    if (HasNoLives()) return OnOpenLifeStore();
    GameMgr::sucessBuyStartItemIdList.clear();
    const Ref<ADMgr> ads = ADMgr::Instance();
    if (!ads || !ads->IsRewardAdLoaded()) return;
    EventMgr::RuvEvent("Ads", "K2", "Ads_PreLevel");
    constexpr int kFirstClickBit = 0x400;
    if (!(PlayerData::FuncMask() & kFirstClickBit)) {
        PlayerData::SetFuncMask(PlayerData::FuncMask() | kFirstClickBit);
        if (GameMgr::CheckVersions(PlayerData::FirstLoginVersion(), "2.18.0"))
            EventMgr::RuvEvent("Ads_RV_New", "Ads_PreLevel", Format("Click_{0}", PlayerData::MaxUnlockLevelId()));
    }
    if (autoShowAfterWin) {
        autoShowAfterWin = false;
        EventMgr::RuvEvent("Level_Start_Popup", "K3", std::to_string(PlayerData::MaxUnlockLevelId()));
    }
    // The advert starts a moment after the tap, and the window waits for it from the tap on: neither a tap nor Back in
    // that moment closes it, and the advert the player asked for comes.
    AwaitAnswer();
    ADMgr::FadeMusicThenShow(*this, kAdStartDelay, {this, &GameStartAlert::PlayAdvert});
}

void GameStartAlert::PlayAdvert() {
    const Ref<ADMgr> ads = ADMgr::Instance();
    // One that cannot show leaves the room's sounds playing.
    if (ads && ads->CanShowVideoAd()) AudioMgr::StopAllSound();
    ObserverMgr::notifyObserver("HelpScene_Hide");
    if (adRewardBg) adRewardBg->SetActive(true);
    // A show that is declined never calls back: then it counts as not watched, and nothing stays covered.
    // What the advert earned is granted even when the window has gone meanwhile; it stays until the advert has
    // answered, to show what was won.
    const auto ended = [self = Ref<GameStartAlert>(this), cooldown = adRecoverCd](bool watched) {
        if (self) return self->OnLookAdEnd(watched);
        if (watched) GrantAdvert(cooldown);
    };
    if (!ads || !ads->ShowVideoAd({*this, Unowned(ended)}, -1)) OnLookAdEnd(false);
    // An advert that started holds the window on until its answer.
    AnswerCame();
    PrefsU::SetLong("AdsCountdown", WallClock::NowMs() / TimeU::kMsPerSecond);
    UpdateBtns();
}

void GameStartAlert::AdsAddReward_B() {
    const Ref<ADMgr> ads = ADMgr::Instance();
    if (ads && ads->IsRewardAdLoaded()) return AdsAddReward();
    if (ads) ads->WaitLoadVideoAdWithLoading({this, &GameStartAlert::WaitLoadRV});
}

void GameStartAlert::WaitLoadRV(bool success, int) {
    if (success) AdsAddReward();
}

void GameStartAlert::SetAdBLoading(bool loaded) {
    if (adB_IconLoading) adB_IconLoading->SetActive(!loaded);
    if (adB_IconReady) adB_IconReady->SetActive(loaded);
}

void GameStartAlert::OnLookAdEnd(bool isSuccess) {
    if (!isSuccess) {
        AudioMgr::FadeInMusic(0);
        ObserverMgr::notifyObserver("HelpScene_Show");
        if (!IsDestroyed() && adRewardBg) adRewardBg->SetActive(false);
        return;
    }
    adReward = GrantAdvert(adRecoverCd);
    UpdateBtns();
    if (!adReward) {
        if (adRewardBg) adRewardBg->SetActive(false);
        return;
    }
    // Without its spin the booster is still the player's: the cover goes and the level starts with it.
    const auto spinFailed = [this](const std::string&) {
        if (adRewardBg) adRewardBg->SetActive(false);
        StartGame(true);
    };
    UIMgr::Instance()->ShowAlert(GameStartAdRewardAlert::kKey, {this, &GameStartAlert::OnAdRewardOpened},
                                 {.openAnimation = 1, .showBlackBgType = kNoMask, .loadFailed = {this, spinFailed}});
}

void GameStartAlert::OnAdRewardOpened(Ref<BaseAlert> window) {
    if (adRewardBg) adRewardBg->SetActive(false);
    window.As<GameStartAdRewardAlert>()->Init(adReward ? adReward->itemId : 0, {this, [this] { StartGame(true); }});
}

void GameStartAlert::CheckAdsCountdownUpdated() {
    int64_t until = PlayerData::StartLevelAdRecoverCD();
    if (until < 1) return;
    if (const int64_t end = ADMgr::RestEnd(until, adRecoverCd); end != until)
        PlayerData::SetStartLevelAdRecoverCD(until = end);
    if (until - TimeU::Now() >= 1) return;
    PlayerData::SetStartLevelAdRecoverCD(0);
    UpdateBtns();
}

void GameStartAlert::OnPauseBack() {
    DelayedCall(kPauseBackDelay, {this, [this] {
                                      if (!UIMgr::Instance()->GetAlert(GameStartAdRewardAlert::kKey) && adRewardBg)
                                          adRewardBg->SetActive(false);
                                  }});
}
