/*
 * Shows the climb and plays what a won, lost or timed-out level does to it. SetOpenType is the way
 * in: it copies the saved streak into _curStep, and for the animated openings it saves the new
 * state first, draws the platforms and heads as they stood before, and then sets off timers for
 * the jumps, falls and counters. The later steps read _curStep, because the saved count may
 * already be back at 0. Slot 0 of heads is the player and the other slots are rivals, except in
 * the static lost views, where the player is hidden. Reaching the top leads on to the rewards
 * window, which takes over the pending callback.
 */
#include "game/events/dream_adventure/DreamAdventureAlert.h"

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Groups.h"
#include "engine/scene/Delay.h"
#include "game/ads/ADMgr.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/core/EventMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/ScreenU.h"
#include "game/core/TimeU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/dream_adventure/DreamAdventureClimb.h"
#include "game/events/dream_adventure/DreamAdventureState.h"
#include "game/events/dream_adventure/DreamAdventureWindows.h"
#include "game/home/MainScene.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/screen/LevelSceneUI.h"
#include "game/level/tutorial/GuideMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/profile/UserAvatar.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>

// posArr holds the places where heads stand on a platform, loseArr the places where those that
// miss it come to rest.
FIELDS(DreamJumpPlatform, REQUIRED(root), OPTIONAL(animtor).Clips("StairshakeClip"), REQUIRED(posArr),
       REQUIRED(loseArr), OPTIONAL(btn));
FIELDS(DreamHeadItem, REQUIRED(root),
       OPTIONAL(animtor).Clips("AvatorJumpLeftClip", "AvatorJumpRightClip", "AvatorfallLeftClip",
                               "AvatorfallRightClip"),
       REQUIRED(userAvatar), OPTIONAL(btn));
FIELDS(DreamAdventureAlert, OPTIONAL(_bg), REQUIRED(platforms), REQUIRED(heads), REQUIRED(tapToContinue),
       REQUIRED(tapToContinueBtn), REQUIRED(headsGroup), OPTIONAL(startStageHigh), OPTIONAL(BottomLayout),
       OPTIONAL(TopLayout), OPTIONAL(TopAnimRoot), REQUIRED(winPage), REQUIRED(infoBtn), REQUIRED(winCloseBtn),
       REQUIRED(winMsgTex), REQUIRED(stepTex), REQUIRED(playerTex), REQUIRED(timeTex), REQUIRED(finishTex),
       OPTIONAL(numParticleRoot1), OPTIONAL(numParticleRoot2), OPTIONAL(BoxBtn), REQUIRED(losePage),
       REQUIRED(loseCloseBtn), REQUIRED(loseMsgTex), FIELD(playHeadIconAnim));

namespace {

using namespace DreamAdventure;

constexpr std::string_view kSparklePath = "Assets/Res/Effects/Particle/UI/MainScene/CoinCollectParticle_Hit";
// The pause between the start of a head's clip and its movement. The jump sound waits just as
// long, so it is heard as the head leaves.
constexpr float kHold = 0.16666667f;

// Hands out the saved record itself, so an assignment through it changes the player's data at
// once; SaveData must still follow.
ActivityData& Climb() { return PlayerData::GetActivityData(); }

// The climb also shows over the board that a won or lost level has just hidden, whose mute is for the board's own
// sounds: the window's are heard.
void PlayClimbSound(std::string_view name) { AudioMgr::PlaySound(name, false, true); }

// Eight entries indexed by step: how many players are still in the climb once that step is
// reached.
const std::array<int, 8>& Counts() { return ActivityMgr::dreamAdventureStepWinPlayerCountArr(); }

// The clamp lets a step outside the range show the nearest end's figure instead of reading past
// the array.
std::string CountText(int step) { return Format("{0}/{1}", Counts()[size_t(std::clamp(step, 0, kSteps))], kPlayers); }

// Platforms count from 1 here: 1 is blue and 6 is orange. Another number would make at() throw, so
// PlayPlatformAnim checks the range before it asks.
std::string BreakEffectOf(int k) {
    static constexpr std::array<std::string_view, 6> colours{"blue", "cyan", "green", "Chartreuse", "yellow", "orange"};
    return Format("Assets/Res/Prefabs_remote/UI/DreamAdventure/StairBrokenParticle_{0}", colours.at(size_t(k - 1)));
}

// A remote frame shows as a plain one until the small frames have been fetched.
int ShownBorder(int border) {
    // Border 23, for example, is shown as 23 % 7 = 2 until the download has been recorded; a
    // border that is not remote keeps its number.
    if (ResU::IsHeadBorderRemote(border) && PrefsU::GetInt("kHadDownloadedLowBorderItems", 0) < 1) return border % 7;
    return border;
}

}

void DreamAdventureAlert::Preload(ResQueue&, DreamAdventureOpenType) {}

