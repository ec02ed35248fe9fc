// The home screen around the decoration room's own moments: a box of rewards handed over to fly, the gift flight
// that clears the screen for a while, and the congratulation when a room is finished.
#include "engine/animation/Animator.h"
#include "engine/animation/Skeleton.h"
#include "engine/render/Canvas.h"
#include "engine/tween/Tween.h"
#include "game/config/RewardConfig.h"
#include "game/core/BezierU.h"
#include "game/core/EventMgr.h"
#include "game/core/ScreenU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/daily_sign/DailySignAlert.h"
#include "game/events/daily_sign/DailySignBAlert.h"
#include "game/home/bars/ResourceBars.h"
#include "game/home/bottom/MainSceneBottomUI.h"
#include "game/home/buttons/MainBtn_Help.h"
#include "game/home/buttons/StartGameBtn.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/PlayerData.h"
#include "game/rewards/layers/FlyRewardGiftBox.h"
#include "game/rewards/layers/FlyRewardGiftBoxAndOpen.h"
#include "game/story/HelpGameData.h"
#include "game/story/HelpGameSceneUI.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

namespace {

// After the sign-in box's flight its window opens again and shows the box claimed.
void ReopenDailySign() {
    // The preloads go into the same queue that the window is opened with.
    const ResQueuePtr queue = ResQueueU::GetQueue();
    DailySignAlert::Preload(queue.get());
    UIMgr::Instance()->ShowAlert<DailySignAlert>(
        DailySignAlert::kKey, Unowned([](Ref<DailySignAlert> window) { window->BoxRewardsBack(); }), {.queue = queue});
}

// Equals 25/60 of a second: the wait between the "backVer" trigger and the return of the hidden
// parts.
constexpr float kVerticalSwitch = 0.41666666f;
// The start button's normal local height. PlaceStartButton compares against this exact value, so
// callers restoring the button must pass the constant itself.
constexpr float kRestStartY = -138.5f;
constexpr float kStartPointYDuringRoomFlight = -217;

// While the room flies its rewards the start button steps down out of the way, by the screen's height.
float StartYDuringRoomFlight() {
    const float height = float(ScreenU::ds_height());
    if (height >= ScreenU::BestSize.y - 100) return -363.4f;
    // Slides evenly between the two fixed heights. At 2110 it gives -327.4 - 36 * 190 / 380 =
    // -345.4, and at 2300 it would reach the upper value of -363.4. The height is a float, so the
    // division keeps its fraction.
    if (height > ScreenU::DesignSize.y) return -327.4f - 36 * (height - 1920) / 380;
    return -327.4f;
}

}

// A copy of the handed-over box on the first alert layer, where the original was; the original hides.
Ref<Node> MainSceneUI::CopyRewardOverHome(Ref<Node> reward) {
    // Without that canvas the copy goes under this screen's own node. The caller takes charge of
    // the copy and must hand it to a layer or destroy it.
    const Ref<Canvas> alerts = UIMgr::Instance()->GetCanvas(UIOrder::Alert1);
    const Ref<Node> copy = Instantiate(reward, alerts ? alerts->node : node);
    // Set after the copy has its new parent, so that it lands on the original's place whatever the
    // canvas's own position.
    copy->SetPosition(reward->Position());
    reward->SetActive(false);
    return copy;
}

// Moves the button and startGameBtnPoint together. The resting height puts the point at 0; any
// other height, such as -345.4, puts it at -217. Either one may be missing without stopping the
// other.
void MainSceneUI::PlaceStartButton(float y) {
    if (startGameBtn) startGameBtn->node->SetLocalPosition({StartGameBtn::kPlace.x, y, 0});
    if (startGameBtnPoint)
        startGameBtnPoint->SetLocalPosition({0, y == kRestStartY ? 0 : kStartPointYDuringRoomFlight, 0});
}

// The room's box flight clears the bars and the buttons round the room; its gift flight also the level pass's button
// and the player's head. Each hides what shows and marks it, and only what it marked shows again.
void MainSceneUI::SetDecorationHidden(bool hidden, bool giftFlight) {
    // Pairs each node with the member flag that remembers its hiding. A part that doesn't exist
    // gives a null node and is skipped in the loop.
    std::vector<std::pair<Ref<Node>, bool*>> parts = {
        {lifeBar ? lifeBar->node : Ref<Node>(), &_isLifeTmpHide},
        {starBar ? starBar->node : Ref<Node>(), &_isStarTmpHide},
        {settingBtn ? settingBtn->node : Ref<Node>(), &_isSettingTmpHide},
        {collectActivityBarParent, &_isCollectBarTmpHide},
        {mainBtn_Help ? mainBtn_Help->node : Ref<Node>(), &_isHelpBtnTmpHide},
        {helpRewardsPoint, &_isHelpRewardsPointTmpHide},
    };
    // Showing covers the longer list whichever flight did the hiding, so callers can pass false
    // for giftFlight when they restore.
    if (giftFlight || !hidden) {
        parts.push_back({mainBtn_LevelPass ? mainBtn_LevelPass->node : Ref<Node>(), &_isLevelPassBtnTmpHide});
        parts.push_back({playerHeadBtn ? playerHeadBtn->node : Ref<Node>(), &_isPlayerHeadBtnTmpHide});
    }
    for (const auto& [part, mark] : parts) {
        if (!part) continue;
        if (hidden) {
            // A part that something else had already hidden gets no mark and stays hidden
            // afterwards. A second hide also leaves the earlier marks untouched, because the parts
            // are inactive by then.
            if (!part->ActiveSelf()) continue;
            part->SetActive(false);
            *mark = true;
        } else if (*mark) {
            // The mark is cleared with the return, so a repeated show changes nothing.
            part->SetActive(true);
            *mark = false;
        }
    }
}

