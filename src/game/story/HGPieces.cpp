/*
 * Shows and hides the pieces of a decoration: pictures by fade, animator or material fill, figures
 * by skeleton clips and animator triggers, effects by their particles. The PlayShow of a picture
 * or figure starts the animation, takes a length in seconds from it and schedules the done effect
 * for that moment, unless isNotOnHide is false. The done effect is added at most once per
 * component and sized from the piece's area; UnloadAssets gives it back on destruction. The
 * material fill runs through late callbacks, so each of its handlers checks again that the picture
 * still exists. The scale pulse stands apart and starts itself.
 */
#include "game/story/HGPieces.h"
#include "game/story/StoryU.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Skeleton.h"
#include "engine/particles/Particles.h"
#include "engine/render/Graphic.h"
#include "engine/render/Groups.h"
#include "engine/tween/Tween.h"
#include "game/core/DebugEx.h"
#include "game/core/DeviceU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/resources/ResQueue.h"

FIELDS(HGDonePiece);
// The two clip names are the same strings that AnimatorAppearShow and AnimatorDisappearHide send
// as triggers, so a rename has to be made in both places.
FIELDS(HGSingleRawImage, FIELD(rawImage), FIELD(animator).Clips("RunAppearAction", "RunDisappearAction"),
       FIELD(_showType), FIELD(_hideType), FIELD(uvFillStartDir), FIELD(uvFillEndDir), FIELD(preView));
FIELDS(HGSingleSpine, FIELD(spine), FIELD(animator), FIELD(isShowOnLowDevice), FIELD(_showType), FIELD(_hideType));
FIELDS(HGSpineName, FIELD(spineName));
FIELDS(HGSingleParticle, FIELD(particle), FIELD(isShowOnLowDevice), FIELD(_showType), FIELD(_hideType));
FIELDS(HGScaleAnimation, FIELD(minScale), FIELD(maxScale), FIELD(duration), FIELD(isLoop));

using StoryU::kAreaParticleSound;
using StoryU::Record;
using StoryU::TasksOf;

namespace {

// Length of the ordinary fades, and the assumed length of an animator's appearing; the clip itself
// is not measured.
constexpr float kShowSeconds = 0.7f;
constexpr float kFillSeconds = 1.0f;
// The fill amount runs from -0.307 to -0.307 + 1.514 = 1.207, so it passes both ends of the range
// 0 to 1.
constexpr float kFillFrom = -0.307f;
constexpr float kFillSpan = 1.514f;

// The clamp keeps a value beyond a bracket from overshooting q.
float Lerp(float p, float q, float u) { return p + (q - p) * std::clamp(u, 0.0f, 1.0f); }

// A vector too short to have a direction gives zero instead of a division by almost nothing.
Vec2 Normalised(Vec2 v) {
    const float length = glm::length(v);
    return length <= 1e-5f ? Vec2(0) : v / length;
}

// Where the middle of a rectangle lies in its parent, from its anchored position and pivot.
Vec2 CentreInParent(const Node& node) { return node.AnchoredPosition() + (Vec2(0.5f) - node.Pivot()) * node.Size(); }

}

// ---------------------------------------------------------------------------------------------------- done effect

HGPieceU::Sparkles HGPieceU::DoneSparkles(float area, bool isSkeleton, bool isLowDevice, bool isOnDecorateAll) {
    // b, c and d are the counts reached at area l1, at l2 and at the top. Between them the count
    // grows in a straight line and is rounded up. A picture of area 125 on a normal device lies
    // halfway between 50 and 200, so it gets 20 + (50 - 20) * 0.5 = 35 sparkles of size 0.7.
    // Pictures and figures both reach d at area 700.
    int b = isSkeleton ? (isLowDevice ? 15 : 30) : (isLowDevice ? 10 : 20);
    int c = isSkeleton ? (isLowDevice ? 30 : 50) : (isLowDevice ? 25 : 50);
    int d = isSkeleton ? 50 : (isLowDevice ? 50 : 100);
    if (isSkeleton && !isLowDevice) d = 100;
    // Halves the three counts when everything is decorated at once; the 10 that the first bracket
    // starts from stays as it is.
    if (isOnDecorateAll) b >>= 1, c >>= 1, d >>= 1;
    const float l1 = isSkeleton ? 10 : 50;
    const float l2 = isSkeleton ? 70 : 200;
    const float span = isSkeleton ? 630 : 500;
    if (area < l1) return {int(std::ceil(Lerp(10, float(b), area / l1))), 0.5f};
    if (area < l2) return {int(std::ceil(Lerp(float(b), float(c), (area - l1) / (l2 - l1)))), 0.7f};
    return {std::min(d, int(std::ceil(Lerp(float(c), float(d), (area - l2) / span)))), 0.9f};
}

