/*
 * Drives the decorating of a help-game room, once for the classic rooms and once for the new
 * style, over the same task records. At start each task of the room's configuration is paired by
 * id with a decoration from the manager's list and handed to it. After that the record's open
 * tasks decide which buttons appear, and a button click, a hide or a decorating action reaches its
 * decoration through an id lookup. The classic manager also runs speech bubbles and the particles
 * for a change of clothes. Lookups may come back empty, so the callers test the result before
 * using it.
 */
#include "game/story/HGDecorateManager.h"
#include "game/story/HGDecorateNewManager.h"
#include "game/story/StoryU.h"

#include "engine/core/Lists.h"
#include "engine/core/Random.h"
#include "game/config/ConfigMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/FirebaseMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/sound/AudioMgr.h"
#include "game/player/PlayerData.h"
#include "game/story/HGSceneTalk.h"
#include "game/story/HGSingleDecoration.h"
#include "game/story/HGSingleDecorationNew.h"
#include "game/story/HelpGameData.h"
#include "game/ui/widgets/ButtonEx.h"

FIELDS(HGDecorateManager, FIELD(roleChangeParticleList), FIELD(decorationList), FIELD(talkList),
       FIELD(roleSingleDecoration));
FIELDS(HGDecorateNewManager, FIELD(_decorationList));

using StoryU::kAreaParticleSound;
using StoryU::Record;
using StoryU::TasksOf;

namespace {

constexpr std::string_view kRoleParticlePath = "Assets/Res/Effects/Particle/UI/HelpScene/RoleParticle";

// A room whose view lacks some of its tasks is reported, and plays on without them.
void CheckCounts(int decorationCount) {
    const HelpGameData& record = Record();
    const int taskCount = record.GetScenceTotalDecorationCount(-1);
    // The count is the length of the manager's list, so an empty slot in it counts too. Both
    // ShowNextDecorate methods come through here, so a mismatch is reported again on each of their
    // calls while the help module is on.
    if (taskCount == decorationCount) return;
    FirebaseMgr::LogException(
        Format("某些装饰物没有添加按钮！ excel配置可装修数量：{0}  场景：数量{1} CurrentHelpSceneId:{2}", taskCount,
               decorationCount, record.mCurrentHelpSceneId));
    DebugEx::LogErrorFormat("某些装饰物没有添加按钮！ excel配置数量：{0}  场景：数量{1} CurrentHelpSceneId:{2}",
                            taskCount, decorationCount, record.mCurrentHelpSceneId);
}

// The open task with the smallest id; the earlier one on a tie.
const DecorationTaskVo* GuidedTask() {
    const DecorationTaskVo* best = nullptr;
    for (const DecorationTaskVo* task : Record().GetCurrentNeedDecorationConfigList()) {
        // With open ids 12, 9 and 15, best moves from 12 to 9 and stays there; the strict
        // comparison is what keeps the earlier task on equal ids.
        if (!best || task->DecorateId < best->DecorateId) best = task;
    }
    // Null when no task is open; both GetGuideFingerBtn methods turn that into an empty button.
    return best;
}

// Serves the lists of both managers. Empty slots are skipped, the first match wins if an id occurs
// twice, and an unknown id gives an empty Ref.
template <class List>
auto FindIn(const List& list, int decorationid) -> typename List::value_type {
    for (const auto& decoration : list) {
        if (decoration && decoration->DecorationId() == decorationid) return decoration;
    }
    return {};
}

}

// ---------------------------------------------------------------------------------------------------- classic