// ---- Creation and showing ----

void DreamAdventureAlert::OnCreate() {
    BaseAlert::OnCreate();
    CheckTemplate();
    // The player stands in front of the rivals.
    if (!heads.empty()) heads.front()->root->SetAsLastSibling();
    infoBtn->OnClick({this, &DreamAdventureAlert::OnInfoClick});
    winCloseBtn->OnClick({this, &DreamAdventureAlert::OnWinCloseClick});
    loseCloseBtn->OnClick({this, &DreamAdventureAlert::OnLoseCloseClick});
    tapToContinueBtn->OnClick({this, &DreamAdventureAlert::OnContinueClick});
    // The handlers read _curStep when tapped, not when bound, so they follow the opening that
    // SetOpenType chose. A platform at or below the current step stays silent.
    for (int i = 0; i < int(platforms.size()); ++i)
        if (platforms[size_t(i)]->btn)
            platforms[size_t(i)]->btn->OnClick({this, [this, i] {
                                                    if (_curStep < i)
                                                        DebugEx::LogError(LanguageMgr::GetText("2016006"));
                                                }});
    if (BoxBtn) BoxBtn->OnClick(Unowned([] { DebugEx::LogError(LanguageMgr::GetText("2016007")); }));
    for (const Ref<DreamHeadItem>& head : heads)
        if (head->btn)
            head->btn->OnClick(
                {this, [this] { DebugEx::LogError(LanguageMgr::GetText(_curStep != 0 ? "2016009" : "2016005")); }});
}

// Compares the template with the numbers the code counts on, in developer mode alone. It just
// logs: a mismatch does not stop the window from opening.
void DreamAdventureAlert::CheckTemplate() const {
    if (!DebugMgr::IsDevMode()) return;
    if (platforms.size() != size_t(kPlatforms)) {
        DebugEx::LogError("跳台实例数量错误！！！！");
        for (size_t i = 0; i < platforms.size(); ++i) {
            if (platforms[i]->posArr.size() != size_t(kWinPositions))
                DebugEx::LogError(Format("跳台{0}胜利位置数量{1}错误！！！！", i, platforms[i]->posArr.size()));
            if (platforms[i]->loseArr.size() != size_t(kLosePositions))
                DebugEx::LogError(Format("跳台{0}失败位置数量{1}错误！！！！", i, platforms[i]->loseArr.size()));
        }
    }
    if (heads.size() != size_t(kSlots)) DebugEx::LogError("头像实例数量错误！！！！");
}

void DreamAdventureAlert::OnEnable() {
    BaseAlert::OnEnable();
    // The prompt starts hidden on each showing; the animated openings bring it back through
    // PreparePrompt, and the static ones never do.
    tapToContinue->SetActive(false);
    tapToContinueBtn->node->SetActive(false);
    SetUIPosition();
    if (TopAnimRoot) {
        // The top bar is put 800 units above its place and drops in, overshooting a little because
        // of OutBack.
        TopAnimRoot->SetAnchoredPosition(Vec2(0, 800));
        Tween::AnchoredMoveY(TopAnimRoot, 0, 0.43333334f).SetEase(Ease::OutBack);
    }
    // The home screen's interface is hidden as long as this window is enabled, and OnDisable
    // brings it back. Over a level there may be no home scene, hence the check.
    if (const Ref<MainScene> home = MainScene::Instance()) home->ShowMainUI(false, false);
}

void DreamAdventureAlert::OnDisable() {
    if (const Ref<MainScene> home = MainScene::Instance()) home->ShowMainUI(true, false);
    BaseAlert::OnDisable();
}

// Used while the info window is in front: this window disappears from view but is not closed, so
// it can be shown again with its state intact.
void DreamAdventureAlert::Hide(bool hide) {
    if (rootObj) rootObj->SetActive(!hide);
    if (_bg) _bg->SetActive(!hide);
}

// ---- What each opening plays ----

void DreamAdventureAlert::ShowCounters(int step) {
    stepTex->SetTextStr(NumberU::FormatCounts("{0}/{1}", step, kSteps));
    playerTex->SetTextStr(CountText(step));
}

void DreamAdventureAlert::ShowTheEnd(bool ended) {
    // The countdown's pill and clock go with its figures: the words of the end stand in their place alone.
    timeTex->node->Parent()->SetActive(!ended);
    finishTex->node->SetActive(ended);
}

void DreamAdventureAlert::RunCountdown() {
    // The clock is brought back before it is set. In the other order, an end reported at once by
    // OnEnd would be wiped out again by this line.
    ShowTheEnd(false);
    timeTex->SetEndTime_AllowOverTime(Climb().GetActivityInfo(ActivityType::DreamAdventure).EndTime,
                                      {this, &DreamAdventureAlert::OnEnd});
}

