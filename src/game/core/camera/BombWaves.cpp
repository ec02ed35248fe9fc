/*
 * Draws ripples by feeding material properties: the baked ring profile, radius, speed and aspect
 * on creation, then positions and times while ripples run. A ShowWaves call goes through RunFor,
 * which enables the component, shows the renderer and sets renderTime; OnUpdate advances the
 * clocks and disables the component once that time has passed. BombWaves restarts its single
 * ripple, while Waves fills a ring of slots. BombWaves2 and Waves2 enter themselves in their
 * controllers on creation, so the controllers hold nothing before that.
 */
#include "game/core/camera/BombWaves.h"

#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "game/core/DeviceU.h"
#include "game/core/camera/MainCamera.h"

FIELDS(RippleEffect, FIELD(renderCamera), FIELD(waveform), FIELD(waveSpeed), FIELD(renderer), FIELD(waveRadius),
       FIELD(coverOrder));
FIELDS(BombWaves);
FIELDS(BombWaves2);
FIELDS(Waves);
FIELDS(Waves2);

namespace {

constexpr int kGradientWidth = 2048;
constexpr float kWaveSeconds = 1.3f;
constexpr float kWavesRunSeconds = 1.4f;

// Samples the curve at i / 2048, so the last sample lies just short of 1. The clamp keeps a curve
// that overshoots its keys within a byte; the resting height 0.5 becomes 128.
std::shared_ptr<Texture> BakeGradient(const Curve& waveform) {
    Bitmap gradient(kGradientWidth, 1, PixelFormat::Distance);
    for (int i = 0; i < kGradientWidth; i++)
        gradient.pixels[i] =
            Math::RoundToInt(Math::Clamp01(waveform.Evaluate(static_cast<float>(i) / kGradientWidth)) * 255);
    return Texture::Create(std::move(gradient));
}

}

RippleEffect::RippleEffect()
    : waveform{{0, 0.5f},     {0.05f, 1},     {0.15f, 0.1f},  {0.25f, 0.8f},  {0.35f, 0.3f}, {0.45f, 0.6f},
               {0.55f, 0.4f}, {0.65f, 0.55f}, {0.75f, 0.46f}, {0.85f, 0.52f}, {0.99f, 0.5f}} {}

void RippleEffect::OnCreate() {
    // Has to come first, since everything below writes to the renderer.
    if (!renderer) MakeScreenCover();
    if (!renderer->GetMaterial()) renderer->SetMaterial(Material(Shading::Ripple));
    MaterialProperties& values = renderer->Properties();
    values.SetTexture("_GradTex", BakeGradient(waveform));
    values.SetFloat("_Speed", waveSpeed);
    values.SetFloat("_Radius", waveRadius);
    values.SetVector("_Params", {Aspect(), 1, 0, 0});
}

void RippleEffect::MakeScreenCover() {
    const Ref<Node> cover = Node::Create("Ripple", node);
    cover->AddComponent<Canvas>()->SetSortingOrder(coverOrder);
    const Ref<Image> image = cover->AddComponent<Image>();
    image->SetRaycastTarget(false);
    renderer = image;
    HideWaves();
}

void RippleEffect::HideWaves() {
    if (renderer) renderer->node->SetActive(false);
}

// Sets an absolute end time, so a call during a running ripple replaces the remaining time and
// does not add to it.
void RippleEffect::RunFor(float seconds) {
    SetEnabled(true);
    renderer->node->SetActive(true);
    renderTime = Time::Now() + seconds;
}

float RippleEffect::Aspect() const {
    const Vec2 size = (renderCamera ? renderCamera->View() : ScreenView::Default()).pixels.Size();
    return size.x / size.y;
}

Vec2 RippleEffect::ViewportPointOf(Vec3 position) { return MainCamera::mainCamera->WorldToViewportPoint(position); }

void BombWaves::ShowWaves(Vec3 postion, float radius_, float renderTime_) {
    RunFor(renderTime_);
    waveRadius = radius_;
    bombTime = 0;
    MaterialProperties& values = renderer->Properties();
    values.SetFloat("_Radius", waveRadius);
    values.SetVector("_Position", Vec4(ViewportPointOf(postion), 0, 0));
    values.SetFloat("_BombTime", bombTime);
    values.SetFloat("_Speed", waveSpeed);
}

void BombWaves::OnUpdate() {
    bombTime += Time::Delta();
    renderer->Properties().SetFloat("_BombTime", bombTime);
    // Only the clock stops here. The renderer's node stays active until HideWaves.
    if (Time::Now() > renderTime) SetEnabled(false);
}

void BombWaves2::OnCreate() {
    BombWaves::OnCreate();
    BombWavesControll::Instance()->bombWaves = this;
}

void BombWaves2::ShowWaves(Vec3 postion, float radius_, float renderTime_, float speed_) {
    // Set before the base call, which copies waveSpeed to the material.
    waveSpeed = speed_;
    BombWaves::ShowWaves(postion, radius_, renderTime_);
}

BombWavesControll* BombWavesControll::Instance() {
    static BombWavesControll instance_;
    return &instance_;
}

void BombWavesControll::HideWaves() {
    if (bombWaves) bombWaves->HideWaves();
}

void BombWavesControll::SetWaveState(bool isPass) {
    isLevelPass = isPass;
    if (isPass) HideWaves();
}

void Waves::OnCreate() {
    RippleEffect::OnCreate();
    renderer->Properties().SetVector("_Reflection", {0.5f, 0.5f, 0.5f, 1});
    // Replaces the _Params of the base OnCreate, adding the wave speed as third value, so it must
    // follow that call.
    renderer->Properties().SetVector("_Params", {Aspect(), 1, waveSpeed, 0});
    if (DeviceU::IsLowDevice()) SetEnabled(false);
}

void Waves::ShowWaves(Vec3 pos) {
    if (DeviceU::IsLowDevice()) return;
    // A sixteenth ripple takes slot 0 again, even if its ripple is still running. A lastUpdate of
    // 0 marks the slot as live, and lastUseTime is the moment the ripple ends.
    waves[nextSlot] = {
        .lastUpdate = 0, .time = 0, .lastUseTime = Time::Now() + kWaveSeconds, .position = ViewportPointOf(pos)};
    nextSlot = (nextSlot + 1) % kSlots;
    // Runs a tenth of a second longer than a ripple lasts, which leaves OnUpdate time to mark the
    // last one as ended.
    RunFor(kWavesRunSeconds);
}

void Waves::OnUpdate() {
    int count = 0;
    for (Wave& wave : waves) {
        wave.time += Time::Delta();
        if (wave.lastUpdate < 0) continue;
        wave.lastUpdate = wave.lastUseTime - Time::Now();
        // Live ripples are packed to the front, and entries from count on keep old values. Scaling
        // x by the aspect puts both axes in units of screen height: at 16:9, x 0.5 becomes about
        // 0.89.
        wavesData[count++] = {wave.position.x * Aspect(), wave.position.y, wave.time, wave.lastUseTime};
    }
    if (count > 0) {
        renderer->Properties().SetInt("_WaveCount", count);
        renderer->Properties().SetVectorArray("_WavesArr", wavesData);
    }
    if (Time::Now() <= renderTime) return;
    HideWaves();
    SetEnabled(false);
}

void Waves2::OnCreate() {
    Waves::OnCreate();
    WavesControll::Instance()->waves = this;
}

WavesControll* WavesControll::Instance() {
    static WavesControll instance;
    return &instance;
}
