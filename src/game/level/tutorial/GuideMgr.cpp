/*
 * Turns rows of GuideCFG into tutorials on screen. HandleGuideData sorts the first steps of
 * unfinished tutorials into lookup tables; CheckGuide or one of the special triggers picks a row
 * that is due, and ShowGuideView opens the overlay on it. The overlay reports back through
 * GuideStepComplete, which opens the next step or hands over to ForceCompleteGuide. That one
 * records the tutorial at once, or parks it until the level is won or the awaited action happens.
 * The functions share one State behind S(), and its scene and open window have to be set by
 * CheckGuide and OpenUI before a row's conditions are tested.
 */
#include "game/level/tutorial/GuideMgr.h"

#include "engine/core/Log.h"
#include "game/config/ConfigMgr.h"
#include "game/core/AlertName.h"
#include "game/core/DebugMgr.h"
#include "game/core/FirebaseMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/RoutineU.h"
#include "game/core/kinds/ActivityType.h"
#include "game/debug/AutoGameTest.h"
#include "game/events/ActivityMgr.h"
#include "game/events/battle_pass/BattlePassWindows.h"
#include "game/events/card/CardAlert.h"
#include "game/events/card/CardHelpAlert.h"
#include "game/events/card/ShowBadgeAlert.h"
#include "game/events/ladder/LadderTierAlert.h"
#include "game/events/merge/gen1/MergeView.h"
#include "game/events/merge/gen3/Merge3View.h"
#include "game/events/merge/gen4/Merge4View.h"
#include "game/events/merge/gen5/Merge5View.h"
#include "game/events/merge/gen6/Merge6View.h"
#include "game/events/rescue24/Rescue24Windows.h"
#include "game/home/MainScene.h"
#include "game/home/bottom/MainSceneBottomUI.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/level/flow/GameStartAlert.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/screen/LevelSceneUI.h"
#include "game/level/tutorial/GuideView.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/shop/CoinStoreAlert.h"
#include "game/social/PlayerTeamData.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>