// The asset and the sound are requested now so that they can be ready when the delay ends. The
// path is stored at once because UnloadAssets releases only what _particlePath names.
void HGDonePiece::ScheduleDoneParticle(float delay, Vec3 pos, Vec2 scale, bool isOnDecorateAll) {
    _particlePath = std::string(HGPieceU::kDoneParticlePath);
    ResU::LoadAsset<Template>(_particlePath, {});
    AudioMgr::PreLoadSound(kAreaParticleSound);
    Delay(node, delay, {this, [this, pos, scale, isOnDecorateAll] {
                            AddDecorateDoneParticle(Vec3(Vec2(pos), 0), scale, isOnDecorateAll);
                        }});
}

void HGDonePiece::AddDecorateDoneParticle(Vec3 pos, Vec2 scale, bool isOnDecorateAll) {
    if (_isHadAddDoneParticle) return;
    // Set before the asynchronous instantiate, so a second call that comes while the first is
    // still loading adds nothing.
    _isHadAddDoneParticle = true;
    AudioMgr::PlaySound(kAreaParticleSound);
    _particlePath = std::string(HGPieceU::kDoneParticlePath);
    // The effect hangs three levels above this node; if the parent or grandparent is missing, the
    // holder is an empty reference.
    Ref<Node> holder = node->Parent() && node->Parent()->Parent() ? node->Parent()->Parent()->Parent() : Ref<Node>();
    ResU::Instantiate(_particlePath, holder,
                      {this, [this, pos, scale, isOnDecorateAll](const std::string& path, Ref<Node> made) {
                           if (!made) return ResU::UnloadAsset(path);
                           OnDoneParticle(made, pos, scale, isOnDecorateAll);
                       }});
}

void HGDonePiece::OnDoneParticle(Ref<Node> made, Vec3 pos, Vec2 scale, bool isOnDecorateAll) {
    // Kept before the particle check, so UnloadAssets destroys the node even if it holds no
    // particles.
    _decorateDoneParticle = made;
    made->SetLocalPosition(Vec3(Vec2(pos), 0));
    const Ref<Particles> particles = made->GetComponentInChildren<Particles>(true);
    if (!particles) return;
    // Callers pass the size divided by 100, and this turns it back. A 300 by 200 picture comes as
    // scale 3 by 2: the emission area is 300 by 200 again, while DoneSparkles sees an area of 6.
    particles->SetArea(scale * 100.0f);
    const HGPieceU::Sparkles sparkles =
        HGPieceU::DoneSparkles(scale.x * scale.y, IsSkeleton(), DeviceU::IsLowDevice(), isOnDecorateAll);
    // Relative to 0.7, the size of the middle bracket: there the prefab's own size stays, small
    // pieces get 0.5 / 0.7, about 0.71 of it, and large ones about 1.29.
    particles->SetStartSize(particles->StartSize() * sparkles.startSize / 0.7f);
    // The maximum and the burst are set together so that the whole burst has room.
    particles->SetMaxParticles(sparkles.count);
    particles->SetBurstCount(sparkles.count);
    particles->Play();
}

void HGDonePiece::UnloadAssets() {
    // The exchange empties each field as it is released, so a second call finds nothing left to
    // give back.
    if (!_particlePath.empty()) ResU::UnloadAsset(std::exchange(_particlePath, {}));
    if (_decorateDoneParticle) Destroy(std::exchange(_decorateDoneParticle, {}));
}

// ---------------------------------------------------------------------------------------------------- pictures

void HGSingleRawImage::InitBind() {
    if (!rawImage) rawImage = node->GetComponent<Graphic>();
    if (!animator) animator = node->GetComponent<Animator>();
}

