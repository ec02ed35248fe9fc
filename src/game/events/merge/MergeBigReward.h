// The big reward at the end of a board's strip of levels (the farm's, the door board's), built once: the gift box and
// the tip of what it holds, its claim once the top item has won it (the board closes, the box opens over home with
// what it held and the board opens again), and the head border it brings, which the avatar beside the box wears and
// which the first opening of a run presents in its own window.
//
// What differs is a row (`MergeBigRewardRow`, the window's `kBigReward`) and a few hooks. `Window` keeps the box's
// nodes (`bigRewardRoot`, `bigRewardTrans`, `bigRewardBoxBtn`, `bigRewardContentTips`), the avatar (`avatarTrans`,
// `userAvatar`), the strip's viewport and its two widths, `isClaimingBigReward`, `showingHeadBorder`,
// `headBorderRequested`, and gives `BigReward()` (the reward read for this opening, or null), `BigRewardBoxPath()`,
// `ShowGuide()` and a static `PreLoad(queue)`. It may give `OnHeadBorderGone()`, run with the board free as the
// border's window closes and before the tutorial takes the board again.
#pragma once

#include "engine/scene/Template.h"
#include "engine/ui/ScrollView.h"
#include "game/config/RewardConfig.h"
#include "game/core/AlertName.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/home/MainScene.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/profile/UserAvatar.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/rewards/layers/FlyRewardGiftBoxAndOpen.h"
#include "game/rewards/layers/ShowHeadBorderAlert.h"
#include "game/rewards/tips/RewardTips.h"
#include "game/ui/windows/UIMgr.h"

#include <optional>
#include <string>
#include <string_view>

enum class ActivityType : int;

struct MergeBigRewardRow {
    ActivityType type{};
    // Set once the border's window has shown in a run.
    std::string_view headBorderShownPref;
    float boxScale = 0.3f;
    // The reward as the board's table holds it, and whether this run's is already won.
    std::optional<RewardConfigSet> (*config)() = nullptr;
    bool (*granted)() = nullptr;
    // The first opening's tutorial is still to run.
    const bool* guide = nullptr;
};

