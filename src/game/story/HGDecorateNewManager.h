// The decoration manager of the first room, which both the story screen and the rescue scene drive. Its tasks are
// single figures (HGSingleDecorationNew); it hides and restores their buttons around the rescue scene's mini levels.
#pragma once

#include "engine/scene/Component.h"
#include "game/story/IHGDecorateManager.h"

class HGSingleDecorationNew;

// Much of the shared interface is answered with empty results or does nothing, as this style has
// no bubbles, no clothes particles and no decorate-all totals. Callers must be ready for the empty
// values.
class HGDecorateNewManager final : public Component, public IHGDecorateManager {
public:
    Ref<IHGSingleDecoration> GetDecorationBtnScriptByID(int decorationid) const override;
    Ref<ButtonEx> GetGuideFingerBtn() const override;
    void HideCurDecorationBtn(int animType, int decorationid, bool isAllDecorateOver) override;
    void OnDecoratonBtnClicked(const Payload& obj) override;
    float PlayDecorationAction(int decorationid) override;
    void ShowNextDecorate(bool isNeedAni, bool isInit) override;
    void StopAllDecorationsSound() override;
    // There is nothing to reset: this manager keeps no list of shown buttons.
    void ExitHelpModule() override {}
    Ref<Node> gameObject() const override { return node; }
    std::vector<Ref<HGSceneTalk>> TalkList() const override { return {}; }
    int DecorationListCount() const override { return int(_decorationList.size()); }
    bool isOnDecorateAll() const override { return onDecorateAll; }
    void SetIsOnDecorateAll(bool value) override { onDecorateAll = value; }
    Ref<HGSceneTalk> TalkOf(int) const override { return {}; }
    bool IsHide() const override { return isHide; }
    // The id passed in is ignored, so curSceneId keeps its initial value.
    void SetSceneId(int) override {}
    // Queues nothing, yet OnPreloadReady still has work to do and sets the end and idle displays.
    void Preload(ResQueuePtr) override {}
    void OnPreloadReady() override;
    void TryPreloadRoleChangeParticle(int) override {}
    void PlayOldRoleHappyAni() override {}
    Vec3 GetEnergyStartPosToProgressBar(int) override { return Vec3(0); }
    void OnRootHide() override {}
    std::pair<int, int> GetDecorateAllNeedStar() const override { return {0, 0}; }
    void DecorateAllHide(std::vector<int>&) override {}
    // Shows the buttons at once, with animation; the delay is not waited for.
    void ShowNextDecorateDelay(float) override { ShowNextDecorate(true, false); }

    Ref<HGSingleDecorationNew> GetNewDecoration(int decorationid) const;
    void HideAllDecorationBtnsForTempMini();
    void RestoreDecorationBtnsAfterTempMini();
    void ShowIdle();

private:
    void OnStart() override;

    std::vector<Ref<HGSingleDecorationNew>> _decorationList;
    bool onDecorateAll = false;
    // True between HideAllDecorationBtnsForTempMini and RestoreDecorationBtnsAfterTempMini.
    bool isHide = false;
    // A developer scene id, converted to an index scene id before it is compared with the record
    // or used to find tasks.
    int curSceneId = 1;

    COMPONENT(HGDecorateNewManager, Component);
};