void DreamAdventureAlert::OnEnd() { ShowTheEnd(true); }

// Makes the prompt present but unusable: scale 0 and a button that does not answer. OnEscape asks
// the same button, so the escape key is held back until ShowPrompt as well.
void DreamAdventureAlert::PreparePrompt() {
    tapToContinue->SetLocalScale(0);
    tapToContinue->SetActive(true);
    tapToContinueBtn->node->SetActive(true);
    tapToContinueBtn->SetInteractable(false);
}

void DreamAdventureAlert::ShowPrompt() {
    Tween::Scale(tapToContinue, 1, 0.5f).SetEase(Ease::OutBack);
    tapToContinueBtn->SetInteractable(true);
}

void DreamAdventureAlert::SetOpenType(DreamAdventureOpenType openType) {
    _openType = openType;
    // Must be read before SetWinData or SetLoseData below, since both can set the saved count to
    // 0.
    _curStep = Climb().DreamAdventureWinStreakCount;
    const int step = _curStep;
    const auto pages = [this](bool win) {
        winPage->SetActive(win);
        losePage->SetActive(!win);
    };
    switch (openType) {
    case DreamAdventureOpenType::StaticProcess:
        winMsgTex->SetTextOverId(LanguageMgr::GetCountText("2016007", kSteps));
        pages(true);
        InitHeadIcon(step, false);
        InitStep(step);
        RunCountdown();
        ShowCounters(step);
        // The tutorial is offered for a running climb that has no step won yet.
        if (Climb().DreamAdventureState == kClimbing && step == 0) GuideMgr::OpenUI(node->Name());
        break;
    // The saved streak already includes the level just won. With a streak of 3, the window is
    // drawn at step 2 and PlayJumpWin(3) then takes the heads up.
    case DreamAdventureOpenType::WinStepAnim: {
        AudioMgr::StopMusic();
        EventMgr::RuvEvent2("DreamQuest", "K3", Format("Success_{0}", step));
        pages(true);
        // With these two buttons gone, the prompt is the way out, and it works only once the jump
        // has begun.
        infoBtn->node->SetActive(false);
        winCloseBtn->node->SetActive(false);
        PreparePrompt();
        headsGroup->SetAlpha(0);
        // Saved before anything plays, so a player who leaves during the animation still has the
        // top recorded.
        SetWinData();
        if (step >= kSteps) {
            winMsgTex->SetTextId("2016016");
            ShowTheEnd(true);
            EventMgr::RuvEvent2("DreamQuest", "K2", "Success");
            EventMgr::RuvEvent2("DreamQuest", "K2", Format("Success_{0}", Counts()[kSteps]));
        } else {
            winMsgTex->SetTextId("2016015");
            RunCountdown();
        }
        PreLoadNumParticle();
        InitHeadIcon(step - 1, false);
        InitStep(step - 1);
        ShowCounters(step - 1);
        // The heads fade in from 0.63 s to 1.13 s, while the jump is called at 0.95 s, so the
        // first leap overlaps the end of the fade.
        Tween::Fade(headsGroup, 1, 0.5f).SetDelay(0.6333333f);
        DelayedCall(0.95f, {this, [this, step] {
                                // At the top no prompt appears, because PlayJumpWin goes on to the
                                // rewards window by itself.
                                if (step < kSteps) ShowPrompt();
                                PlayJumpWin(std::min(step, kSteps));
                            }});
        PlayShowStep();
        break;
    }
    // Here the streak counts the steps won before the loss. With 2 won, the heads stand on
    // platform 2, the surviving rivals leap to 3, the player falls short of it, and platform 2
    // breaks.
    case DreamAdventureOpenType::LoseAnim:
        AudioMgr::StopMusic();
        EventMgr::RuvEvent2("DreamQuest", "K2", "Fail");
        EventMgr::RuvEvent2("DreamQuest", "K3", Format("Fail_{0}", step));
        pages(false);
        loseMsgTex->SetTextId("2016019");
        loseCloseBtn->node->SetActive(false);
        PreparePrompt();
        headsGroup->SetAlpha(0);
        SetLoseData();
        InitHeadIcon(step, false);
        InitStep(step);
        Tween::Fade(headsGroup, 1, 0.5f);
        DelayedCall(0.5f, {this, [this, step] {
                               ShowPrompt();
                               PlayJumpFail(step + 1);
                           }});
        break;
    // Time ran out without a level being lost, so nobody jumps: the heads are drawn where they
    // stood and the prompt follows after half a second.
    case DreamAdventureOpenType::TimeOutLose:
        AudioMgr::StopMusic();
        EventMgr::RuvEvent2("DreamQuest", "K2", "Fail");
        EventMgr::RuvEvent2("DreamQuest", "K2", "Timeout_Fail");
        EventMgr::RuvEvent2("DreamQuest", "K3", Format("Fail_{0}", step));
        pages(false);
        loseMsgTex->SetTextId("2016026");
        loseCloseBtn->node->SetActive(false);
        PreparePrompt();
        SetTimeOutLoseData();
        InitHeadIcon(step, false);
        InitStep(step);
        DelayedCall(0.5f, {this, &DreamAdventureAlert::ShowPrompt});
        break;
    case DreamAdventureOpenType::StaticWin:
        // SetWinData put the saved streak back to 0, so the step is set by hand. It has to happen
        // before InitHeadIcon, which compares _curStep with kSteps to choose the faces.
        _curStep = kSteps;
        winMsgTex->SetTextId("2016016");
        pages(true);
        InitStep(kSteps);
        InitHeadIcon(kSteps, false);
        ShowCounters(kSteps);
        ShowTheEnd(true);
        break;
    case DreamAdventureOpenType::StaticLose:
    case DreamAdventureOpenType::StaticTimeOutLose:
        pages(false);
        loseMsgTex->SetTextId(openType == DreamAdventureOpenType::StaticLose ? "2016019" : "2016026");
        InitStep(step);
        // The player has fallen out, so slot 0 is hidden as the player and goes to a rival
        // instead.
        InitHeadIcon(step, true);
        break;
    }
}

