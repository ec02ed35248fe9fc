/*
 * Draws the state of an event's entry on the home screen and plays what happens to it: its title
 * look, progress, rank, message and red dot, items jumping in, and banners. Nearly every part is
 * optional, so one class serves differently built nodes and a missing part is passed over. SetLook
 * is the centre of the title states, and a finished gauge leads through CompleteProgress to
 * SetOpen. The jumps and banners are timed by a routine and by delays whose lengths depend on each
 * other, and OnDisable hides whatever they left showing.
 */
#include "game/home/activity/ActivityNode.h"

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/render/Image.h"
#include "engine/scene/Delay.h"
#include "engine/tween/Tween.h"
#include "game/config/RewardConfig.h"
#include "game/core/DeviceU.h"
#include "game/core/GameMgr.h"
#include "game/core/NumberU.h"
#include "game/core/TimeU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/resources/ResU.h"
#include "game/rewards/OneReward.h"
#include "game/rewards/flight/RewardCollectU.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"

// The clip and trigger names listed here are the ones that the code below plays by string, so a
// rename has to be made in both places.
FIELDS(ActivityNode, FIELD(ignoreProcessFullBtnScaleAnim),
       OPTIONAL(doubleObj).Clips("LabelJumpLeftClip", "LabelJumpRightClip"), OPTIONAL(doubleHit), OPTIONAL(jumpNumTex),
       OPTIONAL(jumpObj).Clips("ActivityJumpLeftClip", "ActivityJumpRightClip"), FIELD(jumpPlayFrom),
       FIELD(progressType), OPTIONAL(progressImage), FIELD(totalAngle), OPTIONAL(progressText), OPTIONAL(openText),
       OPTIONAL(endText), OPTIONAL(startText), OPTIONAL(endlessTimeText), OPTIONAL(msgText), OPTIONAL(red),
       OPTIONAL(redCountText), OPTIONAL(normalTitleBg), OPTIONAL(openTitleBg), OPTIONAL(startTitleBg),
       OPTIONAL(fullObj),
       LEFT_OUT(nonFullObj, "an entry shows its plain look while its progress is short of full; only the full glow "
                            "needs a part of its own"),
       OPTIONAL(rankBg), OPTIONAL(rankText), OPTIONAL(bannerObj), OPTIONAL(bannerAni).Clips("active"),
       OPTIONAL(bannerTxt1), OPTIONAL(bannerTxt2), OPTIONAL(bannerRewardObj),
       OPTIONAL(bannerRewardAni).Clips("Open", "Close"), OPTIONAL(bannerRewardEff), OPTIONAL(bannerRewardRoot));

namespace {

void Show(const Ref<Node>& part, bool shown) {
    if (part) part->SetActive(shown);
}
template <class T>
void Show(const Ref<T>& part, bool shown) {
    if (part) part->node->SetActive(shown);
}

constexpr float kJumpStep = 0.1f;
constexpr float kJumpX = 219;
constexpr float kDoubleMarkX = 53;
constexpr float kDoubleMarkY = 60;
constexpr float kDoubleMarkDelay = 29.0f / 60;
// From an item's start to its hit. The waits at the end of JumpItems add up to this same time, so
// a change here needs one there.
constexpr float kItemHitDelay = 0.75f;
constexpr float kBannerLightDelay = 52.0f / 60;
constexpr Color kDoubledTop{210 / 255.0f, 1, 15 / 255.0f, 1};
constexpr Color kDoubledBottom{170 / 255.0f, 1, 0, 1};

// How far a jumping item may stray, by its place in the run.
float JumpSpread(int index) {
    constexpr float spread[] = {0, 15, 20, 25};
    // The first item has no stray at all; from the fifth on the spread stays at 30.
    return index < 4 ? spread[index] : 30;
}

}

void ActivityNode::OnCreate() {
    UnLoadResComponent::OnCreate();
    // The entry starts on the plain plate with 0/1, an empty gauge and no red dot, whatever the
    // template was saved with.
    SetTitleBgs(false, false, true);
    SetProgressTxt(0, 1);
    if (progressImage) SetProgress(0.0f, 0, false);
    HideRed();
}

