/*
 * Opens the window that offers a rescue level and carries out the player's choice. Show preloads
 * the reward line and the scene picture, then opens the window and sets its mode through Init; the
 * buttons are bound while it is enabled. Playing goes through StartGame and, after a short delay,
 * LaunchGame, which resets the level state in GameMgr and loads the scene. Retrying and closing
 * shut the window and then run the callbacks given to Init, and skipping records the skip before
 * it closes. ChosenRewardLine decides the reward line for both preloading and display, so the two
 * follow the same rule.
 */
#include "game/rescue/ui/RescueGameStartAlert.h"

#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/render/Image.h"
#include "game/config/ConfigMgr.h"
#include "game/core/DebugMgr.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/TimeU.h"
#include "game/events/merge/MergeU.h"
#include "game/level/flow/start/AdReward.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/level/tutorial/GuideMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/DebugSetting.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResMgr.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/SceneMgr.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(RescueGameStartAlert, REQUIRED(_closeButton), REQUIRED(_playButton), REQUIRED(_retryButton),
       REQUIRED(_skipSmallButton), REQUIRED(_diffcultyReward), REQUIRED(_screenImg));

namespace {

bool IsBonusEventRunning() {
    const ActivityData& events = PlayerData::GetActivityData();
    return events.IsActivityOpening(ActivityType::CollectPlane) || events.IsActivityOpening(ActivityType::CollectRed) ||
           events.IsActivityOpening(ActivityType::BattlePass) || MergeU::HaveOpeningMerge();
}

// Scene 1 gives "RescueScene1" and scene 3 gives "RescueScene3_remote".
std::string ScreenAtlas(int sceneId) {
    return "RescueScene" + std::to_string(sceneId) + (sceneId >= 2 ? "_remote" : "");
}

std::string LevelText() { return std::to_string(PlayerData::MaxUnlockLevelId()); }

}

// The double time counts only while one of the bonus events runs; without one the normal line is
// chosen even if that time has not ended.
std::string_view RescueGameStartAlert::ChosenRewardLine() {
    if (!IsBonusEventRunning()) return kNormalLine;
    return TimeU::Now() < PlayerData::GetActivityData().LevelDoubleRewardEndTime ? kDoubleLine : kRescueLine;
}

void RescueGameStartAlert::PreLoad(ResQueue& queue) {
    queue.Load<Template>(ChosenRewardLine());
    int sceneId = 0;
    // The lookup fills sceneId, so it has to stand before the test of the number.
    if (ConfigMgr::GetRescueLevelVo(sceneId) && sceneId >= 1)
        ResU::LoadSpriteFromAtlas(ScreenAtlas(sceneId), "Screen", queue.Counted());
}

void RescueGameStartAlert::Show(bool isRetry, Callback<> closeCallback, Callback<> retryCallback) {
    const ResQueuePtr queue = ResQueueU::GetQueue();
    PreLoad(*queue);
    UIMgr::Instance()->ShowAlert<RescueGameStartAlert>(
        kKey, Unowned([isRetry, closeCallback, retryCallback](Ref<RescueGameStartAlert> window) {
            window->Init(isRetry, closeCallback, retryCallback);
        }),
        {.showBlackBgType = kOwnMask, .queue = queue});
}

void RescueGameStartAlert::OnEnable() {
    BaseAlert::OnEnable();
    Bind(true);
    GameMgr::gameStartPoped = true;
}

void RescueGameStartAlert::OnDisable() {
    BaseAlert::OnDisable();
    Bind(false);
}

void RescueGameStartAlert::Bind(bool binding) {
    const auto bind = [binding](Ref<ButtonEx> button, Callback<> handler) {
        // Removing first keeps a single handler on the button however often the window is enabled;
        // with two, one press would act twice.
        button->onClick.Remove(handler);
        if (binding) button->OnClick(handler);
    };
    bind(_closeButton, {this, &RescueGameStartAlert::OnCloseBtnClicked});
    bind(_playButton, {this, &RescueGameStartAlert::StartGame});
    bind(_retryButton, {this, &RescueGameStartAlert::OnRetry});
    bind(_skipSmallButton, {this, &RescueGameStartAlert::SkipGame});
}

// Sets the mode. The selected ids go back to 0 here, so the overload that takes a rescue and a
// level has to be called after this one to have its choice kept.
void RescueGameStartAlert::Init(bool isRetry, Callback<> closeCallback, Callback<> retryCallback) {
    GameMgr::lastSelectRescueId = 0;
    GameMgr::lastSelectRescueLevelId = 0;
    _isRetry = isRetry;
    _closeCallback = std::move(closeCallback);
    _retryCallback = std::move(retryCallback);
    const std::string_view line = ChosenRewardLine();
    AddNeedUnloadPath(ResU::Instantiate(line, _diffcultyReward, {this, &RescueGameStartAlert::OnRewardLineMade}));
    // OnRewardLineMade stores the new line hidden; this call picks it and shows it.
    RefreshRewardLine();
    _playButton->node->SetActive(!isRetry);
    _retryButton->node->SetActive(isRetry);
    if (ConfigMgr::GetRescueLevelVo(_rescueSceneId) && _rescueSceneId > 0)
        AddNeedUnloadPath(ResU::LoadSpriteFromAtlas(_screenImg, ScreenAtlas(_rescueSceneId), "Screen", {}, true));
}