void DreamAdventureAlert::InitStep(int step) {
    stepTex->SetTextStr(NumberU::FormatCounts("{0}/{1}", step, kSteps));
    // Platforms already left behind are gone: at step 3, platforms 0, 1 and 2 are hidden and the
    // rest stay.
    for (int i = 0; i < int(platforms.size()); ++i) platforms[size_t(i)]->root->SetActive(i >= step);
    if (startStageHigh && step >= 1) startStageHigh->SetActive(true);
}

// The slot says which head on screen is used, the index whose picture and border it wears. The two
// are separate so that InitHeadIcon can shuffle faces without moving the heads' places.
void DreamAdventureAlert::ShowRival(int slot, int index, Ref<Node> place) {
    const Ref<DreamHeadItem> head = heads.at(size_t(slot));
    head->root->SetActive(true);
    head->userAvatar->ForceLowBorder(true);
    head->userAvatar->Init(ActivityMgr::dreamAdventureHeadIconArr().at(size_t(index)),
                           ShownBorder(ActivityMgr::dreamAdventureHeadBorderArr().at(size_t(index))), 0, -99);
    head->root->SetPosition(place->Position());
}

void DreamAdventureAlert::InitHeadIcon(int step, bool isInitFail) {
    playerTex->SetTextStr(CountText(step));
    if (step >= int(platforms.size())) {
        DebugEx::LogError(Format("设置的步数越界；超出平台数据的数量了！step={0}", step));
        return;
    }
    const Ref<DreamJumpPlatform> platform = platforms.at(size_t(step));
    // The number of players left at this step, which limits both the faces to draw from and the
    // heads shown.
    const int count = Counts()[size_t(step)];
    if (!isInitFail) {
        const Ref<DreamHeadItem> player = heads.at(0);
        player->root->SetActive(true);
        player->userAvatar->ForceLowBorder(true);
        player->userAvatar->Init(PlayerData::HeadIconId(), PlayerData::HeadBorderId(), 0, -99);
        // Position 10 belongs to the player; slot 1 stands on 9, slot 2 on 8 and so on down.
        player->root->SetPosition(platform->posArr.at(10)->Position());
    } else {
        heads.at(0)->root->SetActive(false);
    }
    const int first = isInitFail ? 0 : 1;
    std::vector<int> pool;
    // Candidates come from the first 30 stored faces at most. Index 0 is left out when the player
    // is shown, and taking each candidate out of the pool keeps a face from appearing twice.
    for (int index = first; index < std::min(count, 30); ++index) pool.push_back(index);
    VisualRandom::Shuffle(pool);
    for (int slot = first; slot < kSlots && slot < int(heads.size()); ++slot) {
        // With 4 players left, slots 0 to 3 are filled and the remaining heads are hidden.
        if (slot >= std::min(count, kSlots)) {
            heads[size_t(slot)]->root->SetActive(false);
            continue;
        }
        int index = slot;
        // At the top the shuffle is skipped and each slot keeps its own index, so the same winners
        // show again whenever the finished climb is opened.
        if (_curStep != kSteps) {
            if (pool.empty()) {
                heads[size_t(slot)]->root->SetActive(false);
                continue;
            }
            index = pool.front();
            pool.erase(pool.begin());
        }
        // The index counts down from 10, so no slot may exceed 10: the subtraction would go below
        // zero and at() would throw.
        ShowRival(slot, index, platform->posArr.at(size_t(10 - slot)));
    }
}

// ---- The jumps and falls ----

