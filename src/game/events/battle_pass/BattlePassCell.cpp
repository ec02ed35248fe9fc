// One row of the pass's track: the free reward on the left, the premium one on the right, the level between them,
// the claim buttons and marks, and the lock line at the edge of what is reached. Row 0 is the ticket itself, with the
// player's own avatar in the ticket's frame.
#include "engine/animation/Animator.h"
#include "engine/core/DateTime.h"
#include "engine/core/Format.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "game/config/EventTables.h"
#include "game/config/language/LabelColorType.h"
#include "game/core/DeviceU.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/NumberU.h"
#include "game/core/kinds/ItemId.h"
#include "game/core/motion/TweenCallU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/battle_pass/BattlePassWindows.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/profile/UserAvatar.h"
#include "game/resources/AutoUnloadRes.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/tips/ContentBaseTip.h"
#include "game/rewards/tips/RewardTips.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"

// Draws one row from the scroll index, the level the window shows and the player's list of claimed
// rewards, then answers taps on it. InitView sets every part's visibility and DrawSide parses the
// rewards of a side into a set that later taps read again. A reward tap closes any open tip first,
// then asks FreeTap or PaidTap, which change nothing, for an outcome, and claims, opens the offer
// or shows a tip accordingly. SetData has to come before drawing, since no row counts as reached
// without the window. SetState plays the window's lock animations, and its unlocking and closing
// end in a redraw.
FIELDS(BattlePassCell, OPTIONAL(paidEff), REQUIRED(pinkLine), OPTIONAL(yellowLine),
       REQUIRED(lockLine).Clips("idle2", "Open", "Close"), OPTIONAL(lockLineCanvas), REQUIRED(doneLvBg),
       REQUIRED(lvStarObj), REQUIRED(lvBtn), REQUIRED(lvText), REQUIRED(boxRewardImg1), REQUIRED(boxRewardImg2),
       REQUIRED(rewardImg1), REQUIRED(rewardImg2), REQUIRED(endless1), REQUIRED(endless2), REQUIRED(rewardNumTxt1),
       REQUIRED(rewardNumTxt2), REQUIRED(complete1), REQUIRED(complete2), REQUIRED(claimBtn1), REQUIRED(claimBtn2),
       REQUIRED(claimBtnObj1), REQUIRED(claimBtnObj2), REQUIRED(rewardBtn1), REQUIRED(rewardBtn2),
       REQUIRED(unlockObj).Clips("unlock", "click"), OPTIONAL(unlockCanvas), REQUIRED(rewardTip), REQUIRED(txtTip),
       REQUIRED(bpNormalCell), REQUIRED(bpTicketCell), REQUIRED(bpTicketReward1), REQUIRED(bpTicketReward2),
       REQUIRED(bpTicketAvatar1), REQUIRED(bpTicketAvatar2), REQUIRED(leftRoot), REQUIRED(rightRoot));

namespace {

// Both sides of a row share one list of claimed keys: the free side stores the row's Id, the paid
// side the Id plus this. Row Id 12 is found as 12 when its free reward is claimed and as 1012 when
// its paid one is.
constexpr int kPaidKeyOffset = 1000;
constexpr int kTicketBorder = 7;
constexpr std::string_view kAvatar = "Assets/Res/Prefabs/UI/MainScene/Setting/UserAvatar";
constexpr std::string_view kUnlockHit = "Assets/Res/Effects/Particle/UI/MainScene/BpLvParticle_Hit";
constexpr const char* kClaimedText = "2012019";

// Text for a tap on a reward whose only obstacle is the level; the level button shows it too.
const BattlePassLook::Themed kLevelTip{"2012018", "2012042", "2012062", "2012082",
                                       "2012100", "2012118", "2012018", "2012157"};
// Text for the paid side when neither the level is reached nor the ticket owned.
const BattlePassLook::Themed kPaidLockedTip{"2012020", "2012043", "2012063", "2012083",
                                            "2012101", "2012119", "2012134", "2012148"};
// Text for the paid side when the level is reached and just the ticket is lacking.
const BattlePassLook::Themed kPaidReachedTip{"2012021", "2012044", "2012064", "2012084",
                                             "2012102", "2012120", "2012135", "2012149"};

LabelColorType UnreachedOutline(ActivityTheme theme) {
    using enum ActivityTheme;
    return IsAnyOf(theme, Halloween, ThanksgivingDay, Easter, Anniversary) ? LabelColorType::Outline30_Pink
                                                                           : LabelColorType::Outline2_AlertText_Normal;
}

constexpr int kRaisedOrder = 14001;

// A part that opens above the rest of the track, out of the list's mask, while it plays.
void Raise(const Ref<Node>& part, bool raised) {
    // The two canvas fields are optional, so callers pass them unchecked and a prefab without them
    // simply stays unraised.
    if (!part) return;
    const Ref<Canvas> own = part->GetOrAddComponent<Canvas>();
    own->SetOverrideSorting(raised);
    own->SetSortingOrder(kRaisedOrder);
}

void ShowPop(const Ref<Node>& part) {
    part->SetActive(true);
    // The scale goes to zero before the tween starts, so the part grows from nothing even if an
    // earlier pop left it at full size. OutBack carries it a little past 1 before it settles
    // there.
    part->SetLocalScale(0);
    Tween::Scale(part, 1, 0.5f).SetEase(Ease::OutBack);
}

std::string SeasonDate() {
    const int64_t end = PlayerData::GetActivityData().GetActivityInfo(ActivityType::BattlePass).EndTime;
    return DateTime::FromStamp(end).ToString("yyyy-MM-dd");
}

}

