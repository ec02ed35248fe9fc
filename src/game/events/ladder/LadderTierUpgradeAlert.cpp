/*
 * Plays a rise from one tier to another, then hands the rewards of the tiers passed to a layer
 * that flies them in. SetData stores the ids, starts the loads of emblems and badges, and starts
 * RiseAnimation, which waits on the flags that the emblem callbacks raise. The sign of _upCount
 * picks the course: within a league one emblem gains its stars, across leagues the old emblem
 * fills up before the new one is shown. The close button stays off until the animation's end, and
 * OnEscape obeys it too.
 */
#include "game/events/ladder/LadderTierUpgradeAlert.h"

#include "engine/animation/Animator.h"
#include "engine/render/Groups.h"
#include "engine/tween/Tween.h"
#include "game/config/EventTables.h"
#include "game/config/RewardConfig.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/ItemU.h"
#include "game/core/ScreenU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/card/CardMgr.h"
#include "game/events/ladder/LadderTierViews.h"
#include "game/resources/ResU.h"
#include "game/rewards/layers/FlyRewardCollectActivity.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/TapLine.h"
#include "game/ui/windows/UIMgr.h"

// The OPTIONAL pieces are tested for null before each use in this class, the REQUIRED ones are
// not; a piece moved from one kind to the other needs its uses changed as well.
FIELDS(LadderTierUpgradeAlert, REQUIRED(_descTxt), REQUIRED(_closeBtn), REQUIRED(_upAnimObj),
       OPTIONAL(_upAnim).Clips("active"), REQUIRED(_curTierObj), REQUIRED(_newTierObj), REQUIRED(_starUpEff1),
       REQUIRED(_starUpEff2), REQUIRED(_glowBackEff), REQUIRED(_glowForntEff), REQUIRED(_tierBackEff),
       REQUIRED(_lastBadgeObj), REQUIRED(_curBadgeObj), OPTIONAL(_topObj), REQUIRED(_topDescObj),
       REQUIRED(_titleTxtObj), OPTIONAL(_centerObj), REQUIRED(_badgeObj), OPTIONAL(_tapToContinue).Clips("showtaptxt"));

namespace {

constexpr float kSixth = 1.0f / 6, kSixtieth = 1.0f / 60;
constexpr const char* kBadgeGlow =
    "Assets/Res/Prefabs_remote/UI/Card/Effect/CardEffect/LargeBadgeShowParticle/LadderLargeBadgeShowParticle1";

// Waits frame by frame until a load has answered, whether it brought its piece or not.
class FlagRaised final : public Wait {
public:
    // Keeps a reference, not a copy, so that it sees a callback raise the flag later; the flag
    // must outlive the wait.
    explicit FlagRaised(const bool& flag) : flag(flag) {}
    bool IsOver() const override { return flag; }

private:
    const bool& flag;
};

}

// Between the two heights the places are blended, and both ends meet the fixed layouts: halfway, f
// = 0.5 gives 326, -309 and 190. Were tall not above design, one of the two returns would take any
// height, so the division never meets a zero.
LadderTierUpgradeAlert::Layout LadderTierUpgradeAlert::LayoutFor(float h) {
    const float tall = ScreenU::BestSize.y - 100, design = ScreenU::DesignSize.y;
    if (h >= tall) return {362, -334, 240};
    if (h <= design) return {290, -284, 140};
    const float f = (h - design) / (tall - design);
    return {290 + 72 * f, -284 - 50 * f, 140 + 100 * f};
}

void LadderTierUpgradeAlert::OnCreate() {
    BaseAlert::OnCreate();
    const Layout layout = LayoutFor(float(ScreenU::ds_height()));
    if (_tapToContinue) _tapToContinue->node->SetAnchoredPosition({0, layout.tapY});
    if (_topObj) _topObj->SetAnchoredPosition({0, layout.topY});
    if (_centerObj) _centerObj->SetAnchoredPosition({0, layout.centerY});
}

void LadderTierUpgradeAlert::OnEnable() {
    BaseAlert::OnEnable();
    _closeBtn->OnClick({this, &LadderTierUpgradeAlert::OnCloseBtn});
}

void LadderTierUpgradeAlert::OnDisable() {
    _closeBtn->onClick.Remove({this, &LadderTierUpgradeAlert::OnCloseBtn});
    BaseAlert::OnDisable();
}

