/*
 * A counter decides how many entries the test set has, Rewards() builds the set from it on demand,
 * and the four buttons pass that set to different presentations. The first two close this window
 * before showing theirs. The other two first create a box under this window's node and so leave it
 * open.
 */
#include "game/debug/MainDebugFlyRewardsAlert.h"

#include "engine/core/Format.h"
#include "game/config/RewardConfig.h"
#include "game/events/merge/MergeU.h"
#include "game/resources/ResU.h"
#include "game/rewards/layers/FlyRewardCollectActivity.h"
#include "game/rewards/layers/FlyRewardGiftBox.h"
#include "game/rewards/layers/FlyRewardGiftBoxAndOpen.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>

FIELDS(MainDebugFlyRewardsAlert, OPTIONAL(_rewardCount), OPTIONAL(_addBtn), OPTIONAL(_reduceBtn), OPTIONAL(_rewardBtn1),
       OPTIONAL(_rewardBtn2), OPTIONAL(_rewardBtn3), OPTIONAL(_rewardBtn4),
       LEFT_OUT(_closeBtn, "the window frame's own close button closes the test window"));

namespace {

// Entries that SetCount allows beyond the list's length; Rewards() fills them with timed items.
constexpr int kExtraTimed = 3;
constexpr float kBoxScale = 0.32f;

}

void MainDebugFlyRewardsAlert::OnCreate() {
    BaseAlert::OnCreate();
    using W = MainDebugFlyRewardsAlert;
    const std::pair<Ref<ButtonEx>, void (W::*)()> wired[] = {{_addBtn, &W::OnAddBtnClicked},
                                                             {_reduceBtn, &W::OnReduceBtnClicked},
                                                             {_rewardBtn1, &W::OnRewardBtn1Clicked},
                                                             {_rewardBtn2, &W::OnRewardBtn2Clicked},
                                                             {_rewardBtn3, &W::OnRewardBtn3Clicked},
                                                             {_rewardBtn4, &W::OnRewardBtn4Clicked},
                                                             {_closeBtn, &W::OnCloseBtn}};
    // Buttons that are not bound are null and are passed over, so the window still works with some
    // of them absent.
    for (const auto& [button, handler] : wired)
        if (button) button->OnClick({this, handler});
}

void MainDebugFlyRewardsAlert::OnAddBtnClicked() {
    ++_count;
    SetCount();
}

void MainDebugFlyRewardsAlert::OnReduceBtnClicked() {
    --_count;
    SetCount();
}

void MainDebugFlyRewardsAlert::SetCount() {
    // The step buttons change _count freely and rely on this clamp. The list has 14 items, so the
    // limit is 17: a press at 17 makes 18 and returns to 17, and a press at 1 makes 0 and returns
    // to 1.
    _count = std::clamp(_count, 1, int(_rewardList.size()) + kExtraTimed);
    if (_rewardCount) _rewardCount->SetTextStr(std::to_string(_count));
}

RewardConfigSet MainDebugFlyRewardsAlert::Rewards() const {
    const int listed = int(_rewardList.size());
    std::string text = "2_500";
    // The coins stand in for index 0, so the loop starts at 1. A count of 3 gives
    // "2_500|21_1|22_1". From i = 14 on, the index starts again at 1: i = 14, 15 and 16 pick 21,
    // 22 and 23, now with 0 pieces and 3600 seconds. Changing the order of the list's first four
    // items therefore changes the timed entries too.
    for (int i = 1; i < _count; ++i)
        text += i < listed ? Format("|{0}_1", _rewardList[i]) : Format("|{0}_0_3600", _rewardList[i - listed + 1]);
    RewardConfigSet rewards;
    rewards.MeregeRewardConfigSet(RewardConfigSet::ParseStr(text), true);
    return rewards;
}

void MainDebugFlyRewardsAlert::OnRewardBtn1Clicked() {
    // The set is built before the window closes and is captured by value, so the callback needs
    // nothing from this window.
    const RewardConfigSet rewards = Rewards();
    OnCloseBtn();
    UIMgr::Instance()->ShowAlert<FlyRewardCollectActivity>(
        FlyRewardCollectActivity::kKey, Unowned([rewards](Ref<FlyRewardCollectActivity> layer) {
            layer->ShowRewardLayer(rewards, ActivityType::LevelCup2, true, {}, false);
        }),
        {.openAnimation = 0, .showBlackBgType = kOwnMask});
}

void MainDebugFlyRewardsAlert::OnRewardBtn2Clicked() {
    const RewardConfigSet rewards = Rewards();
    OnCloseBtn();
    MergeU::ShowFlyRewardMerge(rewards, 0, kOwnMask, "2004100", "2012026", {}, false, false);
}

void MainDebugFlyRewardsAlert::OnRewardBtn3Clicked() {
    ShowGiftBox("Assets/Res/Effects/Spine/UI/MainScene/GiftBox6", std::string(FlyRewardGiftBox::kKey), false);
}

void MainDebugFlyRewardsAlert::OnRewardBtn4Clicked() {
    ShowGiftBox("Assets/Res/Effects/Spine/UI/MainScene/RewardBox6", std::string(FlyRewardGiftBoxAndOpen::kKey), true);
}

// The box is made under this window, which stays open below the presentation.
void MainDebugFlyRewardsAlert::ShowGiftBox(std::string box, std::string window, bool opens) {
    const RewardConfigSet rewards = Rewards();
    // Two callbacks follow each other: the box is made first, then the window is shown and given
    // that box. Both capture by value, because the parameters and the local set are gone once this
    // function returns.
    ResU::Instantiate(box, node, Unowned([rewards, window, opens](const std::string&, Ref<Node> made) {
                          // Without a box there is nothing to present, so no window is opened.
                          if (!made) return;
                          made->SetLocalPosition({200, 200, 0});
                          made->SetLocalScale(kBoxScale);
                          UIMgr::Instance()->ShowAlert(
                              window, Unowned([made, rewards, opens](Ref<BaseAlert> shown) {
                                  // opens must match the window key that the caller passed. The
                                  // cast to the expected class gives null for any other window,
                                  // and then nothing is played.
                                  if (opens) {
                                      if (const auto layer = shown.As<FlyRewardGiftBoxAndOpen>())
                                          layer->ShowRewardLayer(made, rewards, ActivityType::BalloonRace, false);
                                  } else if (const auto layer = shown.As<FlyRewardGiftBox>()) {
                                      layer->ShowRewardLayer(made, rewards, "", "", -1, true, false);
                                  }
                              }),
                              {.openAnimation = 0, .showBlackBgType = kOwnMask});
                      }));
}
