/*
 * Fills the start button with a level number and a difficulty line, and runs the tip of the
 * double-reward time. A refresh asks ConfigMgr for the level's config, and the callback stores it
 * for the difficulty line and for later language changes. The tip's three overloads form a loop:
 * the bool one may start the bounce and passes the end time on, the time one switches the nodes
 * and starts the countdown, and the one without arguments is called when that countdown ends and
 * reads the save again.
 */
#include "game/home/buttons/StartGameBtn.h"

#include "engine/animation/Animator.h"
#include "engine/tween/Tween.h"
#include "game/config/ConfigMgr.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/level_pass/LevelPassData.h"
#include "game/level/data/LevelConfig.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"

FIELDS(StartGameBtn, FIELD(levelDifficultyType), OPTIONAL(doubleBgEff), OPTIONAL(tips),
       OPTIONAL(tipAnimator).Clips("active"), OPTIONAL(countdown), OPTIONAL(flyTargetTransform), OPTIONAL(txtLevel),
       OPTIONAL(txtCountdown), OPTIONAL(levelDesc));

namespace {

// Either of the two events is enough. Each RefreshTips overload asks this first and changes
// nothing when it is false.
bool CollectEventOpen() {
    const ActivityData& data = PlayerData::GetActivityData();
    return data.IsActivityOpening(ActivityType::CollectPlane) || data.IsActivityOpening(ActivityType::CollectRed);
}

}

void StartGameBtn::OnCreate() { levelConfig = nullptr; }

// With isRefreshScale true the button is only placed and scaled; the level text is filled in by a
// call with false.
void StartGameBtn::InitUI(float scale, bool isRefreshScale) {
    node->SetAsFirstSibling();
    node->SetLocalScale(Vec3(scale));
    node->SetLocalPosition(Vec3(kPlace, 0));
    if (!isRefreshScale) Refresh();
}

void StartGameBtn::SetLevelText(int levelId) {
    if (txtLevel) txtLevel->SetTextLocalizeStr(LanguageMgr::GetFormatText("1002001", levelId));
}

void StartGameBtn::Refresh() {
    // A null config is stored as well, so a later SetDifficultyLine returns early, while the
    // number already on the label stays.
    const auto arrived = [this](std::shared_ptr<LevelConfig> config) {
        levelConfig = config;
        if (!config) return;
        SetLevelText(config->levelId);
        SetDifficultyLine();
    };
    // The level pass shows its own count, one past the levels done: a LevelCount of 7 shows 8 and
    // fetches the config for GetLevelPassLevel2(8). The callback leaves the label alone, since
    // config->levelId is not that count.
    if (ActivityMgr::GetLevelPassState() >= 3) {
        if (!txtLevel) return;
        const int count = PlayerData::GetLevelPassData().LevelCount + 1;
        txtLevel->SetTextLocalizeStr(LanguageMgr::GetFormatText("2004051", std::vector{NumberU::GetPlainStr(count)}));
        ConfigMgr::Instance()->GetLevelConfig(ActivityMgr::GetLevelPassLevel2(count), {this, [this](auto config) {
                                                                                           levelConfig = config;
                                                                                           if (config)
                                                                                               SetDifficultyLine();
                                                                                       }});
        return;
    }
    // Past the last level no config is requested: with a maxLevelId of 500 and level 501 unlocked,
    // the label simply reads 501.
    if (PlayerData::MaxUnlockLevelId() > GameMgr::maxLevelId()) return SetLevelText(PlayerData::MaxUnlockLevelId());
    if (levelDifficultyType == LevelDifficultyType::Rescue) return;
    // The number is known before the level's file has been read.
    if (!levelConfig) SetLevelText(PlayerData::MaxUnlockLevelId());
    ConfigMgr::Instance()->GetMaxUnlockLevelConfig({this, arrived});
}