void ActivityNode::OnDisable() {
    HideJumpAni();
    UnLoadResComponent::OnDisable();
}

// The child that the bounces scale, so that the entry's own node keeps its scale. Null when the
// node has no such child, which the callers check.
Ref<Node> ActivityNode::Root() const { return node->Find("Root"); }

// --- The looks. ---

void ActivityNode::SetTitleBgs(bool open, bool start, bool normal) {
    Show(openTitleBg, open);
    Show(startTitleBg, start);
    Show(normalTitleBg, normal);
    // Raised only when the open plate is really there to be seen; nothing here lowers it again.
    if (open && openTitleBg) GameMgr::hasActivityOpen = true;
}

// The plain plate says one thing at a time: the countdown, the end's title or a message. A message gives way to the
// countdown or the end's title that comes onto its plate after it, as they give way to a message.
bool ActivityNode::SharesTheMessagesPlate(const Ref<Node>& text) const {
    // Two texts share a plate when they are siblings, that is, when they hang under the same
    // parent.
    return msgText && text && msgText->node->Parent() == text->Parent();
}

// Shows one of the four texts and hides the other three, so looks never mix. The end and the
// countdown both stand on the plain plate. Progress, rank and the red dot are left as they are.
void ActivityNode::SetLook(Look look) {
    Show(openText, look == Look::Open);
    Show(endText, look == Look::End);
    Show(startText, look == Look::Start);
    Show(endlessTimeText, look == Look::Countdown);
    SetTitleBgs(look == Look::Open, look == Look::Start, look == Look::End || look == Look::Countdown);
    if ((look == Look::End && endText && SharesTheMessagesPlate(endText->node)) ||
        (look == Look::Countdown && endlessTimeText && SharesTheMessagesPlate(endlessTimeText->node)))
        HideMsg();
}

void ActivityNode::SetStart() { SetLook(Look::Start); }
void ActivityNode::SetEnd() { SetLook(Look::End); }

// An end time already past goes straight to the end's look without calling finishCB: the callback
// tells of a countdown that ran out while shown, not of one that was over before. A time equal to
// now still starts the countdown.
void ActivityNode::SetEndLessTime(int64_t endlessTime, Callback<> finishCB, Callback<>) {
    if (endlessTime < TimeU::Now()) return SetEnd();
    SetLook(Look::Countdown);
    // With no text to count down, nothing watches the time, and finishCB is not called.
    if (!endlessTimeText) return;
    endlessTimeText->SetEndTime(endlessTime, {this, [this, finishCB = std::move(finishCB)] {
                                                  // The end's look comes first, so that finishCB may
                                                  // put another look or a message over it.
                                                  SetEnd();
                                                  finishCB();
                                              }});
}

// Moves the end of the countdown without taking a callback. A time already past gives the end's
// look, as in SetEndLessTime.
void ActivityNode::UpdateEndLessTime(int64_t endlessTime) {
    if (endlessTime < TimeU::Now()) return SetEnd();
    SetLook(Look::Countdown);
    if (endlessTimeText) endlessTimeText->UpdateEndTime(endlessTime);
}

void ActivityNode::Bounce(float peak, int loops) {
    const Ref<Node> root = Root();
    if (!root) return;
    Tween::KillAll(root);
    // A tween killed halfway leaves its scale behind, and the yoyo would then swing back to that
    // value instead of 1.
    root->SetLocalScale(Vec3(1));
    // An even number of loops ends at the starting scale: 4 loops go 1, peak, 1, peak, 1 in 0.4
    // seconds. The target is what lets KillAll find the tween.
    Tween::Scale(root, peak, 0.1f).SetLoops(loops, LoopType::Yoyo).SetTarget(root);
}

// The effect arrives through a callback, possibly after this returns. collectEff then holds the
// newest one, for HideJumpAni to hide.
void ActivityNode::PlayHitEffect(float scale) {
    ResU::Instantiate(kHitEffectPath, node, {this, [this, scale](const std::string&, Ref<Node> made) {
                                                 if (!made) return;
                                                 made->SetLocalScale(Vec3(scale));
                                                 collectEff = made;
                                             }});
}