void HGSingleRawImage::Preload(ResQueuePtr queue) {
    // Only the fill needs a loaded material. UnloadRes tests the same show type, so the two
    // conditions have to change together.
    if (_showType != RawImagePlayShowType::UVFill) return;
    if (queue) {
        // With a queue, its counted callback is told of the load; without one, nobody waits for
        // it.
        ResU::LoadAsset<MaterialData>(HGPieceU::kFillMaterialPath, queue->Counted());
    } else {
        ResU::LoadAsset<MaterialData>(HGPieceU::kFillMaterialPath, {});
    }
}

void HGSingleRawImage::UnloadRes() {
    if (_showType == RawImagePlayShowType::UVFill) ResU::UnloadAsset(HGPieceU::kFillMaterialPath);
}

void HGSingleRawImage::PlayShow(HelpGameDecorateType decorateType, bool isNotOnHide, bool isOnDecorateAll) {
    InitBind();
    float delay = kShowSeconds;
    switch (_showType) {
    // With no show type set, the decorate type chooses: Besom fades and the others use the
    // animator.
    case RawImagePlayShowType::None:
        decorateType == HelpGameDecorateType::Besom ? FadeShow() : AnimatorAppearShow();
        break;
    case RawImagePlayShowType::RunAppearAction: AnimatorAppearShow(); break;
    // The only show of another length: the done effect waits 1.0 second here instead of 0.7.
    case RawImagePlayShowType::UVFill: delay = PlayUVFillShow(); break;
    default: FadeShow(); break;
    }
    if (!isNotOnHide || !rawImage) return;
    ScheduleDoneParticle(delay, Vec3(node->AnchoredPosition(), 0), node->Size() / 100.0f, isOnDecorateAll);
}

void HGSingleRawImage::PlayHide(HelpGameDecorateType decorateType, bool) {
    InitBind();
    switch (_hideType) {
    case RawImagePlayHideType::None:
        decorateType == HelpGameDecorateType::Besom ? FadeHide() : AnimatorDisappearHide();
        break;
    case RawImagePlayHideType::RunDisappearAction: AnimatorDisappearHide(); break;
    case RawImagePlayHideType::Keep: break;
    // Waits 0.7 seconds and then fades for 0.3, so the picture is gone after 1.0 second, the
    // length of a material fill.
    case RawImagePlayHideType::DelayFade: Delay(node, kShowSeconds, {this, &HGSingleRawImage::FastFadeHide}); break;
    default: FadeHide(); break;
    }
}

float HGSingleRawImage::FadeShow() {
    if (rawImage) {
        // Starts from invisible, whatever alpha the picture had, so the tween has something to
        // fade in.
        rawImage->SetAlpha(0);
        Tween::Fade(rawImage, 1, kShowSeconds);
    }
    return kShowSeconds;
}

float HGSingleRawImage::AnimatorAppearShow() {
    if (animator) {
        // The trigger is sent to an enabled animator, so one that was switched off while at rest
        // still reacts.
        animator->SetEnabled(true);
        animator->SetTrigger("RunAppearAction");
    }
    return kShowSeconds;
}

void HGSingleRawImage::AnimatorDisappearHide() {
    if (!animator) return;
    animator->SetEnabled(true);
    animator->SetTrigger("RunDisappearAction");
}

void HGSingleRawImage::FadeHide() {
    if (rawImage) Tween::Fade(rawImage, 0, kShowSeconds);
}

void HGSingleRawImage::FastFadeHide() {
    if (rawImage) Tween::Fade(rawImage, 0, 0.3f);
}

// Returns the length at once, while the fill starts only when the material arrives. A material
// loaded ahead by Preload keeps the fill and the done effect in step.
float HGSingleRawImage::PlayUVFillShow() {
    ResU::LoadAsset<MaterialData>(
        HGPieceU::kFillMaterialPath,
        {this, [this](const std::string&, std::shared_ptr<MaterialData> material) { OnFillMaterial(material); }});
    return kFillSeconds;
}

void HGSingleRawImage::OnFillMaterial(const std::shared_ptr<MaterialData>& material) {
    if (_isDestroyed || !material || !rawImage) return;
    _hasMat = true;
    // Each picture gets its own copy, because the fill values written below would otherwise change
    // the shared asset and every picture that uses it.
    rawImage->SetMaterial(Material(std::make_shared<MaterialData>(*material)));
    // Set before the tween begins, so the picture is not drawn with the asset's own fill amount
    // first.
    rawImage->GetMaterial()->SetFloat("_FillAmount", kFillFrom);
    Tween::Float(0, 1, kFillSeconds, {this, &HGSingleRawImage::ApplyFill}).SetTarget(node);
    Delay(node, kFillSeconds, {this, &HGSingleRawImage::EndFill});
}

