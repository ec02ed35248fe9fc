/*
 * Drives the look of one card pack through its figure, its lights and its fades. Init fixes the
 * level, and clips, pictures and light colours all follow from it, so it comes before the other
 * calls. The window then either plays the tearing or jumps to its end, and switches the lights on
 * one by one. Devices that are not high-tier get the figure and the sound without tear effect or
 * lights.
 */
#include "game/events/card/CardPack.h"

#include "engine/animation/Skeleton.h"
#include "engine/core/Format.h"
#include "engine/render/Groups.h"
#include "engine/tween/Tween.h"
#include "game/config/CardTables.h"
#include "game/core/DeviceU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/card/CardMgr.h"
#include "game/resources/ResU.h"
#include "game/ui/binders/Binders.h"

namespace {

// The row's ParticleSuffix is appended to each of these three, so all three folders need an effect
// for every suffix in use.
constexpr std::string_view kTopLight =
    "Assets/Res/Prefabs_remote/UI/Card/Effect/CardEffect/TopLight/CardPackTopLightParticle_";
constexpr std::string_view kBackLight =
    "Assets/Res/Prefabs_remote/UI/Card/Effect/CardEffect/ScatterLight/CardPackScatterLightParticle_";
constexpr std::string_view kFrontLight =
    "Assets/Res/Prefabs_remote/UI/Card/Effect/CardEffect/FrontLight/CardPackFrontLightParticle_";

}

// The clip names match what SetIdle and PlayOpenAnim build from the level: level 3 plays "idle3"
// and "active3". A new level needs both clips here and a wider loop in SetIdle.
FIELDS(CardPack,
       REQUIRED(_skeleton).Clips("idle1", "idle2", "idle3", "idle4", "idle5", "active1", "active2", "active3",
                                 "active4", "active5"),
       REQUIRED(_tearFxBind), REQUIRED(_topLightPos), REQUIRED(_backLightPos), REQUIRED(_frontLightPos),
       REQUIRED(_canvasGroup), REQUIRED(_cardGenPos), FIELD(_level));

void CardPack::OnCreate() {
    ResAutoUnloadComponent::OnCreate();
    _tearFxBind->node->SetActive(false);
    if (DeviceU::IsHighDevice()) AddNeedUnloadPath(_tearFxBind->Preload());
}

void CardPack::Init(int level) {
    // Stored first, because both calls below read it.
    _level = level;
    GenerateParticles();
    SetIdle();
}

// Each level lights the pack in its own colour, named by its row; a device that is not high-tier loads no lights.
void CardPack::GenerateParticles() {
    // The parents are switched off before anything is made under them, so the lights stay unseen
    // until a Play call shows them.
    _topLightPos->node->SetActive(false);
    _backLightPos->node->SetActive(false);
    _frontLightPos->SetActive(false);
    if (!DeviceU::IsHighDevice()) return;
    const CardPackVo* row = CardMgr::Instance()->GetCardPackVo(_level);
    if (!row || row->ParticleSuffix.empty()) return;
    const std::pair<std::string_view, Ref<Node>> lights[] = {
        {kTopLight, _topLightPos->node}, {kBackLight, _backLightPos->node}, {kFrontLight, _frontLightPos}};
    for (const auto& [folder, parent] : lights)
        AddNeedUnloadPath(ResU::Instantiate(std::string(folder) + row->ParticleSuffix, parent));
}

// Each level has its own picture in the pack's figure.
void CardPack::SetIdle() {
    // Exactly one picture stays on for a level from 1 to 5: level 3 shows "Pack3" and hides the
    // other four. A picture the figure lacks is skipped.
    for (int level = 1; level <= 5; ++level)
        if (const Ref<Node> picture = _skeleton->node->Find(Format("Pack{0}", level)))
            picture->SetActive(level == _level);
    _skeleton->Play(Format("idle{0}", _level));
}

void CardPack::PlayOpenAnim() {
    AudioMgr::PlaySound("MainScene/Cards_Card_open");
    if (DeviceU::IsHighDevice()) {
        // Off first: the window tears one pack after another with the same figure.
        _tearFxBind->node->SetActive(false);
        _tearFxBind->node->SetActive(true);
        _tearFxBind->PlayFx();
    }
    _skeleton->Play(Format("active{0}", _level));
}

// Shows the pack as already torn: the clip is started and its time set to its full length, so the
// last pose appears at once, without sound or tear effect.
void CardPack::SetOpenState() {
    const std::string clip = Format("active{0}", _level);
    if (const TrackEntryPtr entry = _skeleton->Play(clip)) entry->SetTrackTime(_skeleton->Duration(clip));
    PlayTopFx();
    PlayBackLightFx();
}

void CardPack::ShowLight(Ref<CanvasGroup> light) {
    if (!DeviceU::IsHighDevice()) return;
    light->node->SetActive(true);
    light->SetAlpha(0);
    // Alpha was set to 0 above, so the light comes up from nothing in 0.2 seconds even if it was
    // fully lit before.
    Tween::Fade(light, 1, 0.2f).SetTarget(node);
}

void CardPack::PlayTopFx() { ShowLight(_topLightPos); }
void CardPack::PlayBackLightFx() { ShowLight(_backLightPos); }
void CardPack::HideBackLightFx() { _backLightPos->node->SetActive(false); }

// The front light is a plain node with no canvas group, so it is switched on without a fade.
void CardPack::PlayFrontLightFx() {
    if (DeviceU::IsHighDevice()) _frontLightPos->SetActive(true);
}

Vec3 CardPack::GetCardGenPos() const { return _cardGenPos->Position(); }
void CardPack::PlayCardPackDisappear() { Tween::Fade(_canvasGroup, 0, 1.0f / 6).SetTarget(node); }
// Fades from whatever alpha the pack has now; to come in from nothing, SetCanvasGroupAlpha(0) has
// to be called first.
void CardPack::PlayCardPackShowByAlpha(float duration) { Tween::Fade(_canvasGroup, 1, duration).SetTarget(node); }
void CardPack::SetCanvasGroupAlpha(float alpha) { _canvasGroup->SetAlpha(alpha); }