// With needComplete false the look stays as it was, and only the animation, if asked for, plays.
// Without isAni there is no bounce, effect or sound, which suits drawing a state that was reached
// earlier.
void ActivityNode::SetOpen(bool isAni, bool needComplete) {
    if (!isAni) {
        if (needComplete) SetLook(Look::Open);
        return;
    }
    // Done here as well as in Bounce, because an entry that ignores the bounce must still drop a
    // running tween and return to scale 1.
    if (const Ref<Node> root = Root()) {
        Tween::KillAll(root);
        root->SetLocalScale(Vec3(1));
    }
    if (needComplete) SetLook(Look::Open);
    if (!ignoreProcessFullBtnScaleAnim) Bounce(1.1f, 4);
    PlayHitEffect(1.5f);
    AudioMgr::PlaySound("MainScene/Prop_Hit3");
}

// --- Progress. ---

void ActivityNode::SetProgressTxt(int current, int total) {
    // Progress beyond the goal reads as the goal: 12 of 10 shows 10/10.
    if (progressText) progressText->SetTextStr(NumberU::FormatCounts("{0}/{1}", std::min(current, total), total));
}

void ActivityNode::SetProgress(int current, int total, float progressAnimTime, bool isNeedComplete,
                               Callback<> callback) {
    SetProgressTxt(current, total);
    // A total of 0 or less counts as no progress, which avoids the division. Otherwise 7 of 10
    // gives 0.7, and 12 of 10 gives 1.2, which the other overload cuts to 1.
    SetProgress(total > 0 ? float(current) / float(total) : 0.0f, progressAnimTime, isNeedComplete,
                std::move(callback));
}

void ActivityNode::SetProgress(float progress, float progressAnimTime, bool needComplete, Callback<> callback) {
    const float p = std::min(progress, 1.0f);
    // The full glow follows the target value at once, before an animated gauge has got there.
    Show(fullObj, p >= 1);
    Show(nonFullObj, p < 1);
    if (progressAnimTime != 0) AudioMgr::PlaySound("MainScene/Area_Progress_Bar_fill");
    ProcessNode::MoveGauge(progressImage, progressType, totalAngle, p, progressAnimTime, node,
                           {this, [this, progressAnimTime, needComplete, callback = std::move(callback)] {
                                CompleteProgress(progressAnimTime, needComplete, callback);
                            }});
}

// A time of 0 means the gauge was set rather than moved, so the open look comes without its
// animation. The caller's callback runs last and sees the entry in its new look.
void ActivityNode::CompleteProgress(float time, bool needComplete, Callback<> callback) {
    SetOpen(time != 0, needComplete);
    callback();
}

// --- Rank, message and red dot. ---

void ActivityNode::SetRankActive(bool active) {
    Show(rankBg, active);
    Show(rankText, active);
}

void ActivityNode::SetRankText(int rank) {
    // Setting a rank also brings the rank's parts back if SetRankActive had hidden them.
    SetRankActive(true);
    if (rankText) rankText->SetTextStr(NumberU::GetHumenReadStr(rank));
}

// Changes the words only; a hidden message stays hidden until ShowMsg. With isNeedTitleBg the
// plain plate replaces the open or start plate.
void ActivityNode::SetMsg(std::string_view msg, bool isNeedTitleBg) {
    if (msgText) msgText->SetTextLocalizeStr(msg);
    if (isNeedTitleBg) SetTitleBgs(false, false, true);
}

void ActivityNode::ShowMsg(std::string_view msg, bool isNeedTitleBg) {
    // The countdown gives way wherever it stands, while the end's title does so only on the
    // message's own plate. The next SetLook decides about both afresh.
    Show(endlessTimeText, false);
    if (endText && SharesTheMessagesPlate(endText->node)) Show(endText, false);
    SetMsg(msg, isNeedTitleBg);
    Show(msgText, true);
}

void ActivityNode::HideMsg() { Show(msgText, false); }

Ref<Node> ActivityNode::GetMsgTxt() const { return msgText ? msgText->node : nullptr; }

