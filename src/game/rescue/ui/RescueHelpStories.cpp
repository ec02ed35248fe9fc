// The four rescue stories, step by step: the fox in the snow, the rabbit by the fire, the bird, and the wolf in the
// sandstorm. Each win plays a step; scenes 1 to 3 play their finale on the second of levels 2 and 3, the wolf's
// place is renewed on level 3 whatever came before.
#include "game/rescue/ui/RescueHelpScene.h"

#include "engine/animation/Skeleton.h"
#include "engine/render/Graphic.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "game/core/DeviceU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/level/tutorial/GuideMgr.h"
#include "game/ui/widgets/ButtonEx.h"

namespace {

bool IsLowTier() { return DeviceU::IsLowDevice(); }

// For a view that is already on stage: unlike ResetAndShow, it neither reinitializes the skeleton
// nor activates its node.
void ThenLoop(Ref<Skeleton> view, std::string_view once, std::string_view looped) {
    if (!view) return;
    view->Play(once, false, 0);
    view->Queue(looped, true);
}

void Loop(Ref<Skeleton> view, std::string_view clip) {
    if (view) view->Play(clip, true, 0);
}

}

void RescueHelpScene::SetUpScene(int sceneId) {
    // An id outside 1 to 4, such as the 0 of no running level, leaves the stage untouched and
    // attaches no clip handlers. It also makes the default case below mean scene 4 alone.
    if (sceneId < 1 || sceneId > kSceneCount) return;
    _btnObj->SetActive(true);
    _btn1->node->SetActive(true);
    _btn2->node->SetActive(false);
    _btn3->node->SetActive(false);
    switch (sceneId) {
    case 1:
        _finishedTime = 3;
        ShowView(_bgOld, true);
        ShowView(_spineOld, true);
        ShowView(_bgNew, false);
        ShowView(_spine1, false);
        ShowView(_spine2, false);
        Show(_eff1, true);
        break;
    case 2:
        _finishedTime = 2;
        ShowView(_bgOld, true);
        ShowView(_spineOld, true);
        ShowView(_spine2, true);
        ShowView(_bgNew, false);
        ShowView(_spineNew, false);
        ShowView(_spine1, false);
        ShowView(_spine3, false);
        Show(_eff1, true);
        break;
    // The bird has no weather, so _eff1 is not shown here; its story uses that effect as a step of
    // level 1.
    case 3:
        _finishedTime = 3;
        ShowView(_spineOld, true);
        ShowView(_spineNew, true);
        ShowView(_spine1, true);
        ShowView(_spine2, false);
        break;
    default:
        _finishedTime = 3;
        ShowView(_bgOld, true);
        ShowView(_spineOld, true);
        ShowView(_bgNew, false);
        ShowView(_spine1, false);
        Show(_eff1, true);
        break;
    }
    ListenToClips(true);
}

void RescueHelpScene::LoadingClosed(int sceneId) {
    if (sceneId == 1 && !GuideMgr::IsGuideFinished(GuideMgr::rescueGuideId2))
        GuideMgr::ShowGuide(GuideMgr::rescueGuideId2);
    PlayWeather(sceneId);
}

// The snow, the fire or the sandstorm, heard for as long as it lasts; the bird's scene has none.
void RescueHelpScene::PlayWeather(int sceneId) {
    const std::string_view sound = sceneId == 1   ? "LevelScene/Save_fox_snow"
                                   : sceneId == 2 ? "LevelScene/Save_Rabbit_fire"
                                   : sceneId == 4 ? "LevelScene/Save_wolf_sandstorm"
                                                  : "";
    // This is reached after loading and again after a lost first board, so a loop that is still
    // playing must not be started a second time.
    if (!sound.empty() && !AudioMgr::IsSoundPlaying(sound)) AudioMgr::PlaySound(sound, true);
}

void RescueHelpScene::StartStory(int sceneId, int levelId) {
    // With no step to play, the bar must come back here, since Choose hid it and otherwise a story
    // routine would show it.
    if (levelId < 1 || levelId > 3) return ShowNextChoices();
    switch (sceneId) {
    case 1: StartRoutine(FoxStory(levelId)); break;
    case 2: StartRoutine(RabbitStory(levelId)); break;
    case 3: StartRoutine(BirdStory(levelId)); break;
    default: StartRoutine(WolfStory(levelId)); break;
    }
}

// ---- The fox in the snow ----

