/*
 * Swaps the old look of one decoration for the new one: shows the pieces that fit the saved
 * record, takes the click that spends stars, plays the reveal and keeps the room sounds going.
 * InitData_DecorationTaskVo brings in the manager and the sounds, while InitView2 lays out the
 * pieces only after both OnStart and SetView2Ready have run, in either order. PlayDecorationAction
 * then does the swap and returns how long the reveal takes. Device tier decides which pieces take
 * part, mostly through the name of a piece's parent node. PlaySoundOnStart and OnUpdate share
 * loopSoundList and the curTime clock.
 */
#include "game/story/HGSingleDecoration.h"
#include "game/story/StoryU.h"

#include "engine/core/Lists.h"
#include "engine/core/Strings.h"
#include "engine/render/Graphic.h"
#include "engine/storage/Prefs.h"
#include "game/config/ConfigMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/DeviceU.h"
#include "game/core/GameMgr.h"
#include "game/core/sound/AudioMgr.h"
#include "game/home/MainScene.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/flow/GameStartAlert.h"
#include "game/player/PlayerData.h"
#include "game/story/HGDecorateBtn.h"
#include "game/story/HGPieces.h"
#include "game/story/HelpGameData.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(HGSingleDecoration, FIELD(decorateType), FIELD(sceneId), FIELD(decorationid), REQUIRED(decorationBtn),
       FIELD(oldImageList), FIELD(newImageList), FIELD(oldRawImageList), FIELD(newRawImageList), FIELD(oldSpineList),
       FIELD(newSpineList), FIELD(newParticleList), FIELD(OldParticleList), FIELD(redRawImageList),
       FIELD(notDecoratedObjs), FIELD(hadDecoratedObjs), FIELD(oldBindRawImageList), FIELD(newBindRawImageList),
       FIELD(oldBindSpineList), FIELD(newBindSpineList), FIELD(oldBindParticleList), FIELD(newBindParticleList));

using StoryU::kAreaParticleSound;
using StoryU::Record;
using StoryU::TasksOf;

namespace {

constexpr std::string_view kGetStarAlert = "Prefabs/UI/MainScene/Tips/GetStarAlert";
// PlaySoundOnStart compares full sound names with this one and does not play it as a one-shot of
// the finished phase.
constexpr std::string_view kSweepFloor = "MainScene/Sweep_floor";
// Seconds returned by PlayDecorationAction: the short value stands when no new spine or image
// became active, the long one as soon as at least one did.
constexpr float kQuickReveal = 0.5f;
constexpr float kPieceReveal = 1.3f;

bool EndsWith(std::string_view text, std::string_view end) { return text.ends_with(end); }

// The tier is read from the parent's name, not the piece's own. A null piece, or one without a
// parent, counts as not in use, so callers can pass list entries unchecked.
template <class T>
bool ParentInUse(const Ref<T>& piece, bool low) {
    return piece && piece->node->Parent() && HGTierU::IsInUse(*piece->node->Parent(), low);
}

template <class T>
void ShowPieceByTier(const Ref<T>& piece, bool low) {
    if (!piece) return;
    const bool use = ParentInUse(piece, low);
    // SetActive is called only on a real change, so repeated calls leave a node that is already
    // right untouched.
    if (use != piece->node->ActiveSelf()) piece->node->SetActive(use);
}

void Hide(const Ref<Node>& node) {
    if (node && node->ActiveSelf()) node->SetActive(false);
}

}

// A name with neither suffix is in use on both tiers: "lamp" shows everywhere, "lamp_high" gives
// false when isLowDevice is true, and "lamp_low" gives false when it is false.
bool HGTierU::IsInUse(const Node& node, bool isLowDevice) {
    return isLowDevice ? !EndsWith(node.Name(), "_high") : !EndsWith(node.Name(), "_low");
}

void HGTierU::ShowByTier(Ref<Node> node, bool isLowDevice) {
    if (!node) return;
    const bool use = IsInUse(*node, isLowDevice);
    if (use != node->ActiveSelf()) node->SetActive(use);
}

bool HGSingleDecoration::IsLow() const { return DeviceU::IsLowDevice(); }

// Having no manager counts as hidden, so sounds that depend on this stay silent until
// InitData_DecorationTaskVo has set one, and again after OnDestroy drops it.
bool HGSingleDecoration::IsNotOnHide() const { return hGDecorateManager && !hGDecorateManager->IsHide(); }