// ---- What a tap does ----

BattlePassCell::Tap BattlePassCell::FreeTap(bool reached, bool claimed, bool chest, bool inGuide, ActivityTheme theme) {
    // Several rewards in one: a tap shows what is inside even when it could be claimed, so the
    // claim itself comes through the claim button. During the guide a tap on it does nothing.
    if (chest) {
        if (reached && claimed) return inGuide ? Tap{} : Tap{TapResult::Text, kClaimedText, 2};
        return inGuide ? Tap{} : Tap{TapResult::Chest, {}, 2};
    }
    // Claiming is tested before the guide, so the guide can have the player claim a single free
    // reward while the texts below stay silent.
    if (reached && !claimed) return {TapResult::Claim, {}, 1};
    if (inGuide) return {};
    if (reached) return {TapResult::Text, kClaimedText, 1};
    return {TapResult::Text, kLevelTip.Of(theme), 1};
}

// The third value in each outcome is the state that lets a second tap close its own tip: 1 and 2
// for a single free reward and a free chest, 3 and 4 for the same on the paid side, 5 for the
// level button and 6 for the ticket row. The order of the tests matters: row 0 ignores level,
// claim and chest, and a chest shows its contents without asking for the ticket or the guide.
BattlePassCell::Tap BattlePassCell::PaidTap(int lv, bool reached, bool claimed, bool owned, bool chest, bool inGuide,
                                            ActivityTheme theme) {
    if (lv == 0) return owned ? Tap{TapResult::Text, kClaimedText, 6} : Tap{TapResult::Offer, {}, 6};
    if (chest) return reached && claimed ? Tap{TapResult::Text, kClaimedText, 4} : Tap{TapResult::Chest, {}, 4};
    if (inGuide) return {};
    // From here the chest and the guide are ruled out, leaving four cases: reached with the ticket
    // claims or says it is claimed, reached without it names the ticket, unreached with it names
    // the level, and unreached without it uses the text for both.
    if (reached && owned) return claimed ? Tap{TapResult::Text, kClaimedText, 3} : Tap{TapResult::Claim, {}, 3};
    if (reached) return {TapResult::Text, kPaidReachedTip.Of(theme), 3};
    return owned ? Tap{TapResult::Text, kLevelTip.Of(theme), 3} : Tap{TapResult::Text, kPaidLockedTip.Of(theme), 3};
}

// ---- Set-up and drawing ----

void BattlePassCell::SetData(Ref<BattlePassAlert> listAlert, bool isUnlockAni) {
    // Nothing is redrawn here; the next InitView reads both values.
    curListAlert = listAlert;
    isUnlockTicketAni = isUnlockAni;
}

void BattlePassCell::OnStart() {
    RingCell::OnStart();
    for (const Ref<ButtonEx>& button : {rewardBtn1, rewardBtn2, lvBtn}) button->clickAni = Ref<IClickEx>(this);
    rewardBtn1->OnClick({this, &BattlePassCell::OnRewardBtn1Click});
    rewardBtn2->OnClick({this, &BattlePassCell::OnRewardBtn2Click});
    lvBtn->OnClick({this, &BattlePassCell::OnLvBtnClick});
    claimBtn1->OnClick({this, &BattlePassCell::OnClaimBtn1Click});
    claimBtn2->OnClick({this, &BattlePassCell::OnClaimBtn2Click});
}