void ActivityNode::ShowRedCount(int count) {
    // Zero or a negative count takes the dot away instead of showing the number.
    if (count < 1) return HideRed();
    ShowRed();
    if (redCountText) redCountText->SetTextStr(NumberU::GetHumenReadStr(count));
}

void ActivityNode::ShowRed() { Show(red, true); }
void ActivityNode::HideRed() { Show(red, false); }

// --- Items jumping in. ---

void ActivityNode::PlayJumpItems(int count, bool isDouble, Callback<> lastJumpHitEndCallback,
                                 Callback<> lastJumpHitCallback) {
    StartRoutine(JumpItems(count, isDouble, std::move(lastJumpHitEndCallback), std::move(lastJumpHitCallback)));
}

// Plays one run: the label with the gain, the double mark if the gain is doubled, then the items
// one after another, and last the two callbacks. A count of 0 sends no items but still runs both
// callbacks, so a caller may wait on them. The routine keeps its own copies of the callbacks,
// since it outlives the call that started it.
Routine ActivityNode::JumpItems(int count, bool isDouble, Callback<> lastJumpHitEndCallback,
                                Callback<> lastJumpHitCallback) {
    const bool useLabel = jumpNumTex && (isDouble || count > 1);
    const bool toLeft = jumpPlayFrom == JumpPlayFrom::JumpToLeft;
    if (useLabel) {
        const Ref<Node> label = jumpNumTex->node;
        Vec3 at = label->LocalPosition();
        // The label stands on the side the items come from: right of the middle when they jump
        // left, left when they jump right. Taking abs first makes this right whatever side the
        // last run left it on.
        at.x = toLeft ? std::abs(at.x) : -std::abs(at.x);
        label->SetLocalPosition(at);
        label->SetActive(true);
        const Ref<Label> text = jumpNumTex->TextComponent();
        text->SetAlpha(0);
        Tween::Fade(text, 1, 0.1f);
        jumpNumTex->SetTextStr(NumberU::FormatCounts("+{0}", count));
    }
    if (isDouble) {
        // The label was given the plain count above; ShowDoubleMark swaps in the doubled one when
        // its mark lands. With a factor of 2, a gain of 3 shows +3, then +6, and sends 6 items if
        // the cap allows.
        count *= ActivityMgr::DoubleFactor(isDouble);
        ShowDoubleMark(count);
        co_await Seconds(kJumpStep);
    }
    // The cap limits the items drawn, not the number on the label.
    for (int i = 0; i < std::min(count, kMaxJumpItems); ++i) {
        JumpOneItem(i);
        co_await Seconds(kJumpStep);
    }
    if (useLabel) {
        // The last item started one kJumpStep ago, so 0.1 + 0.5 + 0.15 makes 0.75 seconds:
        // lastJumpHitCallback runs as that item hits. The end callback follows 0.25 seconds later,
        // when the label's fade of 0.3 seconds is over.
        co_await Seconds(0.5f);
        const Ref<Node> label = jumpNumTex->node;
        Tween::Fade(jumpNumTex->TextComponent(), 0, 0.3f);
        Tween::LocalMoveY(label, 20, 0.3f);
        co_await Seconds(0.15f);
        lastJumpHitCallback();
        co_await Seconds(0.25f);
        lastJumpHitEndCallback();
        co_await Seconds(0.05f);
        label->SetActive(false);
    } else {
        // The same moment as with a label: 0.1 + 0.65 is again 0.75 seconds after the last item's
        // start.
        co_await Seconds(0.65f);
        lastJumpHitCallback();
        co_await Seconds(0.25f);
        lastJumpHitEndCallback();
    }
}

