// The scene above the first two boards: laid out for the highest level on opening, and played step by step when a
// new level's picture flies in.
#include "engine/animation/Skeleton.h"
#include "engine/particles/Particles.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "engine/scene/Template.h"
#include "engine/tween/Tween.h"
#include "game/core/AlertName.h"
#include "game/core/GameMgr.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/merge/MergeLevelStrip.h"
#include "game/events/merge/gen1/MergeGuideAlert.h"
#include "game/events/merge/gen1/MergeTopScene.h"
#include "game/events/merge/gen1/MergeView.h"
#include "game/resources/ResU.h"

// Parts are optional because a theme's scene may do without them, so whoever uses one must test it
// for null. effPosList is required, as it holds the places where the flying picture lands.
FIELDS(MergeTopScene, OPTIONAL(spine1), OPTIONAL(spine2), OPTIONAL(spine3), OPTIONAL(spine4), OPTIONAL(spine5),
       OPTIONAL(spine6), OPTIONAL(propEff1), OPTIONAL(propEff2), OPTIONAL(propEff3), OPTIONAL(propEff4),
       OPTIONAL(propEff5), OPTIONAL(propEff6), OPTIONAL(propEff7), OPTIONAL(propEff8),
       LEFT_OUT(propEff9, "no scene step of any board shows this effect slot"),
       LEFT_OUT(propEff10, "no scene step of any board shows this effect slot"), OPTIONAL(propMoveEff),
       OPTIONAL(propMoveEff1), OPTIONAL(propMoveEff2), OPTIONAL(propMoveEff3), OPTIONAL(propMoveEff4),
       OPTIONAL(sparklingEff), OPTIONAL(sparklingBigEff), OPTIONAL(changeNewEff), OPTIONAL(changeNewBgEff),
       OPTIONAL(topOld), OPTIONAL(topNew), OPTIONAL(topOldImg), OPTIONAL(topNewImg), REQUIRED(effPosList));

using MergeTop::Op;
using MergeTop::Part;

// Gives null for a part that is no figure as well as for a figure the scene lacks. ApplyTopStep
// relies on this to drop animation steps aimed at a plain node.
Ref<Skeleton> MergeTopScene::SkeletonOf(Part part) const {
    switch (part) {
    case Part::Spine1: return spine1;
    case Part::Spine2: return spine2;
    case Part::Spine3: return spine3;
    case Part::Spine4: return spine4;
    case Part::Spine5: return spine5;
    case Part::Spine6: return spine6;
    default: return {};
    }
}

Ref<Node> MergeTopScene::NodeOf(Part part) const {
    // Turns a component reference into its node and keeps null as null, so an absent figure or
    // image is not dereferenced.
    const auto of = [](const auto& field) -> Ref<Node> { return field ? field->node : Ref<Node>{}; };
    switch (part) {
    case Part::Spine1:
    case Part::Spine2:
    case Part::Spine3:
    case Part::Spine4:
    case Part::Spine5:
    case Part::Spine6: return of(SkeletonOf(part));
    case Part::PropEff1: return propEff1;
    case Part::PropEff2: return propEff2;
    case Part::PropEff3: return propEff3;
    case Part::PropEff4: return propEff4;
    case Part::PropEff5: return propEff5;
    case Part::PropEff6: return propEff6;
    case Part::PropEff7: return propEff7;
    case Part::PropEff8: return propEff8;
    case Part::PropEff9: return propEff9;
    case Part::PropEff10: return propEff10;
    case Part::PropMoveEff: return propMoveEff;
    case Part::PropMoveEff1: return propMoveEff1;
    case Part::PropMoveEff2: return propMoveEff2;
    case Part::PropMoveEff3: return propMoveEff3;
    case Part::PropMoveEff4: return propMoveEff4;
    case Part::Sparkling: return sparklingEff;
    case Part::SparklingBig: return sparklingBigEff;
    case Part::ChangeNew: return changeNewEff;
    case Part::ChangeNewBg: return changeNewBgEff;
    case Part::TopOld: return topOld;
    case Part::TopNew: return topNew;
    case Part::TopOldImg: return of(topOldImg);
    case Part::TopNewImg: return of(topNewImg);
    // These two do not belong to the scene: the weather node is picked by board generation and the
    // picture is the board's own flying one. ApplyTopStep deals with both before it asks for a
    // step's node.
    case Part::Weather:
    case Part::Picture: return {};
    }
    return {};
}

