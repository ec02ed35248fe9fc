// The pieces of a story room that a decoration shows and hides: pictures, figures and effects, and a pulse that
// some pictures carry on their own.
#pragma once

#include "engine/scene/Component.h"
#include "game/config/HelpGameConfig.h"
#include "game/ui/binders/Binders.h"

class Animator;
struct MaterialData;
class Graphic;
class Particles;
class Skeleton;

ENUM(RawImagePlayShowType, None, RunAppearAction, Fade, UVFill);
ENUM(RawImagePlayHideType, None, RunDisappearAction, Fade, Keep, DelayFade);
ENUM(SpinePlayShowType, None);
ENUM(SpinePlayHideType, None, Fade);
ENUM(ParticleShowPlayType, None);
ENUM(ParticleHidePlayType, None, FadeOut);

namespace HGPieceU {

// The sparkle that settles on a piece once it has appeared.
inline constexpr std::string_view kDoneParticlePath = "Assets/Res/Effects/Particle/HelpGame/Total/DecorateDoneParticle";
inline constexpr std::string_view kFillMaterialPath = "Assets/Res/Materials/SpritesFill3";

// How many sparkles a piece of that area gets, and how large they start.
struct Sparkles {
    int count;
    float startSize;
};
Sparkles DoneSparkles(float area, bool isSkeleton, bool isLowDevice, bool isOnDecorateAll);

}

// Shared by pictures and figures: the done effect that each adds once.
class HGDonePiece : public Component {
public:
    void AddDecorateDoneParticle(Vec3 pos, Vec2 scale, bool isOnDecorateAll);
    void UnloadAssets();

protected:
    // Loads the effect ahead and adds it after the delay.
    void ScheduleDoneParticle(float delay, Vec3 pos, Vec2 scale, bool isOnDecorateAll);
    virtual bool IsSkeleton() const { return false; }

    bool _isHadAddDoneParticle = false;
    std::string _particlePath;
    Ref<Node> _decorateDoneParticle;

private:
    void OnDestroy() override { UnloadAssets(); }
    void OnDoneParticle(Ref<Node> made, Vec3 pos, Vec2 scale, bool isOnDecorateAll);

    COMPONENT(HGDonePiece, Component);
};

class HGSingleRawImage final : public HGDonePiece, public ILoadResComponent {
public:
    Ref<Graphic> rawImage;
    Ref<Animator> animator;

    RawImagePlayShowType ShowType() const { return _showType; }
    void Preload(ResQueuePtr queue) override;
    void UnloadRes() override;
    void InitBind();
    void PlayShow(HelpGameDecorateType decorateType, bool isNotOnHide, bool isOnDecorateAll);
    void PlayHide(HelpGameDecorateType decorateType, bool isNotOnHide);
    float FadeShow();
    float AnimatorAppearShow();
    float PlayUVFillShow();
    void AnimatorDisappearHide();
    void FadeHide();
    void FastFadeHide();

private:
    void OnDestroy() override;
    void OnFillMaterial(const std::shared_ptr<MaterialData>& material);
    void ApplyFill(float x);
    void EndFill();

    RawImagePlayShowType _showType = RawImagePlayShowType::None;
    RawImagePlayHideType _hideType = RawImagePlayHideType::None;
    Vec2 uvFillStartDir{0, 1};
    Vec2 uvFillEndDir{0, 1};
    bool preView = false;
    bool _isDestroyed = false;
    bool _hasMat = false;

    COMPONENT(HGSingleRawImage, HGDonePiece);
};

class HGSingleSpine final : public HGDonePiece {
public:
    Ref<Skeleton> spine;
    Ref<Animator> animator;
    bool isShowOnLowDevice = true;

    float PlayAnimEndIdle(std::string_view animationName);
    void PlayAnimIdle(std::string_view animationName);
    bool PlayAnimation(int trackIndex, std::string_view animationName, bool loop);
    void SetTrigger(std::string_view trigger);
    void PlayShow(HelpGameDecorateType decorateType, bool isNotOnHide, bool isOnDecorateAll);
    void PlayHide(HelpGameDecorateType decorateType, bool isNotOnHide);
    Vec3 GetLocalCenter();

private:
    bool IsSkeleton() const override { return true; }
    bool FindSpine();

    SpinePlayShowType _showType = SpinePlayShowType::None;
    SpinePlayHideType _hideType = SpinePlayHideType::None;

    COMPONENT(HGSingleSpine, HGDonePiece);
};

// The idle clip that a figure plays in place of the one asked for.
class HGSpineName final : public Component {
public:
    const std::string& GetSpineName() const { return spineName; }

private:
    std::string spineName;

    COMPONENT(HGSpineName, Component);
};

class HGSingleParticle final : public Component {
public:
    Ref<Particles> particle;
    bool isShowOnLowDevice = true;

    void Play();
    void PlayShow(HelpGameDecorateType decorateType, bool isNotOnHide);
    void PlayHide(HelpGameDecorateType decorateType, bool isNotOnHide);

private:
    ParticleShowPlayType _showType = ParticleShowPlayType::None;
    ParticleHidePlayType _hideType = ParticleHidePlayType::None;

    COMPONENT(HGSingleParticle, Component);
};

// Grows once from minScale to maxScale, or breathes between them.
class HGScaleAnimation final : public Component {
private:
    void OnStart() override;
    Routine PulseOnce();
    Routine Breathe();
    Routine Leg(float from, float to, float length);

    Vec3 originalScale{1};
    float minScale = 0.9f;
    float maxScale = 1.0f;
    float duration = 2.0f / 3.0f;
    bool isLoop = false;

    COMPONENT(HGScaleAnimation, Component);
};
