/*
 * Groups the decoration tasks by room and translates between the two scene numbers in use: the
 * chapter's Id, which the player's progress counts, and its SceneId, which the task ids carry.
 * ReloadConfig has to run before a lookup can find tasks. The groups hold pointers to the table's
 * own rows, so they must be rebuilt whenever those rows are replaced.
 */
#include "game/config/HelpGameConfig.h"

#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"

void HelpGameConfig::ReloadConfig() {
    constexpr int kTaskIdsPerScene = 1000;
    helpGameSceneDecoratrionConfigDic.clear();
    for (const DecorationTaskVo& task : DecorationTaskCFG::Rows()) {
        if (HelpGameDecorateType{task.DecoorateType} == HelpGameDecorateType::Talk) continue;
        // Integer division drops the task's own number: task 3012 belongs to room 3.
        const int sceneId = task.DecorateId / kTaskIdsPerScene;
        HelpGameDecorationConfig& scene = helpGameSceneDecoratrionConfigDic[sceneId];
        scene.sceneId = sceneId;
        scene.helpGameDecorationVoList.push_back(&task);
    }
    // What follows only reports chapters without tasks; the dictionary is complete by here.
    if (!DebugMgr::IsDevMode()) return;
    for (const DecorationChapterVo& chapter : DecorationChapterCFG::Rows()) {
        if (helpGameSceneDecoratrionConfigDic.contains(chapter.SceneId)) continue;
        DebugEx::LogErrorFormat("*****************装修场景的没有装修部位配置 SceneId:{0}", chapter.SceneId);
    }
}

const HelpGameDecorationConfig* HelpGameConfig::getScencefCfgBySceneId(int indexSceneId) const {
    // An unknown chapter falls back to room 1 in the conversion, so it yields that room's tasks
    // and not null.
    const auto found = helpGameSceneDecoratrionConfigDic.find(GetDeveloperSceneIdByIndexSceneId(indexSceneId));
    if (found != helpGameSceneDecoratrionConfigDic.end()) return &found->second;
    DebugEx::LogErrorFormat("装修场景对应的装修部位的配置不存在 Id:{0}", indexSceneId);
    return nullptr;
}

int HelpGameConfig::GetDeveloperSceneIdByIndexSceneId(int indexSceneId) {
    if (const DecorationChapterVo* chapter = DecorationChapterCFG::getVo(indexSceneId)) return chapter->SceneId;
    DebugEx::LogErrorFormat("装修场景配置不存在 DecorationChapterCFG Id:{0}", indexSceneId);
    return 1;
}

int HelpGameConfig::GetIndexSceneIdByDeveloperSceneId(int developerSceneId) {
    for (const DecorationChapterVo& chapter : DecorationChapterCFG::Rows()) {
        if (chapter.SceneId == developerSceneId) return chapter.Id;
    }
    // An unmatched room gives chapter 1 without a log entry, so the caller can't tell it from a
    // real match.
    return 1;
}

RewardConfigSet HelpGameConfig::getHelpGameRewardConfigset(int indexSceneId) {
    const DecorationChapterVo* chapter = DecorationChapterCFG::getVo(indexSceneId);
    return chapter ? RewardConfigSet::ParseStr(chapter->Reward) : RewardConfigSet();
}
