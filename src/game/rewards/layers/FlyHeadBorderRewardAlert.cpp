/*
 * Shows one head border and, after a tap, sends it off and closes the window. The overloads that
 * take a reward config create a cell through MakeCell, which continues in the overload for a
 * finished cell and its AppearRoutine; the overload that takes over a node runs FlightRoutine
 * instead. Both routines end with the tap line shown and the button live, and the tap leads to
 * ClosingRoutine or, without a flight, straight to closing. The cell, the close callback, the
 * flight flag and the black background are stored first, because the routines read them across
 * their waits.
 */
#include "game/rewards/layers/FlyHeadBorderRewardAlert.h"

#include "engine/animation/Animator.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "game/config/PlayerTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/BezierU.h"
#include "game/core/DebugMgr.h"
#include "game/core/QVColor.h"
#include "game/core/ScreenU.h"
#include "game/core/nodes/NodeEx.h"
#include "game/core/sound/AudioMgr.h"
#include "game/rewards/RewardScreen.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/SingleReward.h"
#include "game/rewards/flight/FlyRewardAnimU.h"
#include "game/rewards/layers/RewardLayerU.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

// The glow and its canvas group may be missing from the prefab, so code that uses them directly
// has to check them.
FIELDS(FlyHeadBorderRewardAlert, REQUIRED(rewardBoxLayer), REQUIRED(rewardRoot), REQUIRED(getRewardBtn),
       REQUIRED(title), REQUIRED(infoTxt1), REQUIRED(infoTxt2), REQUIRED(tapToContinueTxt),
       REQUIRED(tapToContinueAnimator).Clips("TapTxt_BigSmall"), OPTIONAL(bgEffect), OPTIONAL(bgCanvasGroup),
       REQUIRED(bindPoint), REQUIRED(appearAnimObj), REQUIRED(appearAnim).Clips("GetFrameClip"), REQUIRED(starEffect),
       REQUIRED(rayEffect), REQUIRED(infoTxtContent));

namespace {

using RewardLayerU::Frames;

constexpr std::string_view kDistribution = "MainScene/Avatar_frame_distribution";

}

// The same cell prefab serves every item, so the item id and the count are not needed.
void FlyHeadBorderRewardAlert::PreLoad(const ResQueuePtr& queue, int, int) {
    ResQueueU::Preload<Template>(queue, RewardU::kSingleRewardPath);
}

void FlyHeadBorderRewardAlert::OnStart() {
    BaseAlert::OnStart();
    isClicked = false;
    // The title stays invisible until one of the two opening routines scales it up.
    title->node->SetLocalScale(0);
    // With a banner possible on a screen up to 2099 high, the tap line sits 130 higher, for
    // example at y = -670 instead of -800.
    if (ScreenU::ds_height() <= 2099 && RewardScreen::CanShowBanner()) {
        const Ref<Node> tap = tapToContinueAnimator->node;
        tap->SetLocalPosition({tap->LocalPosition().x, tap->LocalPosition().y + 130, 0});
    }
    getRewardBtn->OnClick({this, &FlyHeadBorderRewardAlert::OnTapBtnClick});
    // Taps are refused until an opening routine enables the button.
    getRewardBtn->SetInteractable(false);
}

// An id must be in both colour tables; otherwise the name keeps the gradient it has.
void FlyHeadBorderRewardAlert::ColourName(int profileItemId) {
    const auto up = QVColor::HeadBorderUpColor.find(profileItemId);
    const auto down = QVColor::HeadBorderDownColor.find(profileItemId);
    if (up == QVColor::HeadBorderUpColor.end() || down == QVColor::HeadBorderDownColor.end()) return;
    infoTxt1->TextComponent()->SetGradient(TextGradient::Vertical(up->second, down->second));
}

void FlyHeadBorderRewardAlert::ShowRewardLayer(const RewardConfig& rewardConfig, Callback<> callback, bool needFly) {
    // For this reward `rewardCount` holds the id of the profile item, not an amount; the same
    // value finds its colours and its name.
    ColourName(rewardConfig.rewardCount);
    if (const ProfileItemsVo* row = ProfileItemsCFG::getVo(rewardConfig.rewardCount))
        infoTxt1->SetTextLocalizeStr(LanguageMgr::GetText(row->Name));
    closeCallback = std::move(callback);
    isNeedFly = needFly;
    MakeCell(rewardConfig);
}

void FlyHeadBorderRewardAlert::ShowRewardLayer(const RewardConfig& rewardConfig, std::string_view info1,
                                               Callback<> callback, bool needFly) {
    ColourName(rewardConfig.rewardCount);
    infoTxt1->SetTextLocalizeStr(LanguageMgr::GetText(std::string(info1)));
    closeCallback = std::move(callback);
    isNeedFly = needFly;
    MakeCell(rewardConfig);
}