// Levels count from 1 and the list from 0. With 8 places, level 3 takes index 2, level 11 is held
// at index 7, and level 0 falls to index 0. An empty list gives null, and callers then leave the
// node where it is or fly to flyRoot.
Ref<Node> MergeTopScene::LandingPlace(int level) const {
    if (effPosList.empty()) return {};
    return effPosList.at(size_t(std::clamp(level, 1, int(effPosList.size())) - 1));
}

namespace {

// What fades a part: the canvas group it has, else its picture or figure.
void FadeNode(const Ref<Node>& node, float alpha, float seconds, float delay) {
    if (const Ref<CanvasGroup> group = node->GetComponent<CanvasGroup>()) {
        Tween::Fade(group, alpha, seconds).SetDelay(delay);
    } else if (const Ref<Drawable> drawn = node->GetComponent<Drawable>()) {
        Tween::Fade(drawn, alpha, seconds).SetDelay(delay);
    }
}

// Picks the component in the same order as FadeNode, so that an alpha set here and a later fade
// act on the same one. A node with neither component is left as it is.
void SetNodeAlpha(const Ref<Node>& node, float alpha) {
    if (const Ref<CanvasGroup> group = node->GetComponent<CanvasGroup>()) {
        group->SetAlpha(alpha);
    } else if (const Ref<Drawable> drawn = node->GetComponent<Drawable>()) {
        drawn->SetAlpha(alpha);
    }
}

} // namespace

// --- The board's side. ---

// Its opening builds it at once: loaded beside the item pictures on the workers, it is there when the board opens.
std::string MergeBoxBoard::TopScenePath(ActivityType type) {
    return "Assets/Res/" + AlertName::Themed(type, "MergeTopScene");
}

void MergeBoxBoard::InitTopAni() {
    if (!topSceneRoot) return;
    const std::string path = TopScenePath(kind->type);
    // A scene that fails to load leaves topScene null and registers no path to unload; the steps
    // then skip whatever needs the scene.
    if (const Template scene = ResU::LoadAsset<Template>(path)) {
        AddNeedUnloadPath(path);
        topScene = Instantiate(scene, topSceneRoot)->GetComponent<MergeTopScene>();
    }
    if (!topScene) return;
    if (kind->generation == 2 && topScene->spine1)
        topScene->spine1->EventFired().Add({this, &MergeBoxBoard::OnSpineEvent});
    const int level = std::clamp(Data().*kind->fields->showLevel, 1, kind->maxLevel);
    // The steps are applied in one go, without PlayTopSteps, so a Wait among them has no effect
    // and the scene stands ready at once.
    for (const MergeTop::Step& step : MergeTop::SetUp(kind->generation, ActivityTheme{activityInfo.Theme}, level))
        ApplyTopStep(step);
}

// The main character of the second board is sad the first time it opens its mouth while its farmyard is still
// poor, and says how it feels the next time after a new level.
void MergeBoxBoard::OnSpineEvent(TrackEntry&, const std::string& name) {
    if (name != "OpenMouth") return;
    constexpr int kSadUpTo = 9;
    const int level = Data().*kind->fields->showLevel;
    // The exchange reads and clears the flag, so one MoodSound step gives one sound. At level 9 it
    // is still the sad one, at level 10 the happy one.
    if (std::exchange(isSpineFlag, false)) {
        // Counts as the first opening too, so the sad sound of the branch below does not follow on
        // the next OpenMouth.
        isPlayOpenMouth = true;
        AudioMgr::PlaySound(level <= kSadUpTo ? "MainScene/Cat_Sad" : "MainScene/Cat_Happy");
    } else if (level <= kSadUpTo && !std::exchange(isPlayOpenMouth, true)) {
        AudioMgr::PlaySound("MainScene/Cat_Sad");
    }
}

// The list is taken by value because the routine is suspended between steps; a reference could
// outlive the caller's list.
Routine MergeBoxBoard::PlayTopSteps(MergeTop::Steps steps) {
    for (const MergeTop::Step& step : steps) {
        if (step.op == Op::Wait) {
            co_await Seconds(step.seconds);
        } else {
            ApplyTopStep(step);
        }
    }
}