void BattlePassCell::InitComponent() {
    RingCell::InitComponent();
    InitView(false);
}

void BattlePassCell::Refresh() {
    RingCell::Refresh();
    InitView(false);
}

// Same redraw as Refresh, except that claim buttons which were hidden may pop in when the flag is
// set.
void BattlePassCell::RefreshView(bool isNeedBtnAni) {
    RingCell::Refresh();
    InitView(isNeedBtnAni);
}

bool BattlePassCell::Owned() const { return ActivityMgr::isBpTicketActivated; }
// The comparison is strict: with a shown level of 5, rows 0 to 4 are reached and row 5 is the edge
// that carries the lock line.
bool BattlePassCell::Reached() const { return curListAlert && curLv < curListAlert->CurShowLv(); }

bool BattlePassCell::IsClaimed(bool paid) const {
    // A row without reward data counts as unclaimed.
    return curRewardVo && Lists::Contains(PlayerData::GetActivityData().BattlePassGetRewards,
                                          curRewardVo->Id + (paid ? kPaidKeyOffset : 0));
}

void BattlePassCell::InitView(bool isNeedBtnAni) {
    if (paidEff) paidEff->SetActive(!DeviceU::IsLowDevice());
    // Both canvases are lowered before any early return, so a row that is redrawn in the middle of
    // an animation doesn't stay above the rest of the track.
    Raise(lockLineCanvas, false);
    Raise(unlockCanvas, false);
    if (ActivityMgr::battlePassRewards.empty()) return;
    curLv = ScrollDataIndex();
    curRewardVo = ActivityMgr::GetBattlePassVo(curLv);
    // An index without reward data leaves the pointer null, and the reward and claim handlers test
    // that same pointer before they act.
    if (!curRewardVo) return;
    const ActivityTheme theme = BattlePassLook::Theme();
    lvText->SetTextStr(NumberU::GetPlainStr(curLv));
    // The ticket is already owned while its unlock animation runs, so ownership alone would hide
    // the lock before it could open.
    unlockObj->node->SetActive(isUnlockTicketAni || !Owned());

    const bool ticketRow = curLv == 0;
    bpTicketCell->SetActive(ticketRow);
    bpNormalCell->SetActive(!ticketRow);
    if (ticketRow) {
        const bool noAdverts = PlayerData::HasRemoveAds();
        bpTicketReward1->SetActive(!noAdverts);
        bpTicketReward2->SetActive(noAdverts);
        const Ref<Node> place = noAdverts ? bpTicketAvatar2 : bpTicketAvatar1;
        // One avatar a row object, moved to the panel that shows.
        if (avatar) {
            // Passing false keeps the avatar's local placement, so it sits in the new frame as it
            // did in the old one.
            avatar->SetParent(place, false);
        } else {
            // The avatar arrives through a callback, and a redraw before then can ask for a second
            // one. The first to arrive is kept and a later one is destroyed, so the row holds a
            // single avatar.
            ResU::Instantiate(kAvatar, place, {this, [this](const std::string& path, Ref<Node> made) {
                                                   if (!made) return ResU::UnloadAsset(path);
                                                   if (avatar) return Destroy(made);
                                                   avatar = made;
                                                   made->SetLocalScale(1);
                                                   if (const Ref<UserAvatar> face = made->GetComponent<UserAvatar>())
                                                       face->Init(PlayerData::HeadIconId(), kTicketBorder, 0, -99);
                                               }});
        }
    }
    lvStarObj->SetActive(curLv < 1);
    lvText->node->SetActive(curLv > 0);

    if (Reached()) {
        const bool a = IsClaimed(false), b = IsClaimed(true);
        // The pop needs a button that is hidden now and due to show. ActiveSelf is read before
        // anything sets it, so a button already on screen doesn't shrink to zero and grow again on
        // a redraw.
        if (isNeedBtnAni && !a && !claimBtnObj1->ActiveSelf())
            ShowPop(claimBtnObj1);
        else
            claimBtnObj1->SetActive(!a);
        complete1->SetActive(a);
        // The paid mark waits until the unlock animation has ended; Unlock clears the flag and
        // redraws. On the ticket row owning the ticket is enough for the mark, while other rows
        // also need their paid claim.
        if (isUnlockTicketAni)
            complete2->SetActive(false);
        else
            complete2->SetActive(Owned() && (ticketRow || b));
        // Ownership isn't asked here: a reached row shows its paid claim button without the ticket
        // too, and OnClaimBtn2Click then leads to the offer.
        if (isNeedBtnAni && !b && !claimBtnObj2->ActiveSelf())
            ShowPop(claimBtnObj2);
        else
            claimBtnObj2->SetActive(!b);
        doneLvBg->SetActive(true);
        lvBtn->node->SetActive(false);
        lvText->SetOutlineColorType(LabelColorType::Outline1_ButtonTextOutline_Green);
        lockLine->node->SetActive(false);
    } else {
        claimBtnObj1->SetActive(false);
        claimBtnObj2->SetActive(false);
        complete1->SetActive(false);
        complete2->SetActive(false);
        doneLvBg->SetActive(false);
        lvBtn->node->SetActive(true);
        lvText->SetOutlineColorType(UnreachedOutline(theme));
        // The lock line belongs to the first unreached row alone. With a shown level of 5 it
        // stands on row 5, and row 6 goes without; the ticket row never carries it.
        const bool edge = curLv > 0 && curListAlert && curLv == curListAlert->CurShowLv();
        lockLine->node->SetActive(edge);
        if (edge) lockLine->Play("idle2");
    }
    // With a normal maximum of 30 levels, rows 0 to 28 show this line and rows from 29 on don't.
    pinkLine->SetActive(curLv < ActivityMgr::bpNormalMaxLevel - 1);
    DrawSide(false);
    // The ticket row leaves the paid set as an earlier row filled it. PaidTap settles level 0
    // before it looks at the chest flag, so the leftover set can't sway its choice.
    if (!ticketRow) DrawSide(true);
}