Routine RescueHelpScene::FoxStory(int levelId) {
    // The finished level's bit is already set when the routine starts, so a test of level 2 or 3
    // in the other's branch tells whether that one was won earlier. Just the later of the two
    // therefore plays the finale.
    if (levelId == 1) {
        AudioMgr::PlaySound("LevelScene/Save_fox_rope");
        Show(_roleChangeEff, true);
        co_await Seconds(0.18f);
        if (_img1) _img1->node->SetSiblingIndex(2);
        ThenLoop(_spineOld, "active1", "idle2");
        co_await Seconds(0.5f);
        StopWeather("LevelScene/Save_fox_snow");
        // The snow is hidden by a separate tween so that its five seconds do not hold up the
        // routine. The choices return 1.1 seconds after this point, while the last flakes are
        // still falling.
        if (const Ref<Node> snow = _eff1)
            Tween::Sequence()
                .AppendInterval(5)
                .AppendCallback(Unowned([snow] {
                    if (snow) snow->SetActive(false);
                }))
                .SetTarget(snow);
        co_await Seconds(1.1f);
        ShowView(_spine1, false);
    } else if (levelId == 2) {
        AudioMgr::PlaySound("LevelScene/Save_fox_towel");
        // Both orders end in "idle4". Winning 2 then 3 plays "active3" and keeps "idle4" through
        // level 3; winning 3 then 2 plays "active2", rests in "idle3", and goes on with "active4".
        ThenLoop(_spineOld, IsFinishLevel(3) ? "active4" : "active3", "idle4");
        if (!IsLowTier()) {
            Show(_eff3, true);
            Show(_eff5, true);
        }
        co_await Seconds(0.8f);
        AudioMgr::PlaySound("LevelScene/Save_General_animal_Conversion");
        if (IsFinishLevel(3)) co_await FoxFinale();
    } else {
        AudioMgr::PlaySound("LevelScene/Save_fox_eat");
        if (!IsFinishLevel(2)) ThenLoop(_spineOld, "active2", "idle3");
        ResetAndShow(_spine1, "active", "idle");
        AudioMgr::PlaySound("LevelScene/Save_fox_food");
        co_await Seconds(2.3f);
        Show(_eff4, true);
        if (IsFinishLevel(2)) co_await FoxFinale();
    }
    ShowNextChoices();
}

Routine RescueHelpScene::FoxFinale() {
    ResetAndShow(_spine2, "active", "idle");
    if (_img1) Tween::Fade(_img1, 0, 1);
    RenewBackground(true);
    // Matches the one-second fade of RenewBackground; hiding the old background sooner would cut
    // its fade short.
    co_await Seconds(1);
    ShowView(_bgOld, false);
}

// ---- The rabbit by the fire ----

Routine RescueHelpScene::RabbitStory(int levelId) {
    // The extinguisher starts first, _eff2 follows at 0.6 seconds, and at 1.0 the rabbit reacts
    // and the fire stops looping. The remaining 2.6 seconds let the flames run out before the
    // effects are hidden.
    if (levelId == 1) {
        AudioMgr::PlaySound("LevelScene/Save_Rabbit_fire_extinguisher");
        ResetAndShow(_spine1, "active");
        co_await Seconds(0.6f);
        Show(_eff2, true);
        co_await Seconds(0.4f);
        ThenLoop(_spineOld, "active", "idle");
        StopWeather("LevelScene/Save_Rabbit_fire");
        co_await Seconds(2.6f);
        ShowView(_spine1, false);
        Show(_eff1, false);
        Show(_eff2, false);
    } else if (levelId == 2) {
        AudioMgr::PlaySound("LevelScene/Save_Rabbit_medicine");
        Show(_roleChangeEff, true);
        co_await Seconds(0.18f);
        // The change effect has a short lead before one skeleton replaces the other. From here on
        // _spineNew is the rabbit, and its "idle" events give the happy sound because level 2 is
        // already marked as won.
        ShowView(_spineOld, false);
        ResetAndShow(_spineNew, "active", "idle");
        AudioMgr::PlaySound("LevelScene/Save_General_animal_Conversion");
        co_await Seconds(0.8f);
        if (IsFinishLevel(3)) co_await RabbitFinale();
    } else {
        AudioMgr::PlaySound("LevelScene/Save_Rabbit_garbage");
        if (_spine2) _spine2->Play("active", false, 0);
        co_await Seconds(2.3f);
        if (IsFinishLevel(2)) co_await RabbitFinale();
    }
    ShowNextChoices();
}

Routine RescueHelpScene::RabbitFinale() {
    ResetAndShow(_spine3, "active", "idle");
    RenewBackground(true);
    co_await Seconds(1);
    ShowView(_bgOld, false);
    // The extra effect comes last, over the finished place, and is left out on low-tier devices.
    if (!IsLowTier()) Show(_eff3, true);
}

