// Repairs of the star count, which the save makes as it loads (PlayerData.h). Every level won gave one star, and every
// decoration but the very first cost some.
#include "engine/core/Lists.h"
#include "game/config/ConfigMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/player/DBU.h"
#include "game/player/PlayerData.h"
#include "game/story/HelpGameData.h"

namespace PlayerData {
namespace {

// Left out of the cost only in scene 1, and put back on the list when that scene's decorations are
// reset.
constexpr int kFreeFirstTask = 1001;

template <class... Args>
void LogInDevMode(std::string_view format, const Args&... args) {
    if (DebugMgr::IsDevMode()) DebugEx::LogErrorFormat(format, args...);
}

const HelpGameDecorationConfig* TasksOf(int sceneId) {
    return ConfigMgr::Instance()->helpGameConfig.getScencefCfgBySceneId(sceneId);
}

bool IsDecorated(const DecorationTaskVo* task) {
    return Lists::Contains(GetHelpGameData().mHadDecoratedIdList, task->DecorateId);
}

// A scene that the table does not hold costs 0. With onlyDecorated set, only tasks on the saved
// list of decorations count, so the result is what has been spent there and not the full price.
int CostOfTasks(int sceneId, bool onlyDecorated) {
    const HelpGameDecorationConfig* scene = TasksOf(sceneId);
    if (!scene) return 0;
    int stars = 0;
    for (const DecorationTaskVo* task : scene->helpGameDecorationVoList) {
        const bool isFree = sceneId == 1 && task->DecorateId == kFreeFirstTask;
        if (!isFree && (!onlyDecorated || IsDecorated(task))) stars += task->CostStarNumberNew;
    }
    return stars;
}

int CostOfEarlierScenes(std::string_view freeSceneLog) {
    int stars = 0;
    for (int sceneId = 1; sceneId < HelpSceneId(); ++sceneId) {
        const int cost = GetDecrateAllNeedStar(sceneId);
        // A cost of 0 or less is logged but still added, so the sum goes on to the next scene.
        if (cost <= 0) LogInDevMode(freeSceneLog, sceneId);
        stars += cost;
    }
    return stars;
}

// The first level is open without a win: 41 as the highest unlocked level means 40 stars earned,
// and 1 means none.
int StarsEarned() { return MaxUnlockLevelId() - 1; }

}

int GetDecrateAllNeedStar(int sceneId) { return CostOfTasks(sceneId, false); }

void RepairHelpGameDataVersion() {
    static_assert(HelpGameData::HelpSceneVersion == 1, "this repair leads to version 1 only");
    if (HelpSceneVersion() >= HelpGameData::HelpSceneVersion) return;
    // A version that reads as no number is no save from before the versions: the garden stays as it is.
    if (DBU::HoldsNoNumber("kHelpSceneVersion")) return;
    // Set before the checks below, so the version moves on even when one of them finds nothing to
    // give back.
    SetHelpSceneVersion(HelpGameData::HelpSceneVersion);

    const int sceneId = GetHelpGameData().mCurrentHelpSceneId;
    const size_t decorated = GetHelpGameData().mHadDecoratedIdList.size();
    if (decorated == 0) return LogInDevMode("装修返还：不需要返还, 当前场景还未开始装修！");
    if (sceneId == 1 && decorated == 1) return LogInDevMode("装修返还：不需要返还, 当前第一个场景只装修了免费装修！");
    const HelpGameDecorationConfig* scene = TasksOf(sceneId);
    if (!scene) return LogInDevMode("装修返还：HelpGameDecorationConfig配置错误！mCurrentHelpSceneId:{0}", sceneId);
    // An empty task list passes this test too, and counts as a finished scene.
    if (std::ranges::all_of(scene->helpGameDecorationVoList, IsDecorated))
        return LogInDevMode("装修返还：不需要返还, 当前场景已经装修完毕！");
    if (MaxUnlockLevelId() != 1) BackStarResetHelpProcess();
}

// Gives back what the current scene took: the count becomes the stars earned less the full price
// of the earlier scenes, and the decorations are undone. With level 41 unlocked and 30 stars for
// the earlier scenes, 40 - 30 = 10 remain. The three branches only choose a log line; the reset
// follows whichever of them ran.
void BackStarResetHelpProcess() {
    const int used = CostOfEarlierScenes("装修返还：场景 {0} 需要星星数<=0 错误！");
    const int stars = StarsEarned() - used;
    const int sceneCost = GetDecrateAllNeedStar(HelpSceneId());
    if (stars < 0) {
        LogInDevMode("装修返还：通过总星星数不足以装修到当前场景：存档star:{0} MaxUnlockLevelId:{1}  curSceneId:{2} "
                     "totalSceneNeedStar:{3}",
                     StarCount(), MaxUnlockLevelId(), HelpSceneId(), used);
    } else if (StarCount() < stars || StarCount() > stars + sceneCost) {
        LogInDevMode("装修返还：原玩家星星数不在合理范围 curSceneId:{0} MaxUnlockLevelId:{1}  totalSceneNeedStar:{2} "
                     "PlayerData.StarCount:{3} curSceneNeedStar:{4}",
                     HelpSceneId(), MaxUnlockLevelId(), used, StarCount(), sceneCost);
    } else {
        LogInDevMode("装修返还：结果正常！");
    }

    SetStarCount(std::max(0, stars));
    HelpGameData& story = GetHelpGameData();
    story.mHadDecoratedIdList.clear();
    // The free task took no star, so scene 1 starts again with it done.
    if (HelpSceneId() == 1) story.mHadDecoratedIdList.push_back(kFreeFirstTask);
    story.SaveData();
}

// Unlike the reset above, this keeps the decorations and charges for them. With level 41 unlocked,
// 25 stars for the earlier scenes and 6 for the tasks done in this one, the count becomes 40 - 31
// = 9; a negative result becomes 0.
void FixedAllStar() {
    DebugEx::LogErrorFormat("星星数修复:修复前{0}", StarCount());
    if (MaxUnlockLevelId() == 1) return;

    const int used =
        CostOfEarlierScenes("通关装修星星数修复：场景 {0} 需要星星数<=0 错误！") + CostOfTasks(HelpSceneId(), true);
    const int stars = std::max(0, StarsEarned() - used);
    if (StarsEarned() < used) {
        LogInDevMode("通关装修星星数修复：通过总星星数不足以装修到当前场景：存档star:{0} MaxUnlockLevelId:{1}  "
                     "curSceneId:{2} totalUsedStar:{3}",
                     StarCount(), MaxUnlockLevelId(), HelpSceneId(), used);
    } else if (stars != GetDecrateAllNeedStar(HelpSceneId())) {
        LogInDevMode("通关装修星星数修复：通关星星数与总装修需要数不一致！");
    }
    // The save is written only when the count changes.
    if (stars != StarCount()) {
        LogInDevMode("通关装修星星数修复：通关星星数与总装修需要数不一致修复{0}=>{1}！totalUsedStar:{2}", StarCount(),
                     stars, used);
        SetStarCount(stars);
        GetHelpGameData().SaveData();
    }
    DebugEx::LogErrorFormat("星星数修复:修复后{0}", StarCount());
}

}