void ActivityNode::ShowDoubleMark(int doubledCount) {
    if (!doubleObj) return;
    AudioMgr::PlaySound("MainScene/Tag_Jump");
    const bool toRight = jumpPlayFrom == JumpPlayFrom::JumpToRight;
    // The copy is made once and used again by later runs; HideJumpAni only hides it.
    if (!doubleObjCopy) doubleObjCopy = Instantiate(doubleObj, node);
    // Read after JumpItems has moved the label to its side, so the mark lands beyond the label,
    // away from the middle: with the label at x -100 and a jump to the right, it stands at -153.
    const Vec3 label = jumpNumTex ? jumpNumTex->node->LocalPosition() : Vec3(0);
    doubleObjCopy->SetLocalPosition(label + Vec3(toRight ? -kDoubleMarkX : kDoubleMarkX, kDoubleMarkY, 0));
    doubleObjCopy->SetActive(true);
    if (const auto animator = doubleObjCopy->GetComponent<Animator>())
        animator->Play(toRight ? "LabelJumpRightClip" : "LabelJumpLeftClip");
    // The new number waits for the mark's clip to come down, about 0.48 seconds. The items do not
    // wait for it: the first one starts after 0.1 seconds.
    Delay(node, kDoubleMarkDelay,
          {this, [this, doubledCount] {
               if (DeviceU::IsHighDevice() && doubleHit && jumpNumTex) {
                   doubleHit->SetPosition(jumpNumTex->node->Position());
                   doubleHit->SetActive(true);
               }
               if (!jumpNumTex) return;
               jumpNumTex->SetTextStr(NumberU::FormatCounts("+{0}", doubledCount));
               jumpNumTex->TextComponent()->SetGradient(TextGradient::Vertical(kDoubledTop, kDoubledBottom));
               jumpNumTex->SetOutlineColorType(LabelColorType::Outline1_ButtonTextOutline_Green);
           }});
}

void ActivityNode::JumpOneItem(int index) {
    if (!jumpObj) return DebugEx::LogError("活动播放收集动画对象 “ActivityItemJump” 不存在");
    // The copies get a parent of their own, made once, so that HideJumpAni can hide them all
    // together. It takes the place and rotation of the template's object and the sibling place
    // right after it, so the copies are drawn where that object would be.
    if (!jumpObjContent) {
        jumpObjContent = Node::Create("JumpContent", jumpObj->Parent());
        jumpObjContent->SetLocalPosition(jumpObj->LocalPosition());
        jumpObjContent->SetLocalRotation(jumpObj->LocalRotation());
        jumpObjContent->SetSiblingIndex(jumpObj->SiblingIndex() + 1);
    }
    jumpObjContent->SetActive(true);
    const bool toRight = jumpPlayFrom == JumpPlayFrom::JumpToRight;
    const float r = JumpSpread(index);
    // Items start on the side opposite to their jump. The first starts exactly 219 away; the
    // second, with a spread of 15, between 204 and 234 away and up to 15 higher or lower.
    const Vec3 at{(toRight ? -kJumpX : kJumpX) + VisualRandom::Range(-r, r), VisualRandom::Range(-r, r), 0};
    const Ref<Node> item = Instantiate(jumpObj, jumpObjContent);
    item->SetLocalScale(jumpObj->LocalScale());
    item->SetLocalPosition(at);
    item->SetActive(true);
    if (const auto animator = item->GetComponent<Animator>())
        animator->Play(toRight ? "ActivityJumpRightClip" : "ActivityJumpLeftClip");
    AudioMgr::PlaySound("MainScene/BP_Get_Prop");
    // Asks for the effect as the item starts, so that the 0.75 seconds until the hit can serve to
    // load it.
    if (DeviceU::IsHighDevice()) ResU::LoadAsset<Template>(kHitEffectPath, {});
    Delay(node, kItemHitDelay, {this, [this] {
                                    if (const Ref<Node> root = Root()) {
                                        // Hits follow each other every 0.1 seconds while this
                                        // pulse lasts 0.3, so each hit cuts off the one before.
                                        // The scale is not reset first: the pulse goes on from
                                        // where it is and its last step ends at 1.
                                        Tween::KillAll(root);
                                        Tween::Sequence()
                                            .Append(Tween::Scale(root, 1.1f, 0.1f))
                                            .Append(Tween::Scale(root, 0.9f, 0.1f))
                                            .Append(Tween::Scale(root, 1.0f, 0.1f))
                                            .SetTarget(root);
                                    }
                                    if (DeviceU::IsHighDevice()) PlayHitEffect(1.3f);
                                    AudioMgr::PlaySound("MainScene/BP_Prop_Hit");
                                }});
}

// --- Banners. ---