// ---------------------------------------------------------------------------------------------------- set-up

void HGSingleDecoration::OnStart() {
    isHadDecorated = false;
    isClicked = false;
    // InitData must come before InitView, which uses the button script that InitData looks up.
    InitData();
    InitView();
    if (decorationBtn) decorationBtn->OnClick({this, &HGSingleDecoration::onDecorationClicked});
    // Set before the call below, because InitView2 returns at once while this flag is false.
    started = true;
    InitView2();
}

void HGSingleDecoration::InitData() {
    if (decorationBtn) decorateBtnScript = decorationBtn->node->GetComponent<HGDecorateBtn>();
    const auto wrap = [](const std::vector<Ref<Graphic>>& images, std::vector<Ref<HGSingleRawImage>>& pieces) {
        // InitData runs from both OnStart and SetView2Ready. A list that already has pieces,
        // whether assigned as a field or wrapped by the earlier run, is left alone, so nothing is
        // added twice.
        if (images.empty() || !pieces.empty()) return;
        for (const Ref<Graphic>& image : images) {
            if (!image) continue;
            Ref<HGSingleRawImage> piece = image->node->GetOrAddComponent<HGSingleRawImage>();
            piece->rawImage = image;
            piece->InitBind();
            pieces.push_back(piece);
        }
    };
    wrap(oldImageList, oldRawImageList);
    wrap(newImageList, newRawImageList);
}

void HGSingleDecoration::InitView() {
    if (decorateBtnScript) decorateBtnScript->InitViewByDecorateId(sceneId, decorationid);
    // The button and its red marks start out hidden; ShowDecorateButton brings both up together.
    Hide(decorationBtn ? decorationBtn->node : Ref<Node>());
    HideRedRawImg();
}

void HGSingleDecoration::InitData_DecorationTaskVo(const DecorationTaskVo& vo, Ref<IHGDecorateManager> manager) {
    hGDecorateManager = manager;
    const HelpGameData& record = Record();
    // A room that comes before the current one counts as finished whatever the id list says: index
    // 2 against a current value of 3 gives true. In the current room the decoration's own id must
    // be in the list.
    isHadDecorated = HelpGameConfig::GetIndexSceneIdByDeveloperSceneId(sceneId) < record.mCurrentHelpSceneId ||
                     Lists::Contains(record.mHadDecoratedIdList, decorationid);
    before =
        HGPhaseSounds::Parse(vo.SceneSoundBefore, vo.IsLoopBefore, vo.SoundBeginTImeBefore, vo.SoundLoopTImeBefore);
    after = HGPhaseSounds::Parse(vo.SceneSoundAfter, vo.IsLoopAfter, vo.SoundBeginTImeAfter, vo.SoundLoopTImeAfter);
    _sound_NewAppear = vo.SoundAppear;
    _sound_NewAppear2 = vo.SoundAppear2;
    _sound_NewAppear2Delay = Strings::ParseFloat(vo.SoundAppear2Delay).value_or(0);
    if (IsLow()) {
        // Particle i is paired with binder i, so the walk ends with the shorter list. One old
        // particle that is used on this tier but not meant for low devices is enough to silence
        // the old phase's sounds.
        for (size_t i = 0; i < OldParticleList.size() && i < oldBindParticleList.size(); ++i) {
            if (!OldParticleList[i] || !ParentInUse(oldBindParticleList[i], true)) continue;
            if (!OldParticleList[i]->isShowOnLowDevice) {
                lowHideOldSound = true;
                break;
            }
        }
    }
    before.Pad(0, 0, 1);
    // Missing entries take the first interval and the first flag of the list. The empty checks are
    // needed because front() on an empty vector is undefined.
    after.Pad(after.loopIntervals.empty() ? 0 : after.loopIntervals.front(), 0,
              after.loopFlags.empty() ? 0 : after.loopFlags.front());
    // Comes last because it reads the padded phases and lowHideOldSound. Passing isInit as true
    // registers the loops of a finished decoration without replaying its one-shot sounds.
    PlaySoundOnStart(isHadDecorated, true);
}

// ---------------------------------------------------------------------------------------------------- loading

template <class Binder>
void HGSingleDecoration::PreloadBinders(const std::vector<Ref<Binder>>& binders, ResQueuePtr queue) {
    for (const Ref<Binder>& binder : binders) {
        // Null binders drop out here too, since ParentInUse is false for them.
        if (ParentInUse(binder, IsLow())) binder->Preload(queue);
    }
}