void DreamAdventureAlert::Jump(int slot, Ref<Node> target, float delay, bool withSound) {
    const Ref<DreamHeadItem> head = heads.at(size_t(slot));
    DelayedCall(delay, {this, [this, head, target, withSound] {
                            if (playHeadIconAnim) {
                                if (head->animtor)
                                    head->animtor->Play(head->root->Position().x > target->Position().x
                                                            ? "AvatorJumpLeftClip"
                                                            : "AvatorJumpRightClip");
                                Tween::Sequence()
                                    .AppendInterval(kHold)
                                    .Append(Tween::Move(head->root, target->Position(), 0.4f))
                                    .SetTarget(head->root);
                                if (withSound)
                                    DelayedCall(kHold, Unowned([] { PlayClimbSound("MainScene/Dream_Success_Jump"); }));
                            } else {
                                if (withSound) PlayClimbSound("MainScene/Dream_Success_Jump");
                                Tween::Jump(head->root, target->Position(), 1, 1, 0.5f);
                            }
                        }});
}

// Unlike Jump, the clip's side depends on where the landing place lies relative to the platform,
// not to the head. The move uses the same pause and length, so falls and jumps keep the same
// rhythm.
void DreamAdventureAlert::Fall(int slot, Ref<Node> target, Ref<Node> platform, float delay) {
    const Ref<DreamHeadItem> head = heads.at(size_t(slot));
    DelayedCall(delay, {this, [head, target, platform] {
                            if (head->animtor)
                                head->animtor->Play(target->Position().x < platform->Position().x
                                                        ? "AvatorfallLeftClip"
                                                        : "AvatorfallRightClip");
                            Tween::Sequence()
                                .AppendInterval(kHold)
                                .Append(Tween::Move(head->root, target->Position(), 0.4f))
                                .AppendInterval(0.8333333f)
                                .SetTarget(head->root);
                        }});
}

void DreamAdventureAlert::PlayJumpWin(int step) {
    // Step 0 is the starting place, which nobody can jump onto.
    if (step < 1 || step > kSteps) {
        DebugEx::LogError(Format("获胜后等级step:{0} 应该（0，{1}]", step, kSteps));
        return;
    }
    // The slots are shared out in order: climbers first, beginning with the player, then fallers,
    // and the heads after those are hidden. With 6 climbers and 3 fallers, slots 0 to 5 climb and
    // 6 to 8 fall.
    const StepMove move = MoveOnto(Counts(), step, false);
    for (int slot = move.fallers + move.climbers; slot < int(heads.size()); ++slot)
        heads[size_t(slot)]->root->SetActive(false);
    if (step >= int(platforms.size())) {
        DebugEx::LogError(Format("跳台{0}不存在", step));
    } else {
        const Ref<DreamJumpPlatform> target = platforms[size_t(step)];
        for (int l = 0; l < move.climbers; ++l) {
            // The player leaps at once and the rivals follow: slot 1 after 0.15 s, slot 3 after
            // 0.35 s, slot 4 after 0.4 s. The whole-number division adds an extra 0.1 s for each
            // further group of three.
            const float delay = l == 0 ? 0 : 0.05f * float(l) + 0.1f + 0.1f * float(l / 3);
            // Sound comes with slots 0 to 2; the later heads jump silently.
            Jump(l, target->posArr.at(size_t(10 - l)), delay, l <= 2);
        }
        if (target->loseArr.empty()) {
            DebugEx::LogError(Format("跳台{0}没有失败位置", step));
        } else {
            const int f = move.fallers;
            // The moment the falls are timed from, later when more heads fall. Five fallers give
            // 0.03 + 0.7 + 0.1 + 0.133, about 0.96 s; max keeps the grouped part at 0 for one or
            // two.
            const float at = float(f - 2) * 0.01f + 0.7f + 0.1f * float(std::max(f - 2, 0) / 3) + 0.13333334f;
            // The platform just left starts to shake 0.3 s after the falls begin. On the first
            // step there is no numbered platform behind, so startStageHigh is switched on instead;
            // that timer belongs to the stage node.
            if (step > 1)
                DelayedCall(at + 0.5f, {this, [this, step] { PlayPlatformAnim(step - 1); }});
            else if (startStageHigh)
                DelayedCall(at + 1.0f, {startStageHigh, [stage = startStageHigh] { stage->SetActive(true); }});
            DelayedCall(at + 0.2f,
                        {this, [this, f, move, target] {
                             DelayedCall(kHold, Unowned([] { PlayClimbSound("MainScene/Dream_Success_Jump"); }));
                             DelayedCall(1.3166667f, Unowned([] { PlayClimbSound("MainScene/Dream_Failed_Jump"); }));
                             // Fallers are taken from the last slot backwards, and no more of them
                             // than there are places in loseArr: with 6 climbers and 3 fallers,
                             // slots 8, 7 and 6.
                             for (int k = 0; k < f && k < int(target->loseArr.size()); ++k)
                                 Fall(move.climbers + f - 1 - k, target->loseArr[size_t(k)], target->posArr.at(0), 0);
                         }});
        }
    }
    // Below the top the work is done, and the prompt takes the player on.
    if (_curStep < kSteps) return;
    // The rewards window is loaded now so that the three seconds of animation cover the wait.
    UIMgr::Instance()->PreLoadUI(kRewardsKey);
    if (const Ref<LevelSceneUI> level = LevelSceneUI::Instance()) level->HideUI();
    if (const Ref<ILevelLogic> logic = ILevelLogic::Instance()) logic->HideChess();
    // AutoGetRewards has to run first: it sets the paid coins and hands over the callback before
    // the rewards window opens. It also closes this window, so the call after it uses none of this
    // window's members.
    DelayedCall(3, {this, [this] {
                        AutoGetRewards();
                        UIMgr::Instance()->ShowAlert(
                            kRewardsKey, {.openAnimation = 0, .showBlackBgType = 1, .queue = ResQueueU::GetQueue()});
                    }});
}

