// The player's head, the side handle that slides the buttons away, the bar buttons, and the hooks through which the
// decoration room hides the home screen or takes over.
#include "engine/animation/Animator.h"
#include "engine/animation/Skeleton.h"
#include "engine/tween/Tween.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DebugMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/EventMgr.h"
#include "game/core/TimeU.h"
#include "game/core/follow/Followers.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ladder/LadderData.h"
#include "game/events/level_pass/LevelPassData.h"
#include "game/home/bars/ResourceBars.h"
#include "game/home/bottom/MainSceneBottomUI.h"
#include "game/home/screen/MainSceneUI.h"

#include "game/core/GameMgr.h"
#include "game/debug/GMMgr.h"
#include "game/level/flow/start/LifeStoreAlert.h"
#include "game/player/PlayerData.h"
#include "game/profile/PlayerProfileAlert.h"
#include "game/profile/SettingAlert.h"
#include "game/profile/UserAvatar.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/story/HelpGameData.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

namespace {

// Handles the head, the bar buttons and the gift, and moves the home screen's buttons out of the
// way for the decoration room. Hiding works on two levels: an animator trigger plays the slide,
// and the hubs are pushed to a far depth. The animation state, 1 for shown and 2 for hidden, keeps
// the slide from being triggered twice. Windows and assets that may be absent are looked up before
// use, so such a button shows a tip or does nothing.
constexpr float kHiddenDepth = -100000;
constexpr int kFingerHelpRewardsBtn = 4;
constexpr std::string_view kFreeLifeKey = "Prefabs/UI/CommonUI/Team/FreeLifeAlert";
constexpr std::string_view kNameSettingKey = "Prefabs/UI/MainScene/Setting/NameSettingAlert";

// The windows of features that are not in the game yet answer with a note that they are coming.
void OpenOrComingSoon(std::string_view key) {
    // The existence check needs the full asset path, while ShowAlert takes the bare key.
    if (ResU::Exists(Format("Assets/Res/{0}", key))) return UIMgr::Instance()->ShowAlert(key);
    UIMgr::Instance()->ShowTip(LanguageMgr::GetText("1002901"));
}

// Only z changes, so a hub keeps its place on the screen and can be brought back with depth 0.
void SetDepth(Ref<Node> hub, float z) {
    if (hub) hub->SetLocalPosition({hub->LocalPosition().x, hub->LocalPosition().y, z});
}

}

void MainSceneUI::RefreshHead() {
    if (playerAvatar)
        playerAvatar->Init(PlayerData::HeadIconId(), PlayerData::HeadBorderId(), PlayerData::BadgeId(),
                           PlayerData::GetLadderData().LadderLastRegionId);
}

void MainSceneUI::OnHeadClick() {
    if (!AcceptClick()) return;
    if (PlayerData::EditNameCount() < 2) return PlayerProfileAlert::Show(1, kOwnMask);
    UIMgr::Instance()->ShowAlert(kNameSettingKey, {.openAnimation = 1, .showBlackBgType = kOwnMask});
}

void MainSceneUI::PlayHitHead() {
    const Ref<Node> head = playerAvatar ? playerAvatar->node : Ref<Node>();
    if (!head) return;
    // A second hit may arrive while the first pulse still runs. Killing it first keeps two tweens
    // from fighting over the scale, and since the new sequence ends at 1, a head caught half
    // shrunk still returns to full size.
    Tween::KillAll(head);
    Tween::Sequence().Append(Tween::Scale(head, 0.8f, 0.05f)).Append(Tween::Scale(head, 1, 1.0f / 15)).SetTarget(head);
}

void MainSceneUI::OnHideBtn(const Payload& payload) {
    if (payload.size() < 2) {
        DebugEx::LogError("注意：隐藏主界面按钮事件参数缺失！");
        return;
    }
    // The first value says whether to hide, the opposite of what ToggleSideHandle takes: true
    // becomes show = false. A payload of fewer than two values is logged and changes nothing.
    ToggleSideHandle(!payload.Get<bool>(0));
}

// The triggers fire only when the state really changes, so repeated calls do not replay the slide.
// The depth below is set on every call, even without an animator, in which case the state is left
// as it was.
void MainSceneUI::ToggleSideHandle(bool show) {
    if (animator && show && animState() != 1) {
        SetAnimState(1);
        animator->SetTrigger("show");
        if (mainBottomUI && mainBottomUI->animator()) mainBottomUI->animator()->SetTrigger("show");
    } else if (animator && !show && animState() != 2) {
        SetAnimState(2);
        animator->SetTrigger("back");
        if (mainBottomUI && mainBottomUI->animator()) mainBottomUI->animator()->SetTrigger("back");
    }
    const float depth = show ? 0 : kHiddenDepth;
    for (const Ref<Node>& hub : {topHub, bottomHub, leftHub, rightHub}) SetDepth(hub, depth);
    if (mainBottomUI && mainBottomUI->bottomHub()) {
        // The bottom bar's hub takes x and y from this screen's bottomHub rather than keeping its
        // own, so the two stay aligned at the same depth.
        const Vec3 at = bottomHub->LocalPosition();
        mainBottomUI->bottomHub()->SetLocalPosition({at.x, at.y, depth});
    }
}