void BattlePassCell::DrawSide(bool paid) {
    // A reference to the member, not a copy: the tap handlers count this set to tell a chest from
    // a single reward, and OpenTip passes it to the tip. More than one reward draws the chest, one
    // draws its icon and number, and none hides all four parts.
    RewardConfigSet& set = paid ? curPaidRewardSet : curRewardSet;
    set = RewardConfigSet::ParseStr(paid ? curRewardVo->PaidReward : curRewardVo->FreeReward);
    const Ref<Image> chest = paid ? boxRewardImg2 : boxRewardImg1;
    const Ref<Image> icon = paid ? rewardImg2 : rewardImg1;
    const Ref<TextLabelEx> number = paid ? rewardNumTxt2 : rewardNumTxt1;
    const Ref<Node> endless = paid ? endless2 : endless1;
    std::string path;
    if (set.Count() > 1) {
        icon->node->SetActive(false);
        number->node->SetActive(false);
        endless->SetActive(false);
        chest->node->SetActive(true);
        path = ResU::LoadSpriteFromNotAtlas(chest, "RewardBox_Icon",
                                            paid ? curRewardVo->PaidChest : curRewardVo->FreeChest);
    } else if (set.Count() == 1) {
        const RewardConfig& only = set.rewardConfigList.front();
        chest->node->SetActive(false);
        icon->node->SetActive(true);
        number->node->SetActive(true);
        const bool timed = only.rewardTime >= 1;
        const bool coins = only.itemId == int(ItemId::GoldCoin);
        // Time comes before count: a reward with a rewardTime of 1 or more shows its duration,
        // coins show a bare count, and anything else gets an "x" in front, so three of an item
        // read "x3".
        number->SetTextStr(timed   ? RewardU::GetRewardsShowTime(only.rewardTime)
                           : coins ? NumberU::GetHumenReadStr(only.rewardCount)
                                   : "x" + NumberU::GetHumenReadStr(only.rewardCount));
        path = coins ? ResU::LoadSpriteFromAtlas(icon, "Common_Icon", "Icon_CoinMore")
                     : ResU::LoadSpriteFromPath(
                           icon, ResU::GetLoadItemIdSprite2Path(only.itemId, only.rewardCount, int(only.rewardTime)));
        // Timed lives are the exception: they show their duration without the endless sign.
        endless->SetActive(timed && only.itemId != int(ItemId::Life));
    } else {
        chest->node->SetActive(false);
        icon->node->SetActive(false);
        number->node->SetActive(false);
        endless->SetActive(false);
    }
    // The path stays empty when the side has no reward, and then there is nothing to register for
    // unloading.
    if (!path.empty()) AutoUnloadRes::AddNeedUnloadPath_Auto(this, path);
}

