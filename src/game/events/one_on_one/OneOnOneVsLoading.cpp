/*
 * Puts both players' names and energies on the versus screen, then plays its entry and exit as
 * timed routines. OnStart has to come first: it measures the height lost to the notch and the
 * banner, from which SetEntryPositions picks the slide places, and hides the parts that the entry
 * brings in. A low-end device gets an entry without the spines, the impact or the hit effects. The
 * entry's routine calls back itself, while the exit's callback runs on a timer apart from the
 * routine that hides the screen.
 */
#include "game/events/one_on_one/OneOnOneVsLoading.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Skeleton.h"
#include "engine/render/Image.h"
#include "engine/scene/Delay.h"
#include "engine/tween/Tween.h"
#include "game/ads/ADMgr.h"
#include "game/config/PlayerTables.h"
#include "game/core/DeviceU.h"
#include "game/core/NumberU.h"
#include "game/core/ScreenU.h"
#include "game/core/motion/TweenProperties.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/one_on_one/OneOnOneView.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/ui/text/TextLabelEx.h"

FIELDS(OneOnOneVsLoading, REQUIRED(blackMask), REQUIRED(bg), REQUIRED(content), REQUIRED(rootObj),
       REQUIRED(roleContent), REQUIRED(blueObj), REQUIRED(redObj), REQUIRED(buleAni), REQUIRED(redAni),
       OPTIONAL(blueSpine).Clips("active"), OPTIONAL(redSpine).Clips("active"), OPTIONAL(blueHitEff),
       OPTIONAL(redHitEff), REQUIRED(vsAnimator).Clips("active"), REQUIRED(vsLine), OPTIONAL(vsEff), REQUIRED(blueName),
       REQUIRED(redName), REQUIRED(blueNum), REQUIRED(redNum));

namespace {

constexpr float kExitTime = 0.4f;

}

void OneOnOneVsLoading::OnStart() {
    const ActivityData& data = PlayerData::GetActivityData();
    blueName->SetTextStr(OneOnOneView::PlayerName());
    blueNum->SetTextStr(NumberU::GetHumenReadStr(data.OneOnOneEnergyCount));
    const PlayerNameVo* opponent = OneOnOneView::Opponent();
    redName->SetTextStr(opponent ? opponent->Name : "Player");
    redNum->SetTextStr(NumberU::GetHumenReadStr(OneOnOneView::CurrentRed()));
    const float notch = float(ScreenU::GetNotchHeight());
    const Ref<ADMgr> ads = ADMgr::Instance();
    const float bottom = ads && ads->isCanShowBanner() ? 100.0f : 0.0f;
    // An 80-unit notch with a banner gives offsets of 100 and -80, and an hOffset of 180.
    content->SetOffsets({content->OffsetMin().x, bottom}, {content->OffsetMax().x, -notch});
    hOffset = bottom + notch;
    for (const Ref<Node>& part : {vsLine, vsEff})
        if (part) part->SetActive(false);
    vsAnimator->node->SetActive(false);
    for (const Ref<Node>& hit : {blueHitEff, redHitEff})
        if (hit) hit->SetActive(false);
}

// Each side keeps its height while it slides. With 2320 units usable, under the 2400 limit, blue
// runs at 934 and red at -30, 100 units closer together than in the tall places.
void OneOnOneVsLoading::EntryPlaces(float usable, Vec2& blueFrom, Vec2& blueTo, Vec2& redFrom, Vec2& redTo) {
    const bool tall = usable >= ScreenU::BestSize.y;
    blueFrom = {-620, tall ? 984.0f : 934.0f};
    blueTo = {802, blueFrom.y};
    redFrom = {620, tall ? -80.0f : -30.0f};
    redTo = {-802, redFrom.y};
}