void HGSingleRawImage::ApplyFill(float x) {
    // EndFill clears _hasMat, so a tween step that comes after it does not write to a material
    // that has been taken off.
    if (_isDestroyed || !_hasMat || !rawImage) return;
    const float t = std::clamp(x, 0.0f, 1.0f);
    const Vec2 a = Normalised(uvFillStartDir);
    const Vec2 b = Normalised(uvFillEndDir);
    // The blend of the two unit vectors is not normalised again. From (0, 1) to (0, -1) it is zero
    // at t = 0.5; the check below then skips the write and the last direction stays.
    const Vec2 d = a + (b - a) * t;
    const Material& material = rawImage->GetMaterial();
    if (glm::dot(d, d) >= 1e-10f) {
        material->SetFloat("_FillDirX", d.x);
        material->SetFloat("_FillDirY", d.y);
    }
    material->SetFloat("_FillAmount", t * kFillSpan + kFillFrom);
    rawImage->SetMeshDirty();
}

void HGSingleRawImage::EndFill() {
    if (_isDestroyed || !rawImage) return;
    _hasMat = false;
    // An empty material replaces the filled copy once the picture is fully shown.
    rawImage->SetMaterial(Material());
}

void HGSingleRawImage::OnDestroy() {
    // This override replaces the one in the base class, so it has to call UnloadAssets itself. The
    // flag stops fill callbacks that still arrive.
    _isDestroyed = true;
    HGDonePiece::UnloadAssets();
}

// ---------------------------------------------------------------------------------------------------- figures

bool HGSingleSpine::FindSpine() {
    if (!spine) spine = node->GetComponentInChildren<Skeleton>(true);
    if (!spine) {
        DebugEx::LogError("HGSingle Spine Error " + node->Name());
        return false;
    }
    return true;
}

// Does not search for the figure; PlayAnimIdle calls FindSpine first. A missing clip gives false
// without a log entry.
bool HGSingleSpine::PlayAnimation(int trackIndex, std::string_view animationName, bool loop) {
    if (!spine) {
        DebugEx::LogError("HGSingle Spine Error " + node->Name());
        return false;
    }
    if (!spine->HasClip(animationName)) return false;
    spine->Play(animationName, loop, trackIndex);
    return true;
}

// Plays the clip once and queues a looping idle behind it. The result is the wait before the done
// effect: a fixed 1.0, not the clip's length, or 0 when the figure, the clip or the idle is
// missing, in which case PlayShow adds no effect.
float HGSingleSpine::PlayAnimEndIdle(std::string_view animationName) {
    if (!FindSpine() || !spine->HasClip(animationName)) return 0;
    spine->Play(animationName, false, 0);
    if (!spine->HasClip("idle")) {
        DebugEx::LogError("存在装修Spine动画没有待机动作！");
        return 0;
    }
    spine->Queue("idle", true, 0, 0);
    return 1.0f;
}

void HGSingleSpine::PlayAnimIdle(std::string_view animationName) {
    if (!FindSpine()) return;
    std::string name(animationName);
    // A name component on the figure's node overrides the clip asked for.
    if (Ref<HGSpineName> own = spine->node->GetComponent<HGSpineName>()) name = own->GetSpineName();
    if (!spine->HasClip(name)) {
        // Only a missing "idle" falls back to "active"; for another missing name the figure is
        // left as it is.
        if (name != "idle") return;
        name = "active";
    }
    PlayAnimation(0, name, true);
}

void HGSingleSpine::SetTrigger(std::string_view trigger) {
    if (!animator) animator = node->GetComponentInChildren<Animator>(true);
    if (!animator) return;
    animator->SetEnabled(true);
    animator->SetTrigger(trigger);
}

