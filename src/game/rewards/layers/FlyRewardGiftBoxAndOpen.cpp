/*
 * Plays an event's reward box from its flight to the spread of its rewards, with a curve, landing
 * height and notices that depend on the activity and the number of rewards. The flight routine
 * either opens the box directly or waits for a tap; OpenRewardBox then starts the routine that
 * loads the cells and hands them to a staggered reveal. The pair needClickOpen and isOpen steers
 * the taps, the wording of the tap text and the way it is hidden, so isOpen must change only at
 * the moment of opening. Titles have to be set before the flight ends, because that is when active
 * lines are scaled up.
 */
#include "game/rewards/layers/FlyRewardGiftBoxAndOpen.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Skeleton.h"
#include "engine/core/Lists.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/BezierU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/ScreenU.h"
#include "game/core/nodes/NodeEx.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/card/CardMgr.h"
#include "game/events/merge/MergeU.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardScreen.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/SingleReward.h"
#include "game/rewards/flight/FlyRewardAnimU.h"
#include "game/rewards/layers/RewardLayerU.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"

FIELDS(FlyRewardGiftBoxAndOpen, REQUIRED(blackBgImg), REQUIRED(rewardBoxLayer), REQUIRED(giftBoxMask),
       REQUIRED(getRewardBtn), REQUIRED(tapToContinueTxt), REQUIRED(tapToContinueAnimator), REQUIRED(m_title1),
       REQUIRED(m_title2),
       LEFT_OUT(boxBgEffect, "an optional background effect of the landed box; the box lands and opens without it"),
       FIELD(boxBgEffectPath));

namespace {

// kClickable is 35 frames at 60 a second. It serves as the delay of the button, the growth time of
// the titles and the delay of the second title.
constexpr float kFlight = 0.65f, kClickable = 0.5833333f;
// In frames: about ten seconds at 60 frames a second.
constexpr int kLongestChestWait = 600;

}

// Runs linearly from 104 to 284 between the two reference heights and is clamped outside them.
// Halfway it is 194, and a possible banner lifts it by 130 to 324.
float FlyRewardGiftBoxAndOpen::TapTextY(int designHeight, bool canShowBanner) {
    const float h = float(designHeight), low = ScreenU::ShowBannerSize.y, high = ScreenU::BestSize.y;
    float y = h <= low ? 104 : h >= high ? 284 : 104 + 180 * (h - low) / (high - low);
    if (canShowBanner) y += 130;
    return y;
}

// The x factor is the share of the way across to the target. In y the bend lies beyond the start,
// on the side away from the target, so the box first swings away from it. From (200, -300) to (0,
// -200) the default gives (120, -320), and the first group gives (160, -330).
Vec2 FlyRewardGiftBoxAndOpen::FlightBend(ActivityType type, Vec2 s, Vec2 e) {
    using enum ActivityType;
    if (IsAnyOf(type, CollectPlane, CollectRed, CumulativeWins, BalloonRace))
        return {s.x - 0.2f * (s.x - e.x), s.y + 0.3f * (s.y - e.y)};
    if (MergeU::IsMergeActivity(type) || type == LevelCup2) return {s.x - 0.8f * (s.x - e.x), s.y + 0.5f * (s.y - e.y)};
    // Here the bend is a fixed 500 above the start, wherever the target lies.
    if (type == Rescue24) return {s.x - 0.4f * (s.x - e.x), s.y + 500};
    return {s.x - 0.4f * (s.x - e.x), s.y + 0.2f * (s.y - e.y)};
}

void FlyRewardGiftBoxAndOpen::SetUIPosition() {
    tapToContinueAnimator->node->SetAnchoredPosition(
        {0, TapTextY(ScreenU::ds_height(), RewardScreen::CanShowBanner())});
}