void HGDecorateManager::OnStart() {
    talkDic.clear();
    for (const Ref<HGSceneTalk>& talk : talkList) {
        // If two bubbles carry the same decoration id, the later one in the list replaces the
        // earlier one here, though both stay in talkList.
        if (talk) talkDic[talk->decorationid] = talk;
    }
    // A negative curSceneId means that no room was set, and the player's current room is used: -1
    // with current room 3 gives 3, while a set room 2 stays 2. Zero counts as a set room.
    const int sceneId = curSceneId < 0 ? Record().mCurrentHelpSceneId : curSceneId;
    if (const HelpGameDecorationConfig* scene = TasksOf(sceneId)) {
        for (const DecorationTaskVo* task : scene->helpGameDecorationVoList) {
            // A task without a decoration in the list is passed over; CheckCounts is where such a
            // gap gets reported.
            if (const Ref<HGSingleDecoration> decoration = Find(task->DecorateId))
                decoration->InitData_DecorationTaskVo(*task, Ref<IHGDecorateManager>(this));
        }
    }
    // These four registrations are mirrored in OnDestroy with the same event names and methods.
    // One added here needs its partner there, or the event would still point at a destroyed
    // manager.
    ObserverMgr::addObserver("HelpGame_ShowMaxUnlockSceneDecorateBtns", {this, &HGDecorateManager::ShowDecorateBtns});
    ObserverMgr::addObserver("HelpScene_Hide", {this, &HGDecorateManager::OnSceneHide});
    ObserverMgr::addObserver("HelpScene_Show", {this, &HGDecorateManager::OnSceneShow});
    ObserverMgr::addObserver("LanguageChange", {this, &HGDecorateManager::OnLanguageChange});
    for (const Ref<Node>& anchor : roleChangeParticleList) {
        // The anchors just mark positions: ShowRoleChangeParticle reads their parent and position,
        // so they can stay inactive.
        if (anchor) anchor->SetActive(false);
    }
    // The buttons start hidden; ShowNextDecorate brings up those of the open tasks.
    HideAllDecorationBtnAndRedImg();
    isHide = false;
}

void HGDecorateManager::OnDestroy() {
    ObserverMgr::RemoveObserver("HelpGame_ShowMaxUnlockSceneDecorateBtns",
                                {this, &HGDecorateManager::ShowDecorateBtns});
    ObserverMgr::RemoveObserver("HelpScene_Hide", {this, &HGDecorateManager::OnSceneHide});
    ObserverMgr::RemoveObserver("HelpScene_Show", {this, &HGDecorateManager::OnSceneShow});
    ObserverMgr::RemoveObserver("LanguageChange", {this, &HGDecorateManager::OnLanguageChange});
    // Pairs with the loads of this path in TryPreloadRoleChangeParticle and
    // ShowRoleChangeParticle.
    ResU::UnloadAsset(kRoleParticlePath);
}

void HGDecorateManager::OnSceneHide() {
    // IsHide reports this until OnSceneShow clears it.
    isHide = true;
    AudioMgr::StopAllSound();
}

void HGDecorateManager::OnLanguageChange() {
    for (const Ref<HGSceneTalk>& talk : talkList) {
        if (talk) talk->OnChangeLanguage();
    }
}

Ref<HGSingleDecoration> HGDecorateManager::Find(int decorationid) const { return FindIn(decorationList, decorationid); }

Ref<IHGSingleDecoration> HGDecorateManager::GetDecorationBtnScriptByID(int decorationid) const {
    return Find(decorationid);
}

Ref<ButtonEx> HGDecorateManager::GetGuideFingerBtn() const {
    const DecorationTaskVo* task = GuidedTask();
    const Ref<HGSingleDecoration> decoration = task ? Find(task->DecorateId) : Ref<HGSingleDecoration>();
    // Empty in three cases: no task is open, the task has no decoration in the list, or the
    // decoration has no button.
    return decoration ? decoration->DecorationBtn() : Ref<ButtonEx>();
}

Ref<HGSceneTalk> HGDecorateManager::TalkOf(int decorationid) const {
    // A lookup with find leaves the map unchanged on a miss. The map is filled in OnStart, so
    // before that every id gives an empty Ref.
    const auto found = talkDic.find(decorationid);
    return found == talkDic.end() ? Ref<HGSceneTalk>() : found->second;
}

void HGDecorateManager::HideCurDecorationBtn(int animType, int decorationid, bool) {
    if (const Ref<HGSingleDecoration> decoration = Find(decorationid)) decoration->HideDecorateButton(animType);
}