// Works from the general to the particular: first steps that need no scene, then the weather, then
// steps on a scene node, and last those that need a figure. Each stage returns or falls through to
// the next, so a new op has to stand in the stage whose checks it needs.
void MergeBoxBoard::ApplyTopStep(const MergeTop::Step& step) {
    // A step can depend on another part being in this theme's scene. Part::Picture as the
    // condition means the step applies without one.
    if (step.when != Part::Picture && !(topScene && topScene->NodeOf(step.when))) return;
    switch (step.op) {
    case Op::Wait: return;
    case Op::Sound: AudioMgr::PlaySound(step.a); return;
    // The sound's name is copied into the callback, since the step itself may be gone when the
    // delay ends.
    case Op::DelayedSound: DelayedCall(step.seconds, {this, [name = step.a] { AudioMgr::PlaySound(name); }}); return;
    case Op::StopSound: AudioMgr::StopSound(step.a); return;
    // Plays nothing yet: OnSpineEvent picks the sound when the figure next opens its mouth.
    case Op::MoodSound: isSpineFlag = true; return;
    case Op::Advance: AdvanceStrip(); return;
    case Op::RemovePicture:
        if (flying) Destroy(flying->node);
        return;
    case Op::FadePicture:
        if (flying) Tween::Fade(flying, 0, 0.2f);
        return;
    case Op::BlowPicture:
        // Fades while growing to five times its present size over the same half second, so a
        // picture at scale 0.4 vanishes as it reaches 2.
        if (flying) {
            Tween::Fade(flying, 0, 0.5f);
            Tween::Scale(flying->node, flying->node->LocalScale() * 5.0f, 0.5f);
        }
        return;
    default: break;
    }
    // The board's weather is its own: it goes for good once the board has left its first level.
    if (step.part == Part::Weather) {
        if (step.op == Op::Hide) EndWeather();
        // This is the board's own propEff1 or propEff2, not the scene's part of that name. Weather
        // answers to Hide and Fade and ignores other ops.
        const Ref<Node> weather = kind->generation == 1 ? propEff2 : propEff1;
        if (step.op == Op::Fade && weather) FadeNode(weather, step.value, step.seconds, step.delay);
        return;
    }
    if (!topScene) return;
    // Crossfades the two pictures and does not look at step.part, so it must come before the node
    // lookup. The new one is switched on first; the old one stays active at alpha 0.
    if (step.op == Op::Swap) {
        if (topScene->topNewImg) {
            topScene->topNewImg->node->SetActive(true);
            Tween::Fade(topScene->topNewImg, 1, 1.2f);
        }
        if (topScene->topOldImg) Tween::Fade(topScene->topOldImg, 0, 1.2f);
        return;
    }
    const Ref<Node> node = topScene->NodeOf(step.part);
    if (!node) return; // a part this theme's scene does without
    const Ref<Skeleton> figure = topScene->SkeletonOf(step.part);
    // Without a landing place the node keeps its position.
    const auto landAt = [&](int level) {
        if (const Ref<Node> place = topScene->LandingPlace(level)) node->SetPosition(place->Position());
    };
    switch (step.op) {
    case Op::Show:
        // An effect shown again plays again; a figure goes on with what it plays.
        if (node->ActiveSelf() && node->GetComponent<Particles>()) node->SetActive(false);
        node->SetActive(true);
        return;
    case Op::Hide: node->SetActive(false); return;
    // The node is moved before it is switched on, so an effect starts at its new place. Switching
    // a particle node off first makes it play from the beginning.
    case Op::Place:
        landAt(Data().*kind->fields->showLevel);
        if (node->GetComponent<Particles>()) node->SetActive(false);
        node->SetActive(true);
        return;
    case Op::MoveHere: landAt(Data().*kind->fields->showLevel); return;
    case Op::MoveToFirst: landAt(1); return;
    case Op::Fade: FadeNode(node, step.value, step.seconds, step.delay); return;
    case Op::SetAlpha: SetNodeAlpha(node, step.value); return;
    // Starts invisible and at zero size whatever state the node was left in, then reaches full
    // alpha and scale 1 together.
    case Op::Grow:
        SetNodeAlpha(node, 0);
        node->SetActive(true);
        node->SetLocalScale(Vec3(0));
        FadeNode(node, 1, step.seconds, 0);
        Tween::Scale(node, 1, step.seconds);
        return;
    case Op::ToBack: node->SetAsFirstSibling(); return;
    case Op::SiblingIndex: node->SetSiblingIndex(int(step.value)); return;
    default: break;
    }
    if (!figure) return;
    switch (step.op) {
    // Both play the first animation once and then loop the second, if one is named; Restart also
    // puts the figure back to its initial state before that.
    case Op::Restart:
    case Op::Play:
        if (step.op == Op::Restart) figure->Reinitialize();
        figure->Play(step.a, false);
        if (!step.b.empty()) figure->Queue(step.b, true);
        return;
    // Unlike Play, this waits behind what the figure is already playing.
    case Op::Queue:
        figure->Queue(step.a, false);
        if (!step.b.empty()) figure->Queue(step.b, true);
        return;
    case Op::Loop: figure->Play(step.a, true); return;
    case Op::Renew: figure->Reinitialize(); return;
    // Leaves the figure hidden, so a later step has to show it again.
    case Op::Reset:
        node->SetActive(false);
        figure->Reinitialize();
        return;
    case Op::Sink:
        figure->PlayEmpty(0, 0);
        Tween::AnchoredMoveY(node, step.value, step.seconds);
        return;
    default: return;
    }
}