// ---- Claims ----

void BattlePassCell::ClaimFree() {
    if (!curRewardVo) return;
    HideTips();
    // The claim is made before the visuals change. The button and mark are then switched by hand
    // instead of through InitView, which would set the mark without its growing animation.
    ActivityMgr::ClaimBattlePassRewards(*curRewardVo, false);
    claimBtnObj1->SetActive(false);
    complete1->SetActive(true);
    complete1->SetLocalScale(0);
    Tween::Scale(complete1, 0.7f, 0.5f).SetEase(Ease::OutBack);
    // Climbs four parents up, testing the first three on the way. The fourth may itself be null,
    // in which case the rewards pop up from the row's own node.
    const Ref<Node> parent = node->Parent() && node->Parent()->Parent() && node->Parent()->Parent()->Parent()
                                 ? node->Parent()->Parent()->Parent()->Parent()
                                 : nullptr;
    const std::string shown = RewardU::PopUpRewards(curRewardVo->FreeReward, parent ? parent : node,
                                                    leftRoot->Position() + Vec3(0, 1.2f, 0), 50, 100, true);
    if (!shown.empty()) AutoUnloadRes::AddNeedUnloadPath_Auto(this, shown);
    AudioMgr::PlaySound("MainScene/Collect");
    EventMgr::RuvEvent2("BattlePass", "K3", Format("Free_Reward_{0}", curLv));
    // The same claim is logged a second time with the season's end date, so row 12 of a season
    // ending on 31 January 2030 gives "Free_Reward_12_2030-01-31".
    EventMgr::RuvEvent2("BattlePass", "K3", Format("Free_Reward_{0}_{1}", curLv, SeasonDate()));
    guideClickCallback(1);
}

// Mirrors ClaimFree for the paid side. It doesn't check the ticket, so callers do:
// OnClaimBtn2Click through Owned and OnRewardBtn2Click through PaidTap.
void BattlePassCell::ClaimPaid(bool fromTap) {
    if (!curRewardVo) return;
    HideTips();
    ActivityMgr::ClaimBattlePassRewards(*curRewardVo, true);
    claimBtnObj2->SetActive(false);
    complete2->SetActive(true);
    complete2->SetLocalScale(0);
    Tween::Scale(complete2, 0.7f, 0.5f).SetEase(Ease::OutBack);
    const Ref<Node> parent = node->Parent() && node->Parent()->Parent() && node->Parent()->Parent()->Parent()
                                 ? node->Parent()->Parent()->Parent()->Parent()
                                 : nullptr;
    const std::string shown = RewardU::PopUpRewards(curRewardVo->PaidReward, parent ? parent : node,
                                                    rightRoot->Position() + Vec3(0, 1.2f, 0), 50, 100, true);
    if (!shown.empty()) AutoUnloadRes::AddNeedUnloadPath_Auto(this, shown);
    AudioMgr::PlaySound("MainScene/Collect");
    EventMgr::RuvEvent2("BattlePass", "K3", Format("Paid_Reward_{0}", curLv));
    // The guide hears of a claim made by tapping the reward itself, not of one made with the claim
    // button.
    if (fromTap) guideClickCallback(2);
}

void BattlePassCell::OpenOffer() { BattlePassBuyAlert::OpenFromThePass(); }

void BattlePassCell::OnClaimBtn1Click() { ClaimFree(); }

void BattlePassCell::OnClaimBtn2Click() {
    if (!curRewardVo) return;
    if (Owned()) return ClaimPaid(false);
    // On the ticket row the guide is told before the offer opens.
    if (curLv == 0) guideClickCallback(2);
    OpenOffer();
}

// ---- Tooltips ----

bool BattlePassCell::HideTips() {
    bool wasOpen = false;
    if (txtTip->isOnShow) {
        txtTip->Hide();
        wasOpen = true;
    }
    if (rewardTip->isOnShow) {
        rewardTip->Hide();
        wasOpen = true;
    }
    return wasOpen;
}