void HGDecorateManager::OnDecoratonBtnClicked(const Payload& obj) {
    // The decoration id travels at index 1 of the payload.
    const Ref<HGSingleDecoration> decoration = Find(obj.Get<int>(1));
    if (decoration) decoration->PlaySoundOnStart(true, false);
    // The bubbles close even when the id matched no decoration.
    for (const Ref<HGSceneTalk>& talk : talkList) {
        if (talk) talk->HideDialog();
    }
}

void HGDecorateManager::Preload(ResQueuePtr queue) {
    const HelpGameData& record = Record();
    for (const Ref<HGSingleDecoration>& decoration : decorationList) {
        if (!decoration) continue;
        // Rooms with a lower id than the current one count as finished. With current room 4, a
        // manager set to room 2 loads view 1 for all its decorations; in room 4 itself, or with
        // curSceneId still at -1, the list of finished ids decides for each decoration.
        const bool isDone = curSceneId >= 0 && curSceneId < record.mCurrentHelpSceneId;
        decoration->Preload(isDone || Lists::Contains(record.mHadDecoratedIdList, decoration->DecorationId()) ? 1 : 0,
                            queue);
    }
}

void HGDecorateManager::PreloadNext(ResQueuePtr queue) {
    for (const Ref<HGSingleDecoration>& decoration : decorationList) {
        // View 0 is loaded without a look at the record, unlike Preload, which picks view 1 for
        // finished decorations.
        if (decoration) decoration->Preload(0, queue);
    }
}

void HGDecorateManager::OnPreloadReady() {
    for (const Ref<HGSingleDecoration>& decoration : decorationList) {
        if (decoration) decoration->SetView2Ready();
    }
}

void HGDecorateManager::ShowDecorateBtns() {
    // The comparison uses curSceneId as it stands, without the fallback in OnStart, so the event
    // takes effect where SetSceneId has given the current room.
    if (curSceneId == Record().mCurrentHelpSceneId) ShowNextDecorate(false, false);
}

// Pairs decorations with open tasks by id and shows each button once. If tasks 4 and 5 are open
// and 4 is already in hadShowedDecorateBtnIdList, just 5 is shown and added. Outside the help
// module it hides the buttons instead, and the list keeps its ids.
void HGDecorateManager::ShowNextDecorate(bool isNeedAni, bool) {
    if (!Record().mHelpModule) return HideAllDecorationBtnAndRedImg();
    CheckCounts(DecorationListCount());
    const std::vector<const DecorationTaskVo*> open = Record().GetCurrentNeedDecorationConfigList();
    for (const Ref<HGSingleDecoration>& decoration : decorationList) {
        if (!decoration) continue;
        for (const DecorationTaskVo* task : open) {
            if (task->DecorateId != decoration->DecorationId()) continue;
            if (Lists::Contains(hadShowedDecorateBtnIdList, task->DecorateId)) continue;
            // This test comes before the id is noted, so a decoration that has no button yet can
            // still be shown by a later call.
            if (!decoration->DecorationBtn()) continue;
            decoration->ShowDecorateButton(isNeedAni);
            hadShowedDecorateBtnIdList.push_back(task->DecorateId);
        }
    }
}

void HGDecorateManager::ShowNextDecorateDelay(float delay) {
    Delay(node, delay, {this, [this] { ShowNextDecorate(true, false); }});
}

void HGDecorateManager::HideAllDecorationBtnAndRedImg() {
    for (const Ref<HGSingleDecoration>& decoration : decorationList) {
        // The red image is left alone too when a decoration has no button.
        if (!decoration || !decoration->DecorationBtn()) continue;
        decoration->DecorationBtn()->node->SetActive(false);
        decoration->HideRedRawImg();
    }
}

void HGDecorateManager::ExitHelpModule() {
    HideAllDecorationBtnAndRedImg();
    // Without this the next visit would show no button that this visit had shown, because
    // ShowNextDecorate skips the ids in the list.
    hadShowedDecorateBtnIdList.clear();
}