namespace GuideMgr {
namespace {

constexpr std::string_view kEnableKey = "kEnableGuide";
// Stands in for the upper end of a level range that names none.
constexpr int kNoMaximum = 9999;
// Guides whose first step opens at once: they follow a window that has just laid itself out.
constexpr int kOpenAtOnce[] = {1016, 1019, 1029, 1034, 1035, 1040};
// The home screen's click lock is let go for steps on these.
constexpr std::string_view kHomeTargets[] = {"MainSceneUI/", "MainSceneBottomUI/", "CardAlert/"};
// The tests use a strict comparison, so name editing starts at level 9, teams at 21 and the ladder
// at 33.
constexpr int kEditNameFromLevel = 8, kTeamFromLevel = 20, kLadderFromLevel = 32;

// The tables hold copies of the rows, so erasing from them leaves GuideCFG as it is.
struct State {
    // The scene last passed to CheckGuide. ResetScene puts -1 here, which is neither kSceneHome
    // nor kSceneLevel, so the special tutorials of those scenes stay off until the next
    // CheckGuide.
    int currTriggerScene = 0;
    // The step on screen or about to come. It is set before the overlay opens, so the tutorial
    // already counts as running while its first step waits a frame.
    std::optional<GuideVo> currGuideVo;
    std::string currOpenUI;
    bool dataHandled = false;
    // First steps by TriggerScene, in table order. CheckGuide shows the first one that is due, so
    // the order in the table is the priority.
    std::map<int, std::vector<GuideVo>> commonGuideDic;
    std::map<int, GuideVo> activityGuideDic;
    // Keyed by window name; std::less<> lets OpenUI look up a string_view without building a
    // string.
    std::map<std::string, std::vector<GuideVo>, std::less<>> openUIGuideDic;
    std::vector<GuideVo> commonGuides;
    std::vector<GuideVo> openUIGuides;
    // GuideComplete empties this and the next one, so whoever holds the reference from the
    // accessor must test it again after a completion.
    std::optional<GuideVo> useSpecialItemGuide;
    std::optional<GuideVo> combineItemGuide;
    std::optional<GuideVo> editNameGuide, teamGuide, ladderGuide, ladderGuide2;
    // Tutorials that were shown and count as done on a win, by id. While a row is parked here
    // CheckGuide passes it over. LoadLevel and a change of scene drop it unrecorded, so it can
    // come up again.
    std::map<int, GuideVo> levelFinishGuideDic;
    // Tutorials that were shown and wait for an action of the player, by id. Unlike the map above,
    // this one outlasts LoadLevel and a change of scene.
    std::map<int, GuideVo> triggerFinishGuideDic;
};

State& S() {
    static State state;
    return state;
}

// The table may write "no window" as an empty text or as "0".
bool NamesWindow(const GuideVo& row) { return !row.TriggerUI.empty() && row.TriggerUI != "0"; }

// An empty text counts as 0, while text that does not begin with a number makes std::stoi throw.
int ParseInt(std::string_view text) {
    if (text.empty()) return 0;
    return std::stoi(std::string(text));
}

void EraseRow(std::vector<GuideVo>& rows, int id) {
    std::erase_if(rows, [id](const GuideVo& row) { return row.Id == id; });
}

// Does its work once until ResetGuideCfg clears the flag, so it can stand in front of lookups at
// little cost. Later steps are not indexed; GuideStepComplete finds them in GuideCFG when it needs
// them.
void HandleGuideData() {
    State& s = S();
    if (s.dataHandled) return;
    s.dataHandled = true;
    // Without a stored setting the default of 1 leaves the tutorials on.
    isEnableGuide = PrefsU::GetInt(kEnableKey, 1) == 1;
    s.commonGuideDic.clear();
    s.activityGuideDic.clear();
    s.openUIGuideDic.clear();
    s.commonGuides.clear();
    s.openUIGuides.clear();
    for (const GuideVo& row : GuideCFG::Rows()) {
        if (PlayerData::IsConfigGuideCompleted(row.Id) || row.Step != 1) continue;
        switch (row.Type) {
        case kTypeCommon:
            s.commonGuides.push_back(row);
            s.commonGuideDic[row.TriggerScene].push_back(row);
            // A row with a window stands in both tables: OpenUI asks this one whether a check is
            // worth while, and CheckGuide then picks from commonGuideDic.
            if (NamesWindow(row)) {
                s.openUIGuideDic[row.TriggerUI].push_back(row);
                s.openUIGuides.push_back(row);
            }
            break;
        case kTypeTapSpecial: s.useSpecialItemGuide = row; break;
        case kTypeCombineSpecials: s.combineItemGuide = row; break;
        // TriggerValue holds the activity type here, not a level. If two rows name the same type,
        // try_emplace keeps the first.
        case kTypeActivity: s.activityGuideDic.try_emplace(ParseInt(row.TriggerValue), row); break;
        case kTypeNamed:
            if (row.Id == editNameGuideId) s.editNameGuide = row;
            if (row.Id == teamGuideId) s.teamGuide = row;
            if (row.Id == ladderGuideId) s.ladderGuide = row;
            if (row.Id == ladderGuideId2) s.ladderGuide2 = row;
            break;
        default: break;
        }
    }
}

// Step 0 stands for any step, so the row that comes first in the table is found. The result points
// into the table and is not a copy.
const GuideVo* FirstRowOf(int id, int step) {
    for (const GuideVo& row : GuideCFG::Rows())
        if (row.Id == id && (step == 0 || row.Step == step)) return &row;
    return nullptr;
}

// Records the tutorial and takes it out of the tables. The row must not be an element of those
// tables: the erasures would destroy it while its fields are still being read, which is why
// callers pass copies.
void GuideComplete(const GuideVo& row) {
    State& s = S();
    if (!PlayerData::IsConfigGuideCompleted(row.Id)) {
        // Finishing either of these two records both. The partner's row may stay in the tables,
        // where the completion test passes it over.
        if (row.Id == superColorMoveGuideId || row.Id == superColorStartGuideId) {
            PlayerData::CompleteConfigGuide(superColorMoveGuideId);
            PlayerData::CompleteConfigGuide(superColorStartGuideId);
        } else {
            PlayerData::CompleteConfigGuide(row.Id);
        }
        EraseRow(s.commonGuides, row.Id);
        if (auto list = s.commonGuideDic.find(row.TriggerScene); list != s.commonGuideDic.end())
            EraseRow(list->second, row.Id);
        EraseRow(s.openUIGuides, row.Id);
        if (auto list = s.openUIGuideDic.find(row.TriggerUI); list != s.openUIGuideDic.end()) {
            EraseRow(list->second, row.Id);
            // OpenUI takes the presence of a key as the sign that a tutorial waits for that
            // window, so no empty list may remain.
            if (list->second.empty()) s.openUIGuideDic.erase(list);
        }
        if (s.useSpecialItemGuide && s.useSpecialItemGuide->Id == row.Id) s.useSpecialItemGuide.reset();
        if (s.combineItemGuide && s.combineItemGuide->Id == row.Id) s.combineItemGuide.reset();
    }
    // Stands outside the test above, so observers hear of the end even if the tutorial was
    // recorded earlier, as happens with kCompleteAtStart.
    if (row.Id == rescueGuideId4 || row.Id == rescue24GuideId) ObserverMgr::notifyObserver("RescueGuideOver", row.Id);
}

// Warms up what the window that the guide leads into needs, so that it opens without a wait: the window itself and
// the assets its own preload names, each load on its own. A window of an event that is not in the game yet is left
// out. A failure names the entry it reached, for the crash reports.
void PreLoadFor(const GuideVo& row, int& progress) {
    const Ref<UIMgr> windows = UIMgr::Instance();
    if (!windows) return;
    // The window, and then its own preload when the window is there.
    auto preload = [&](std::string_view key, auto&& own) {
        // Counts once on reaching an entry and again after its window was requested. For 1015 with
        // both windows present, a throw in CoinStoreAlert::PreLoad leaves 2 and one while
        // requesting SpinAlert leaves 3. With the first window absent, the same SpinAlert failure
        // leaves 2.
        ++progress;
        if (!ResU::Exists(std::string("Assets/Res/") + std::string(key))) return;
        windows->PreLoadUI(key);
        ++progress;
        own();
    };
    auto window = [&](std::string_view key) { preload(key, [] {}); };
    // Some preloads only count into a queue; one that nobody waits for lets each load go on its own.
    auto loose = [] { return ResQueueU::GetQueue(); };
    const ActivityData& events = PlayerData::GetActivityData();
    switch (row.Id) {
    case 1009:
        if (ActivityMgr::preBattlePassLv < 0)
            preload(AlertName::Alert_BattlePass(), [] { BattlePassAlert::PreLoad(nullptr); });
        break;
    case 1010: preload(AlertName::Alert_MergeView(), [] { MergeView::PreLoad(nullptr); }); break;
    case 1015:
        preload("Prefabs/UI/CommonUI/CoinStoreAlert/CoinStoreMainAlert", [&] { CoinStoreAlert::PreLoad(*loose()); });
        window("Prefabs/UI/MainScene/Spin/SpinAlert");
        break;
    case 1016: preload(AlertName::Alert_Merge2View(), [] { Merge2View::PreLoad(nullptr); }); break;
    case 1017:
        window("Prefabs/UI/MainScene/Setting/NameSettingAlert");
        window("Prefabs/UI/CommonUI/Team/PlayerProfileAlert");
        break;
    case 1018: {
        window("Prefabs/UI/CommonUI/Team/TeamAlert");
        // Counted by hand because this load does not go through preload; a failure in it then has
        // a number of its own.
        ++progress;
        const Ref<MainScene> home = MainScene::Instance();
        if (home && home->mainSceneUI && home->mainSceneUI->mainBottomUI)
            home->mainSceneUI->mainBottomUI->PreLoadTeamRes();
        break;
    }
    case 1019: preload(AlertName::Alert_Merge3View(), [] { Merge3View::PreLoad(nullptr); }); break;
    case 1020:
        preload("Prefabs/UI/CommonUI/Card/CardAlert", [] { CardMain::Preload(nullptr); });
        preload("Prefabs_remote/UI/Card/Common/CardHelpAlert", [] { CardHelpAlert::Preload(nullptr); });
        break;
    case 1029: preload(AlertName::Alert_Merge4View(), [] { Merge4View::PreLoad(nullptr); }); break;
    case 1030:
        if (GameMgr::IsActivityDownloaded(ActivityType::LevelPass2) && ActivityMgr::GetLevelPassState() > 2)
            window("Prefabs_remote/UI/LevelPass/LevelPassMainAlert");
        break;
    case rescue24GuideId:
        if (!GameMgr::IsActivityDownloaded(ActivityType::Rescue24)) break;
        if (events.GetActivityInfo(ActivityType::Rescue24).State > 2)
            preload("Prefabs_remote/UI/Rescue24/Rescue24FinishRewardAlert",
                    [] { Rescue24FinishRewardAlert::PreLoad(nullptr); });
        else
            preload("Prefabs_remote/UI/Rescue24/Rescue24Alert", [] { Rescue24Alert::PreLoad(nullptr); });
        break;
    case 1034: preload(AlertName::Alert_Merge5View(), [] { Merge5View::PreLoad(nullptr); }); break;
    case 1035: preload(AlertName::Alert_Merge6View(), [] { Merge6View::PreLoad(nullptr); }); break;
    case 1036:
        preload("Prefabs/UI/CommonUI/GameStartAlert/GameStartAlert", [] {
            // What GameStartAlert loads depends on the highest unlocked level, so that level's
            // config has to arrive first. If none comes, only the window itself is warmed up.
            ConfigMgr::Instance()->GetMaxUnlockLevelConfig(Unowned([](std::shared_ptr<LevelConfig> level) {
                if (level) GameStartAlert::PreLoad(static_cast<ResQueue*>(nullptr), level, false, false);
            }));
        });
        break;
    case ladderGuideId2:
        preload("Prefabs/UI/LadderTournament/LadderTierAlert", [] { LadderTierAlert::PreLoad(nullptr); });
        preload("Prefabs/UI/MainScene/Setting/ShowBadgeAlert",
                [&] { ShowBadgeAlert::Preload(GameMgr::LadderTierBadgeStartId, *loose()); });
        preload("Prefabs/UI/LadderTournament/LadderStartAlert", [] { LadderStartAlert::PreLoad(nullptr); });
        break;
    default: break;
    }
}

// An overlay that cannot be shown would hold the screen for good: the tutorial ends as a skip ends it.
void EndUnshownGuide(const GuideVo& row) {
    Log::Error("GuideView could not be shown, guide {0} ends", row.Id);
    // With no overlay to point at cells, a limit left behind would go on blocking the other cells
    // during a following step.
    guideTiles.clear();
    ForceCompleteGuide(row);
}

// Declared ahead because this function and the waiting routine call each other. The routine comes
// back through here so that the key is tested again: if another waiting request took it first,
// this one waits once more.
void IShowGuideView2(GuideVo row);

// The window manager opens one tutorial overlay at a time and lets a second request for it go unanswered, which would
// leave the home screen's taps locked and the tutorial unshown: one that comes while another shows waits for it.
Routine ShowGuideViewOnceFree(GuideVo row) {
    while (UIMgr::Instance() && UIMgr::Instance()->HoldsKey(kGuideViewKey)) co_await NextFrame();
    IShowGuideView2(row);
}

void IShowGuideView2(GuideVo row) {
    const Ref<UIMgr> windows = UIMgr::Instance();
    if (!windows) return;
    if (windows->HoldsKey(kGuideViewKey)) {
        RoutineU::StartRoutine(ShowGuideViewOnceFree(row));
        return;
    }
    // Sent after the key test, so a request that has to wait is announced once, when it is about
    // to open.
    if (row.Id == rescue24GuideId) ObserverMgr::notifyObserver("RescueGuideShow", row.Id, row.Step);
    // The row is captured by value because the callbacks may run after the caller's row has gone.
    windows->ShowAlert<GuideView>(kGuideViewKey, Unowned([row](Ref<GuideView> view) {
                                      const std::string& target = row.Target;
                                      const bool onHome = std::ranges::any_of(
                                          kHomeTargets, [&](std::string_view p) { return target.starts_with(p); });
                                      const Ref<MainScene> home = MainScene::Instance();
                                      // ShowGuide locks the home screen's clicks; without this
                                      // release the player could not tap the button that the step
                                      // points at.
                                      if (onHome && home && home->mainSceneUI)
                                          home->mainSceneUI->SetForbidClick(false, 0);
                                      if (view) view->SetData(row);
                                  }),
                                  {.uiOrder = GameMgr::isInLevelScene ? UIOrder::SceneLevelAlert : UIOrder::Alert2,
                                   .openAnimation = 0,
                                   .showBlackBgType = kNoMask,
                                   .loadFailed = Unowned([row](const std::string&) { EndUnshownGuide(row); })});
}

// Takes the row by value: the coroutine goes on a frame later, when a reference into the caller
// could be dead.
Routine IShowGuideView(GuideVo row) {
    Log::Debug("IShowGuideView");
    co_await NextFrame();
    IShowGuideView2(row);
}

void ShowGuideView(const GuideVo& row) {
    TriggerGuide_PreLoad(row);
    if (DebugMgr::IsDevMode()) Log::Debug("ShowGuide:{0}", row.Id);
    // Step 1 of 1017 waits a frame, while its step 2 and step 1 of 1016 go to the window manager
    // within this call.
    if (row.Step < 2 && std::ranges::find(kOpenAtOnce, row.Id) == std::end(kOpenAtOnce)) {
        RoutineU::StartRoutine(IShowGuideView(row));
    } else {
        IShowGuideView2(row);
    }
}

bool IsActivityOpen(int activityType) {
    return !PlayerData::GetActivityData().IsActivityClosed(ActivityType(activityType));
}

// The pointer leads into activityGuideDic, which a rebuild clears, so callers copy the row before
// they show it. Completing a tutorial does not erase it from this map: a row found here may be
// done already, and IsHaveSpecialGuide has to test that.
const GuideVo* ActivityRow(int activityType) {
    HandleGuideData();
    const auto row = S().activityGuideDic.find(activityType);
    return row == S().activityGuideDic.end() ? nullptr : &row->second;
}

// The named guide that waits for its action is done now.
bool FinishTriggered(int id) {
    State& s = S();
    const auto parked = s.triggerFinishGuideDic.find(id);
    if (parked == s.triggerFinishGuideDic.end()) return false;
    // Copied before the erase, which would leave GuideComplete with a dead reference.
    const GuideVo row = parked->second;
    s.triggerFinishGuideDic.erase(parked);
    GuideComplete(row);
    return true;
}

bool IsInLadder() { return PlayerData::GetActivityData().GetActivityInfo(ActivityType::LadderTournament).State > 0; }

} // namespace

// Does nothing for later steps. A failure is reported and then thrown on, so it also reaches
// whoever called ShowGuideView.
void TriggerGuide_PreLoad(const GuideVo& row) {
    if (row.Step != 1) return;
    int progress = 0;
    try {
        PreLoadFor(row, progress);
    } catch (const std::exception& error) {
        // The number is the count that PreLoadFor had reached, not a source line.
        const std::string message = "TriggerGuide_PreLoad 崩溃行数:" + std::to_string(progress);
        FirebaseMgr::LogException(message + " " + error.what());
        Log::Error("{0} {1}", message, error.what());
        throw std::runtime_error(message);
    }
}

void InitGuide() { HandleGuideData(); }
// Clears just the flag; the old tables stay in use until the next call that goes through
// HandleGuideData.
void ResetGuideCfg() { S().dataHandled = false; }
void ResetScene() { S().currTriggerScene = -1; }
void LoadLevel() { S().levelFinishGuideDic.clear(); }

bool IsEnableGuide() { return isEnableGuide; }
void SetEnableGuide(bool enable) {
    PrefsU::SetInt(kEnableKey, enable ? 1 : 0);
    isEnableGuide = enable;
}

bool IsGuideCompleted(int guideId) { return PlayerData::IsConfigGuideCompleted(guideId); }
bool IsGuideFinished(int guideId) { return IsGuideCompleted(guideId); }

bool IsInGuide() {
    // During an automatic test the answer is false even with a step on screen, so this is not the
    // same as asking whether CurrentGuide() is set.
    if (AutoGameTest::IsInstanced()) return false;
    return S().currGuideVo.has_value() || IsInGuide1041_2;
}

bool IsInGuideById(int guideId) { return S().currGuideVo && S().currGuideVo->Id == guideId; }

const std::optional<GuideVo>& CurrentGuide() { return S().currGuideVo; }
const std::map<int, GuideVo>& LevelFinishGuides() { return S().levelFinishGuideDic; }
const std::optional<GuideVo>& UseSpecialItemGuide() { return S().useSpecialItemGuide; }
const std::optional<GuideVo>& CombineItemGuide() { return S().combineItemGuide; }

// Rows of the level scene are measured by the level last selected, others by the highest one
// unlocked. Trigger 4 is refused here, 1 wants exactly the given level, 2 wants a range, and other
// values pass once the window fits.
bool CheckTrigger(const GuideVo& row) {
    const int level = row.TriggerScene == kSceneLevel ? GameMgr::LastSelectLevelId() : PlayerData::MaxUnlockLevelId();
    if ((NamesWindow(row) && row.TriggerUI != S().currOpenUI) || row.Trigger == 4) return false;
    if (row.Trigger == 1) return level == ParseInt(row.TriggerValue);
    if (row.Trigger == 2) {
        // "8_20" covers levels 8 to 20. "8", "8_" and "8_0" give no usable maximum and run up to
        // 9999. "_20" starts at 0, since the empty part parses as 0.
        const std::string_view range = row.TriggerValue;
        const size_t split = range.find('_');
        const int min = ParseInt(range.substr(0, split));
        int max = kNoMaximum;
        if (split != std::string_view::npos && split + 1 < range.size()) {
            const int given = ParseInt(range.substr(split + 1));
            if (given >= 1) max = given;
        }
        return min <= level && level <= max;
    }
    return true;
}

bool IsHaveSpecialGuide(const GuideVo& row) {
    return isEnableGuide && !IsGuideCompleted(row.Id) && row.TriggerScene == S().currTriggerScene && row.Step == 1 &&
           CheckTrigger(row);
}
bool HasSpecialGuide(const GuideVo& row) { return IsHaveSpecialGuide(row); }

bool CheckGuide(int scene) {
    if (!isEnableGuide) return false;
    HandleGuideData();
    State& s = S();
    if (scene != s.currTriggerScene) s.levelFinishGuideDic.clear();
    s.currTriggerScene = scene;
    const auto list = s.commonGuideDic.find(scene);
    // A scene without a list leaves the running tutorial as it is, while a scene whose rows are
    // not due clears it at the end.
    if (list == s.commonGuideDic.end()) return false;
    // A copy, because GuideComplete erases from this very list while the row is still needed for
    // showing.
    const std::vector<GuideVo> rows = list->second;
    for (const GuideVo& row : rows) {
        if (IsGuideCompleted(row.Id) || s.levelFinishGuideDic.contains(row.Id) || !CheckTrigger(row)) continue;
        // Recorded before it shows, so a tutorial broken off midway is not offered again.
        if (row.Complete == kCompleteAtStart) GuideComplete(row);
        s.currGuideVo = row;
        ShowGuideView(row);
        return true;
    }
    s.currGuideVo.reset();
    return false;
}

void OpenUI(std::string_view uiName) {
    if (!isEnableGuide) return;
    // Set before CheckGuide runs, because CheckTrigger lets a row that names a window through only
    // when the name equals this one.
    S().currOpenUI = uiName;
    if (S().openUIGuideDic.contains(uiName)) CheckGuide(S().currTriggerScene);
}

void CloseUI(std::string_view uiName) {
    // If another window has opened meanwhile, its name stands here and has to stay when the older
    // one closes.
    if (isEnableGuide && S().currOpenUI == uiName) S().currOpenUI.clear();
}

// Pass a copy of the row: with kCompleteAtStart, GuideComplete may empty the optional that the row
// came from before it is shown.
bool TriggerSpecialGuide(const GuideVo& row) {
    if (!IsHaveSpecialGuide(row)) return false;
    if (row.Complete == kCompleteAtStart) GuideComplete(row);
    S().currGuideVo = row;
    // The one tutorial that leaves the open windows as they are.
    if (row.Id != superColorMoveGuideId) {
        if (const Ref<UIMgr> windows = UIMgr::Instance()) windows->CloseAllAlert(false, kGuideViewKey);
    }
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    if (LevelSceneUI::Instance() && level && level->isOpenSetting) LevelSceneUI::Instance()->OpenSettingView();
    ShowGuideView(row);
    return true;
}

// Leaves out the scene and CheckTrigger tests of TriggerSpecialGuide, so the row's level and
// window conditions do not count in a mini level. The main switch, the completion record and the
// first-step rule still do.
bool TriggerSpecialGuide_TempMini(const GuideVo& row) {
    if (!isEnableGuide || IsGuideCompleted(row.Id) || row.Step != 1) return false;
    if (row.Complete == kCompleteAtStart) GuideComplete(row);
    S().currGuideVo = row;
    if (row.Id != superColorMoveGuideId) {
        if (const Ref<UIMgr> windows = UIMgr::Instance()) windows->CloseAllAlert(false, kGuideViewKey);
    }
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    if (level && LevelSceneUI::Instance() && level->isOpenSetting) LevelSceneUI::Instance()->OpenSettingView();
    ShowGuideView(row);
    return true;
}

// Steps have to be numbered without gaps: with rows 1, 2 and 4 the tutorial ends after step 2. The
// row must be the caller's own copy, not the value behind CurrentGuide(), which is emptied before
// the row is last read.
void GuideStepComplete(const GuideVo& row) {
    const GuideVo* next = FirstRowOf(row.Id, row.Step + 1);
    if (next) {
        S().currGuideVo = *next;
        ShowGuideView(*next);
    } else {
        S().currGuideVo.reset();
        ForceCompleteGuide(row);
    }
}

void ForceCompleteGuide(const GuideVo& row) {
    State& s = S();
    // A skip ends the tutorial from any step.
    if (s.currGuideVo && s.currGuideVo->Id == row.Id) s.currGuideVo.reset();
    switch (row.Complete) {
    case kCompleteOnWin:
        // Parked before CheckGuide runs, which could otherwise find the same tutorial due and show
        // it again.
        s.levelFinishGuideDic.insert_or_assign(row.Id, row);
        CheckGuide(s.currTriggerScene);
        break;
    // No CheckGuide follows here; for the name and team tutorials it runs once the awaited action
    // is reported.
    case kCompleteOnAction: s.triggerFinishGuideDic.insert_or_assign(row.Id, row); break;
    default:
        // With kCompleteAtStart the id is recorded already, and what this call can still add is
        // the message to the observers. CheckGuide then moves on to the next tutorial that is due.
        GuideComplete(row);
        CheckGuide(s.currTriggerScene);
        break;
    }
}

void FinishLevel(int) {
    State& s = S();
    if (!isEnableGuide || s.levelFinishGuideDic.empty()) return;
    // Taken out of the map first, so that the CheckGuide at the end finds none of them still
    // parked.
    const std::map<int, GuideVo> won = std::exchange(s.levelFinishGuideDic, {});
    for (const auto& [id, row] : won) GuideComplete(row);
    CheckGuide(s.currTriggerScene);
}

void FinishLevel_TempMini() {
    State& s = S();
    if (!isEnableGuide || s.levelFinishGuideDic.empty()) return;
    for (auto row = s.levelFinishGuideDic.begin(); row != s.levelFinishGuideDic.end();) {
        // A mini level settles just the tap and combine tutorials; other parked rows go on waiting
        // for FinishLevel. No CheckGuide follows, so winning here does not bring up another
        // tutorial.
        if (row->second.Type == kTypeTapSpecial || row->second.Type == kTypeCombineSpecials) {
            const GuideVo done = row->second;
            row = s.levelFinishGuideDic.erase(row);
            GuideComplete(done);
        } else {
            ++row;
        }
    }
}

void ShowGuide(int guideId) {
    if (!GameMgr::isInLevelScene) {
        const Ref<MainScene> home = MainScene::Instance();
        // Keeps taps off the home screen during the frame that a first step may wait for its
        // overlay.
        if (home && home->mainSceneUI) home->mainSceneUI->SetForbidClick(true, 0);
    }
    const GuideVo* first = FirstRowOf(guideId, 0);
    if (!first) return;
    S().currGuideVo = *first;
    ShowGuideView(*first);
}

bool IsHaveShowActiviyGuide(int activityType) {
    if (!isEnableGuide) return false;
    const GuideVo* row = ActivityRow(activityType);
    return row && IsActivityOpen(activityType) && IsHaveSpecialGuide(*row);
}
bool HasActiviyGuide(int activityType) { return IsHaveShowActiviyGuide(activityType); }

bool ShowActiviyGuide(int activityType) {
    if (!isEnableGuide) return false;
    const GuideVo* row = ActivityRow(activityType);
    if (!row || !IsActivityOpen(activityType)) return false;
    const GuideVo copy = *row;
    return TriggerSpecialGuide(copy);
}

void JustShowGuideView(int activityType) {
    if (!isEnableGuide) return;
    const GuideVo* row = ActivityRow(activityType);
    const Ref<UIMgr> windows = UIMgr::Instance();
    if (!row || !windows) return;
    const GuideVo copy = *row;
    // Goes to the window manager directly, so nothing is warmed up and the home screen's click
    // lock stays as it is.
    windows->ShowAlert<GuideView>(kGuideViewKey, Unowned([copy](Ref<GuideView> view) {
                                      if (view) view->SetData(copy);
                                  }),
                                  {.uiOrder = GameMgr::isInLevelScene ? UIOrder::SceneLevelAlert : UIOrder::Alert2,
                                   .openAnimation = 0,
                                   .showBlackBgType = kNoMask,
                                   .loadFailed = Unowned([copy](const std::string&) { EndUnshownGuide(copy); })});
}

bool IsCanShowEditNameGuide() {
    const std::optional<GuideVo>& row = S().editNameGuide;
    return isEnableGuide && row && !IsGuideCompleted(row->Id) && IsHaveSpecialGuide(*row) &&
           PlayerData::EditNameCount() > 1 && PlayerData::MaxUnlockLevelId() > kEditNameFromLevel;
}
bool ShowEditNameGuide() {
    if (!IsCanShowEditNameGuide()) return false;
    const GuideVo row = *S().editNameGuide;
    return TriggerSpecialGuide(row);
}

bool IsCanShowTeamGuide() {
    const std::optional<GuideVo>& row = S().teamGuide;
    // Unlike the name tutorial's test, this asks neither the scene nor CheckTrigger.
    // TriggerSpecialGuide does, so ShowTeamGuide can still answer false after a true here.
    return isEnableGuide && row && !IsGuideCompleted(row->Id) && PlayerData::GetTeamData().TeamId < 0 &&
           PlayerData::MaxUnlockLevelId() > kTeamFromLevel;
}
bool ShowTeamGuide() {
    if (!IsCanShowTeamGuide()) return false;
    const GuideVo row = *S().teamGuide;
    return TriggerSpecialGuide(row);
}

bool IsCanShowLadderGuide() {
    // Having completed either ladder tutorial rules this one out, so a player who has done the
    // second is not led back to the first.
    return isEnableGuide && S().ladderGuide && !IsGuideCompleted(ladderGuideId) && !IsGuideCompleted(ladderGuideId2) &&
           IsInLadder() && PlayerData::MaxUnlockLevelId() > kLadderFromLevel;
}
bool ShowLadderGuide() {
    if (!IsCanShowLadderGuide()) return false;
    const GuideVo row = *S().ladderGuide;
    return TriggerSpecialGuide(row);
}

bool IsCanShowShopSpinGuide() {
    if (!isEnableGuide) return false;
    const GuideVo* row = ActivityRow(int(ActivityType::Spin));
    return row && IsActivityOpen(int(ActivityType::Spin)) && IsHaveSpecialGuide(*row);
}
bool ShowShopSpinGuide() {
    if (!IsCanShowShopSpinGuide()) return false;
    const GuideVo row = *ActivityRow(int(ActivityType::Spin));
    return TriggerSpecialGuide(row);
}

void CheckEditNameGuide() {
    // CheckGuide follows only if a parked tutorial was closed by this action; without one, nothing
    // changes.
    if (FinishTriggered(editNameGuideId)) CheckGuide(kSceneHome);
}
void CheckTeamGuide() {
    if (FinishTriggered(teamGuideId)) CheckGuide(kSceneHome);
}
bool CheckLadderGuide() {
    // The answer is not used, because the second tutorial does not depend on the first having been
    // parked.
    FinishTriggered(ladderGuideId);
    if (!isEnableGuide || !IsInLadder() || IsGuideCompleted(ladderGuideId2) ||
        PlayerData::MaxUnlockLevelId() <= kLadderFromLevel || !S().ladderGuide2)
        return false;
    const GuideVo row = *S().ladderGuide2;
    // The scene and level conditions of the row are tested in here; the answer below is true
    // whether or not it started.
    TriggerSpecialGuide(row);
    return true;
}

}
