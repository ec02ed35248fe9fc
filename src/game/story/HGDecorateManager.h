// The classic decoration manager of the later rooms, with its bubbles and the role's change of clothes. The first room
// carries the new style (HGDecorateNewManager.h); the screens reach either through IHGDecorateManager.
#pragma once

#include "engine/scene/Component.h"
#include "game/story/IHGDecorateManager.h"

class HGSingleDecoration;

// Finds its decorations by id in decorationList. For a room other than the player's current one,
// SetSceneId must come before OnStart, which picks the room's tasks by curSceneId.
class HGDecorateManager final : public Component, public IHGDecorateManager {
public:
    Ref<IHGSingleDecoration> GetDecorationBtnScriptByID(int decorationid) const override;
    Ref<ButtonEx> GetGuideFingerBtn() const override;
    void HideCurDecorationBtn(int animType, int decorationid, bool isAllDecorateOver) override;
    void OnDecoratonBtnClicked(const Payload& obj) override;
    float PlayDecorationAction(int decorationid) override;
    void ShowNextDecorate(bool isNeedAni, bool isInit) override;
    void StopAllDecorationsSound() override;
    void ExitHelpModule() override;
    Ref<Node> gameObject() const override { return node; }
    // Hands out a copy of the list, so changes a caller makes to it don't reach the manager.
    std::vector<Ref<HGSceneTalk>> TalkList() const override { return talkList; }
    // Empty slots are included in the count.
    int DecorationListCount() const override { return int(decorationList.size()); }
    bool isOnDecorateAll() const override { return onDecorateAll; }
    // The manager just stores this flag for its callers; none of its own methods act on it.
    void SetIsOnDecorateAll(bool value) override { onDecorateAll = value; }
    Ref<HGSceneTalk> TalkOf(int decorationid) const override;
    bool IsHide() const override { return isHide; }
    void SetSceneId(int sceneId) override { curSceneId = sceneId; }
    void Preload(ResQueuePtr queue) override;
    void OnPreloadReady() override;
    void TryPreloadRoleChangeParticle(int decorationid) override;
    void PlayOldRoleHappyAni() override;
    Vec3 GetEnergyStartPosToProgressBar(int decorationid) override;
    void OnRootHide() override;
    std::pair<int, int> GetDecorateAllNeedStar() const override;
    void DecorateAllHide(std::vector<int>& tempList) override;
    void ShowNextDecorateDelay(float delay) override;

    // The old look of every task, for the story map before it enters a room.
    void PreloadNext(ResQueuePtr queue);
    void ShowDecorateBtns();
    void HideAllDecorationBtnAndRedImg();
    void DelayRandomClickTalk(float delay);
    void RandomClickTalk();

private:
    void OnStart() override;
    void OnDestroy() override;
    void OnSceneHide();
    // Lifts the flag and no more: the sounds stopped by OnSceneHide are not started again here.
    void OnSceneShow() { isHide = false; }
    void OnLanguageChange();
    void ShowRoleChangeParticle();
    Ref<HGSingleDecoration> Find(int decorationid) const;

    // Position markers for the clothes particles, kept inactive from OnStart on.
    std::vector<Ref<Node>> roleChangeParticleList;
    std::vector<Ref<HGSingleDecoration>> decorationList;
    std::vector<Ref<HGSceneTalk>> talkList;
    Ref<HGSingleDecoration> roleSingleDecoration;

    // The bubbles of talkList by decoration id, built once in OnStart, so a later change to
    // talkList would not show up in TalkOf.
    OrderedMap<int, Ref<HGSceneTalk>> talkDic;
    // Ids whose buttons were shown since the last ExitHelpModule; ShowNextDecorate skips them.
    std::vector<int> hadShowedDecorateBtnIdList;
    // Negative until SetSceneId is called; OnStart then falls back to the player's current room.
    int curSceneId = -1;
    bool isHide = false;
    bool onDecorateAll = false;

    COMPONENT(HGDecorateManager, Component);
};