// The step passed in is the one the player failed to reach, one above the streak.
void DreamAdventureAlert::PlayJumpFail(int step) {
    if (step >= 8 || step < 1) {
        DebugEx::LogError(Format("获胜后等级step:{0} 应该[0, {1})", step, kSteps));
        return;
    }
    const StepMove move = MoveOnto(Counts(), step, true);
    if (step >= int(platforms.size())) return DebugEx::LogError(Format("跳台{0}不存在", step));
    const Ref<DreamJumpPlatform> target = platforms[size_t(step)];
    // Starts at slot 1, because the player in slot 0 does not make this jump. Slot 1 leaves after
    // 0.51 s and slot 3 after 0.63 s.
    for (int j = 1; j <= move.climbers && j < int(heads.size()); ++j)
        Jump(j, target->posArr.at(size_t(10 - j)), 0.01f * float(j) + 0.5f + 0.1f * float(j / 3), j <= 2);
    if (target->loseArr.empty()) return DebugEx::LogError(Format("跳台{0}没有失败位置", step));
    const int f = move.fallers;
    // Same pattern as in PlayJumpWin with a later base: five fallers give 0.03 + 1.0 + 0.1 + 0.3 =
    // 1.43 s.
    const float at = float(f - 2) * 0.01f + 1.0f + 0.1f * float(std::max(f - 2, 0) / 3) + 0.3f;
    if (step > 1) DelayedCall(at + 0.5f, {this, [this, step] { PlayPlatformAnim(step - 1); }});
    DelayedCall(at + 0.2f, {this, [this, f, move, target] {
                                DelayedCall(kHold, Unowned([] { PlayClimbSound("MainScene/Dream_Success_Jump"); }));
                                DelayedCall(1.3166667f, Unowned([] { PlayClimbSound("MainScene/Dream_Failed_Jump"); }));
                                // The fallers include the player, hence f - 1, and at most two
                                // rivals fall alongside. With 6 climbers and 3 fallers, slots 8
                                // and 7 go; the min keeps the slot within the heads that exist.
                                for (int k = 0; k < f - 1 && k < 2; ++k) {
                                    const int slot = std::min(move.climbers + f - 1 - k, int(heads.size()) - 1);
                                    Fall(slot, target->loseArr.at(size_t(k)), target->posArr.at(0), 0);
                                }
                                // The player lands on the third place, which the two rivals leave
                                // free, so loseArr needs at least three entries or at() throws.
                                Fall(0, target->loseArr.at(2), target->posArr.at(0), 0);
                            }});
}

// Shakes a platform for a second, then swaps it for its breaking effect. Platform 0 has no effect
// and is left alone, as is a number above 6.
void DreamAdventureAlert::PlayPlatformAnim(int k) {
    if (k < 1 || k > 6 || k >= int(platforms.size())) return;
    const std::string path = BreakEffectOf(k);
    AddNeedUnloadPath(path);
    // Asked for a second ahead, so the effect has time to load before the platform disappears.
    ResU::LoadAsset<Template>(path, {});
    PlayClimbSound("MainScene/Dream_Fragmentation");
    const Ref<DreamJumpPlatform> platform = platforms[size_t(k)];
    if (platform->animtor) platform->animtor->Play("StairshakeClip");
    DelayedCall(1, {this, [platform, path] {
                        PlayClimbSound("MainScene/Dream_Path_Fragmentation");
                        platform->root->SetActive(false);
                        // The effect hangs from the platform's parent: under the platform itself
                        // it would be hidden along with it.
                        const Ref<Node> parent = platform->root->Parent();
                        const Vec3 at = platform->animtor ? platform->animtor->node->Parent()->Position()
                                                          : platform->root->Position();
                        // The position is captured by value, so this callback needs no owner and
                        // may arrive after the window has gone. A failed load can pass a null
                        // node, hence the check.
                        ResU::Instantiate(path, parent, Unowned([at](const std::string&, Ref<Node> made) {
                                              if (made) made->SetPosition(at);
                                          }));
                    }});
}