// The cell arrives through a callback, so the caller's callback and flight flag must be in the
// members before this is called.
void FlyHeadBorderRewardAlert::MakeCell(const RewardConfig& rewardConfig) {
    infoTxt2->SetTextLocalizeStr(LanguageMgr::GetFormatText("2002054", std::vector<std::string>{""}));
    const auto arrived = [this, rewardConfig](const std::string& path, Ref<Node> made) {
        if (!made) {
            // Without its cell there is nothing to show: the caller goes on at once.
            ResU::UnloadAsset(path);
            OnCloseBtn();
            return closeCallback();
        }
        // The window takes over the path for a later unload; the failure branch above has to
        // unload it itself.
        AddNeedUnloadPath(path);
        made->SetLocalPosition(Vec3(0));
        made->SetLocalScale(1.2f);
        const Ref<SingleReward> cell = made->GetComponent<SingleReward>();
        cell->SetData(rewardConfig, SingleRewardType::None, {}, 0, false);
        cell->root->SetActive(true);
        cell->SetEndScale(0.7f);
        // The callback parameter is taken by value, so it is a copy and the overload can safely
        // move it back into the same member.
        ShowRewardLayer(cell, closeCallback, isNeedFly);
    };
    ResU::Instantiate(RewardU::kSingleRewardPath, bindPoint, {this, arrived});
}

// A null cell is accepted: the window then plays its appearance without a reward, and the later
// steps check for it. The labels' texts are left as they are.
void FlyHeadBorderRewardAlert::ShowRewardLayer(Ref<SingleReward> cell, Callback<> callback, bool needFly) {
    // Without a background taken from another layer, ClosingRoutine has none to fade.
    blackBg = nullptr;
    isNeedFly = needFly;
    closeCallback = std::move(callback);
    rewardObj = cell;
    if (cell) ColourName(cell->itemNumValue);
    StartRoutine(AppearRoutine());
}

void FlyHeadBorderRewardAlert::ShowRewardLayer(Ref<Node> obj, Ref<Image> takenBlackBg, std::string_view taptoId,
                                               Callback<> callback) {
    blackBg = takenBlackBg;
    // This way in has no choice about the flight: a tap always goes through ClosingRoutine.
    isNeedFly = true;
    closeCallback = std::move(callback);
    rewardObj = obj ? obj->GetComponent<SingleReward>() : nullptr;
    if (rewardObj) {
        rewardObj->LeaveTheBox();
        ColourName(rewardObj->itemNumValue);
    }
    infoTxt1->SetTextLocalizeStr(LanguageMgr::GetText("2002055"));
    infoTxt2->SetTextLocalizeStr(LanguageMgr::GetFormatText("2002054", std::vector<std::string>{""}));
    // An empty id keeps the text that the label already has.
    if (!taptoId.empty()) tapToContinueTxt->SetTextId(std::string(taptoId));
    // FlightRoutine uses the cell without a check, so a missing one has to end the window here.
    if (!rewardObj) {
        OnCloseBtn();
        return closeCallback();
    }
    StartRoutine(FlightRoutine());
}

void FlyHeadBorderRewardAlert::ShowTapText(float growTime) {
    // The text lies inside the pulsing node, which the window keeps hidden until now: both must show.
    tapToContinueTxt->node->SetActive(true);
    const Ref<Node> tap = tapToContinueAnimator->node;
    tap->SetActive(true);
    tap->SetLocalScale(0.28f);
    // The pulse waits for the growth from 0.28 to 1 to finish.
    Tween::Scale(tap, 1, growTime).SetEase(Ease::OutBack).OnComplete({this, [this] {
                                                                          tapToContinueAnimator->Play(
                                                                              "TapTxt_BigSmall");
                                                                      }});
}

Routine FlyHeadBorderRewardAlert::AppearRoutine() {
    // The sound is due only after two waits and a further delay, which gives it time to load.
    AudioMgr::PreLoadSound(kDistribution);
    Tween::Scale(title->node, title->CheckLimitScale(80), 0.5f).SetEase(Ease::OutBack);
    co_await Seconds(Frames(20));
    infoTxtContent->SetLocalScale(0.13f);
    Tween::Scale(infoTxtContent, 1, 0.2f).SetEase(Ease::OutBack);
    co_await Seconds(Frames(14));
    // The window takes taps from here on, before the frame's own animation has begun.
    getRewardBtn->SetInteractable(true);
    appearAnimObj->SetActive(true);
    appearAnim->Play("GetFrameClip", 0, 0);
    // The delay counts from the start of the clip above, so the two must be retimed together.
    DelayedCall(0.36667f, Unowned([] { AudioMgr::PlaySound(kDistribution); }));
    rayEffect->SetActive(true);
    co_await Seconds(Frames(24));
    starEffect->SetActive(true);
    co_await Seconds(0.65f);
    rayEffect->SetActive(false);
    co_await Seconds(0.2f);
    // From here the cell no longer hangs under `bindPoint`, where MakeCell put it.
    if (rewardObj) NodeU::MoveToNewParentAndCorrectPos(rewardObj->node, rewardRoot);
    if (bgEffect) {
        bgEffect->SetActive(true);
        if (bgCanvasGroup) Tween::Fade(bgCanvasGroup, 1, 0.5f);
    }
    ShowTapText(0.167f);
    co_await Seconds(0.1f);
    starEffect->SetActive(false);
}

