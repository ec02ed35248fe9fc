/*
 * Runs a scene switch as a routine: it clears away the old scene's windows, loads the new
 * template, swaps the two, waits until the new scene is ready and holds the loading screen for a
 * minimum time. LoadScene picks the loading screen, and some of these screens start the switch
 * only through a callback. A counter and two routine handles let a newer switch displace an older
 * one. If the template fails to load, the old scene stays.
 */
#include "game/ui/windows/SceneMgr.h"

#include "engine/core/Lists.h"
#include "engine/scene/Template.h"
#include "game/core/EventMgr.h"
#include "game/core/FeatureHooks.h"
#include "game/core/GameMgr.h"
#include "game/core/TimeU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/resources/ResUnloadMgr.h"
#include "game/ui/messages/WaitingAlert.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(SceneMgr);

namespace {

constexpr float kLoadingScreenSettleTime = 0.17f;
constexpr float kCleanUpTime = 0.14f;
// Seconds added to the minimum loading time stage by stage: an ordinary switch gathers 0.3 + 0.1 +
// 0.5 = 0.9 s, a special one 0.6 s before any raise for a rescue, the editor none.
constexpr double kLeaveShare = 0.3;
constexpr double kArriveShare = 0.1;
constexpr double kReadyShare = 0.5;
constexpr double kQuickRescueLoad = 1.4;
constexpr double kRescueScreenTime = 2;

bool IsBoardScene(std::string_view scene) { return IsAnyOf(scene, SceneName::kLevel, SceneName::kRescue); }

void BeginStartStages() {
    GameMgr::startStage = GameStartStage::Start;
    DebugEx::LogError("GameStartStage.Start");
}

}

std::string SceneName::PathOf(std::string_view scene) { return Format("Assets/Res/Scenes/{0}", scene); }

void SceneMgr::LoadScene(std::string_view level) {
    // Reaches only a switch that has its template and has begun to swap scenes; an earlier one
    // finds out by its number in LoadScene_.
    finishingSwitch.Stop();
    isSceneLoading = true;
    leaving = curSceneName;
    if (level != SceneName::kMain) HomeHooks::clearPopMask();
    GameMgr::isPlayingFirstLaunch = false;
    AdHooks::sceneChanges();
    WaitingAlert::HideLoading();
    // A rescue is reported under the level scene's name too.
    EventMgr::RuvEvent3(IsBoardScene(level) ? SceneName::kLevel : level);

    if (level == SceneName::kLevel) {
        TutorialHooks::levelLoads();
        if (GameMgr::FromCacheLevel) return StartSwitch(level, false);
        LoadingHooks::showLevelEntry(level, {this, [this](bool isVs) { StartSwitch(SceneName::kLevel, isVs); }});
    } else if (level == SceneName::kRescue) {
        AudioMgr::StopMusic();
        AudioMgr::StopAllSound();
        LoadingHooks::showRescueEntry(level, {this, [this] {
                                                  rescueTime = TimeU::Now();
                                                  StartSwitch(SceneName::kRescue, true);
                                              }});
    } else {
        LoadingHooks::show(level, true);
        StartSwitch(level, false);
    }
}

void SceneMgr::StartSwitch(std::string_view level, bool isSpecial) {
    GameMgr::lastSceneName = curSceneName;
    newestSwitch = StartRoutine(LoadScene_(std::string(level), isSpecial, ++switchCount));
}

Routine SceneMgr::LoadScene_(std::string level, bool isSpecial, int number) {
    const double loadStarted = Time::RealNow();
    const auto addToMinimum = [&](double seconds) {
        minimumLoadingSeconds += level == SceneName::kEditor ? 0 : seconds;
    };
    minimumLoadingSeconds = 0;
    co_await RealSeconds(kLoadingScreenSettleTime);
    if (!isSpecial) addToMinimum(kLeaveShare);
    co_await LeaveScene(level, isSpecial);

    // Shared by the routine and the callback, so the result has a place to land whichever of them
    // lasts longer.
    const auto loaded = std::make_shared<std::optional<AssetResult>>();
    Assets::TryLoadAsync(SceneName::PathOf(level), {loaded, [loaded](const AssetResult& result) { *loaded = result; }});
    co_await Until([&] { return loaded->has_value(); });
    const Template scene = (*loaded)->asset.As<TemplateData>();
    // A switch asked for while this one was leaving or loading goes on alone: two would each bring their scene in.
    if (number != switchCount) co_return;
    // Comes after the number check, so that an overtaken switch whose load failed does not hide
    // the newer one's loading screen.
    if (!scene) co_return FailSwitch(level, (*loaded)->error);
    // The numbers matched, so newestSwitch is this very routine; from here on LoadScene can stop
    // it.
    finishingSwitch = newestSwitch;
    co_await ReplaceScene(level, scene.Root());

    DebugEx::LogErrorFormat("Releasing unused assets");
    Assets::ReleaseUnused();
    co_await RealSeconds(kCleanUpTime);
    addToMinimum(kArriveShare);
    co_await WaitUntilReady(level, loadStarted);

    if (!GameMgr::IsRescueLevel) AudioMgr::StopAllSound();
    addToMinimum(kReadyShare);
    // Time already spent counts: a minimum of 0.9 s after 0.6 s of work leaves 0.3 s to wait.
    const double remaining = minimumLoadingSeconds - (Time::RealNow() - loadStarted);
    if (remaining > 0) co_await RealSeconds(remaining);

    AudioMgr::StopAllSound();
    LoadingHooks::hide();
    AdHooks::sceneShown();
    isSceneLoading = false;
}