void DreamAdventureAlert::PreLoadNumParticle() {
    for (const Ref<Node>& anchor : {numParticleRoot1, numParticleRoot2}) {
        if (!anchor) continue;
        // The anchor is switched off before the sparkle is put under it, so the effect stays
        // unseen until a counter switches the anchor on.
        anchor->SetActive(false);
        AddNeedUnloadPath(kSparklePath);
        ResU::Instantiate(std::string(kSparklePath), anchor);
    }
}

// ---- The counters after a won level ----

void DreamAdventureAlert::PlayShowStep() {
    const int step = _curStep;
    DelayedCall(
        1.4333333f,
        {this, [this, step] {
             Tween::Sequence()
                 .Append(Tween::Scale(stepTex->node, 1.3f, 0.3f).SetEase(Ease::OutBack))
                 .AppendCallback(
                     {this, [this, step] { stepTex->SetTextStr(NumberU::FormatCounts("{0}/{1}", step, kSteps)); }})
                 .AppendInterval(0.1f)
                 .Append(Tween::Scale(stepTex->node, 1, 0.2f).SetEase(Ease::InBack))
                 .AppendCallback({this,
                                  [this] {
                                      PlayClimbSound("MainScene/SFX_PropAppear");
                                      if (numParticleRoot1) numParticleRoot1->SetActive(true);
                                      DelayedCall(0.033333335f, {this, &DreamAdventureAlert::PlayShowPlayerCount});
                                  }})
                 .SetTarget(stepTex->node);
         }});
}

void DreamAdventureAlert::PlayShowPlayerCount() {
    Tween::Scale(playerTex->node, 1.3f, 0.3f).SetEase(Ease::OutBack).OnComplete({this, [this] {
                                                                                     StartRoutine(
                                                                                         PlayerCountStartChange());
                                                                                 }});
}

Routine DreamAdventureAlert::PlayerCountStartChange() {
    // Kept at 1 or more so that step - 1 is a valid index into the counts.
    const int step = std::clamp(_curStep, 1, kSteps);
    const int a = Counts()[size_t(step - 1)], b = Counts()[size_t(step)];
    float t = 0;
    // Runs for about one second at whatever frame rate, as t adds up real frame times. Going from
    // 50 players to 30, halfway shows 50 - 10 = 40; int() drops the fraction.
    while (t < 1) {
        co_await NextFrame();
        t += Time::Delta();
        playerTex->SetTextStr(
            NumberU::FormatCounts("{0}/{1}", int(std::clamp(t, 0.0f, 1.0f) * float(b - a) + float(a)), kPlayers));
    }
    playerTex->SetTextStr(NumberU::FormatCounts("{0}/{1}", b, kPlayers));
    co_await Tween::Scale(playerTex->node, 1, 0.2f).SetEase(Ease::InBack);
    PlayClimbSound("MainScene/SFX_PropAppear");
    if (numParticleRoot2) numParticleRoot2->SetActive(true);
}

// ---- The climb's state ----

void DreamAdventureAlert::SetWinData() {
    ActivityData& data = Climb();
    // Does nothing below the top, and a repeated call finds the state already changed. The streak
    // returns to 0 here, which is why the window works from _curStep.
    if (data.DreamAdventureState != kClimbing || data.DreamAdventureWinStreakCount != kSteps) return;
    data.DreamAdventureState = kTopReached;
    data.DreamAdventureWinStreakCount = 0;
    data.DreamAdventureNextTime = 0;
    data.DreamAdventureInGame = false;
    data.SaveData();
}

void DreamAdventureAlert::SetLoseData() {
    ActivityData& data = Climb();
    // A climb that has reached the last step can no longer be lost, and one that is not running is
    // left as it is.
    if (data.DreamAdventureState != kClimbing || data.DreamAdventureWinStreakCount >= kSteps) return;
    data.DreamAdventureInGame = false;
    data.DreamAdventureState = kReady;
    // The wait before the next climb counts from this moment, in milliseconds.
    data.DreamAdventureNextTime = TimeU::Now() + kCoolDownMs;
    if (PrefsU::GetInt(kCoolDownAnnouncedKey, 0) != 0) PrefsU::SetInt(kCoolDownAnnouncedKey, 0);
    data.DreamAdventureWinStreakCount = 0;
    data.SaveData();
}