// ---- The bird ----

Routine RescueHelpScene::BirdStory(int levelId) {
    if (levelId == 1) {
        AudioMgr::PlaySound("LevelScene/Save_bird_close_pliers");
        Loop(_spineOld, "idle2");
        Loop(_spineNew, "idle2");
        Loop(_spine1, "idle2");
        if (_spine2) {
            // Not done with ResetAndShow, because "active" has to loop here until the view is
            // hidden. That happens after 0.417 + 0.55 + 0.5 + 0.533, or about 2 seconds.
            _spine2->Reinitialize();
            _spine2->node->SetActive(true);
            _spine2->Play("active", true, 0);
        }
        co_await Seconds(0.41666666f);
        Show(_eff1, true);
        co_await Seconds(0.55f);
        Show(_eff2, true);
        co_await Seconds(0.5f);
        Show(_eff3, true);
        co_await Seconds(0.53333336f);
        ShowView(_spine2, false);
        if (_spine1) _spine1->Play("idle3", false, 0);
        Show(_eff4, true);
        co_await Seconds(0.6f);
        Loop(_spineOld, "idle3");
        // Gives _spineOld a frame in its new clip before _spineNew disappears, so the two changes
        // do not fall in the same frame.
        co_await NextFrame();
        ShowView(_spineNew, false);
        co_await Seconds(0.083333336f);
        ShowView(_spine1, false);
    } else if (levelId == 2) {
        AudioMgr::PlaySound("LevelScene/Save_bird_medicine");
        // The finale replaces this level's own clip instead of following it, unlike in the fox's
        // and rabbit's stories. It plays "active5_6" whether the bird was resting in "idle4" or
        // "idle5".
        if (IsFinishLevel(3)) {
            co_await BirdFinale();
        } else {
            ThenLoop(_spineOld, "active3_4", "idle4");
            co_await Seconds(1.5f);
        }
    } else {
        AudioMgr::PlaySound("LevelScene/Save_bird_eat");
        if (IsFinishLevel(2)) {
            co_await BirdFinale();
        } else {
            ThenLoop(_spineOld, "active3_5", "idle5");
            co_await Seconds(1.5f);
        }
    }
    ShowNextChoices();
}

// The bird flies off: its whole place slides down out of sight.
Routine RescueHelpScene::BirdFinale() {
    const Ref<Node> holder = _bgOld ? _bgOld->node->Parent() : Ref<Node>();
    const float height = holder ? holder->Size().y : 0;
    Show(_roleChangeEff, true);
    co_await Seconds(0.18f);
    ThenLoop(_spineOld, "active5_6", "idle6");
    if (!IsLowTier()) Show(_eff6, true);
    co_await Seconds(1);
    // The target depends on the height of the background's parent: a height of 1920 gives 1920 -
    // 5250 = -3330. The routine does not wait for the two-second slide.
    if (_bgOld) Tween::AnchoredMoveY(_bgOld->node, height - 5250, 2);
    AudioMgr::PlaySound("LevelScene/Save_bird_fly");
}

// ---- The wolf in the sandstorm ----

Routine RescueHelpScene::WolfStory(int levelId) {
    // The wolf has no finale, so levels 2 and 3 do not ask about each other and each plays the
    // same step in either order.
    if (levelId == 1) {
        StopWeather("LevelScene/Save_wolf_sandstorm");
        AudioMgr::PlaySound("LevelScene/Save_wolf_sunshine");
        ThenLoop(_spineOld, "active1_2", "idle2");
        co_await Seconds(1);
        if (_spine2) _spine2->Play("idle", false, 0);
        co_await Seconds(3);
        // The storm stopped looping four seconds earlier, which leaves its last particles time to
        // fade before the node is hidden.
        Show(_eff1, false);
    } else if (levelId == 2) {
        AudioMgr::PlaySound("LevelScene/Save_wolf_eat");
        Show(_roleChangeEff, true);
        co_await Seconds(0.18f);
        ThenLoop(_spineOld, "active2_3", "idle3");
        if (!IsLowTier()) Show(_eff2, true);
        AudioMgr::PlaySound("LevelScene/Save_General_animal_Conversion");
        co_await Seconds(1.8f);
    } else {
        AudioMgr::PlaySound("LevelScene/Save_wolf_water");
        ResetAndShow(_spine1, "active", "idle");
        ShowView(_spine2, false);
        // No sound is asked for here, because the "active" event of _spine1, started just above,
        // brings it through OnHelperEvent.
        RenewBackground(false);
        co_await Seconds(1);
        ShowView(_bgOld, false);
    }
    ShowNextChoices();
}