void LadderTierUpgradeAlert::SetData(int lastTierId, int curTierId, int lastRewardId) {
    _lastTierId = lastTierId;
    _curTierId = curTierId;
    _lastRewardId = lastRewardId;
    _descTxt->SetTextLocalizeStr(
        LanguageMgr::GetFormatText("2005430", {ActivityMgr::GetLadderTierNameById(curTierId)}));
    const int lastLeague = ActivityMgr::GetLadderTierIdxById(lastTierId);
    const int curLeague = ActivityMgr::GetLadderTierIdxById(curTierId);
    // Counts leagues, not tiers. Zero or less means that no new emblem replaces the old one, so
    // the old one is not loaded and its flag starts raised; otherwise RiseAnimation would wait for
    // an answer that never comes. Both flags are set before the loads start, so an early answer is
    // not overwritten.
    _upCount = curLeague - lastLeague;
    _newArrived = false;
    _curArrived = _upCount <= 0;
    AddNeedUnloadPath(ResU::Instantiate(ItemU::GetLadderTierPath(curLeague), _newTierObj,
                                        {this, [this](const std::string&, Ref<Node> made) {
                                             // Raised before the piece is checked, so that a
                                             // failed load ends the wait too and leaves
                                             // _newLadderTier empty.
                                             _newArrived = true;
                                             if (!made || !(_newLadderTier = made->GetComponent<LadderTier>())) return;
                                             // Within a league this emblem begins at the old tier,
                                             // because LightStars then fills it up to the new one;
                                             // across leagues it shows the new tier from the
                                             // start.
                                             _newLadderTier->SetTierId(_upCount < 1 ? _lastTierId : _curTierId);
                                         }}));
    if (_upCount > 0)
        AddNeedUnloadPath(ResU::Instantiate(ItemU::GetLadderTierPath(lastLeague), _curTierObj,
                                            {this, [this](const std::string&, Ref<Node> made) {
                                                 _curArrived = true;
                                                 if (!made || !(_curLadderTier = made->GetComponent<LadderTier>()))
                                                     return;
                                                 _curLadderTier->SetTierId(_lastTierId);
                                             }}));
    // The large badges have no arrival flag: the animation does not wait for them, and they appear
    // whenever their loads answer.
    AddNeedUnloadPath(ResU::Instantiate(ItemU::GetLadderBigBadgePath(curLeague), _curBadgeObj,
                                        {this, [this](const std::string&, Ref<Node> made) {
                                             if (made && (_ladderBigBadge = made->GetComponent<LadderBigBadge>()))
                                                 _ladderBigBadge->SetTierId(_curTierId);
                                         }}));
    AddNeedUnloadPath(ResU::Instantiate(ItemU::GetLadderBigBadgePath(lastLeague), _lastBadgeObj,
                                        {this, [this](const std::string&, Ref<Node> made) {
                                             if (made && (_lastLadderBigBadge = made->GetComponent<LadderBigBadge>()))
                                                 _lastLadderBigBadge->SetTierId(_lastTierId);
                                         }}));
    // The glow is loaded under _tierBackEff, so it stays unseen until RiseAnimation switches that
    // node on.
    if (DeviceU::IsHighDevice() && CardMgr::Instance()->IsBadgeDownloaded())
        AddNeedUnloadPath(ResU::Instantiate(kBadgeGlow, _tierBackEff));
    StartRoutine(RiseAnimation());
}

// Each wait equals its tween's length, so the shrinking starts as the growing ends; the caller
// goes on after a third of a second.
Routine LadderTierUpgradeAlert::Pulse(Ref<Node> block) {
    Tween::Scale(block, 1.1f, kSixth);
    co_await Seconds(kSixth);
    Tween::Scale(block, 1, kSixth);
    co_await Seconds(kSixth);
}

// Steps the emblem through count tiers beginning at fromTier, one star each: fromTier 7 and count
// 2 show tiers 7 and 8. A count of zero or less does nothing. A missing emblem or star still costs
// a short wait, so the routine keeps going.
Routine LadderTierUpgradeAlert::LightStars(Ref<LadderTier> emblem, int count, int fromTier) {
    for (int j = 0; j < count; ++j) {
        if (!emblem) {
            co_await Seconds(1.0f / 12);
            continue;
        }
        const int idx = emblem->SetTierId(fromTier + j);
        const Ref<Node> star = emblem->GetStar(idx);
        if (!star) {
            co_await Seconds(1.0f / 12);
            continue;
        }
        // Records a star's number counted from 1: slot 2 is noted as 3.
        _litStars.push_back(idx + 1);
        star->SetLocalScale(Vec3(0.8f));
        Tween::Scale(star, 1.2f, 7 * kSixtieth);
        // The growth lasts 7/60 s, and this 6/60 plus the 1/60 below add up to it, so the
        // shrinking starts from full size. With the last wait of 5/60 a star takes 0.2 s in all,
        // and the next one starts while this one is still settling.
        co_await Seconds(0.1f);
        Ref<Node> flash = _starUpEff1;
        // While the first flash is still active the second is used, switched off beforehand so
        // that switching it on starts it afresh at the new star.
        if (_starUpEff1->ActiveSelf()) {
            _starUpEff2->SetActive(false);
            flash = _starUpEff2;
        }
        flash->SetPosition(star->Position());
        flash->SetActive(true);
        co_await Seconds(kSixtieth);
        Tween::Scale(star, 1, 0.2f).SetEase(Ease::OutBack);
        co_await Seconds(1.0f / 12);
    }
}