// The tips stand over the claim buttons of their side, a hundred below or above the middle of the row. The row has its
// origin at its top edge: measured from there, a tip opened upward from the lower half pointed at the row above.
void BattlePassCell::InitTipPos() {
    // The exchange returns the old flag, so the positions are measured once, at the first reward
    // tap, and reused afterwards.
    if (std::exchange(isTipPosInited, true)) return;
    const Ref<Node> space = txtTip->node->Parent() ? txtTip->node->Parent() : node;
    const Vec3 left = space->InverseTransformPoint(claimBtnObj1->Position());
    const Vec3 right = space->InverseTransformPoint(claimBtnObj2->Position());
    const Rect row = node->GetRect();
    // The middle comes from the rect, wherever the origin lies. For a row 200 high with its origin
    // at the top edge, y is -200 and the middle -100, so in the row's own space the tips stand at
    // -200 and 0.
    const float middle = space->InverseTransformPoint(node->TransformPoint({0, row.y + row.height / 2, 0})).y;
    leftDownPos = {left.x, middle - 100, left.z};
    leftUpPos = {left.x, middle + 100, left.z};
    rightDownPos = {right.x, middle - 100, right.z};
    rightUpPos = {right.x, middle + 100, right.z};
}

// A tip reaches over the row beside its own: the row comes in front of the others, or the next row covered a tip
// that opened downward (and the row 0 object, often the list's last, one that opened up to it).
void BattlePassCell::BringForward() { node->SetAsLastSibling(); }

void BattlePassCell::OpenTip(const Tap& tap, bool paid, const Ref<ButtonEx>& at) {
    BringForward();
    // Rows above the world's zero height open their tip downward and the others upward, so it
    // unfolds towards the middle. Direction and position are chosen from the same flag and have to
    // stay paired.
    const bool upper = node->Position().y > 0;
    const DirectionType direction = paid ? (upper ? DirectionType::RightDown : DirectionType::RightUp)
                                         : (upper ? DirectionType::LeftDown : DirectionType::LeftUp);
    const Vec3 place = paid ? (upper ? rightDownPos : rightUpPos) : (upper ? leftDownPos : leftUpPos);
    const RewardConfigSet& set = paid ? curPaidRewardSet : curRewardSet;
    if (tap.result == TapResult::Chest) {
        rewardTip->Init(set, true, direction, at->node);
        rewardTip->SetLocalPosition(place);
    } else {
        txtTip->Init(tap.textId, direction, nullptr, set);
        txtTip->SetLocalPosition(place);
        txtTip->Show(at->node);
    }
}

void BattlePassCell::OnPointerDown(const PointerEvent& event) {
    // The press sound is for unreached rows, when the press lands on either reward button or one
    // of its children.
    if (!curRewardVo || Reached() || !event.hit) return;
    if (event.hit->IsChildOf(rewardBtn1->node) || event.hit->IsChildOf(rewardBtn2->node))
        AudioMgr::PlaySound("MainScene/Click_Card");
}

void BattlePassCell::OnRewardBtn1Click() {
    if (!curRewardVo) return;
    const bool reached = Reached();
    // Tips close before the outcome is known, so even a tap that then does nothing, as during the
    // guide, clears the row.
    const bool wasOpen = HideTips();
    InitTipPos();
    const Tap tap =
        FreeTap(reached, IsClaimed(false), curRewardSet.Count() > 1, GameMgr::isBpGuide, BattlePassLook::Theme());
    if (tap.result == TapResult::Nothing) return;
    if (tap.result == TapResult::Claim) {
        ClaimFree();
        AudioMgr::PlaySound("MainScene/Bubble_Unfold");
        return;
    }
    // A second tap on the same reward only closes what it opened.
    if (wasOpen && lastShowState == tap.state) return;
    lastShowState = tap.state;
    OpenTip(tap, false, rewardBtn1);
    guideClickCallback(1);
    AudioMgr::PlaySound("MainScene/Bubble_Unfold");
}