// Tells the lines apart by path. The name "LevelReward_Rescue" is also the beginning of
// "LevelReward_RescueNormal", so the longer one is tested and the shorter is left to the last
// branch.
void RescueGameStartAlert::OnRewardLineMade(const std::string& path, Ref<Node> made) {
    if (!made) return;
    made->SetActive(false);
    const Ref<LevelRewardItem> item = made->GetComponent<LevelRewardItem>();
    if (path.find("LevelReward_Double") != std::string::npos)
        _doubuleRewardItem = item;
    else if (path.find("LevelReward_RescueNormal") != std::string::npos)
        _rescueRewardNormalItem = item;
    else
        _rescueRewardItem = item;
}

void RescueGameStartAlert::Init(int rescueId, int levelId) {
    GameMgr::lastSelectRescueId = rescueId;
    GameMgr::lastSelectRescueLevelId = levelId;
    const RescueLevelVo* row = ConfigMgr::GetRescueLevelVo(rescueId, _rescueSceneId);
    if (_rescueSceneId < 1) return;
    AddNeedUnloadPath(ResU::LoadSpriteFromAtlas(_screenImg, ScreenAtlas(_rescueSceneId), "Screen", {}, true));
    // The scene can be known though the level has no row; its picture is still shown, and the
    // scene's download is checked.
    if (!row) ResMgr::Instance()->CheckDownloadRescue(_rescueSceneId);
}

// Only the line chosen at opening was made: when the double time ends its line just hides.
void RescueGameStartAlert::RefreshRewardLine() {
    // The old line is hidden before the choice, so a choice that was never made as a node leaves
    // no line on show.
    if (_tipItem) _tipItem->node->SetActive(false);
    const std::string_view line = ChosenRewardLine();
    _tipItem = line == kDoubleLine   ? _doubuleRewardItem
               : line == kRescueLine ? _rescueRewardItem
                                     : _rescueRewardNormalItem;
    if (!_tipItem) return;
    _tipItem->node->SetActive(true);
    _tipItem->UpdateInfo({this, &RescueGameStartAlert::RefreshRewardLine}, false);
}

void RescueGameStartAlert::StartGame() {
    // Two guards cover a double press. After a press at 10.0 s the launch comes at 10.1 s; presses
    // before 10.5 s fail on the time, and later ones on _isStarted, which LaunchGame has set by
    // then.
    if (Time::Now() < _waitT || _isStarted) return;
    _waitT = Time::Now() + 0.5f;
    DelayedCall(0.1f, {this, &RescueGameStartAlert::LaunchGame});
}

void RescueGameStartAlert::LaunchGame() {
    EventMgr::RuvEvent("HelpLevel", "K1", Format("Start_{0}", LevelText()));
    GameMgr::FromCacheLevel = false;
    ObserverMgr::notifyObserver("HelpGame_StopAllDecorationSound");
    GameMgr::sucessBuyStartItemIdList.clear();
    _isStarted = true;
    GameMgr::unlockedNextLevelId = false;
    GameMgr::isLevelPass = false;
    GameMgr::IsInLevelPass = false;
    LevelSceneMgr::activatePlaneCount = 0;
    LevelSceneMgr::activateBombCount = 0;
    // Set before the load, as are the resets above, so the new scene starts with the rescue mark
    // and without the last level's results.
    GameMgr::IsRescueLevel = true;
    const bool editor = DebugMgr::IsDevMode() && DebugSetting::DebugFunc();
    SceneMgr::Instance()->LoadScene(editor ? SceneName::kEditor : SceneName::kRescue);
}

void RescueGameStartAlert::OnRetry() {
    BaseAlert::OnCloseBtn();
    if (_isRetry && _retryCallback) _retryCallback();
}

void RescueGameStartAlert::OnCloseBtnClicked() {
    EventMgr::RuvEvent("HelpLevel", "K1", Format("Close_{0}", LevelText()));
    BaseAlert::OnCloseBtn();
    // In play mode the main scene is told that it may look for its next window; in retry mode only
    // the caller's callback hears of the close.
    if (!_isRetry)
        ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
    else if (_closeCallback)
        _closeCallback();
}

void RescueGameStartAlert::SkipGame() {
    EventMgr::RuvEvent("HelpLevel", "K1", Format("Skip_{0}", LevelText()));
    PlayerData::SetLastRescueLevelId(PlayerData::MaxUnlockLevelId());
    // The scene is recorded only if an earlier one was, or once the guide is finished. The level
    // is recorded in either case.
    if (PlayerData::LastRescueSceneId() > 0 || GuideMgr::IsGuideFinished(GuideMgr::rescueGuideId2))
        PlayerData::SetLastRescueSceneId(_rescueSceneId);
    if (!_isRetry) ObserverMgr::notifyObserver("MainSceneUI_RefreshStartBtn");
    // Skipping ends as a close does, so it reports a "Skip" and then a "Close" event, and takes
    // the same path for each mode.
    OnCloseBtnClicked();
}