void FlyRewardGiftBoxAndOpen::OnStart() {
    BaseAlert::OnStart();
    isClicked = isHaveProfileItem = false;
    blackBgImg->SetAlpha(0);
    tapToContinueTxt->SetTextId("1002013");
    SetUIPosition();
    getRewardBtn->OnClick({this, &FlyRewardGiftBoxAndOpen::OnClickGetRewardBtn});
    getRewardBtn->SetInteractable(false);
}

// An empty text leaves its line as it is. A line that is shown starts at scale 0 and would stay
// invisible without the growth at the end of FlyRewardBoxAni.
void FlyRewardGiftBoxAndOpen::SetTitle(std::string_view title1, std::string_view title2) {
    for (const auto& [line, text] : {std::pair{m_title1, title1}, {m_title2, title2}}) {
        if (text.empty()) continue;
        line->node->SetActive(true);
        line->node->SetLocalScale(0);
        line->SetTextStr(text, true);
    }
}

void FlyRewardGiftBoxAndOpen::ShowRewardLayer(Ref<Node> boxObj, const RewardConfigSet& rewards, ActivityType type,
                                              bool clickOpen, Callback<> onClose, bool rewardsDisappear) {
    if (!boxObj) return OnCloseBtn();
    isHaveCardPack = CardMgr::HaveCardPackReward(rewards);
    activityType = type;
    rewardBoxObj = boxObj;
    rewardBoxSpineAni = boxObj->GetComponent<Skeleton>();
    if (!rewardBoxSpineAni) rewardBoxSpineAni = boxObj->GetComponentInChildren<Skeleton>(true);
    rewardConfigSet = rewards;
    needClickOpen = clickOpen;
    isOpen = false;
    closeCallback = std::move(onClose);
    isRewardsDisappear = rewardsDisappear;
    // Works on the layer's own copy, so the caller's order is not changed.
    FlyRewardAnimU::SortRewards(rewardConfigSet);
    NodeU::MoveToNewParentAndCorrectPos(boxObj, rewardBoxLayer);
    RewardU::PreLoadItemIcons(rewardConfigSet.rewardConfigList, {this, [this](const std::string& path, Sprite) {
                                                                     if (!path.empty()) AddNeedUnloadPath(path);
                                                                 }});
    StartRoutine(FlyRewardBoxAni());
}

void FlyRewardGiftBoxAndOpen::ShowBlackBgImg() { Tween::Fade(blackBgImg, 0.8f, 0.3f); }

Routine FlyRewardGiftBoxAndOpen::FlyRewardBoxAni() {
    using enum ActivityType;
    // Not tied to the layer: the sound still plays if the layer closes within the 0.6 seconds.
    DelayedCall(0.6f, Unowned([] { AudioMgr::PlaySound("MainScene/Area_Chest_Fly_Land"); }));
    // For these two events the box plays its clip where it stands, and the background and the
    // flight wait until it is over.
    if (activityType == Merge || activityType == Merge2)
        co_await Seconds(RewardLayerU::PlayClip(rewardBoxSpineAni, "active"));
    ShowBlackBgImg();
    // These two events are told as the box sets off, not when the rewards are collected.
    if (activityType == BalloonRace) ObserverMgr::notifyObserver("BalloonRace_RewardFinish");
    if (activityType == CumulativeWins) ObserverMgr::notifyObserver("CumulativeWins_RewardFinish");
    const int n = rewardConfigSet.Count();
    // The table is indexed by count minus one: three rewards read index 2, and counts above the
    // maximum use the last chest layout's height. One reward or none lands at -200.
    posY = n > 1 ? RewardU::boxPosYList[std::min(n, RewardU::kMaxChestRewards) - 1] : -200;
    endPos = {0, posY, 0};
    if (const Ref<Node> box = rewardBoxObj) {
        NodeU::MoveToNewParentAndCorrectPos(box, rewardBoxLayer);
        startPos = box->LocalPosition();
        box->SetAsFirstSibling();
        // The bend is worked out in two dimensions and takes the start's depth, as the curve needs
        // three.
        const Vec3 bend(FlightBend(activityType, Vec2(startPos), Vec2(endPos)), startPos.z);
        const auto place = [box, start = startPos, bend, end = endPos](float t) {
            box->SetLocalPosition(BezierU::CalculateCubicBezierPoint(t, start, bend, end));
        };
        Tween::Float(0, 1, kFlight, {box, place}).SetEase(Ease::InCubic).SetTarget(box);
        Tween::Scale(box, 1, kFlight).SetEase(Ease::InCubic);
    }
    co_await Seconds(kFlight);
    if (needClickOpen) {
        // The clip loops for as long as the box waits for its first tap.
        RewardLayerU::PlayClip(rewardBoxSpineAni, "active", true);
        ShowTapToContinueText();
        DelayedCall(kClickable, {getRewardBtn, [button = getRewardBtn] { button->SetInteractable(true); }});
    } else {
        // Returns at once, as the loading runs in a routine of its own, so the titles below grow
        // while the box is opening.
        OpenRewardBox();
    }
    if (m_title1->node->ActiveSelf())
        Tween::Scale(m_title1->node, m_title1->CheckLimitScale(40), kClickable).SetEase(Ease::OutBack);
    // The delay equals the first line's growth time, so the second line starts when the first is
    // done.
    if (m_title2->node->ActiveSelf())
        Tween::Scale(m_title2->node, 1, kClickable).SetEase(Ease::OutBack).SetDelay(kClickable);
}