// Differs from a lost level in two ways: no cool-down is set, and the streak is kept, so
// StaticTimeOutLose can still draw the step where time ran out.
void DreamAdventureAlert::SetTimeOutLoseData() {
    ActivityData& data = Climb();
    if (data.DreamAdventureState != kClimbing || data.DreamAdventureWinStreakCount >= kSteps) return;
    data.DreamAdventureState = kTimedOut;
    data.DreamAdventureNextTime = 0;
    data.DreamAdventureInGame = false;
    data.SaveData();
}

// The share is paid only to a climb that is waiting for it (state 7), so a second opening or a late jump pays nothing.
void DreamAdventureAlert::AutoGetRewards() {
    DreamAdventureRewardsAlert::paidCoins = ReceivePrize(false);
    OnCloseBtn();
    // Whatever was waiting for this window now waits for the rewards window. The member is emptied
    // explicitly, since a moved-from callback need not be empty.
    if (staticCallback) {
        DreamAdventureRewardsAlert::staticCallback = std::move(staticCallback);
        staticCallback = {};
    }
}

// ---- Buttons ----

void DreamAdventureAlert::OnContinueClick() {
    if (staticCallback) {
        // Taken out of the member before it is called, so it runs once and may set a new one
        // itself. OnCloseBtn is not called on this path.
        Callback<> next = std::move(staticCallback);
        staticCallback = {};
        next();
        return;
    }
    OnCloseBtn();
}

void DreamAdventureAlert::OnWinCloseClick() {
    OnCloseBtn();
    ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
}

void DreamAdventureAlert::OnLoseCloseClick() { OnWinCloseClick(); }

void DreamAdventureAlert::OnInfoClick() {
    Hide(true);
    if (const Ref<MainScene> home = MainScene::Instance()) home->ShowMainUI(true, false);
    DreamAdventureInfoAlert::PreLoad();
    // Should the info window fail to load, this window is shown again, so the player is not left
    // without either.
    UIMgr::Instance()->ShowAlert(
        kInfoKey,
        {.openAnimation = 0, .showBlackBgType = 1, .loadFailed = {this, [this](const std::string&) { Hide(false); }}});
}

void DreamAdventureAlert::OnEscape() {
    switch (_openType) {
    case DreamAdventureOpenType::WinStepAnim:
    case DreamAdventureOpenType::LoseAnim:
    case DreamAdventureOpenType::TimeOutLose:
        // During an animated opening the escape key counts as a tap on the prompt, and only once
        // the prompt answers. At the top it never does, so the key is ignored until the rewards
        // window comes.
        if (tapToContinueBtn->Interactable() && tapToContinueBtn->node->ActiveInHierarchy()) OnContinueClick();
        return;
    case DreamAdventureOpenType::StaticProcess:
    case DreamAdventureOpenType::StaticWin: return OnWinCloseClick();
    case DreamAdventureOpenType::StaticLose:
    case DreamAdventureOpenType::StaticTimeOutLose: return OnLoseCloseClick();
    }
}

// ---- Layout by the screen's height ----

void DreamAdventureAlert::SetUIPosition() {
    const int h = ScreenU::ds_height();
    // Tall screens keep the template's layout, as does a template without both layout nodes.
    if (h > 2299 || !TopLayout || !BottomLayout) return;
    const Ref<ADMgr> ads = ADMgr::Instance();
    const bool banner = ads && ads->isCanShowBanner();
    const int notch = ScreenU::GetNotchHeight();
    float scale = 0.9f;
    if (h >= 2040) {
        // From 2040 to 2299 the top bar sits at least 80 down: a notch of 50 still gives 80, one
        // of 100 gives 100. The scale stays at 0.9.
        TopLayout->SetAnchoredPosition(Vec2(TopLayout->AnchoredPosition().x, -float(std::max(notch, 80))));
        if (!banner) BottomLayout->SetAnchoredPosition(Vec2(0, 0));
    } else if (h > 1728) {
        TopLayout->SetAnchoredPosition(Vec2(TopLayout->AnchoredPosition().x, -float(notch)));
        // A banner keeps the bottom bar where the template put it and costs some scale: 0.78 with
        // a notch, 0.85 without. With no banner the bar moves to the edge and the scale is 0.85 or
        // 0.9.
        if (banner) {
            scale = notch > 0 ? 0.78f : 0.85f;
        } else {
            BottomLayout->SetAnchoredPosition(Vec2(0, 0));
            scale = notch > 0 ? 0.85f : 0.9f;
        }
    } else {
        TopLayout->SetAnchoredPosition(Vec2(TopLayout->AnchoredPosition().x, -float(notch)));
        if (!banner) BottomLayout->SetAnchoredPosition(Vec2(0, 0));
        // Neither banner nor notch gives 0.9, both together 0.78, and one alone 0.85.
        scale = !banner && notch == 0 ? 0.9f : banner && notch > 0 ? 0.78f : 0.85f;
    }
    TopLayout->SetLocalScale(scale);
    BottomLayout->SetLocalScale(scale);
}
