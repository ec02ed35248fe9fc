/*
 * Runs one rescue story from its first choice to its payout. A choice hides the bar, stores its
 * level and asks for a board. When that board ends, OnFinishedLevel records a win as a bit and
 * hands over to the story routine, whose last step brings the bar back through ShowNextChoices.
 * The third win pays the coins at once and opens the success window after a delay. The stored
 * scene id selects the story, also in the handlers that turn skeleton clip events into effects and
 * sounds.
 */
#include "game/rescue/ui/RescueHelpScene.h"

#include "engine/animation/Skeleton.h"
#include "engine/core/Format.h"
#include "engine/particles/Particles.h"
#include "engine/render/Graphic.h"
#include "engine/render/Image.h"
#include "engine/scene/Delay.h"
#include "engine/tween/Tween.h"
#include "game/config/LevelTables.h"
#include "game/config/RewardConfig.h"
#include "game/core/DeviceU.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/kinds/ItemId.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/launch/Loading_New.h"
#include "game/level/tutorial/GuideMgr.h"
#include "game/player/PlayerData.h"
#include "game/rescue/RescueLevelLogic.h"
#include "game/rescue/ui/RescueSceneUI.h"
#include "game/social/TeamHelper.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

// An optional view may be absent from a story's template, so the code tests it before use. The
// bar, its three buttons and _pos1 are used without a test and must be set in each template.
FIELDS(RescueHelpScene, OPTIONAL(_bgOld), OPTIONAL(_bgNew), REQUIRED(_spineOld), OPTIONAL(_spineNew), OPTIONAL(_spine1),
       OPTIONAL(_spine2), OPTIONAL(_spine3), OPTIONAL(_img1), OPTIONAL(_roleChangeEff),
       LEFT_OUT(_itemShowEff, "no step of the rescue scenes touches it"), OPTIONAL(_eff1), OPTIONAL(_eff2),
       OPTIONAL(_eff3), OPTIONAL(_eff4), OPTIONAL(_eff5), OPTIONAL(_eff6), REQUIRED(_btnObj), REQUIRED(_btn1),
       REQUIRED(_btn2), REQUIRED(_btn3), REQUIRED(_pos1), OPTIONAL(_pos2), OPTIONAL(_pos3), FIELD(_finishedTime),
       HANDLER(OnBtn1Click), HANDLER(OnBtn2Click), HANDLER(OnBtn3Click));

namespace {

constexpr std::string_view kRenewalSound = "LevelScene/Save_General_Scene_Renewal";
constexpr std::string_view kConversionSound = "LevelScene/Save_General_animal_Conversion";
constexpr std::string_view kRescueRewardRow = "6"; // the rescue difficulty

// Gives 0 when no rescue level is running. No story has that id, so SetUpScene and OnFinishedLevel
// return early on it and PlayWeather stays silent.
int RunningScene() {
    const Ref<RescueLevelLogic> level = RescueLevelLogic::Instance();
    return level ? level->rescueSceneId() : 0;
}

void PlayBGM() {
    if (const Ref<RescueLevelLogic> level = RescueLevelLogic::Instance()) level->PlayBGM();
}

}

// ---- Life ----

void RescueHelpScene::OnEnable() {
    ObserverMgr::addObserver("LoadingUI_Close", {this, &RescueHelpScene::OnLoadingClose});
}

void RescueHelpScene::OnDisable() {
    ObserverMgr::RemoveObserver("LoadingUI_Close", {this, &RescueHelpScene::OnLoadingClose});
    ListenToClips(false);
}

void RescueHelpScene::Init() { Init(RunningScene()); }

void RescueHelpScene::Init(int sceneId) {
    _isAllFinished = false;
    _curSceneId = sceneId;
    SetUpScene(_curSceneId);
    // While the loading screen is up, the guide, the weather and the music wait for the
    // "LoadingUI_Close" notice, whose handler takes these same steps.
    if (Loading_New::isOnShow()) return;
    LoadingClosed(_curSceneId);
    PlayBGM();
}

void RescueHelpScene::OnLoadingClose() {
    _curSceneId = RunningScene();
    LoadingClosed(_curSceneId);
    PlayBGM();
}

// ---- Choices ----

void RescueHelpScene::Choose(int levelId) {
    _btnObj->SetActive(false);
    // OnFinishedLevel is told only whether the board was won, so the level has to be kept here
    // until then.
    _curLevelId = levelId;
    ObserverMgr::notifyObserver("CreateLevelMap", levelId);
}

void RescueHelpScene::HideBtns() { _btnObj->SetActive(false); }

