// One task of a classic story room: the pieces of the old look that go, those of the new look that come, the things
// shown only while it is open or once it is done, its red marks, its button and its room sounds.
#pragma once

#include "engine/scene/Component.h"
#include "game/story/HGDecorationSounds.h"
#include "game/story/IHGDecorateManager.h"
#include "game/ui/binders/Binders.h"

class Graphic;
class HGDecorateBtn;
class HGSingleParticle;
class HGSingleRawImage;
class HGSingleSpine;

namespace HGTierU {

// A thing whose name ends with "_high" is left out on a low-tier device, and one ending with "_low" on the others.
bool IsInUse(const Node& node, bool isLowDevice);
// Shows it when it is in use, and hides it when it is not.
void ShowByTier(Ref<Node> node, bool isLowDevice);

}

class HGSingleDecoration final : public Component, public IHGSingleDecoration {
public:
    void PreloadBeforShow(ResQueuePtr queue) override;
    void PlaySoundOnStart(bool isHadDecorated, bool isInit) override;
    void InitData_DecorationTaskVo(const DecorationTaskVo& vo, Ref<IHGDecorateManager> manager) override;
    HelpGameDecorateType DecorateType() const override { return decorateType; }
    Ref<ButtonEx> DecorationBtn() const override { return decorationBtn; }
    float PlayDecorationAction() override;
    void UnloadOldRes() override;
    void HideDecorateButton(int animType) override;
    Vec3 GetDecorateBtnGlobalPos() const override;
    Vec3 GetEnergyStartPosToProgressBar() override;
    int DecorationId() const override { return decorationid; }

    // 0 the old look, 1 the new one, anything else both.
    void Preload(int loadtype, ResQueuePtr queue);
    void InitData();
    void InitView2();
    void SetView2Ready();
    void ShowDecorateButton(bool isNeedAni);
    void ShowRedRawImg();
    void HideRedRawImg();
    void OnRootHide();
    void PlayOldRoleHappyOnceAni();
    bool IsHadDecorated() const { return isHadDecorated; }

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void InitView();
    void onDecorationClicked();
    void OnShortOfStars();
    bool IsNotOnHide() const;
    bool IsLow() const;
    Routine PlayOnceLater(std::string name, float delay);
    template <class Binder>
    void PreloadBinders(const std::vector<Ref<Binder>>& binders, ResQueuePtr queue);

    HelpGameDecorateType decorateType = HelpGameDecorateType::Normal;
    int sceneId = 0;
    int decorationid = 0;
    Ref<ButtonEx> decorationBtn;
    std::vector<Ref<Graphic>> oldImageList;
    std::vector<Ref<Graphic>> newImageList;
    std::vector<Ref<HGSingleRawImage>> oldRawImageList;
    std::vector<Ref<HGSingleRawImage>> newRawImageList;
    std::vector<Ref<HGSingleSpine>> oldSpineList;
    std::vector<Ref<HGSingleSpine>> newSpineList;
    std::vector<Ref<HGSingleParticle>> newParticleList;
    std::vector<Ref<HGSingleParticle>> OldParticleList;
    std::vector<Ref<Graphic>> redRawImageList;
    std::vector<Ref<Node>> notDecoratedObjs;
    std::vector<Ref<Node>> hadDecoratedObjs;
    std::vector<Ref<BindHelpSceneRawImage>> oldBindRawImageList;
    std::vector<Ref<BindHelpSceneRawImage>> newBindRawImageList;
    std::vector<Ref<BindHelpSceneSpine>> oldBindSpineList;
    std::vector<Ref<BindHelpSceneSpine>> newBindSpineList;
    std::vector<Ref<BindHelpSceneParticle>> oldBindParticleList;
    std::vector<Ref<BindHelpSceneParticle>> newBindParticleList;

    Ref<HGDecorateBtn> decorateBtnScript;
    HGPhaseSounds before;
    HGPhaseSounds after;
    std::string _sound_NewAppear;
    std::string _sound_NewAppear2;
    float _sound_NewAppear2Delay = 0;
    float curTime = 0;
    bool isHadDecorated = false;
    bool isClicked = false;
    Ref<IHGDecorateManager> hGDecorateManager;
    bool lowHideOldSound = false;
    std::vector<LoopSound> loopSoundList;
    bool started = false;
    bool view2Ready = false;

    COMPONENT(HGSingleDecoration, Component);
};