void ActivityNode::PlayBanner(std::string_view txt1, std::string_view txt2) {
    if (!bannerObj) return;
    if (bannerTxt1) bannerTxt1->SetTextStr(txt1);
    if (bannerTxt2) bannerTxt2->SetTextStr(txt2);
    // A banner without its animator is never shown, since nothing would play it.
    if (!bannerAni) return;
    bannerObj->SetActive(true);
    bannerAni->SetTrigger("active");
    Delay(node, 0.5f, Unowned([] { AudioMgr::PlaySound("MainScene/Dream_UI_Light"); }));
}

// Shows the first reward of the string, and no other, in a banner, then lets it fly off. The times
// from the item's arrival are: open at 0, light and sound at about 0.87 seconds, close at 1.2 and
// the flight at 2.2.
void ActivityNode::OpenRewardBanner(std::string_view rewardStr) {
    if (!bannerRewardObj || !bannerRewardAni) return;
    const RewardConfigSet rewards = RewardConfigSet::ParseStr(rewardStr);
    // A string that yields no reward ends here, as front() needs at least one.
    if (rewards.Count() < 1) return;
    const RewardConfig first = rewards.rewardConfigList.front();
    AddNeedUnloadRes(kRewardItemPath);
    const Ref<Node> parent = bannerRewardRoot ? bannerRewardRoot : bannerRewardObj;
    ResU::Instantiate(kRewardItemPath, parent,
                      {this, [this, first](const std::string&, Ref<Node> made) {
                           if (!made) return;
                           made->SetLocalScale(Vec3(0.4f));
                           rewardItem = made->GetComponent<OneReward>();
                           if (rewardItem) rewardItem->SetData(first.itemId, first.rewardCount, first.rewardTime);
                           // The banner comes up only once the item is in it, so a failed load
                           // leaves no empty banner on the screen.
                           bannerRewardObj->SetActive(true);
                           bannerRewardAni->SetTrigger("Open");
                           Delay(node, kBannerLightDelay, {this, [this] {
                                                               Show(bannerRewardEff, true);
                                                               AudioMgr::PlaySound("MainScene/Dream_UI_Light");
                                                           }});
                           Delay(node, 1.2f, {this, [this, first] {
                                                  bannerRewardAni->SetTrigger("Close");
                                                  Delay(node, 1, {this, [this, first] {
                                                                      FlyRewardItem(first.itemId, first.rewardCount);
                                                                  }});
                                              }});
                       }});
}

void ActivityNode::FlyRewardItem(int itemId, int count) {
    // The effect and the item move out of the banner to the entry's node, so that the banner's
    // closing does not take them along.
    if (bannerRewardEff) bannerRewardEff->SetParent(node);
    const Ref<Node> item = rewardItem ? rewardItem->node : nullptr;
    // Without an item there is nothing to fly, but the clean-up must still run.
    if (!item) return CloseRewardBanner();
    item->SetParent(node);
    const Callback<> done{this, [this] { CloseRewardBanner(); }};
    if (itemId == int(ItemId::GoldCoin)) {
        // For coins the item only gives the place they start from, so its picture is hidden. Any
        // other item is itself what is collected. Both ways end in CloseRewardBanner through done.
        item->SetActive(false);
        RewardCollectU::CollectCoin(item->Position(), count, node, done);
    } else {
        RewardCollectU::Collect(item, ItemId(itemId), 300, done);
    }
}

void ActivityNode::CloseRewardBanner() {
    Show(bannerRewardEff, false);
    // The item goes before the asset it was made from is unloaded. Clearing the reference lets the
    // function run again without destroying anything twice.
    if (rewardItem) Destroy(rewardItem->node);
    rewardItem = nullptr;
    ResU::UnloadAsset(kRewardItemPath);
}

// Runs when the entry is disabled, so that a run cut short does not show its leftovers when the
// entry comes back. It hides and destroys nothing: the next run turns on again the parts it needs.
void ActivityNode::HideJumpAni() {
    Show(jumpNumTex, false);
    Show(jumpObjContent, false);
    Show(doubleObjCopy, false);
    Show(collectEff, false);
    Show(doubleHit, false);
    Show(bannerObj, false);
    Show(bannerRewardObj, false);
}