// Needs both the label and a config, which is why it is called again when the config arrives and
// after a language change.
void StartGameBtn::SetDifficultyLine() {
    if (!levelDesc || !levelConfig) return;
    switch (levelConfig->levelDifficultyType) {
    case LevelDifficultyType::Hard: levelDesc->SetTextId("1002015"); break;
    case LevelDifficultyType::SuperHard: levelDesc->SetTextId("1002016"); break;
    case LevelDifficultyType::OneShot: levelDesc->SetTextId("1002017"); break;
    default: break;
    }
}

// The comparison is strict, so a refresh made exactly at `end` already hides the tip.
bool StartGameBtn::ShowTipsUntil(int64_t end) {
    const bool shown = TimeU::Now() < end;
    if (tips) tips->SetActive(shown);
    return shown;
}

void StartGameBtn::RefreshTips() {
    if (!CollectEventOpen()) return;
    GameMgr::lastDoubleEndlessTime = PlayerData::GetActivityData().LevelDoubleRewardEndTime;
    RefreshTips(GameMgr::lastDoubleEndlessTime);
}

void StartGameBtn::RefreshTips(bool isActive) {
    if (!CollectEventOpen()) return;
    const int64_t end = PlayerData::GetActivityData().LevelDoubleRewardEndTime;
    GameMgr::lastDoubleEndlessTime = end;
    const bool shown = ShowTipsUntil(end);
    // isActive only asks for the animation; whether the tip shows depends on the time alone.
    if (shown && isActive) {
        if (tipAnimator) tipAnimator->SetTrigger("active");
        StartRoutine(ShowDoubleAni());
    }
    // `end` is an int64_t, so this picks the time overload. A bool argument would call this same
    // method again without end.
    RefreshTips(end);
}

void StartGameBtn::RefreshTips(int64_t time) {
    if (!CollectEventOpen()) return;
    const bool shown = ShowTipsUntil(time);
    if (doubleBgEff) doubleBgEff->SetActive(shown);
    if (countdown) countdown->SetActive(shown);
    if (!shown || !txtCountdown) return;
    // Once the event itself is over the countdown gets 0 and no callback, so no further refresh
    // follows from it. Otherwise the callback rereads the save, so a reward time extended
    // meanwhile starts a new countdown and an expired one hides the tip.
    if (TimeU::Now() >= ActivityMgr::GetCollectActivityEndTime())
        txtCountdown->SetEndTime(0);
    else
        txtCountdown->SetEndTime(time, {this, [this] { RefreshTips(); }});
}

// A wobble that dies down: wide and low, then narrow and tall, then slightly wide, then scale 1.
// Each wait equals the length of the tween before it, so two tweens never pull at the scale
// together; after the first frame it takes 1/12 + 0.05 + 0.05, about 0.18 seconds.
Routine StartGameBtn::ShowDoubleAni() {
    co_await NextFrame();
    node->SetLocalScale({1.05f, 0.95f, 1});
    Tween::Scale(node, Vec3(0.98f, 1.02f, 1), 1.0f / 12);
    co_await Seconds(1.0f / 12);
    Tween::Scale(node, Vec3(1.01f, 0.99f, 1), 0.05f);
    co_await Seconds(0.05f);
    Tween::Scale(node, Vec3(1), 0.05f);
}

// Rebuilds the texts from the save and the config already held, without a new request. The
// level-pass count must be formed as in Refresh, LevelCount + 1, or the number would jump when the
// language changes.
void StartGameBtn::OnLanguageChange() {
    if (PlayerData::MaxUnlockLevelId() > GameMgr::maxLevelId() && txtLevel) {
        if (GameMgr::IsInLevelPass) {
            const int count = PlayerData::GetLevelPassData().LevelCount + 1;
            txtLevel->SetTextLocalizeStr(
                LanguageMgr::GetFormatText("2004051", std::vector{NumberU::GetPlainStr(count)}));
        } else {
            SetLevelText(PlayerData::MaxUnlockLevelId());
        }
    } else if (levelConfig) {
        SetLevelText(levelConfig->levelId);
    }
    SetDifficultyLine();
}