// The strip fills to the new level: its icon shrinks, lights up and grows back, and the bar sounds.
// The fill runs to the new level, then its icon turns in and sparkles.
void MergeBoxBoard::AdvanceStrip() { MergeLevelStrip::FillToShownLevel(*this); }

// The page's picture flies up into its place in the scene, which then plays the new level.
Routine MergeBoxBoard::ShowNewItem(int level) {
    const ActivityTheme theme = ActivityTheme{activityInfo.Theme};
    // Read and cleared at the start, so a later call takes the ordinary path unless the flag is
    // set anew.
    const bool top = std::exchange(bigRewardPending, false);
    if (top && kind->generation == 1 && theme == ActivityTheme::ValentineDay)
        ApplyTopStep({.op = Op::Show, .part = Part::PropEff1});
    Mask->SetActive(true);
    const Ref<Node> landing = topScene ? topScene->LandingPlace(level) : Ref<Node>{};
    flying = Instantiate(flyProp, flyRoot);
    flying->node->SetActive(true);
    ResU::LoadSpriteFromAtlas(flying, AtlasName(), std::to_string(level));
    flying->node->SetLocalPosition(Vec3(0));
    flying->node->SetLocalScale(Vec3(1.6f));
    const Vec3 to = landing ? landing->Position() : flyRoot->Position();
    // The scale is relative to flyRoot, the picture's parent: a place at world scale 0.5 under a
    // root at 1.25 gives 0.4. The small minimum prevents division by zero.
    const float scale = landing ? landing->WorldScale().x / std::max(flyRoot->WorldScale().x, 1e-4f) : 1.0f;
    const Ease ease = MergeTop::FliesEasingIn(theme) ? Ease::InQuad : Ease::InOutCubic;
    // The move, the scaling and the wait below share the same two thirds of a second; change one
    // and the picture no longer lands as the next steps begin.
    Tween::Move(flying->node, to, 2.0f / 3).SetEase(ease);
    Tween::Scale(flying->node, scale, 2.0f / 3).SetEase(ease);
    AudioMgr::PlaySound("MainScene/Thanksgiving_Items_Fiy");
    co_await Seconds(2.0f / 3);
    // For the top item the picture fades out and is removed before the scene's steps start,
    // whereas an ordinary level leaves it to its own steps.
    if (top) {
        Tween::Fade(flying, 0, 0.2f);
        co_await Seconds(0.2f);
        if (flying) Destroy(flying->node);
        co_await PlayTopSteps(MergeTop::TopLevel(kind->generation, theme));
        if (topScene && topScene->changeNewBgEff) topScene->changeNewBgEff->SetActive(false);
        OnMergeToMax();
    } else {
        // The arrival steps and the level's own are joined into one list, so they play in sequence
        // and the waits in the first part delay the second.
        MergeTop::Steps steps = MergeTop::Arrival(kind->generation, theme, level);
        for (MergeTop::Step& step : MergeTop::NewLevel(kind->generation, theme, level))
            steps.push_back(std::move(step));
        co_await PlayTopSteps(std::move(steps));
        if (flying) Destroy(flying->node); // a level without steps of its own leaves the picture
        if (level >= 2) EndWeather();
        Mask->SetActive(false);
        AdvanceStrip();
    }
    co_await Seconds(0.4f);
    if (level == 2)
        DelayedCall(1.3f, {this, [this] {
                               // Asked when the delay ends, as the guide may have finished in
                               // those 1.3 seconds.
                               if (GuideRunning() && guideView) guideView->ShowThirdGuide();
                           }});
    UpdateMultipleBtn();
    // The reward guide has been held back until the flight and the scene are done; the flag that
    // permits it is set before it is asked to show.
    if (rewardGuideItem >= 0) {
        _rewardGuideCanShow = true;
        ShowRewardGuide();
    }
}