void FlyRewardGiftBoxAndOpen::OpenRewardBox() {
    // Set before anything else, because from here on the tap text and its hiding must behave as
    // for an open box.
    isOpen = true;
    AudioMgr::PlaySound("MainScene/Area_Chest_Open");
    const float opening = RewardLayerU::PlayClip(rewardBoxSpineAni, "Open");
    // The looping clip takes over once the opening clip has run its full length.
    DelayedCall(opening, {this, [this] { RewardLayerU::PlayClip(rewardBoxSpineAni, "light", true); }});
    if (rewardBoxSpineAni && rewardBoxSpineAni->HasClip("Open_1")) {
        // A box with this extra clip is shown twice: a copy under giftBoxMask plays it in step
        // with the original. The copy gets the original's world position, since its new parent
        // would otherwise shift it.
        const Ref<Node> copy = Instantiate(rewardBoxSpineAni->node, giftBoxMask);
        copy->SetPosition(rewardBoxSpineAni->node->Position());
        rewardBoxSpineAniMask = copy->GetComponent<Skeleton>();
        RewardLayerU::PlayClip(rewardBoxSpineAniMask, "Open_1");
    }
    StartRoutine(GetRewards());
}

Routine FlyRewardGiftBoxAndOpen::GetRewards() {
    loadedCount = 0;
    const int n = rewardConfigSet.Count();
    for (int i = 0; i < n; ++i) {
        const RewardConfig entry = rewardConfigSet.rewardConfigList[i];
        const auto arrived = [this, entry](const std::string& path, Ref<Node> made) {
            // Counted before the check for failure, so that a cell that cannot be made does not
            // keep the wait below running to its limit.
            ++loadedCount;
            if (!made) return ResU::UnloadAsset(path);
            AddNeedUnloadPath(path);
            // Every cell waits on the landed box with its root hidden; the places of the layout
            // are given out later, in ShowRewards.
            made->SetLocalPosition(endPos);
            const Ref<SingleReward> cell = made->GetComponent<SingleReward>();
            cell->SetData(entry, SingleRewardType::Box, {}, 0, true);
            if (RewardU::IsProfileBorder(entry)) {
                // Remembered apart from the list because a border has its own course when the
                // rewards are collected.
                profileItemReward = cell;
                isHaveProfileItem = true;
            }
            made->SetLocalEulerAngles(Vec3(0));
            cell->root->SetActive(false);
            singleRewardList.push_back(cell);
        };
        ResU::Instantiate(RewardU::kSingleRewardPath, rewardBoxLayer, {this, arrived});
    }
    // Waits for every answer or for the frame limit, whichever comes first, and then goes on with
    // the cells that are there.
    for (int frames = 0; loadedCount < n && frames < kLongestChestWait; ++frames) co_await NextFrame();
    co_await Seconds(0.2f);
    ShowRewards();
}