void HGSingleDecoration::Preload(int loadtype, ResQueuePtr queue) {
    if (loadtype != 1) {
        PreloadBinders(oldBindRawImageList, queue);
        PreloadBinders(oldBindSpineList, queue);
        PreloadBinders(oldBindParticleList, queue);
    }
    if (loadtype != 0) {
        PreloadBinders(newBindRawImageList, queue);
        PreloadBinders(newBindSpineList, queue);
        PreloadBinders(newBindParticleList, queue);
    }
}

// Beyond the binders of the new look, the new raw images load resources of their own, so they join
// the same queue.
void HGSingleDecoration::PreloadBeforShow(ResQueuePtr queue) {
    Preload(1, queue);
    for (const Ref<HGSingleRawImage>& piece : newRawImageList) {
        if (ParentInUse(piece, IsLow())) piece->Preload(queue);
    }
}

// Counterpart of Preload(0): the same three lists under the same tier test, so binders skipped
// when loading are skipped here as well.
void HGSingleDecoration::UnloadOldRes() {
    const bool low = IsLow();
    for (const auto& binder : oldBindRawImageList)
        if (ParentInUse(binder, low)) binder->UnloadRes();
    for (const auto& binder : oldBindSpineList)
        if (ParentInUse(binder, low)) binder->UnloadRes();
    for (const auto& binder : oldBindParticleList)
        if (ParentInUse(binder, low)) binder->UnloadRes();
}

// ---------------------------------------------------------------------------------------------------- view

void HGSingleDecoration::SetView2Ready() {
    InitData();
    view2Ready = true;
    InitView2();
}

void HGSingleDecoration::InitView2() {
    // Whichever of OnStart and SetView2Ready comes second gets past this line. Later calls run the
    // whole layout again from the record.
    if (!started || !view2Ready) return;
    const bool low = IsLow();
    // All particles are hidden first, because the loops below skip those not meant for low devices
    // and would otherwise leave them as they were.
    for (const auto& piece : OldParticleList)
        if (piece) Hide(piece->node);
    for (const auto& piece : newParticleList)
        if (piece) Hide(piece->node);
    const HelpGameData& record = Record();
    const bool done = HelpGameConfig::GetIndexSceneIdByDeveloperSceneId(sceneId) < record.mCurrentHelpSceneId ||
                      Lists::Contains(record.mHadDecoratedIdList, decorationid);
    // Worked out afresh from the record, since OnStart resets the flag to false and may run after
    // InitData_DecorationTaskVo.
    isHadDecorated = done;
    if (done) {
        for (const Ref<Node>& each : notDecoratedObjs) Hide(each);
        for (const Ref<Node>& each : hadDecoratedObjs) HGTierU::ShowByTier(each, low);
        for (const auto& piece : newRawImageList) ShowPieceByTier(piece, low);
        for (const auto& piece : newParticleList) {
            if (!piece || (low && !piece->isShowOnLowDevice)) continue;
            ShowPieceByTier(piece, low);
            if (piece->node->ActiveInHierarchy() && IsNotOnHide()) piece->Play();
        }
        for (const auto& piece : newSpineList) {
            if (!piece) continue;
            // With Besom the new spines are not part of the finished look. PlayDecorationAction
            // leaves them out as well.
            if (decorateType == HelpGameDecorateType::Besom) {
                Hide(piece->node);
            } else {
                ShowPieceByTier(piece, low);
                piece->PlayAnimIdle("idle");
            }
        }
        return;
    }
    for (const Ref<Node>& each : notDecoratedObjs) HGTierU::ShowByTier(each, low);
    for (const Ref<Node>& each : hadDecoratedObjs) Hide(each);
    for (const auto& piece : OldParticleList) {
        if (!piece || (low && !piece->isShowOnLowDevice)) continue;
        ShowPieceByTier(piece, low);
        if (piece->node->ActiveInHierarchy() && low) piece->Play();
    }
    for (const auto& piece : oldRawImageList) ShowPieceByTier(piece, low);
    for (const auto& piece : oldSpineList) {
        if (!piece) continue;
        ShowPieceByTier(piece, low);
        if (piece->node->ActiveInHierarchy()) piece->PlayAnimIdle("idle");
    }
}