Routine FlyHeadBorderRewardAlert::FlightRoutine() {
    const Ref<Node> cell = rewardObj->node;
    // The cell must change parents before its position is read, because the path below is in the
    // local space of `rewardBoxLayer`, whose origin is the end point.
    NodeU::MoveToNewParentAndCorrectPos(cell, rewardBoxLayer);
    startPos = cell->LocalPosition();
    endPos = {0, 0, startPos.z};
    cell->SetAsFirstSibling();
    AudioMgr::PlaySound("MainScene/Get_Rewards");
    // The bend lies halfway across and beyond the start in height: from (200, -400) it is (100,
    // -600), so the cell dips before it rises to (0, 0).
    const Vec3 bend{(startPos.x + endPos.x) / 2, startPos.y + (startPos.y - endPos.y) / 2, startPos.z};
    const auto place = [cell, start = startPos, bend, end = endPos](float t) {
        cell->SetLocalPosition(BezierU::CalculateCubicBezierPoint(t, start, bend, end));
    };
    const Tween flight = Tween::Float(0, 1, Frames(35), {cell, place}).SetEase(Ease::InCubic).SetTarget(cell);
    // The cell grows while it flies; an Item_SuperColor cell stops at 1.13, and the landing brings
    // it to 1.25 like the others.
    const float grown = rewardObj->itemId == ItemId::Item_SuperColor ? 1.13f : 1.25f;
    Tween::Scale(cell, grown, Frames(35)).SetEase(Ease::OutSine);
    co_await Seconds(0.55f);
    // The backdrop begins to fade in 1/30 s before the cell lands.
    FlyRewardAnimU::FadeInBackdrop(bgCanvasGroup, bgEffect, endPos);
    co_await Seconds(1.f / 30);
    // The flight writes local positions meant for `rewardBoxLayer`. It must stop before the cell
    // joins `rewardRoot`, or a late step would put the cell in the wrong place.
    flight.Kill();
    // This window shows its reward at 1.25, so the landing squashes about that size.
    FlyRewardAnimU::LandInRewardRoot(cell, rewardRoot, Vec3(1.3f, 1.1f, 1), 1.25f);
    Tween::Scale(title->node, title->CheckLimitScale(80), 0.5f).SetEase(Ease::OutBack);
    co_await Seconds(Frames(4));
    infoTxtContent->SetLocalScale(0.13f);
    Tween::Scale(infoTxtContent, 1, 0.36667f).SetEase(Ease::OutBack);
    co_await Seconds(Frames(4));
    getRewardBtn->SetInteractable(true);
    ShowTapText(0.167f);
}

void FlyHeadBorderRewardAlert::OnTapBtnClick() {
    // Without a flight the window closes first and then calls back, the same order that
    // ClosingRoutine keeps.
    if (!isNeedFly) {
        OnCloseBtn();
        return closeCallback();
    }
    // The exchange returns the old value: the first tap gets false and goes on, and later ones get
    // true and are ignored, so the reward flies and the callback runs once.
    if (std::exchange(isClicked, true)) return;
    StartRoutine(ClosingRoutine());
}

Routine FlyHeadBorderRewardAlert::ClosingRoutine() {
    const Ref<Node> tap = tapToContinueAnimator->node;
    // The pulse has to stop before the tweens below take over the scale of the same node.
    tapToContinueAnimator->SetEnabled(false);
    for (const Ref<Node>& part : {tap, infoTxtContent}) {
        // A growth tween from the opening may still be running on the part and would compete with
        // the new one.
        Tween::KillAll(part);
        Tween::Scale(part, 1.1f, 0.1f);
    }
    co_await Seconds(Frames(6));
    // After the short swell to 1.1, the tap line and the text shrink to nothing in 0.15 s, while a
    // black background that was taken over fades in the same time.
    for (const Ref<Node>& part : {tap, infoTxtContent}) {
        Tween::KillAll(part);
        Tween::Scale(part, 0, 0.15f);
    }
    if (blackBg) Tween::Fade(blackBg, 0, 0.15f);
    co_await Seconds(0.15f);
    infoTxtContent->SetActive(false);
    getRewardBtn->SetInteractable(false);
    co_await NextFrame();
    // The reward leaves first; the window's darkening, title and glow follow 0.1 s later.
    if (rewardObj) rewardObj->RewardFly();
    co_await Seconds(0.1f);
    UIMgr::Instance()->CloseBlack(0.25f);
    Tween::Scale(title->node, 0, 0.25f);
    FlyRewardAnimU::FadeOutBackdrop(bgCanvasGroup, bgEffect, 0.25f);
    // The window stays open for 1.05 s after the reward has set off, well past the 0.25 s fades.
    // OnDestroy destroys the cell, so a shorter wait could cut its flight short.
    co_await Seconds(0.95f);
    OnCloseBtn();
    closeCallback();
}

void FlyHeadBorderRewardAlert::OnDestroy() {
    BaseAlert::OnDestroy();
    // The window owns its cell, even one taken over from another layer, and destroys it wherever
    // it hangs by then; the check covers a cell that is already gone.
    if (rewardObj) Destroy(rewardObj->node);
    isClicked = false;
}