namespace MergeBigReward {

// The set's head border: the first profile item (item 51) of the border kind; none when the set has none.
std::optional<RewardConfig> BorderReward(const RewardConfigSet& set);
// The border's window is still to show in this run: not shown yet, the reward not won, the event open and running.
bool NeedShowHeadBorder(const MergeBigRewardRow& row, int64_t nowMs);
// The border's picture (where its own time window says it shows on this board) and, when it is to show, its window.
void PreLoad(const MergeBigRewardRow& row, ResQueue* queue);

template <class Window>
std::optional<RewardConfig> Border(const Window& w) {
    const RewardConfigSet* reward = w.BigReward();
    return reward ? BorderReward(*reward) : std::nullopt;
}

// The box and the avatar stand until the reward is won; the strip's viewport then takes the room they leave.
template <class Window>
void Refresh(Window& w) {
    const bool granted = Window::kBigReward.granted();
    w.bigRewardContentTips->node->SetActive(!granted);
    w.avatarTrans->SetActive(!granted);
    if (!w.bigRewardRoot) return;
    w.bigRewardRoot->SetActive(!granted);
    const float width = granted ? w.sliderWidthAfterReward : w.sliderWidthBeforeReward;
    if (width > 0) w.contentRect->node->SetSize(Vec2(width, w.contentRect->node->Size().y));
}

template <class Window>
void OnClickBox(Window& w) {
    AudioMgr::PlaySound("Common/SFX_ButtonClick");
    if (w.bigRewardContentTips->isOnShow)
        w.bigRewardContentTips->Hide(false);
    else
        w.bigRewardContentTips->Show(w.bigRewardBoxBtn);
}

template <class Window>
void Reopen() {
    const ResQueuePtr queue = ResQueueU::GetQueue();
    Window::PreLoad(queue.get());
    UIMgr::Instance()->ShowAlert(Window::kRow.boardAlert(), Unowned([](Ref<BaseAlert>) {
                                     const Ref<MainScene> home = MainScene::Instance();
                                     if (home && home->mainSceneUI) home->mainSceneUI->SetForbidClick(false, 0);
                                 }),
                                 {.openAnimation = 0, .showBlackBgType = 1, .queue = queue});
}

// Where the box's load answers. Without a box the claim ends there, so that the board's close still settles as it
// should; with it the board closes and the box opens over home. The reward was granted at the top item's merge, in
// that save: the box only shows what it won.
template <class Window>
void OnBoxArrived(Window& w, Ref<Node> box, std::string path) {
    if (!box) {
        ResU::UnloadAsset(path);
        w.isClaimingBigReward = false;
        return;
    }
    box->SetPosition(w.bigRewardTrans->Position());
    box->SetLocalScale(Window::kBigReward.boxScale);
    const RewardConfigSet rewards = *w.BigReward();
    UIMgr::Instance()->ShowAlert<FlyRewardGiftBoxAndOpen>(
        FlyRewardGiftBoxAndOpen::kKey,
        {&w,
         [&w, box, rewards, path](Ref<FlyRewardGiftBoxAndOpen> layer) {
             w.canClose = true;
             w.OnCloseBtn();
             layer->ShowRewardLayer(box, rewards, Window::kBigReward.type, false, Unowned([] { Reopen<Window>(); }),
                                    false);
             layer->AddNeedUnloadPath(path);
         }},
        {.openAnimation = 0, .showBlackBgType = kNoMask, .loadFailed = {&w, [&w](const std::string&) {
                                                                            w.isClaimingBigReward = false;
                                                                        }}});
}

template <class Window>
void Claim(Window& w) {
    w.isClaimingBigReward = true;
    const std::string path(w.BigRewardBoxPath());
    ResU::Instantiate(path, w.bigRewardBoxBtn,
                      {&w, [&w, path](const std::string&, Ref<Node> box) { OnBoxArrived(w, box, path); }});
}

template <class Window>
void OnHeadBorderClosed(Window& w) {
    if (w.IsDestroyed()) return;
    w.showingHeadBorder = false;
    if (w.avatarTrans) w.avatarTrans->SetActive(true);
    constexpr bool hooked = requires { w.OnHeadBorderGone(); };
    if constexpr (hooked) {
        w.mask->SetActive(false);
        w.OnHeadBorderGone();
    }
    if (*Window::kBigReward.guide) {
        w.mask->SetActive(true);
        w.ShowGuide();
    } else if (!hooked) {
        w.mask->SetActive(false);
    }
}

// As the board opens: the border's window is to show, so the avatar waits for it to fly in.
template <class Window>
bool PrepareHeadBorder(Window& w) {
    if (w.showingHeadBorder) return true;
    if (w.headBorderRequested || !NeedShowHeadBorder(Window::kBigReward, TimeU::Now()) || !Border(w)) return false;
    w.showingHeadBorder = true;
    if (w.avatarTrans) w.avatarTrans->SetActive(false);
    return true;
}

template <class Window>
void TryShowHeadBorder(Window& w) {
    if (!w.showingHeadBorder || w.headBorderRequested) return;
    const std::optional<RewardConfig> border = Border(w);
    if (!border) return OnHeadBorderClosed(w);
    w.headBorderRequested = true;
    const float scale = w.userAvatar ? w.userAvatar->node->LocalScale().x : 0;
    const float endScale = scale > 0 ? scale : 0.85f;
    const Ref<Window> self(&w);
    const RewardConfig reward = *border;
    UIMgr::Instance()->ShowAlert(
        ShowHeadBorderAlert::kKey, Unowned([self, reward, endScale](Ref<BaseAlert> window) {
            // Once a run, whether or not the board is still there to watch it.
            PrefsU::SetInt(Window::kBigReward.headBorderShownPref, 1);
            if (!self) {
                if (window) window->OnCloseBtn();
                return;
            }
            const Ref<ShowHeadBorderAlert> show = window.As<ShowHeadBorderAlert>();
            if (!show) return OnHeadBorderClosed(*self);
            show->ShowBorder(reward, self->avatarTrans, endScale, "2018384", "2018385",
                             {self, [self] { OnHeadBorderClosed(*self); }});
        }),
        {.openAnimation = 1, .showBlackBgType = 1, .loadFailed = Unowned([self](const std::string&) {
                                                       if (self) OnHeadBorderClosed(*self);
                                                   })});
}

}