void HGDecorateManager::StopAllDecorationsSound() { AudioMgr::StopAllSound(); }

// Returns how long the caller should reckon with for the action, or 0 for an unknown id.
float HGDecorateManager::PlayDecorationAction(int decorationid) {
    const Ref<HGSingleDecoration> decoration = Find(decorationid);
    if (!decoration) return 0;
    float duration = 0;
    if (decoration->DecorateType() == HelpGameDecorateType::RoleCloth) {
        ShowRoleChangeParticle();
        // For a change of clothes the particles start first and the action follows 0.15 later. Its
        // own length is therefore not known when this method returns, and a fixed 0.5 stands in
        // for it.
        Delay(node, 0.15f, {decoration, [decoration] { decoration->PlayDecorationAction(); }});
        duration = 0.5f;
    } else {
        duration = decoration->PlayDecorationAction();
    }
    // The old resources must outlast the action that replaces them, so they go 0.1 after its
    // reported end and no sooner than 3. A duration of 0.5 gives 3, one of 4 gives 4.1.
    Delay(node, std::max(duration + 0.1f, 3.0f), {decoration, [decoration] { decoration->UnloadOldRes(); }});
    return duration;
}

void HGDecorateManager::TryPreloadRoleChangeParticle(int decorationid) {
    const Ref<HGSingleDecoration> decoration = Find(decorationid);
    // The empty callback drops the result: the load is there to have the asset at hand when
    // ShowRoleChangeParticle instantiates the same path.
    if (decoration && decoration->DecorateType() == HelpGameDecorateType::RoleCloth)
        ResU::LoadAsset<Template>(kRoleParticlePath, {});
}

void HGDecorateManager::ShowRoleChangeParticle() {
    // Without anchors there is no sound either, since the sound belongs to the particles.
    if (roleChangeParticleList.empty()) return;
    for (const Ref<Node>& anchor : roleChangeParticleList) {
        if (!anchor) continue;
        // The particle goes under the anchor's parent and not under the anchor, because OnStart
        // made the anchors inactive and a child of an inactive node would not show. The callback
        // then copies the anchor's position, provided that the particle was made and the anchor
        // still exists.
        ResU::Instantiate(kRoleParticlePath, anchor->Parent(), {this, [anchor](const std::string&, Ref<Node> made) {
                                                                    if (made && anchor)
                                                                        made->SetPosition(anchor->Position());
                                                                }});
    }
    AudioMgr::PlaySound(kAreaParticleSound);
}

void HGDecorateManager::PlayOldRoleHappyAni() {
    if (roleSingleDecoration) roleSingleDecoration->PlayOldRoleHappyOnceAni();
}

Vec3 HGDecorateManager::GetEnergyStartPosToProgressBar(int decorationid) {
    const Ref<HGSingleDecoration> decoration = Find(decorationid);
    // An unknown id gives the zero vector, which a caller can't tell from a real position at zero.
    return decoration ? decoration->GetEnergyStartPosToProgressBar() : Vec3(0);
}

void HGDecorateManager::OnRootHide() {
    for (const Ref<HGSingleDecoration>& decoration : decorationList) {
        if (decoration) decoration->OnRootHide();
    }
}

// Returns the number of unfinished decorations and the stars they cost together. Three unfinished
// ones, two costing 2 and 3 and one without a configuration row, give {3, 5}: the last is counted
// but adds no stars.
std::pair<int, int> HGDecorateManager::GetDecorateAllNeedStar() const {
    int count = 0;
    int stars = 0;
    for (const Ref<HGSingleDecoration>& decoration : decorationList) {
        if (!decoration || Lists::Contains(Record().mHadDecoratedIdList, decoration->DecorationId())) continue;
        count += 1;
        if (const DecorationTaskVo* task = DecorationTaskCFG::getVo(std::to_string(decoration->DecorationId())))
            stars += task->CostStarNumberNew;
    }
    return {count, stars};
}