void MainSceneUI::OnEnterHelpModule() {
    // Only the room with scene id 1 takes over the screen here; for any other id the event is
    // ignored.
    if (PlayerData::GetHelpGameData().mCurrentHelpSceneId != 1) return;
    EnterHelpModule(true);
    HideAnim();
}

void MainSceneUI::HelpGame_HideMainSceneUI() {
    // A reward flight still in the air is closed before the buttons go, as its targets are on the
    // screen being hidden.
    if (const auto flight = UIMgr::Instance()->GetAlert(kRewardFlyAlertKey)) flight->OnCloseBtn();
    // 2 is the value ToggleSideHandle uses for hidden buttons; it is set here without firing the
    // "back" trigger.
    _animState = 2;
    HideAnim();
    PlayerData::GetHelpGameData().mHelpModule = true;
}

float MainSceneUI::GetSuperColorScale() const { return RightActivityRoot ? RightActivityRoot->LocalScale().x : 1; }

void MainSceneUI::ShowFingerGuide(int fingerGuideMask, bool show) {
    // The mask is compared as a whole, not bit by bit: 4 is answered, while 5 is ignored.
    if (fingerGuideMask != kFingerHelpRewardsBtn || !startBtnFinger) return;
    // Hiding also clears the finger's target, so it does not hold on to helpRewardsPoint while
    // inactive.
    startBtnFinger->SetData(show ? helpRewardsPoint : Ref<Node>());
    startBtnFinger->node->SetActive(show);
}

void MainSceneUI::OnHelpRewardsTriggered() {
    constexpr std::string_view kGiftPath = "Assets/Res/Prefabs/UI/HelpRewards/HelpRewardsBtn";
    if (!helpRewardsPoint || !ResU::Exists(kGiftPath)) return;
    AudioMgr::PreLoadSound("MainScene/Gift_box_appear");
    // The load callback ignores the path it is handed, so the asset's release depends on this
    // registration.
    AddNeedUnloadPath(kGiftPath);
    ResU::Instantiate(kGiftPath, helpRewardsPoint,
                      {this, [this](const std::string&, Ref<Node> gift) {
                           if (!gift) return;
                           // Being first among its siblings makes the gift child 0, which is the
                           // child OnHelpRewardsPicked destroys. Changing this order would make
                           // that method remove something else.
                           gift->SetAsFirstSibling();
                           if (const auto button = gift->GetComponentInChildren<ButtonEx>())
                               helpRewardsBtnInstanceId = button->InstanceId();
                           // The button's id is stored before this return, so a low device still
                           // gets a working gift and misses only the sound and the animation.
                           if (DeviceU::IsLowDevice()) return;
                           AudioMgr::PlaySound("MainScene/Gift_box_appear");
                           if (const auto skeleton = gift->GetComponentInChildren<Skeleton>()) {
                               skeleton->Play("active");
                               skeleton->Queue("idle", true);
                           }
                       }});
}

void MainSceneUI::OnHelpRewardsPicked() {
    // With no children, for example while the gift is still loading, there is nothing to remove.
    if (helpRewardsPoint && helpRewardsPoint->ChildCount() > 0) Destroy(helpRewardsPoint->Child(0));
}

void MainSceneUI::OpenGM() { GMMgr::OpenGMAlertByUI(node->Name(), rootObj); }

void MainSceneUI::OnDebugOpen() {
    constexpr std::string_view kDebugKey = "Prefabs/UI/MainScene/Debug/MainDebugNewAlert";
    // Both conditions must hold: development mode, and the window's asset being present in this
    // build.
    if (!DebugMgr::IsDevMode() || !ResU::Exists(Format("Assets/Res/{0}", kDebugKey))) return;
    UIMgr::Instance()->ShowAlert(kDebugKey,
                                 {.uiOrder = UIOrder::Alert2, .openAnimation = 0, .showBlackBgType = kNoMask});
}

void MainSceneUI::OnGoldBarButton() {
    if (!AcceptClick()) return;
    EventMgr::RuvEvent("UI_funnel", "CoinStore", "CoinStore_Button_Click");
    if (mainBottomUI) mainBottomUI->OnShopBtnClik();
}

void MainSceneUI::OnLifeBarButton() {
    EventMgr::RuvEvent("UI_funnel", "LifeStore", "LifeStore_Button_Click");
    // The store opens only when lives are short and no endless period runs. With a maximum of 5,
    // having 3 lives opens it; having 5, or 3 during endless lives, leads to the free life window.
    // At the exact end time the endless period is already over.
    if (PlayerData::LifeCount() < GameMgr::LifeMaxCount() && TimeU::Now() >= PlayerData::LifeEndlessEndTime()) {
        LifeStoreAlert::Show();
        EventMgr::RuvEvent("Life_Lack", "K2", "Occur_UI");
    } else {
        OpenOrComingSoon(kFreeLifeKey);
    }
}

void MainSceneUI::OnSettingButton() {
    EventMgr::RuvEvent("UI_funnel", "Star", "Setting_Button_Click");
    SettingAlert::PreLoad();
    UIMgr::Instance()->ShowAlert(SettingAlert::kKey);
}
