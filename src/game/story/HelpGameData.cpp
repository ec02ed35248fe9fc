/*
 * Advances and saves the player's progress through the decorated rooms. Done task ids are recorded
 * for the current scene, and the open tasks, the red mark count and the finished state are worked
 * out from that list on demand. When the list is complete, SettleFinishedScene marks the scene
 * finished and grants its box, and UnlockNewHelpScene then empties the list and moves on. Settling
 * has to come before unlocking, because both the list and the box check refer to the current
 * scene.
 */
#include "game/story/HelpGameData.h"
#include "game/story/StoryU.h"

#include "engine/core/Lists.h"
#include "engine/core/Strings.h"
#include "game/config/ConfigMgr.h"
#include "game/config/LevelTables.h"
#include "game/config/RewardConfig.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/sound/AudioMgrU.h"
#include "game/level/data/LevelConfig.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResMgr.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"

FIELDS(HelpGameData, FIELD(mCurrentHelpSceneId), FIELD(mHadGetFinishBoxSceneId), FIELD(mGuideStep),
       FIELD(mHadDecoratedIdList), FIELD(mLastLevelWinStarCount), FIELD(mMaxFinishHelpSceneId),
       FIELD(mMaxVideoPlayedSceneId));

using StoryU::kAreaParticleSound;
using StoryU::Record;
using StoryU::TasksOf;

namespace {

// A prerequisite list ends at its first 0; an item that is no number counts as 0.
bool ArePrerequisitesDone(const DecorationTaskVo& task, const std::vector<int>& done) {
    // With 1001 done and 1002 not, "1001&1002" stops at 1002 and gives false. A task with an empty
    // list is open from the start.
    for (const std::string& item : Strings::Split(task.Precedence, '&')) {
        const int id = Strings::ParseInt(item).value_or(0);
        if (id == 0) return true;
        if (!Lists::Contains(done, id)) return false;
    }
    return true;
}

}

void HelpGameData::SaveData() {
    PlayerData::SetHelpGameData(*this);
    // The separate key is written only when the scene has changed, though the record itself is
    // stored on each save.
    if (PlayerData::HelpSceneId() != mCurrentHelpSceneId) PlayerData::SetHelpSceneId(mCurrentHelpSceneId);
}

std::vector<const DecorationTaskVo*> HelpGameData::GetCurrentNeedDecorationConfigList() const {
    std::vector<const DecorationTaskVo*> open;
    const HelpGameDecorationConfig* scene = TasksOf(mCurrentHelpSceneId);
    if (!scene) return open;
    for (const DecorationTaskVo* task : scene->helpGameDecorationVoList) {
        if (Lists::Contains(mHadDecoratedIdList, task->DecorateId)) continue;
        if (ArePrerequisitesDone(*task, mHadDecoratedIdList)) open.push_back(task);
    }
    return open;
}

int HelpGameData::GetRedPointCount() const {
    if (GameMgr::helpGame_MaxCanPlaySceneId() < mCurrentHelpSceneId || IsAllScencesHadDecoratedFinished()) return 0;
    const int stars = PlayerData::StarCount();
    int count = 0;
    // Each cost is compared with the whole star count, not with what earlier tasks would leave: 3
    // stars against costs of 2, 3 and 5 count 2, although paying for both would take 5.
    for (const DecorationTaskVo* task : GetCurrentNeedDecorationConfigList()) count += task->CostStarNumberNew <= stars;
    return count;
}

bool HelpGameData::IsAllScencesHadDecoratedFinished() const {
    // Worked out on each call, so a higher playable limit makes the story unfinished again.
    return mMaxFinishHelpSceneId >= GameMgr::helpGame_MaxCanPlaySceneId();
}

bool HelpGameData::IsDecorationFinished(int decorationId) const {
    // The list covers the current scene alone, so ids of earlier scenes are not found in it once
    // the next scene is unlocked.
    return IsAllScencesHadDecoratedFinished() || Lists::Contains(mHadDecoratedIdList, decorationId);
}

bool HelpGameData::IsCurSceneHadDecoratedFinished(int sceneId) const {
    if (IsAllScencesHadDecoratedFinished()) return true;
    // Other scenes are judged by their number, as scenes are played in order: with scene 3
    // current, 2 is finished and 4 is not. Zero, a negative id and 3 itself go on to the task
    // check.
    if (sceneId > 0 && sceneId != mCurrentHelpSceneId) return sceneId < mCurrentHelpSceneId;
    const HelpGameDecorationConfig* scene = TasksOf(mCurrentHelpSceneId);
    // A scene without task configuration counts as finished, so it can't hold up the story.
    if (!scene) return true;
    for (const DecorationTaskVo* task : scene->helpGameDecorationVoList) {
        if (!Lists::Contains(mHadDecoratedIdList, task->DecorateId)) return false;
    }
    return true;
}