Routine SceneMgr::LeaveScene(std::string level, bool isSpecial) {
    if (!isSpecial) {
        AudioMgr::StopAllSound();
        AudioMgr::Release();
    }
    // Calls bound to no node are those that grant, save or answer: they must still run.
    CancelBoundDelays();
    GameMgr::isInLevelScene = IsBoardScene(level);
    if (GameMgr::isInLevelScene && !GameMgr::IsRescueLevel) GameMgr::levelRowCount = LevelHooks::rowCountOfNextLevel();
    AdHooks::sceneLeft();
    GameMgr::isSceneLoading = true;
    UIMgr::Instance()->ClearQueue();

    if (HomeHooks::disable()) co_await NextFrame();
    UIMgr::Instance()->CloseAllAlert(true);
    // A closed window lasts until the end of its frame, so frames pass before the unloading below.
    co_await NextFrame();
    HomeHooks::closeBottomMenu();
    TutorialHooks::sceneLeft();
    co_await NextFrame();
    if (ResU::UnloadDelay && ResUnloadMgr::Instance()) ResUnloadMgr::Instance()->UnloadAll();
    co_await NextFrame();
}

Routine SceneMgr::ReplaceScene(std::string level, Ref<Node> prototype) {
    const Ref<Node> previous = Scenes::Active();
    const Ref<Node> scene = Scenes::Add(level, prototype);
    previous->SetActive(false);
    co_await NextFrame();
    DestroyNow(previous);
    Scenes::SetActive(scene);
    co_await NextFrame();
    scene->SetActive(true);
    co_await NextFrame();

    // GameMgr's flag falls here, with the loading screen still up; SceneMgr's own stays true until
    // that screen is hidden.
    GameMgr::isSceneLoading = false;
    EventMgr::RuvEvent3("SceneReady");
    curSceneName = level;
    leaving.clear();
    co_await NextFrame();
}

Routine SceneMgr::WaitUntilReady(std::string level, double loadStarted) {
    if (level == SceneName::kLevel) {
        co_await Until([] { return LevelHooks::boardReady(); });
        if (GameMgr::FromCacheLevel) co_return;
        BeginStartStages();
        LevelHooks::begins();
    } else if (level == SceneName::kRescue) {
        co_await Until([] { return LevelHooks::boardExists(); });
        BeginStartStages();
        const double shown = double(TimeU::Now() - rescueTime) / TimeU::kMsPerSecond;
        // Counted from loadStarted, as the minimum is. With the screen shown for 1.0 s and 1.0 s
        // of loading, this gives 1.0 + 2 - 1.0 = 2.0 s, and the ready share then makes it 2.5 s.
        // From 1.4 s shown, nothing is raised.
        const double wanted = Time::RealNow() - loadStarted + kRescueScreenTime - shown;
        if (shown < kQuickRescueLoad) minimumLoadingSeconds = std::max(minimumLoadingSeconds, wanted);
    } else if (level == SceneName::kMain) {
        co_await Until([] { return HomeHooks::ready(); });
    } else {
        co_await NextFrame();
    }
}

void SceneMgr::FailSwitch(const std::string& level, const std::string& error) {
    Fault("[SceneMgr] Failed to load scene '{0}': {1}", level, error);
    // ReplaceScene has not run, so the old scene is still the active one and the level flags are
    // worked out again from its name. curSceneName needs no reset, as it changes only once a new
    // scene stands.
    const std::string& previous = Scenes::Active()->Name();
    GameMgr::isSceneLoading = false;
    GameMgr::isInLevelScene = IsBoardScene(previous);
    GameMgr::IsRescueLevel = previous == SceneName::kRescue;
    isSceneLoading = false;
    leaving.clear();
    LoadingHooks::hide();
}