// Marks all unfinished decorations as done in one pass and appends their ids to tempList, which is
// not cleared first. No decorating action is played here; the ids tell the caller which
// decorations were affected.
void HGDecorateManager::DecorateAllHide(std::vector<int>& tempList) {
    HelpGameData& record = Record();
    for (const Ref<HGSingleDecoration>& decoration : decorationList) {
        if (!decoration || Lists::Contains(record.mHadDecoratedIdList, decoration->DecorationId())) continue;
        tempList.push_back(decoration->DecorationId());
        // Noting the id inside the loop also means that a second list entry with the same id is
        // skipped by the test above. The record is saved after each id.
        record.mHadDecoratedIdList.push_back(decoration->DecorationId());
        record.SaveData();
        // The button stops taking taps before its hiding starts, so it can't be pressed during
        // that time.
        if (decoration->DecorationBtn()) decoration->DecorationBtn()->SetInteractable(false);
        decoration->HideDecorateButton(3);
        TryPreloadRoleChangeParticle(decoration->DecorationId());
    }
}

void HGDecorateManager::DelayRandomClickTalk(float delay) {
    Delay(node, delay, {this, &HGDecorateManager::RandomClickTalk});
}

void HGDecorateManager::RandomClickTalk() {
    std::vector<Ref<HGSceneTalk>> visible;
    for (const Ref<HGSceneTalk>& talk : talkList) {
        // A bubble under a hidden parent doesn't count as visible, even if its own node is active.
        if (talk && talk->node->ActiveInHierarchy()) visible.push_back(talk);
    }
    if (visible.empty()) return DebugEx::LogError("对话都处于隐藏状态！");
    // The size is passed as the upper bound, so the pick relies on Range leaving that bound out:
    // three visible bubbles give an index from 0 to 2. An empty list has to be turned away first,
    // as it has no valid index.
    const Ref<HGSceneTalk> chosen = visible.at(VisualRandom::Range(0, int(visible.size())));
    // Runs the bubble's own click action, so the talk takes the same path as a tap on it. A bubble
    // without a button or action stays quiet.
    if (chosen->clickBtn && chosen->clickBtn->clickAction) chosen->clickBtn->clickAction();
}

// ---------------------------------------------------------------------------------------------------- new style

void HGDecorateNewManager::OnStart() {
    // curSceneId holds a developer scene id here, and the task table is looked up by index scene
    // id, hence the conversion. Without a configuration for the room, the decorations get no task
    // data.
    if (const HelpGameDecorationConfig* scene =
            TasksOf(HelpGameConfig::GetIndexSceneIdByDeveloperSceneId(curSceneId))) {
        for (const DecorationTaskVo* task : scene->helpGameDecorationVoList) {
            if (const Ref<HGSingleDecorationNew> decoration = GetNewDecoration(task->DecorateId))
                decoration->InitData_DecorationTaskVo(*task, Ref<IHGDecorateManager>(this));
        }
    }
}

Ref<HGSingleDecorationNew> HGDecorateNewManager::GetNewDecoration(int decorationid) const {
    return FindIn(_decorationList, decorationid);
}

Ref<IHGSingleDecoration> HGDecorateNewManager::GetDecorationBtnScriptByID(int decorationid) const {
    return GetNewDecoration(decorationid);
}

Ref<ButtonEx> HGDecorateNewManager::GetGuideFingerBtn() const {
    const DecorationTaskVo* task = GuidedTask();
    const Ref<HGSingleDecorationNew> decoration =
        task ? GetNewDecoration(task->DecorateId) : Ref<HGSingleDecorationNew>();
    // As in the classic manager, the button is empty when there is no open task, no matching
    // decoration or no button on it.
    return decoration ? decoration->DecorationBtn() : Ref<ButtonEx>();
}

void HGDecorateNewManager::HideCurDecorationBtn(int animType, int decorationid, bool) {
    if (const Ref<HGSingleDecorationNew> decoration = GetNewDecoration(decorationid))
        decoration->HideDecorateButton(animType);
}