void BattlePassCell::OnRewardBtn2Click() {
    if (!curRewardVo) return;
    const bool reached = Reached();
    const bool wasOpen = HideTips();
    InitTipPos();
    // Without the ticket every tap on this side swings the lock, whatever the tap then leads to.
    // The lambda holds its own copy of the reference instead of reaching through the row.
    if (!Owned())
        TweenCallU::DelayCall(node, 0.05f, {unlockObj, [lock = unlockObj] {
                                                lock->SetTrigger("click");
                                                AudioMgr::PlaySound("MainScene/Lock_Swing");
                                            }});
    const Tap tap = PaidTap(curLv, reached, IsClaimed(true), Owned(), curPaidRewardSet.Count() > 1, GameMgr::isBpGuide,
                            BattlePassLook::Theme());
    // Told ahead of the returns below, so a tap on the ticket row reaches the guide even when it
    // opens the offer. The check for other rows near the end keeps it from being told twice.
    if (curLv == 0) guideClickCallback(2);
    if (tap.result == TapResult::Nothing) return;
    if (tap.result == TapResult::Offer) return OpenOffer();
    if (tap.result == TapResult::Claim) {
        ClaimPaid(true);
        AudioMgr::PlaySound("MainScene/Bubble_Unfold");
        return;
    }
    if (wasOpen && lastShowState == tap.state) return;
    lastShowState = tap.state;
    OpenTip(tap, true, rewardBtn2);
    if (curLv != 0) {
        guideClickCallback(2);
        AudioMgr::PlaySound("MainScene/Bubble_Unfold");
    }
}

void BattlePassCell::OnLvBtnClick() {
    const bool wasOpen = HideTips();
    // State 5 is the level button's own, so a tap here while a reward's tip is open replaces that
    // tip, and a second tap closes this one.
    if (wasOpen && lastShowState == 5) return;
    lastShowState = 5;
    BringForward();
    const bool upper = node->Position().y > 0;
    txtTip->Init(kLevelTip.Of(BattlePassLook::Theme()), upper ? DirectionType::Down : DirectionType::Up, nullptr);
    txtTip->SetAnchoredPosition(upper ? midleDownPos : midleUpPos);
    txtTip->Show(lvBtn->node);
}

void BattlePassCell::ResetState() { HideTips(); }

// ---- States sent by the window ----

void BattlePassCell::SetState(int state) {
    if (state == 1) return Unlock();
    if (state == 2) {
        // Just the row whose lock line is showing answers, so the window needn't know which one
        // that is.
        if (!lockLine->node->ActiveSelf()) return;
        Raise(lockLineCanvas, true);
        lockLine->Play("Open");
        AudioMgr::PlaySound("Common/Lock_Open");
        TweenCallU::DelayCall(node, 1.0f / 6, Unowned([] { AudioMgr::PlaySound("MainScene/BP_Partition"); }));
        TweenCallU::DelayCall(node, 1, {this, [this] { Raise(lockLineCanvas, false); }});
        return;
    }
    if (state != 3) return;
    // Rows away from the edge redraw at once with their claim buttons popping in; the edge row
    // plays its closing first and redraws 13/30 of a second, about 0.43, later.
    if (!curListAlert || curLv != curListAlert->CurShowLv()) return RefreshView(true);
    lockLine->node->SetActive(true);
    lockLine->Play("Close");
    AudioMgr::PlaySound("MainScene/BP_Partition");
    TweenCallU::DelayCall(node, 13.0f / 30, {this, [this] {
                                                 AudioMgr::PlaySound("MainScene/Lock_Swing");
                                                 RefreshView(true);
                                             }});
}

void BattlePassCell::Unlock() {
    const Ref<Node> at = unlockCanvas ? unlockCanvas : unlockObj->node;
    if (at->Parent()) {
        // The burst is made beside the lock, under the same parent, so copying the lock's local
        // position puts it in the same spot.
        ResU::Instantiate(kUnlockHit, at->Parent(), {this, [this, at](const std::string& path, Ref<Node> made) {
                                                         if (!made) return ResU::UnloadAsset(path);
                                                         AutoUnloadRes::AddNeedUnloadPath_Auto(this, path);
                                                         made->SetLocalPosition(at->LocalPosition());
                                                         made->SetLocalScale(1);
                                                     }});
    }
    Raise(unlockCanvas, true);
    unlockObj->Play("unlock");
    AudioMgr::PlaySound("Common/Lock_Open");
    TweenCallU::DelayCall(node, 0.7f, {this, [this] {
                                           // The flag is cleared before the redraw, or InitView
                                           // would keep the lock visible and the paid mark hidden.
                                           // The same redraw lowers the raised canvas.
                                           isUnlockTicketAni = false;
                                           InitView(true);
                                       }});
}