void HelpGameData::RecordHadDecoratedId(int decorateId) {
    Lists::AddUnique(mHadDecoratedIdList, decorateId);
    SaveData();
}

int HelpGameData::GetScenceTotalDecorationCount(int sceneId) const {
    const HelpGameDecorationConfig* scene = TasksOf(sceneId < 0 ? mCurrentHelpSceneId : sceneId);
    return scene ? int(scene->helpGameDecorationVoList.size()) : 0;
}

void HelpGameData::SetPassLevelCanWinStarCount(const LevelConfig* levelCfg) {
    const LevelDifficultyType type = levelCfg ? levelCfg->levelDifficultyType : LevelDifficultyType::Normal;
    const LevelRewardVo* reward = LevelRewardCFG::getVo(int(type));
    mLastLevelWinStarCount = reward ? reward->Stars : 0;
    SaveData();
}

void HelpGameData::PassOneStage() {
    // The noted star count is not cleared here, so a second call for the same win would add the
    // stars again.
    PlayerData::SetStarCount(SumOfCounts(PlayerData::StarCount(), mLastLevelWinStarCount));
}

void HelpGameData::FinishHelpGameScene(int sceneId) {
    mMaxFinishHelpSceneId = sceneId;
    SaveData();
}

void HelpGameData::UnlockNewHelpScene() {
    // The finished check looks up the current scene's tasks in this list, so it starts empty for
    // the new scene. The event and the music come after the increment and therefore see the new
    // scene number.
    mHadDecoratedIdList.clear();
    mCurrentHelpSceneId += 1;
    SaveData();
    EventMgr::RuvEvent("Decoration", "K3", Format("{0}_{1}", mCurrentHelpSceneId, PlayerData::MaxUnlockLevelId()));
    AudioMgrU::PlayBGM_InHelpSceneOrMain();
}

void HelpGameData::ChangeNewHelpScene(int change) {
    const int limit = GameMgr::ClampDebugHelpSceneId(GameMgr::helpGame_MaxCanPlaySceneId());
    // Just the upper limit is applied here; the target function applies the lower one. From scene
    // 2, a change of -5 gives -3, which becomes 1.
    ChangeToNewHelpScene(std::min(mCurrentHelpSceneId + change, limit));
}

void HelpGameData::ChangeToNewHelpScene(int sceneId) {
    const int limit = GameMgr::ClampDebugHelpSceneId(GameMgr::helpGame_MaxCanPlaySceneId());
    mHadDecoratedIdList.clear();
    mCurrentHelpSceneId = std::max(1, std::min(sceneId, limit));
    SaveData();
    AudioMgrU::PlayBGM_InHelpSceneOrMain();
}

// The result refers to the cached set, so it is valid until the next rebuild or reset. A caller
// that keeps it longer must copy it.
const RewardConfigSet& HelpGameData::GetScenceRewardConfigSet(bool isForce) {
    if (curGetRewardCfgId == mCurrentHelpSceneId && curSceneRewardCfgSet && !isForce) return *curSceneRewardCfgSet;
    curGetRewardCfgId = mCurrentHelpSceneId;
    RewardConfigSet set;
    set.MeregeRewardConfigSet(HelpGameConfig::getHelpGameRewardConfigset(mCurrentHelpSceneId));
    // An avatar whose picture this build does not carry is left out rather than shown as a missing picture.
    const bool hasAvatar = ResU::Exists(ResU::GetHeadIconPath(mCurrentHelpSceneId + 3));
    if ((mCurrentHelpSceneId <= ResMgr::BuildHelpSceneCount || GameMgr::isProfileItemDownloaded) && hasAvatar) {
        set.MeregeRewardConfigSet(RewardU::GetHelpSceneProfileReward(mCurrentHelpSceneId));
    }
    curSceneRewardCfgSet = std::move(set);
    return *curSceneRewardCfgSet;
}

void HelpGameData::SettleFinishedScene() {
    // The -1 selects the check of the current scene's own tasks.
    if (!IsCurSceneHadDecoratedFinished(-1)) return;
    // The finished mark is only raised here, so settling the same scene again leaves it alone. The
    // box has its own mark and is still tried.
    if (mMaxFinishHelpSceneId < mCurrentHelpSceneId) FinishHelpGameScene(mCurrentHelpSceneId);
    TryPickCurSceneGrandRewardData();
}

bool HelpGameData::TryPickCurSceneGrandRewardData() {
    if (HasPickedCurSceneGrandRewardData()) return false;
    const RewardConfigSet set = GetScenceRewardConfigSet(true);
    // An empty box is not marked as granted, so a later call tries again.
    if (set.Count() == 0) return false;
    RewardU::PickReward(set);
    // This mark is what makes the next call return false; it is saved together with the scene's
    // other progress.
    mHadGetFinishBoxSceneId = mCurrentHelpSceneId;
    SaveData();
    return true;
}
