// What a normal level asks of its screen, and tells the rest of the game as it goes: the music, the stars it can win,
// and the analytics of its start, its win and its final loss.
#include "game/level/logic/LevelLogic.h"

#include "engine/tween/Tween.h"
#include "game/config/LevelTables.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/sound/AudioMgrU.h"
#include "game/events/level_pass/LevelPassData.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/difficulty/AbilityScoreMgr.h"
#include "game/level/difficulty/DynamicDifficultyMgr.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/level/screen/LevelBoosterButton.h"
#include "game/level/screen/LevelSceneUI.h"
#include "game/player/ActivityData.h"
#include "game/player/ItemData.h"
#include "game/player/PlayerData.h"
#include "game/story/HelpGameData.h"
#include "game/ui/windows/UIMgr.h"

namespace {

constexpr int kFirstClickLvSpeed = 0x8000;
constexpr int kFirstEntryLevels = 100; // only these remember a first entry

std::string Joined(int first, int second) { return Format("{0}_{1}", first, second); }

// Only once the player has touched the speed button.
void SendSpeedEvent() {
    if ((PlayerData::FuncMask() & kFirstClickLvSpeed) == 0) return;
    const int speed = PrefsU::GetInt("LvSpeed");
    EventMgr::RuvEvent("LvSpeed", speed == 1 ? "Speed2" : speed == 2 ? "Speed3" : "Speed1", "");
}

}

// ---- The screen ----

Ref<Node> LevelLogic::GoalIcon(int goalIndex) const {
    const Ref<LevelSceneUI> screen = LevelSceneUI::Instance();
    return screen ? screen->GoalIcon(goalIndex) : Ref<Node>();
}

Ref<Node> LevelLogic::MoveCounter() const {
    const Ref<LevelSceneUI> screen = LevelSceneUI::Instance();
    return screen ? screen->MoveCounter() : Ref<Node>();
}

// The goal icons shrink with the screen on a short display, and so do the pieces that fly to them.
float LevelLogic::ScreenScale() const {
    const Ref<LevelSceneUI> screen = LevelSceneUI::Instance();
    return screen && screen->aspectRoot ? screen->aspectRoot->LocalScale().x : 1;
}

void LevelLogic::ShowOneOnOneMove(int elementIndex) {
    if (const Ref<LevelSceneUI> screen = LevelSceneUI::Instance()) screen->ShowOneOnOneCollectAni_Step(elementIndex, 3);
}

// ---- The booster bar ----

void LevelLogic::OnBoosterButtonClick(Ref<Component> button) {
    if (!TakesInput()) return;
    currentSelectBoosterBtn = button.As<LevelBoosterButton>();
    IsUsingBooster = true;
    ClearAllTips();
}

// Near the end of a level the boosters that the player owns bounce once, one after another.
bool LevelLogic::RefreshBoosterTips() {
    constexpr int kNudgeFromMoves = 5;
    constexpr float kStagger = 0.1f;
    if (GameMgr::hasColorActive() || LevelSceneMgr::getRemainStep_ExcludeExtra() > kNudgeFromMoves ||
        hasPlayedBoosterTips)
        return false;
    hasPlayedBoosterTips = true;
    const auto screen = UIMgr::Instance()->GetAlert<LevelSceneUI>(LevelSceneUI::kKey);
    if (!screen) return false;
    std::vector<Ref<LevelBoosterButton>> owned;
    for (const Ref<LevelBoosterButton>& button : screen->BoosterButtons())
        if (PlayerData::GetItemData().GetItemInfo(button->itemId).itemCount >= 1) owned.push_back(button);
    if (owned.empty()) return false;
    Tween nudge = Tween::Sequence();
    for (size_t i = 0; i < owned.size(); ++i) {
        const Ref<Node> button = owned[i]->node;
        const float t0 = float(i) * kStagger;
        nudge.Insert(t0, Tween::Scale(button, 1.16f, 0.2f))
            .Insert(t0 + 0.2f, Tween::Scale(button, 0.9f, 0.21666667f))
            .Insert(t0 + 0.41666666f, Tween::Scale(button, 1.05f, 0.18333334f))
            .Insert(t0 + 0.6f, Tween::Scale(button, 0.95f, 0.23333333f))
            .Insert(t0 + 0.8333333f, Tween::Scale(button, 1, 0.16666667f));
    }
    nudge.SetTarget(screen->node);
    return true;
}

// ---- The start ----

void LevelLogic::PlayBGM() {
    if (GameMgr::isLaunchProgressFinish) AudioMgrU::PlayBGM_InLevelScene();
}

// The story remembers how many stars a win of this level brings.
void LevelLogic::SetDataAfterLevelEnd() {
    PlayerData::GetHelpGameData().SetPassLevelCanWinStarCount(levelConfig.get());
}

void LevelLogic::StatisticalEvent_LevelBegin() {
    isFailedOnce = false;
    const int levelId = levelConfig->levelId;
    if (GameMgr::IsInLevelPass) {
        EventMgr::RuvEvent("Quillpeak", "Level", Joined(PlayerData::GetLevelPassData().LevelCount + 1, levelId));
    } else {
        EventMgr::RuvEvent("Level_Start", "Level_Id", std::to_string(levelId));
        DynamicDifficultyMgr::EventParams params{{"Start", std::to_string(levelId)}};
        DynamicDifficultyMgr::EnterLevel(GameMgr::LastSelectLevelId(), params);
        EventMgr::RuvEvent4("Level_Info1", std::move(params));
        const int streak = PlayerData::GetActivityData().WinningStreakPreCount;
        if (streak > 0) EventMgr::RuvEvent("Level_StartWithCR", "K1", Joined(levelId, streak));
        if (GameMgr::isSuperColor) EventMgr::RuvEvent("Level_StartWithSMB", "K1", std::to_string(levelId));
    }
    if (levelId <= kFirstEntryLevels && levelId > PlayerData::MaxLevelId_FirstEnterLevel()) {
        PlayerData::SetMaxLevelId_FirstEnterLevel(levelId);
        isFirstEnterLevel = true;
    }
}

// ---- The end ----

void LevelLogic::PassEvent() {
    if (!GameMgr::IsInLevelPass) {
        const int levelId = levelConfig->levelId;
        EventMgr::RuvEvent("Level_Pass", "Level_Id", std::to_string(levelId));
        OrderedMap<std::string, std::string> params{{"Success", std::to_string(levelId)}};
        if (LevelSceneMgr::extraStep == 0 && !isHaveStartBooster && !GameMgr::isHadUsedBoosterInOneLevel)
            params["K4"] = Joined(levelId, LevelSceneMgr::getRemainStep_IncludeExtra());
        AbilityScoreMgr::LevelPass(levelId, params);
        EventMgr::RuvEvent4("Level_Info1", std::move(params));
    }
    SendSpeedEvent();
}

void LevelLogic::RealLoseEvent() {
    PlayerData::SetWinStreakCount(0);
    SendSpeedEvent();
}

void LevelLogic::StopBoundsTimeRoutine() {
    if (bonusTimeRoutine) bonusTimeRoutine.Stop();
}