void HGSingleDecoration::ShowDecorateButton(bool isNeedAni) {
    if (!decorationBtn) return;
    decorationBtn->node->SetActive(true);
    if (isNeedAni && decorateBtnScript) decorateBtnScript->PlayAppear();
    ShowRedRawImg();
}

// Only the button animates away here. The red marks stay until HideRedRawImg, which
// PlayDecorationAction calls.
void HGSingleDecoration::HideDecorateButton(int animType) {
    if (decorateBtnScript) decorateBtnScript->PlayDisAppearByType(animType);
}

void HGSingleDecoration::ShowRedRawImg() {
    for (const auto& mark : redRawImageList) ShowPieceByTier(mark, IsLow());
}

void HGSingleDecoration::HideRedRawImg() {
    for (const auto& mark : redRawImageList)
        if (mark) Hide(mark->node);
}

Vec3 HGSingleDecoration::GetDecorateBtnGlobalPos() const {
    return decorationBtn ? decorationBtn->node->Position() : Vec3(0);
}

// ---------------------------------------------------------------------------------------------------- buying

void HGSingleDecoration::onDecorationClicked() {
    // The latch makes a second tap do nothing, so one decoration cannot be bought twice. It stays
    // set after a purchase, and OnShortOfStars releases it.
    if (isClicked) return;
    isClicked = true;
    const DecorationTaskVo* task = StoryU::ClickDecoration(decorationid);
    if (!task) return;
    // Having exactly the price is enough: with a cost of 3, a count of 3 buys and a count of 2
    // goes to OnShortOfStars.
    if (PlayerData::StarCount() < task->CostStarNumberNew) return OnShortOfStars();
    decorationBtn->SetInteractable(false);
    StoryU::BuyDecoration(decorationid, task->CostStarNumberNew, GetDecorateBtnGlobalPos());
}

// Picks one of three ways on: an alert while at most level 1 is unlocked, the level pass once the
// unlocked level lies beyond the last one, and otherwise the start window of the highest unlocked
// level. The latch is released first, so the button works again afterwards.
void HGSingleDecoration::OnShortOfStars() {
    Prefs::SetInt("StarPagePoped", 1);
    isClicked = false;
    if (PlayerData::MaxUnlockLevelId() <= 1) {
        UIMgr::Instance()->ShowAlert(kGetStarAlert);
        return;
    }
    // With 100 levels and level 101 unlocked, 100 < 101 holds and there is no level left to start.
    if (GameMgr::maxLevelId() < PlayerData::MaxUnlockLevelId()) {
        MainScene::OpenLevelPass(kOwnMask);
        return;
    }
    // Neither lambda captures this, so both remain valid if the decoration is destroyed before the
    // config arrives. The inner one holds cfg by shared pointer, which keeps it alive until the
    // window is built.
    ConfigMgr::Instance()->GetMaxUnlockLevelConfig(Unowned([](std::shared_ptr<LevelConfig> cfg) {
        if (!cfg) return;
        ResQueuePtr queue = ResQueueU::GetQueue();
        GameStartAlert::PreLoad(*queue, cfg, false, false);
        UIMgr::Instance()->ShowAlert<GameStartAlert>(GameStartAlert::kKey, Unowned([cfg](Ref<GameStartAlert> window) {
                                                         window->Init(cfg, false, true, false, false, false);
                                                     }),
                                                     {.queue = queue});
    }));
}

// ---------------------------------------------------------------------------------------------------- reveal