bool RescueHelpScene::Offers(int levelId) const {
    const Ref<ButtonEx> buttons[] = {_btn1, _btn2, _btn3};
    return _btnObj->ActiveSelf() && levelId >= 1 && levelId <= 3 && buttons[levelId - 1]->node->ActiveSelf();
}

void RescueHelpScene::ShowNextChoices() {
    _btnObj->SetActive(true);
    // Level 1 opens levels 2 and 3 together, and these can be won in either order. With 1 and 3
    // won the row is {false, true, false}; with all three won the bar is active but shows no
    // button.
    const bool offered[] = {!IsFinishLevel(1), IsFinishLevel(1) && !IsFinishLevel(2),
                            IsFinishLevel(1) && !IsFinishLevel(3)};
    const Ref<ButtonEx> buttons[] = {_btn1, _btn2, _btn3};
    for (int i = 0; i < 3; ++i) {
        const Ref<Node> button = buttons[i]->node;
        button->SetActive(offered[i]);
        if (!offered[i]) continue;
        button->SetLocalScale(0);
        Tween::Scale(button, 0.8f, 0.5f);
    }
}

Ref<Node> RescueHelpScene::GetTargetPos(int idx) const {
    if (idx == 2 && _pos2) return _pos2;
    if (idx == 3 && _pos3) return _pos3;
    return _pos1;
}

void RescueHelpScene::OnFinishedLevel(bool isSuccess) {
    // The win is recorded before the story starts, because the story asks IsFinishLevel about the
    // other levels to decide whether this step ends in the finale. It also counts when the scene
    // id is out of range and no story follows.
    if (isSuccess) SetFinishLevelState(_curLevelId);
    if (_curSceneId < 1 || _curSceneId > kSceneCount) return;
    if (isSuccess) return StartStory(_curSceneId, _curLevelId);
    // The board's end silenced every sound; the hazard lasts until the first board is won.
    if (!IsFinishLevel(1)) PlayWeather(_curSceneId);
    ShowNextChoices();
}

void RescueHelpScene::SetFinishLevelState(int levelId) {
    // Levels 1, 2 and 3 set the values 2, 4 and 8, so the rescue is complete at 14. Until then the
    // method ends at the next line and nothing is paid.
    _finishLvState |= 1 << levelId;
    if (!(IsFinishLevel(1) && IsFinishLevel(2) && IsFinishLevel(3))) return;
    _isAllFinished = true;
    GameMgr::isNeedFlyCoinOrStar = true;
    GameMgr::lastLevelHadGetCoinCount = PayTheRescue(_curSceneId);
    if (const Ref<RescueSceneUI> screen = RescueSceneUI::Instance()) screen->ShowFinished();
    // The activity call stands left of the || so that it runs for each completed rescue; the
    // unlocked level is looked at only when that call returns false.
    if (ActivityMgr::CollectActivityItems_Rescue() || GameMgr::unlockedNextLevelId)
        TeamHelper::UpdateUserData(true, false);
    // The delay leaves the last story step time to play. The coins are already paid by then, and
    // the callback captures nothing of this component.
    Delay(_finishedTime, Unowned([] {
              UIMgr::Instance()->ShowAlert(kSuccessKey, {.openAnimation = 1, .showBlackBgType = kOwnMask});
          }));
}

int RescueHelpScene::PayTheRescue(int sceneId) {
    constexpr int64_t kTheRun = 1;
    const int level = PlayerData::MaxUnlockLevelId();
    int coins = 0;
    // The same rescue paid on the account's other device, whose note came with its copy, is played here for nothing
    // more.
    const bool paidElsewhere = PlayerData::IsRunPaid(ActivityType(kPaymentsKind), level, kTheRun);
    // The result stays 0 when the table has no such row or this level is already marked as paid.
    // With BaseCoins at 100 and no mark, 100 is granted, noted and returned.
    if (const LevelRewardVo* reward = LevelRewardCFG::getVo(std::string(kRescueRewardRow)); reward && !paidElsewhere) {
        coins = reward->BaseCoins;
        PlayerData::GrantCoins(coins);
        if (coins > 0)
            PlayerData::NoteRunPaid(ActivityType(kPaymentsKind), Format("{0}_{1}", int(ItemId::GoldCoin), coins), level,
                                    kTheRun);
    }
    // Written even when no coins were paid, so the rescue still counts as played at this level.
    PlayerData::SetLastRescueLevelId(level);
    PlayerData::SetLastRescueSceneId(sceneId);
    return coins;
}

// ---- Sounds and views ----

void RescueHelpScene::PlayEventSound(std::string_view sound) {
    if (!_isAllFinished) AudioMgr::PlaySound(sound);
}