void FlyRewardGiftBoxAndOpen::ShowRewards() {
    const int m = int(singleRewardList.size());
    for (int j = 0; j < m; ++j) {
        const Ref<SingleReward> cell = singleRewardList[j];
        // Cells appear 0.08 seconds apart: with five, the last one comes after 0.32. Cell, index
        // and count are captured by value, so the sort below does not change which place a cell is
        // given.
        DelayedCall(float(j) * 0.08f, {cell, [this, cell, j, m] {
                                           cell->root->SetActive(true);
                                           FlyRewardAnimU::ShowBoxRewards(rewardConfigSet, cell, j);
                                           // When the box was opened by a tap, that tap switched
                                           // the button off, and the last cell to appear switches
                                           // it on again.
                                           if (!needClickOpen || j != m - 1) return;
                                           getRewardBtn->SetInteractable(true);
                                           ShowTapToContinueText();
                                       }});
    }
    FlyRewardAnimU::SortByWorldX(singleRewardList);
    if (needClickOpen) return;
    // Without an opening tap, the button comes on after a fixed time that does not depend on the
    // number of cells.
    DelayedCall(1.05f, {this, [this] {
                            getRewardBtn->SetInteractable(true);
                            ShowTapToContinueText();
                        }});
}

// With needClickOpen the first tap opens and the next one collects, and the button goes off at
// each of them so that a quick second tap does not count. Otherwise the box is already open and a
// tap collects straight away.
void FlyRewardGiftBoxAndOpen::OnClickGetRewardBtn() {
    if (needClickOpen) {
        getRewardBtn->SetInteractable(false);
        if (!isOpen) {
            // Must come before OpenRewardBox sets isOpen: the immediate way of hiding is chosen
            // only while the box is still closed.
            HideTapToContinueText();
            return OpenRewardBox();
        }
    }
    FlyItems();
}

// Can run twice in one showing, for the opening tap and for the collecting tap. It therefore picks
// the text by state and undoes what HideTapToContinueText did: active again, alpha 1, animator
// enabled.
void FlyRewardGiftBoxAndOpen::ShowTapToContinueText() {
    tapToContinueTxt->SetTextId(needClickOpen && !isOpen ? "1002026" : "1002013");
    tapToContinueAnimator->node->SetActive(true);
    if (const Ref<CanvasGroup> group = tapToContinueAnimator->node->GetComponent<CanvasGroup>()) group->SetAlpha(1);
    tapToContinueAnimator->SetEnabled(true);
    FlyRewardAnimU::ShowTapToContinueText(tapToContinueAnimator);
}

void FlyRewardGiftBoxAndOpen::HideTapToContinueText() {
    if (!needClickOpen || isOpen) return FlyRewardAnimU::HideTapToContinueText(tapToContinueAnimator);
    const Ref<Node> tap = tapToContinueAnimator->node;
    // Between the two taps the text is taken away at once instead of animated out, and its scale
    // is put back to 1 for the next showing.
    tap->SetActive(false);
    if (const Ref<CanvasGroup> group = tap->GetComponent<CanvasGroup>()) group->SetAlpha(0);
    tap->SetLocalScale(1);
}

void FlyRewardGiftBoxAndOpen::OnDestroy() {
    // The merge boards that handed their big reward to the home screen come back.
    if (activityType == ActivityType::Merge || activityType == ActivityType::Merge2)
        ObserverMgr::notifyObserver("MainSceneUI_MergeActivityRewardsFinished");
    BaseAlert::OnDestroy();
    for (const Ref<SingleReward>& cell : singleRewardList)
        if (cell) Destroy(cell->node);
    singleRewardList.clear();
    isClicked = false;
}