void HGDecorateNewManager::OnDecoratonBtnClicked(const Payload& obj) {
    if (const Ref<HGSingleDecorationNew> decoration = GetNewDecoration(obj.Get<int>(1)))
        decoration->PlaySoundOnStart(true, false);
}

float HGDecorateNewManager::PlayDecorationAction(int decorationid) {
    // The sound plays before the lookup, so it is heard for an unknown id too; the duration is
    // then 0.
    AudioMgr::PlaySound(kAreaParticleSound);
    const Ref<HGSingleDecorationNew> decoration = GetNewDecoration(decorationid);
    return decoration ? decoration->PlayDecorationAction() : 0;
}

void HGDecorateNewManager::StopAllDecorationsSound() { AudioMgr::StopAllSound(); }

void HGDecorateNewManager::OnPreloadReady() {
    const HelpGameData& record = Record();
    // A room that the player has left behind is finished: each of its decorations shows its end loop.
    if (HelpGameConfig::GetIndexSceneIdByDeveloperSceneId(curSceneId) < record.mCurrentHelpSceneId) {
        for (const Ref<HGSingleDecorationNew>& decoration : _decorationList) {
            if (decoration) decoration->SetEnd();
        }
        return;
    }
    // Tasks done on an earlier visit show their end loop, so the room looks as the player left it.
    for (const Ref<HGSingleDecorationNew>& decoration : _decorationList) {
        if (decoration && Lists::Contains(record.mHadDecoratedIdList, decoration->DecorationId())) decoration->SetEnd();
    }
    // Runs after the finished decorations are set to their end; a room left behind returns earlier
    // and gets no idle display.
    ShowIdle();
}

void HGDecorateNewManager::ShowIdle() {
    for (const DecorationTaskVo* task : Record().GetCurrentNeedDecorationConfigList()) {
        const Ref<HGSingleDecorationNew> decoration = GetNewDecoration(task->DecorateId);
        // Open tasks whose decoration has no button get no idle display.
        if (decoration && decoration->DecorationBtn()) decoration->ShowIdle();
    }
}

void HGDecorateNewManager::ShowNextDecorate(bool isNeedAni, bool isInit) {
    if (!Record().mHelpModule) return;
    CheckCounts(DecorationListCount());
    for (const DecorationTaskVo* task : Record().GetCurrentNeedDecorationConfigList()) {
        const Ref<HGSingleDecorationNew> decoration = GetNewDecoration(task->DecorateId);
        // The button's own active state does the work of the classic manager's list of shown ids:
        // a button already up is not shown again, while one that was switched off can be.
        if (!decoration || !decoration->DecorationBtn() || decoration->DecorationBtn()->node->ActiveSelf()) continue;
        decoration->ShowDecorateButton(isNeedAni, isInit);
    }
}

// Takes the buttons away for a while: all of them stop reacting to taps, but the hiding step runs
// just for those that are up.
void HGDecorateNewManager::HideAllDecorationBtnsForTempMini() {
    isHide = true;
    for (const Ref<HGSingleDecorationNew>& decoration : _decorationList) {
        if (!decoration || !decoration->DecorationBtn()) continue;
        decoration->DecorationBtn()->SetInteractable(false);
        if (decoration->DecorationBtn()->node->ActiveSelf()) decoration->HideForTempMini();
    }
}

void HGDecorateNewManager::RestoreDecorationBtnsAfterTempMini() {
    isHide = false;
    // The flag above is cleared in any case; the record is read just when the player data is
    // ready.
    if (!PlayerData::IsPlayerDataReady()) return;
    // Goes by the tasks open at this moment, not by the buttons that were up at the time of
    // hiding, so a task finished in between doesn't get its button back.
    for (const DecorationTaskVo* task : Record().GetCurrentNeedDecorationConfigList()) {
        if (const Ref<HGSingleDecorationNew> decoration = GetNewDecoration(task->DecorateId))
            decoration->PlayBtnAppearAfterTempMini();
    }
}