// Begins the box flight from state 2. It leaves the taps blocked and the parts hidden;
// ShowHGSceneCongratulateAlert reverses both.
void MainSceneUI::OnHelpGameFlyBox() {
    if (!animator || animState() == 1) return;
    SetForbidClick(true, 0);
    SetDecorationHidden(true, false);
    // In rooms below 2 the start button disappears altogether, from room 2 on it moves down.
    // ShowHGSceneCongratulateAlert tests the same limit to undo the matching step, so the two must
    // change together.
    if (PlayerData::GetHelpGameData().mCurrentHelpSceneId < 2) {
        if (startGameBtn) startGameBtn->node->SetActive(false);
    } else {
        PlaceStartButton(StartYDuringRoomFlight());
    }
    // Set before the delay, so a second call within the 0.4 seconds returns at the top.
    SetAnimState(1);
    DelayedCall(0.4f, {this, [this] { animator->SetTrigger("showVer"); }});
}

// Unlike the box flight, this leaves the animation state and the tap block alone;
// OnFlyGiftRewardsDone is its counterpart.
void MainSceneUI::OnFlyGiftRewards() {
    if (!animator) return;
    SetDecorationHidden(true, true);
    PlaceStartButton(StartYDuringRoomFlight());
    // Activated before the trigger, since the animation is meant to show what lies under it.
    if (rootObj) rootObj->SetActive(true);
    animator->SetTrigger("showVer");
}

void MainSceneUI::OnFlyGiftRewardsDone() {
    if (!animator) return;
    animator->SetTrigger("backVer");
    // The restoring waits for the backward animation; done at once, the bars and buttons would
    // reappear while it still runs.
    DelayedCall(kVerticalSwitch, {this, [this] {
                                      if (rootObj) rootObj->SetActive(false);
                                      SetDecorationHidden(false, false);
                                      PlaceStartButton(kRestStartY);
                                  }});
}

void MainSceneUI::ShowHGSceneCongratulateAlert(std::optional<float> delay) {
    // Without a delay the steps fall at 2 seconds for the animation and the end talk, about 2.42
    // for the hidden parts and 2.5 for the taps. The taps thus return just after the buttons are
    // back in place.
    const float wait = delay.value_or(2);
    SetForbidClick(true, 0);
    DelayedCall(wait, {this, [this] {
                           // Tested when the wait is over, not when the method is called. If the
                           // screen has already stepped back, nothing is restored here, but the
                           // end talk still follows.
                           if (animator && animState() != 2) {
                               SetAnimState(2);
                               animator->SetTrigger("backVer");
                               DelayedCall(kVerticalSwitch,
                                           {this, [this] {
                                                SetDecorationHidden(false, false);
                                                if (PlayerData::GetHelpGameData().mCurrentHelpSceneId < 2) {
                                                    if (startGameBtn) startGameBtn->node->SetActive(true);
                                                } else {
                                                    PlaceStartButton(kRestStartY);
                                                }
                                            }});
                           }
                           if (curHelpScene) curHelpScene->ShowEndTalk();
                       }});
    // Kept apart from the animation's callbacks, so the block is lifted even when there is no
    // animator or no room to talk.
    DelayedCall(wait + 0.5f, {this, [this] { SetForbidClick(false, 0); }});
}