float HGSingleDecoration::PlayDecorationAction() {
    const bool low = IsLow();
    // Shown before the pieces, because ActiveInHierarchy is false below an inactive ancestor and a
    // piece under one of these nodes would be passed over.
    for (const Ref<Node>& each : hadDecoratedObjs) HGTierU::ShowByTier(each, low);
    // Read once, so every piece of this reveal gets the same answer even if the manager's state
    // changes midway.
    const bool isNotOnHide = IsNotOnHide();
    const bool isOnDecorateAll = hGDecorateManager && hGDecorateManager->isOnDecorateAll();
    if (isNotOnHide && !_sound_NewAppear.empty()) {
        AudioMgr::PlaySound(HGSoundU::FullName(_sound_NewAppear));
        // The second sound depends on the first: with no _sound_NewAppear it is not played either.
        if (!_sound_NewAppear2.empty()) {
            Delay(node, _sound_NewAppear2Delay,
                  {this, [this] { AudioMgr::PlaySound(HGSoundU::FullName(_sound_NewAppear2)); }});
        }
    }
    for (const auto& piece : newParticleList) {
        if (!piece || (low && !piece->isShowOnLowDevice)) continue;
        ShowPieceByTier(piece, low);
        if (piece->node->ActiveInHierarchy() && isNotOnHide) piece->Play();
    }
    float duration = kQuickReveal;
    if (decorateType != HelpGameDecorateType::Besom) {
        for (const auto& piece : newSpineList) {
            if (!piece) continue;
            ShowPieceByTier(piece, low);
            // Asked after ShowPieceByTier, as that call may just have switched the piece on or
            // off. A piece left inactive does not lengthen the returned time.
            if (!piece->node->ActiveInHierarchy()) continue;
            piece->PlayShow(decorateType, isNotOnHide, isOnDecorateAll);
            duration = kPieceReveal;
        }
    }
    for (const auto& piece : newRawImageList) {
        if (!piece) continue;
        ShowPieceByTier(piece, low);
        if (!piece->node->ActiveInHierarchy()) continue;
        piece->PlayShow(decorateType, isNotOnHide, isOnDecorateAll);
        duration = kPieceReveal;
    }
    HideRedRawImg();
    for (size_t i = 0; i < OldParticleList.size(); ++i) {
        // Particles are stricter than the spines and images below: without a binder at the same
        // index that is used on this tier, an old particle gets no PlayHide.
        if (OldParticleList[i] && i < oldBindParticleList.size() && ParentInUse(oldBindParticleList[i], low))
            OldParticleList[i]->PlayHide(decorateType, false);
    }
    // Pieces drawn in the room itself have no binder: they leave too.
    for (size_t i = 0; i < oldSpineList.size(); ++i) {
        // With three spines and one binder, indexes 1 and 2 lie past the binder list and count as
        // bound. Inside the list a null binder, or one of the other tier, makes this false and the
        // spine is left alone.
        const bool bound = i >= oldBindSpineList.size() || ParentInUse(oldBindSpineList[i], low);
        if (oldSpineList[i] && bound) oldSpineList[i]->PlayHide(decorateType, isNotOnHide);
    }
    for (size_t i = 0; i < oldRawImageList.size(); ++i) {
        const bool bound = i >= oldBindRawImageList.size() || ParentInUse(oldBindRawImageList[i], low);
        if (oldRawImageList[i] && bound) oldRawImageList[i]->PlayHide(decorateType, false);
    }
    // These nodes stay up for one second while the old pieces play their exit. When the returned
    // duration is 0.5, they are therefore still visible after that time has passed.
    Delay(node, 1, {this, [this] {
                        for (const Ref<Node>& each : notDecoratedObjs) Hide(each);
                    }});
    // Only the flag changes here. The switch to the finished phase's room sounds is a separate
    // call to PlaySoundOnStart.
    isHadDecorated = true;
    return duration;
}

// Applies only to RoleCloth, and only while the decoration is unfinished, since afterwards the old
// figure is no longer the one on show.
void HGSingleDecoration::PlayOldRoleHappyOnceAni() {
    if (decorateType != HelpGameDecorateType::RoleCloth || oldSpineList.empty()) return;
    if (Record().IsDecorationFinished(decorationid)) return;
    for (size_t i = 0; i < oldSpineList.size(); ++i) {
        const Ref<HGSingleSpine>& piece = oldSpineList[i];
        if (!piece || (i < oldBindSpineList.size() && !ParentInUse(oldBindSpineList[i], IsLow()))) continue;
        // Running tweens on the node are ended first so that they do not work against the new
        // animation.
        Tween::KillAll(piece->node);
        piece->PlayAnimEndIdle("active");
    }
}