void RescueHelpScene::Show(Ref<Node> target, bool shown) {
    if (target) target->SetActive(shown);
}

void RescueHelpScene::ShowView(Ref<Skeleton> view, bool shown) {
    if (view) view->node->SetActive(shown);
}

void RescueHelpScene::ShowView(Ref<Graphic> view, bool shown) {
    if (view) view->node->SetActive(shown);
}

// Restarts a view that may be hidden or have played before, and shows it. Without a looped clip it
// plays `once` and queues nothing after it.
void RescueHelpScene::ResetAndShow(Ref<Skeleton> view, std::string_view once, std::string_view looped) {
    if (!view) return;
    view->Reinitialize();
    view->node->SetActive(true);
    if (looped.empty()) {
        view->Play(once, false, 0);
        return;
    }
    view->Play(once, false, 0);
    view->Queue(looped, true);
}

// The sound is cut at once, but the particles only stop looping, so those in the air can run out.
// The stories hide _eff1 themselves some seconds later.
void RescueHelpScene::StopWeather(std::string_view sound) {
    AudioMgr::StopSound(sound);
    if (!_eff1) return;
    for (const Ref<Particles>& particles : _eff1->GetComponentsInChildren<Particles>(true))
        particles->SetLooping(false);
}

// Cross-fades the backgrounds over one second. The new one is made transparent before its fade, or
// it would start at full strength. The old one stays active at zero alpha, so callers wait a
// second and then hide it.
void RescueHelpScene::RenewBackground(bool withSound) {
    if (_bgOld) Tween::Fade(_bgOld, 0, 1);
    if (_bgNew) {
        _bgNew->node->SetActive(true);
        _bgNew->SetColor(Color::White().WithAlpha(0));
        Tween::Fade(_bgNew, 1, 1);
    }
    if (withSound) AudioMgr::PlaySound(kRenewalSound);
}

void RescueHelpScene::ListenToClips(bool listening) {
    const auto listen = [listening](Ref<Skeleton> view, Callback<TrackEntry&, const std::string&> handler) {
        if (!view) return;
        // Removing first keeps one handler per view when a scene is set up again; two would play
        // each clip sound twice.
        view->EventFired().Remove(handler);
        if (listening) view->EventFired().Add(handler);
    };
    listen(_spineOld, {this, &RescueHelpScene::OnOldEvent});
    listen(_spineNew, {this, &RescueHelpScene::OnNewEvent});
    listen(_spine1, {this, &RescueHelpScene::OnHelperEvent});
}

// The effects that clips call for show even after the last win; only their sounds stop.
void RescueHelpScene::OnOldEvent(TrackEntry&, const std::string& name) {
    // The same event name differs by story: "active" shows _eff6 for the fox, shows _eff5 with a
    // sound for the bird, and does nothing for the rabbit or the wolf.
    switch (_curSceneId) {
    case 1:
        if (name == "Struggle") {
            Show(_eff2, true);
            PlayEventSound("LevelScene/Save_fox_sad");
        } else if (name == "active") {
            Show(_eff6, true);
        } else if (name == "idle") {
            PlayEventSound("LevelScene/Save_fox_sad2");
        }
        break;
    case 2:
        if (name == "idle") PlayEventSound("LevelScene/Save_Rabbit_sad");
        break;
    case 3:
        if (name == "active") {
            Show(_eff5, true);
            PlayEventSound(kConversionSound);
        } else if (name == "idle") {
            PlayEventSound("LevelScene/Save_bird_standby");
        }
        break;
    case 4:
        if (name == "idle1") PlayEventSound("LevelScene/Save_wolf_sad");
        if (name == "idle2") PlayEventSound("LevelScene/Save_wolf_happy");
        if (name == "idle3") PlayEventSound("LevelScene/Save_wolf_stick_out_tongue");
        break;
    default: break;
    }
}

void RescueHelpScene::OnNewEvent(TrackEntry&, const std::string& name) {
    if (name != "idle") return;
    // The rabbit listens only once it has changed.
    if (_curSceneId == 2 && IsFinishLevel(2)) PlayEventSound("LevelScene/Save_Rabbit_happy");
    if (_curSceneId == 3) PlayEventSound("LevelScene/Save_bird_close_screams");
}

void RescueHelpScene::OnHelperEvent(TrackEntry&, const std::string& name) {
    // Level 3 of the wolf's story plays this "active" clip, and its event brings the renewal sound
    // that the story itself leaves out. If level 3 is the last win, the effect still shows but
    // PlayEventSound holds the sound back.
    if (_curSceneId != 4 || name != "active" || !IsFinishLevel(3)) return;
    Show(_eff3, true);
    PlayEventSound(kRenewalSound);
}