// Whatever fails to load, the window still reaches its close button: a missing emblem is passed over.
Routine LadderTierUpgradeAlert::RiseAnimation() {
    if (_upAnim) _upAnim->SetEnabled(false);
    _closeBtn->node->SetActive(false);
    Tween::Scale(_titleTxtObj, 1.1f, kSixth);
    co_await Seconds(kSixth);
    Tween::Scale(_titleTxtObj, 1, 0.2f);
    // Not awaited: the description's pulse runs beside the steps below.
    Tween::Sequence()
        .Append(Tween::Scale(_topDescObj, 1.1f, kSixth))
        .Append(Tween::Scale(_topDescObj, 1, 0.2f))
        .SetTarget(_topDescObj);
    for (const Ref<Node>& each : {_starUpEff1, _starUpEff2, _glowBackEff, _glowForntEff}) {
        each->SetActive(false);
        each->SetLocalScale(Vec3(1));
    }
    // The fade needs a CanvasGroup, so one is added where the template has none. Alpha is 0 before
    // the node is shown, which keeps the glow from flashing up at full strength.
    Ref<CanvasGroup> glow = _tierBackEff->GetComponent<CanvasGroup>();
    if (!glow) glow = _tierBackEff->AddComponent<CanvasGroup>();
    glow->SetAlpha(0);
    _tierBackEff->SetLocalScale(Vec3(1));
    _tierBackEff->SetActive(false);
    co_await Seconds(kSixth);
    if (_upCount > 0) {
        // The callbacks set the emblems that LightStars receives, so they may be read only after
        // both answers. The flags stay raised, so the order of the two waits does not matter.
        co_await FlagRaised(_newArrived);
        co_await FlagRaised(_curArrived);
        _newTierObj->SetActive(false);
        co_await Pulse(_upAnimObj);
        co_await Seconds(0.2f);
        AudioMgr::PlaySound("MainScene/Ladder_Tournament_badge_glows");
        // Fills the old league to its fifth star: from tier 3, 5 - 3 = 2 steps show tiers 4 and 5.
        // A multiple of 5 is already full and skips this.
        if (_lastTierId % 5 != 0) co_await LightStars(_curLadderTier, 5 - _lastTierId % 5, _lastTierId + 1);
        co_await Seconds(0.2f);
        if (_upAnim) {
            _upAnim->SetEnabled(true);
            _upAnim->SetTrigger("active");
        }
        co_await Seconds(kSixtieth);
        _glowBackEff->SetActive(true);
        _glowForntEff->SetActive(true);
        co_await Seconds(2 * kSixtieth);
        // The new emblem, hidden since the loads answered, comes back 3/60 s after the trigger,
        // behind the glows that were switched on just before.
        _newTierObj->SetActive(true);
        AudioMgr::PlaySound("MainScene/Ladder_Tournament_Golden_Light");
        // Comes to 41/60 s, about 0.68, before the badge starts.
        co_await Seconds(25 * kSixtieth + kSixth + 0.1f);
    } else {
        co_await FlagRaised(_newArrived);
        co_await Pulse(_upAnimObj);
        AudioMgr::PlaySound("MainScene/Ladder_Tournament_badge_glows");
        // From tier 6 to 8 this takes 2 steps, tiers 7 and 8, on the emblem that SetData left at
        // tier 6.
        co_await LightStars(_newLadderTier, _curTierId - _lastTierId, _lastTierId + 1);
        co_await Seconds(0.1f);
    }
    Tween::Scale(_badgeObj, 1.1f, kSixth);
    _tierBackEff->SetActive(true);
    // The fade takes 0.5 s but the button returns after about 0.37, so the window can be closed
    // before the glow is full.
    Tween::Fade(glow, 1, 0.5f);
    co_await Seconds(kSixth);
    Tween::Scale(_badgeObj, 1, 0.2f);
    if (_tapToContinue) TapLine::Show(*_tapToContinue);
    co_await Seconds(0.2f);
    _closeBtn->node->SetActive(true);
    _isDone = true;
}

void LadderTierUpgradeAlert::OnEscape() {
    if (_closeBtn->node->ActiveSelf()) OnCloseBtn();
}

void LadderTierUpgradeAlert::OnCloseBtn() {
    // Reward rows count from 0, so reaching tier 5 covers rows up to 4. With _lastRewardId at 4
    // nothing is left to fly and the window just closes; at 2, rows 3 and 4 fly.
    if (_lastRewardId >= _curTierId - 1) return BaseAlert::OnCloseBtn();
    // Already granted by the rank tab when the rise was seen; here they only fly in.
    const RewardConfigSet rewards = LadderArt::PassedTierRewards(_lastRewardId, _curTierId);
    // The black background is kept for the reward layer, which opens with kAdoptedMask. The
    // callback holds its own copy of the rewards and does not touch this window, which is closing
    // by then.
    OnCloseBtn_KeepBlackBg();
    UIMgr::Instance()->ShowAlert<FlyRewardCollectActivity>(
        FlyRewardCollectActivity::kKey, Unowned([rewards](Ref<FlyRewardCollectActivity> layer) {
            if (layer) layer->ShowRewardLayer(rewards, ActivityType::LadderTournament, true, {}, false);
        }),
        {.openAnimation = 0, .showBlackBgType = kAdoptedMask});
}