// Tries the sources in order: the first old spine for types other than RoleCloth, the first new
// spine of this tier for RoleCloth, then the first new raw image. If the chosen list holds no
// usable entry, an error is logged and the fallback is returned.
Vec3 HGSingleDecoration::GetEnergyStartPosToProgressBar() {
    // The button's position serves only if some old image or spine list is filled; with both empty
    // the fallback is the zero vector.
    const Vec3 fallback = !oldRawImageList.empty() || !oldSpineList.empty() ? GetDecorateBtnGlobalPos() : Vec3(0);
    if (decorateType != HelpGameDecorateType::RoleCloth && !oldSpineList.empty()) {
        if (oldSpineList.front()) return oldSpineList.front()->node->Position();
        DebugEx::LogError("装修场景存在旧oldSpineList[0]资源引用为空！");
        return fallback;
    }
    if (decorateType == HelpGameDecorateType::RoleCloth && !newSpineList.empty()) {
        for (const auto& piece : newSpineList) {
            // The spine's local centre is read in the space of this node's parent, so that parent
            // must exist to turn it into a world position.
            if (piece && ParentInUse(piece, IsLow()) && node->Parent())
                return node->Parent()->TransformPoint(piece->GetLocalCenter());
        }
        DebugEx::LogError("GetEnergyStartPosToProgressBar 装修场景存在符合条件的newSpineList资源为空！");
        return fallback;
    }
    if (!newRawImageList.empty()) {
        if (newRawImageList.front()) return newRawImageList.front()->node->Position();
        DebugEx::LogError("装修场景存在旧资源newRawImageList[0]引用为空！");
    }
    return fallback;
}

// ---------------------------------------------------------------------------------------------------- sounds

Routine HGSingleDecoration::PlayOnceLater(std::string name, float delay) {
    co_await Seconds(delay);
    // Asked after the wait, so a room hidden during the delay stays silent. The name is taken by
    // value because the routine outlives the caller's string.
    if (IsNotOnHide()) AudioMgr::PlaySound(name);
}

// A finished decoration registers the loops of the after phase and, unless isInit is set, plays
// each sound once after its delay. An unfinished one does this with the before phase whatever
// isInit says.
void HGSingleDecoration::PlaySoundOnStart(bool hadDecorated, bool isInit) {
    loopSoundList.clear();
    if (hadDecorated) {
        if (!lowHideOldSound) HGSoundU::StopPhase(loopSoundList, before);
        for (size_t i = 0; i < after.names.size(); ++i) {
            HGSoundU::AddLoop(loopSoundList, after, i, curTime);
            const std::string full = HGSoundU::FullName(after.names[i]);
            if (after.names[i].empty() || full == kSweepFloor || isInit) continue;
            StartRoutine(PlayOnceLater(full, i < after.startDelays.size() ? after.startDelays[i] : 0));
        }
        return;
    }
    if (lowHideOldSound && IsLow()) return;
    // The first empty name ends this walk: from "a", "", "b" only "a" is used. The loop over the
    // after phase merely skips the one-shot of an empty name and goes on to "b".
    for (size_t i = 0; i < before.names.size() && !before.names[i].empty(); ++i) {
        HGSoundU::AddLoop(loopSoundList, before, i, curTime);
        StartRoutine(PlayOnceLater(HGSoundU::FullName(before.names[i]),
                                   i < before.startDelays.size() ? before.startDelays[i] : 0));
    }
}

void HGSingleDecoration::OnUpdate() {
    // AddLoop receives this same clock, so loop times and the check below are measured on one
    // scale.
    curTime += Time::Delta();
    // DueLoops runs even while the room is hidden. Names that fall due then are dropped, not kept
    // for later.
    for (const std::string& name : HGSoundU::DueLoops(loopSoundList, curTime))
        if (IsNotOnHide()) AudioMgr::PlaySound(name);
}

// ---------------------------------------------------------------------------------------------------- release

void HGSingleDecoration::OnRootHide() {
    // Covers only the new images and spines; the binders are released by UnloadOldRes and
    // OnDestroy.
    for (const auto& piece : newRawImageList)
        if (piece) piece->UnloadAssets();
    for (const auto& piece : newSpineList)
        if (piece) piece->UnloadAssets();
}

void HGSingleDecoration::OnDestroy() {
    OnRootHide();
    if (decorateBtnScript) decorateBtnScript->UnloadAssets();
    isHadDecorated = false;
    isClicked = false;
    // From here on IsNotOnHide is false, which silences anything that still asks it.
    hGDecorateManager = {};
    const bool low = IsLow();
    // Generic because the binder lists have three element types. The tier test matches the one
    // used for preloading, so this relies on IsLow giving the same answer both times.
    const auto release = [low](const auto& binders) {
        for (const auto& binder : binders)
            if (ParentInUse(binder, low)) binder->UnloadRes();
    };
    release(oldBindRawImageList);
    release(newBindRawImageList);
    release(oldBindSpineList);
    release(newBindSpineList);
    release(oldBindParticleList);
    release(newBindParticleList);
}