void HGSingleSpine::PlayShow(HelpGameDecorateType decorateType, bool isNotOnHide, bool isOnDecorateAll) {
    float delay = 0;
    switch (decorateType) {
    case HelpGameDecorateType::Normal:
    case HelpGameDecorateType::Normal2: delay = PlayAnimEndIdle("active"); break;
    // Returns at once, so this type gets no done effect; nor does Besom, which plays nothing here.
    case HelpGameDecorateType::RoleCloth: PlayAnimIdle("idle"); return;
    case HelpGameDecorateType::Besom: return;
    default:
        PlayAnimIdle("idle");
        SetTrigger("RunAppearAction");
        delay = kShowSeconds;
        break;
    }
    if (delay <= 0 || !isNotOnHide || !spine) return;
    ScheduleDoneParticle(delay, GetLocalCenter(), spine->node->Size() / 100.0f, isOnDecorateAll);
}

void HGSingleSpine::PlayHide(HelpGameDecorateType, bool) {
    if (_hideType != SpinePlayHideType::Fade) return SetTrigger("RunDisappearAction");
    if (!spine) return;
    // Ends tweens still running on the figure, which would otherwise work against the fade.
    Tween::KillAll(spine);
    Tween::Fade(spine, 0, kShowSeconds).SetEase(Ease::Linear);
}

// Adds the centre of this node in its parent to the centre of the figure in this node. A node at
// (100, 50) with pivot (0.5, 0) and size 200 by 300 has its centre at (100, 200).
Vec3 HGSingleSpine::GetLocalCenter() {
    if (!spine) spine = node->GetComponentInChildren<Skeleton>(true);
    if (!spine) return Vec3(0);
    const Vec2 centre = CentreInParent(*node) + CentreInParent(*spine->node);
    return Vec3(centre, 0);
}

// ---------------------------------------------------------------------------------------------------- effects

void HGSingleParticle::Play() {
    if (!particle) particle = node->GetComponentInChildren<Particles>(true);
    if (!particle) {
        DebugEx::LogError(Format("HGSingle Particle Error {0} ChildCount:{1} activeInHierarchy:{2} activeSelf:{3}",
                                 node->Name(), node->ChildCount(), node->ActiveInHierarchy(), node->ActiveSelf()));
        return;
    }
    particle->Play();
}

void HGSingleParticle::PlayShow(HelpGameDecorateType, bool isNotOnHide) {
    if (isNotOnHide) Play();
}

void HGSingleParticle::PlayHide(HelpGameDecorateType, bool) {
    if (_hideType == ParticleHidePlayType::FadeOut) {
        // The group fades everything under the node together; the node itself stays active at
        // alpha 0.
        Tween::Fade(node->GetOrAddComponent<CanvasGroup>(), 0, kShowSeconds);
    } else if (node->ActiveSelf()) {
        node->SetActive(false);
    }
}

// ---------------------------------------------------------------------------------------------------- pulse

void HGScaleAnimation::OnStart() {
    // Remembered before the routine writes its first scale, because PulseOnce returns to it at the
    // end.
    originalScale = node->LocalScale();
    StartRoutine(isLoop ? Breathe() : PulseOnce());
}

// Goes from minScale to maxScale, then sets the original scale, which need not equal maxScale.
// With the defaults it is at 0.95 after a third of a second. A duration of 0 skips the loop, and
// with it the division.
Routine HGScaleAnimation::PulseOnce() {
    node->SetLocalScale(minScale);
    for (float elapsed = 0; elapsed < duration; elapsed += Time::Delta()) {
        node->SetLocalScale(minScale + (maxScale - minScale) * std::clamp(elapsed / duration, 0.0f, 1.0f));
        co_await NextFrame();
    }
    node->SetLocalScale(originalScale);
}

Routine HGScaleAnimation::Leg(float from, float to, float length) {
    for (float elapsed = 0; elapsed < length; elapsed += Time::Delta()) {
        node->SetLocalScale(from + (to - from) * std::clamp(elapsed / length, 0.0f, 1.0f));
        co_await NextFrame();
    }
    // Lands exactly on the end value, which the last step of the loop may not have reached.
    node->SetLocalScale(to);
    // Gives up at least one frame even when length is 0; without it Breathe would loop forever
    // inside a single frame.
    co_await NextFrame();
}

Routine HGScaleAnimation::Breathe() {
    // Checked only between full breaths, each about twice the duration, and the original scale is
    // not restored.
    while (IsActiveAndEnabled()) {
        co_await Leg(minScale, maxScale, duration);
        co_await Leg(maxScale, minScale, duration);
    }
}