// The banner of a finished room flies into the decoration button.
void MainSceneUI::HideHGSceneCongratulateAlert(Ref<Node> banner) {
    if (!banner || !rootObj) return;
    // Taken before the banner changes its parent, so the flight starts from where the player saw
    // it.
    const Vec3 start = banner->Position();
    banner->SetParent(rootObj, true);
    // Without a decoration button the end equals the start, and the banner shrinks along a curve
    // that leads back to its own place.
    const Vec3 end = mainBtn_Help ? mainBtn_Help->node->Position() : start;
    // Bends the path up and to the left: from a start of (0, 0) the control point is (-200, 550).
    const Vec3 control = start + Vec3(-200, 550, 0);
    const Ref<Skeleton> title =
        banner->Find("TitleSpine") ? banner->Find("TitleSpine")->GetComponent<Skeleton>() : nullptr;
    const Ref<Skeleton> theme =
        banner->Find("ThemeSpine") ? banner->Find("ThemeSpine")->GetComponent<Skeleton>() : nullptr;
    if (title) title->Play("active_small_2");
    // Kept as a callback because it starts in two ways: directly, or when the theme's animation
    // completes. It holds the positions by value, since this method has returned by then.
    const Callback<> fly = Unowned([banner, start, control, end] {
        // The banner may be gone by the time the animation completes.
        if (!banner) return;
        constexpr float kTime = 0.6f;
        Tween::Scale(banner, 0.3f, kTime);
        Tween::Float(0, 1, kTime,
                     {banner,
                      [banner, start, control, end](float t) {
                          banner->SetPosition(
                              BezierU::CalculateCubicBezierPoint(t, start, Vec3(control.x, control.y, 0), end));
                      }})
            .OnComplete({banner, [banner] {
                             // The funnel event is sent when the banner arrives, not when the
                             // flight begins.
                             EventMgr::RuvEvent("UI_funnel", "Decoration", "NewStory_Button_Show");
                             banner->SetActive(false);
                             Destroy(banner);
                             AudioMgr::PlaySound("MainScene/SFX_PropFlyButton");
                         }});
    });
    // The theme's animation alone holds the flight back; the title plays alongside, and its end is
    // not awaited.
    if (!theme) return fly();
    theme->Play("active_small_1")->completed.Add(Unowned([fly](TrackEntry&) { fly(); }));
}

void MainSceneUI::FlyRewardGiftBox(const Payload& payload) {
    const Ref<Node> box = payload.Get<std::optional<Ref<Node>>>(0).value_or(nullptr);
    if (!box) return;
    // The rewards must be in the payload whenever a box is, as this slot is read without a
    // default. The type, the path and the return type may be left out and become "", "" and -1.
    const RewardConfigSet rewards = payload.Get<RewardConfigSet>(1);
    const std::string boxType = payload.Get<std::optional<std::string>>(2).value_or("");
    const std::string boxPath = payload.Get<std::optional<std::string>>(3).value_or("");
    const int returnType = payload.Get<std::optional<int>>(4).value_or(-1);
    // Made before the layer is requested, so the box stays in view while the layer loads.
    const Ref<Node> copy = CopyRewardOverHome(box);
    // The sign-in's box was granted with its day: its rewards vanish where they stand, and the sign-in window comes
    // back with the box claimed.
    const bool signIn = boxType == "DailySignBox";
    const Callback<> back = signIn ? Callback<>(Unowned([] { ReopenDailySign(); })) : Callback<>();
    // The leading :: is needed: inside this class the plain name means the method, not the layer's
    // class.
    UIMgr::Instance()->ShowAlert<::FlyRewardGiftBox>(
        ::FlyRewardGiftBox::kKey,
        Unowned([copy, rewards, boxType, boxPath, returnType, signIn, back](Ref<::FlyRewardGiftBox> layer) {
            if (layer) layer->ShowRewardLayer(copy, rewards, boxType, boxPath, returnType, true, signIn, {}, back);
        }),
        {.openAnimation = 0,
         .showBlackBgType = boxType == "HelpRewardsBox" ? kOwnMask : kNoMask,
         .loadFailed = Unowned([copy](const std::string&) {
             // No layer came to take over the copy, so it is destroyed here instead of staying on
             // the screen.
             if (copy) Destroy(copy);
         })});
}

void MainSceneUI::FlyRewardBox(const Payload& payload) {
    const Ref<Node> box = payload.Get<std::optional<Ref<Node>>>(0).value_or(nullptr);
    if (!box) return;
    const std::string kind = payload.Get<std::optional<std::string>>(2).value_or("");
    // Tested before the copy is made, so a box of an unknown kind stays visible and untouched.
    if (kind != "HelpSceneBox" && kind != "DailySignBox") {
        DebugEx::LogError("未实现的发奖！");
        return;
    }
    const RewardConfigSet rewards = payload.Get<RewardConfigSet>(1);
    const Ref<Node> copy = CopyRewardOverHome(box);
    // The sign-in's box was granted with the day; its flight ends by lifting the mask that the window kept, so that
    // the queue goes on, whether or not the layer came.
    const Callback<> done =
        kind == "DailySignBox" ? Callback<>(Unowned([] { DailySignBAlert::BoxRewrdsBack(); })) : Callback<>();
    UIMgr::Instance()->ShowAlert<FlyRewardGiftBoxAndOpen>(
        FlyRewardGiftBoxAndOpen::kKey, Unowned([copy, rewards, done](Ref<FlyRewardGiftBoxAndOpen> layer) {
            // A layer receives done and calls it for the flight's end; without a layer it is
            // called right here. For a HelpSceneBox it is empty, hence the test before the call.
            if (layer)
                layer->ShowRewardLayer(copy, rewards, ActivityType::None, false, done);
            else if (done)
                done();
        }),
        {.openAnimation = 0, .showBlackBgType = kNoMask, .loadFailed = Unowned([copy, done](const std::string&) {
                                                             if (copy) Destroy(copy);
                                                             // A failed load must also report the end, or the
                                                             // sign-in's mask would stay and hold up the queue.
                                                             if (done) done();
                                                         })});
}