void OneOnOneVsLoading::SetEntryPositions() {
    const float scale = rootObj->LocalScale().x;
    // Makes up for the root's scale: a width of 1080 at scale 0.8 becomes 1350. It divides the
    // current width, so a second call would widen it again.
    if (scale > 0) roleContent->SetWidth(roleContent->Size().x / scale);
    // The new places are written before the reset, so that the slides start from them.
    EntryPlaces(float(ScreenU::ds_height()) - hOffset, buleAni->from, buleAni->to, redAni->from, redAni->to);
    for (const Ref<TweenRectPosition>& side : {buleAni, redAni}) {
        side->ResetToBeginning(true);
        side->PlayForward();
    }
}

void OneOnOneVsLoading::ShowStartAni(Callback<bool> callback) {
    blueObj->SetActive(true);
    redObj->SetActive(true);
    StartRoutine(DeviceU::IsLowDevice() ? ShortStartSequence(std::move(callback)) : StartSequence(std::move(callback)));
}

// The waits add up, so a longer one delays all that follows: the slide starts at 0.03 s, the line
// at 0.13, the impact at 0.35, the hit effects at 1.05, and the callback comes at 1.8 s.
Routine OneOnOneVsLoading::StartSequence(Callback<bool> callback) {
    co_await Seconds(0.033333335f);
    SetEntryPositions();
    co_await Seconds(0.1f);
    vsAnimator->node->SetActive(true);
    vsAnimator->SetTrigger("active");
    vsLine->SetActive(true);
    vsLine->SetLocalScale(0);
    Tween::Scale(vsLine, 1, 0.06666667f);
    AudioMgr::PlaySound("MainScene/1v1_Begin_Light");
    co_await Seconds(0.083333336f);
    for (const Ref<Skeleton>& side : {blueSpine, redSpine})
        if (side) side->Play("active", false);
    co_await Seconds(0.13333334f);
    AudioMgr::PlaySound("MainScene/1v1_Impact_Light");
    if (vsEff) vsEff->SetActive(true);
    co_await Seconds(0.33333334f);
    AudioMgr::PlaySound("MainScene/1v1_Spear");
    co_await Seconds(0.36666667f);
    for (const Ref<Node>& hit : {redHitEff, blueHitEff})
        if (hit) hit->SetActive(true);
    co_await Seconds(0.75f);
    callback(true);
}

Routine OneOnOneVsLoading::ShortStartSequence(Callback<bool> callback) {
    SetEntryPositions();
    co_await Seconds(0.033333335f);
    vsAnimator->node->SetActive(true);
    vsAnimator->SetTrigger("active");
    vsLine->SetActive(true);
    vsLine->SetLocalScale(0);
    Tween::Scale(vsLine, 1, 0.06666667f);
    AudioMgr::PlaySound("MainScene/1v1_Begin_Light");
    co_await Seconds(0.5f);
    callback(true);
}

void OneOnOneVsLoading::ShowFinishAni(Callback<> callback) {
    endTime = 0;
    StartRoutine(FinishSequence());
    // Whatever the device, the level goes on 0.4 s after the exit began; nothing waits for the screen itself.
    Delay(kExitTime, Unowned([callback] {
              if (callback) callback();
          }));
}

Routine OneOnOneVsLoading::FinishSequence() {
    co_await NextFrame();
    Tween::AnchoredMoveY(blueObj, -416, kExitTime);
    Tween::AnchoredMoveY(redObj, 1320, kExitTime);
    Tween::Fade(bg, 0, 0.05f);
    Tween::Fade(blackMask, 0, 0.25f);
    for (const Ref<Node>& part : {vsAnimator->node, vsEff, vsLine})
        if (part) Tween::Scale(part, 0, 0.16666667f);
    // The fades and the shrinking, 0.25 s at the longest, are over after this wait; the 0.4 s
    // slides are still under way when the node is switched off.
    co_await Seconds(0.26666668f);
    for (const Ref<Node>& part : {vsEff, vsLine})
        if (part) part->SetActive(false);
    node->SetActive(false);
}
