/*
 * Runs the team treasure window: three chests opened by the team's total, a board of members and a
 * reward for rank. OnStart draws the last shown total at once and asks for the team record;
 * UpdateUI then rebuilds from it and counts up if the total grew. Claims pay first and animate
 * afterwards, and they set a bit in the player's TreasureRewardMask, which chests, window and
 * event manager share to keep a reward from being paid twice. After claiming, the manager's counts
 * are renewed before the event button is notified. CheckFinish decides whether a tap or a close
 * ends the run.
 */
#include "game/events/team/treasure/TeamTreasureWindows.h"

#include "engine/core/Format.h"
#include "engine/render/Groups.h"
#include "engine/scene/Delay.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ScrollView.h"
#include "game/config/RewardTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/EventMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/TimeU.h"
#include "game/core/display/ChangeSprite.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/card/CardMgr.h"
#include "game/events/team/TeamEventStartAlerts.h"
#include "game/events/team/TeamEventU.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/layers/FlyRewardGiftBoxAndOpen.h"
#include "game/rewards/tips/ContentBaseTip.h"
#include "game/rewards/tips/RewardTips.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamBadge.h"
#include "game/social/TeamChatCells.h"
#include "game/social/TeamHelper.h"
#include "game/social/TeamRecords.h"
#include "game/ui/lists/VariableRingList.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/widgets/ProgressEx.h"
#include "game/ui/windows/UIMgr.h"

#include <cmath>

FIELDS(TeamTreasureRewardBox, REQUIRED(_boxImg), REQUIRED(_completeObj), REQUIRED(_targetObj), REQUIRED(_targetNumTxt),
       OPTIONAL(_openBtn), REQUIRED(_rewardBtn), OPTIONAL(_openEff),
       LEFT_OUT(_claimEff, "an optional extra of high-tier devices while a chest opens; the chest opens without it"));
FIELDS(TeamTreasureAlert, REQUIRED(_scrollList), REQUIRED(_myRankItem), REQUIRED(_rewardTip), REQUIRED(_teamBadge),
       REQUIRED(_teamNameTxt), REQUIRED(_teamTreasureScoreTxt), REQUIRED(_teamTreasureCompleteTxt),
       REQUIRED(_rewardDescTxt), REQUIRED(_rewardProgressObj), REQUIRED(_rewardProgressGrayObj),
       REQUIRED(_scoreProgress), REQUIRED(_scoreProgressGray), REQUIRED(_rewardObj1), REQUIRED(_rewardObj2),
       REQUIRED(_rewardObj3), REQUIRED(_rewardGrayObj1), REQUIRED(_rewardGrayObj2), REQUIRED(_rewardGrayObj3),
       HANDLER(OnCloseBtn), HANDLER(OnHelpClick), HANDLER(OnClaimBtnClick));

namespace {

constexpr ActivityType kTreasureWindow = ActivityType::TeamTreasure;
constexpr std::string_view kRoleTemplate = "Assets/Res/Prefabs_remote/UI/TeamTreasure/TeamTreasureRole";
constexpr const char* kChestTemplates[] = {"Assets/Res/Effects/Spine/UI/MainScene/RewardBox1",
                                           "Assets/Res/Effects/Spine/UI/MainScene/RewardBox3",
                                           "Assets/Res/Effects/Spine/UI/MainScene/RewardBox6"};
// 2 + 4 + 8 = 14, the same bits the event manager tests when it counts unclaimed boxes.
constexpr int kAllChestBits = (1 << 1) | (1 << 2) | (1 << 3);
// Seconds given to the team request before GetTeamInfoTimeout draws from the record already held.
constexpr float kPatience = 10;

ActivityInfo Info() { return PlayerData::GetActivityData().GetActivityInfo(kTreasureWindow); }
PlayerTeamData& Own() { return PlayerData::GetTeamData(); }

void Tip(const std::string& id) { UIMgr::Instance()->ShowTip(LanguageMgr::GetText(id), 0, 250, 60); }

}

// ---- the rules the windows share ----

int TeamTreasureRules::GetDisplayValue(int curScore, int s1, int s2, int s3) {
    if (curScore < 1) return 0;
    // Also taken while the box scores are still 0, so the fractions below are not reached without
    // real targets.
    if (curScore >= s3) return s3;
    // The bar is not linear in the score: each stretch between chests has a fixed share of it. The
    // first runs from 0 to 17 %, the second from 36 to 55 %, the third from 75 to 97 %, with a
    // jump where a chest is reached.
    float f = 0;
    if (curScore < s1)
        f = 0.17f * float(curScore) / float(std::max(s1, 1));
    else if (curScore < s2)
        f = 0.36f + 0.19f * float(curScore - s1) / float(std::max(s2 - s1, 1));
    else
        f = 0.75f + 0.22f * float(curScore - s2) / float(std::max(s3 - s2, 1));
    // With boxes at 100, 300 and 600 and a score of 200, f is 0.36 + 0.19 * 100 / 200 = 0.455, so
    // the bar shows 273 of 600.
    return int(std::nearbyint(f * float(s3)));
}

std::optional<RewardConfigSet> TeamTreasureRules::GrantRankReward(const RewardConfigSet* reward) {
    PlayerTeamData& own = Own();
    // The mask bit is both guard and record, so the rank reward is paid at most once per run. A
    // null or empty reward is accepted and pays nothing. The empty result tells the caller that
    // there is nothing to show.
    if (!reward || reward->Count() < 1 || (own.TreasureRewardMask & kRankRewardBit)) return std::nullopt;
    RewardU::PickReward(*reward);
    own.TreasureRewardMask |= kRankRewardBit;
    PlayerData::NoteRunPaid(ActivityType::TeamTreasure, reward->ToStr(), kRankRewardBit);
    own.SaveData();
    PlayerData::SaveCoinAndItem();
    return *reward;
}

// ---- a chest ----

void TeamTreasureRewardBox::OnEnable() {
    // Bound on enable and cleared on disable, so switching the chest off and on does not make a
    // tap count twice.
    if (_openBtn) _openBtn->OnClick({this, &TeamTreasureRewardBox::OnOpenBtnClick});
    _rewardBtn->OnClick({this, &TeamTreasureRewardBox::OnRewardBtnClick});
}

void TeamTreasureRewardBox::OnDisable() {
    if (_openBtn) _openBtn->onClick.Clear();
    _rewardBtn->onClick.Clear();
}

// Releases what OpenRewardBox loaded. Each load added its own entry, so a path loaded twice is
// also unloaded twice.
void TeamTreasureRewardBox::OnDestroy() {
    for (const std::string& path : loadedPaths) ResU::UnloadAsset(path);
}

// Takes a snapshot of what decides the chest's look: total, claim bit, join score and the window's
// flags. It does not follow later changes, so the window calls it again when the total moves. An
// index outside the reward list leaves the chest as it was.
void TeamTreasureRewardBox::Init(Ref<TeamTreasureAlert> mainAlert, int idx, int totalScore, bool isTimeEnd,
                                 bool isFinished, std::optional<RewardConfigSet> rankReward,
                                 Callback<int, Ref<Node>> onRewardBtnCallback) {
    const auto& rows = ActivityMgr::TeamTreasureRewards;
    if (idx < 0 || idx >= int(rows.size()) || !rows.at(size_t(idx))) return;
    _mainAlert = mainAlert;
    _rankRewards = std::move(rankReward);
    _isTimeEnd = isTimeEnd;
    _isFinished = isFinished;
    _isNotAllowed = Own().IsTeamTreasureNotAllowed();
    _onRewardBtnCallback = std::move(onRewardBtnCallback);
    _idx = idx;
    _rewardVo = rows.at(size_t(idx));
    if (!_rewardVo->Reward.empty()) _rewardCfg = RewardConfigSet::ParseStr(_rewardVo->Reward);
    _targetNumTxt->SetTextStr(NumberU::GetHumenReadStr(_rewardVo->Score));
    _isCanOpen = totalScore >= _rewardVo->Score;
    _isClaimed = (Own().TreasureRewardMask & TeamTreasureRules::ChestBit(idx)) != 0;
    // The stored join score already covers this box, so the chest counts as reached without the
    // player and pays them nothing.
    _isNoContribution = Own().JoinTeamTreasureScore >= _rewardVo->Score;
    Draw();
}

// The first case that fits decides four things: the open picture, the done mark, the target label,
// and the open button with its glow. The order matters, since a player without points is settled
// before the claim state is looked at.
void TeamTreasureRewardBox::Draw() {
    const int points = Own().TreasureScore;
    bool open = false, mark = false, label = false, button = false;
    // The time is up and the player earned nothing: all four stay off and the chest is shown
    // closed and bare.
    if (_isTimeEnd && points <= 0) {
    } else if (_isFinished && points <= 0) {
        open = true;
    } else if (_isNotAllowed) {
        open = mark = _isCanOpen;
        label = !_isCanOpen;
    } else if (_isCanOpen && !_isNoContribution) {
        open = mark = _isClaimed;
        button = !_isClaimed;
    } else if (_isCanOpen) {
        // Reached, but not through this player: drawn as done and without a button, although
        // nothing was paid.
        open = mark = true;
    } else {
        label = true;
    }
    _boxImg->ChangeImageToIndex(open ? 1 : 0, true);
    // PlayAni and OpenRewardBox shrink or enlarge these nodes, so each drawing puts the scales
    // back.
    _boxImg->node->SetLocalScale(Vec3(0.66f));
    _completeObj->SetActive(mark);
    _completeObj->SetLocalScale(Vec3(0.45f));
    _targetObj->SetActive(label);
    _targetObj->SetLocalScale(Vec3(1));
    if (_openBtn) {
        _openBtn->node->SetActive(button);
        _openBtn->node->SetLocalScale(Vec3(1));
    }
    if (_openEff) {
        _openEff->node->SetActive(button);
        _openEff->SetAlpha(1);
    }
}

// True only while a payment is due. It reads the chest's own _isClaimed, so it turns false as soon
// as MarkTaken has run, without a new Init.
bool TeamTreasureRewardBox::HasReward() const {
    return _rewardVo && Own().TreasureScore >= 1 && !_isClaimed && _isCanOpen && !_isNoContribution;
}

void TeamTreasureRewardBox::MarkTaken() {
    // Granted and marked in one save: a second tap finds it taken, a kill finds both or neither.
    if (_rewardCfg.Count() > 0) RewardU::PickReward(_rewardCfg);
    // Both places are needed: HasReward and the tap handlers read this copy, while a later Init
    // reads the saved mask.
    _isClaimed = true;
    Own().TreasureRewardMask |= TeamTreasureRules::ChestBit(_idx);
    PlayerData::NoteRunPaid(ActivityType::TeamTreasure, _rewardCfg.ToStr(), TeamTreasureRules::ChestBit(_idx));
    Own().SaveData();
    PlayerData::SaveCoinAndItem();
    EventMgr::RuvEvent("TeamTreasure", "K1", Format("Reward_{0}_{1}", ActivityMgr::TeamTreasureTierType, _idx + 1));
}

// The first case that applies answers with its tip. A chest that none of them covers passes the
// tap to the window, which previews its contents.
void TeamTreasureRewardBox::OnRewardBtnClick() {
    if (_isNotAllowed) return Tip("2005107");
    if (_isClaimed) return Tip("2005190");
    if (_isNoContribution && _isCanOpen) return Tip("2005108");
    _onRewardBtnCallback(_idx, _rewardBtn->node);
}

void TeamTreasureRewardBox::OnOpenBtnClick() {
    const int points = Own().TreasureScore;
    // The window goes first: once the run is over, a tap on one chest settles the whole window and
    // the single-chest path below is skipped.
    if (_mainAlert && _mainAlert->CheckFinish()) {
        if (points < 1) Tip("2005109");
        // CheckFinish can close the window, so the reference is tested again before use.
        if (_mainAlert) _mainAlert->PlayAutoClaimBottomAni();
        return;
    }
    if (_isClaimed) return;
    if (points < 1) return Tip("2005109");
    if (!_isCanOpen) return;
    if (_isNoContribution) return Tip("2005108");
    MarkTaken();
    // Counted again before the notice goes out, so the event button finds the new number.
    ActivityMgr::CheckTeamTreasureUnClaimRewards();
    ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", int(kTreasureWindow));
    // The last chest of the week pays the rank reward too: granted now, shown once the chest has opened.
    std::optional<RewardConfigSet> rank;
    if ((Own().TreasureRewardMask & kAllChestBits) == kAllChestBits) {
        rank = TeamTreasureRules::GrantRankReward(_rankRewards ? &*_rankRewards : nullptr);
        // With isFinished set, a state of all opened moves on to seen, so this has to follow the
        // grants above.
        ActivityMgr::CheckTeamTreasureActivity(true);
    }
    // The callbacks below run after loading and can outlive this chest, so they work on these
    // copies and not on its members.
    const RewardConfigSet rewards = _rewardCfg;
    const Ref<TeamTreasureAlert> window = _mainAlert;
    const Ref<ChangeSprite> picture = _boxImg;
    const std::string path = kChestTemplates[std::clamp(_idx, 0, 2)];
    ResU::Instantiate(
        path, _boxImg->node->Parent(), Unowned([=](const std::string& loaded, Ref<Node> chest) {
            // The reward is already granted and saved, so a model that fails to load costs only
            // the show. The window still has to be told to close.
            if (!chest) {
                ResU::UnloadAsset(loaded);
                if (window) window->OnRewardBoxClose();
                return;
            }
            chest->SetLocalPosition(Vec3(0));
            chest->SetLocalScale(Vec3(0.45f));
            // The gift box hands the pop-up queue on to what closes last: the rank reward's window, or itself.
            const auto afterGiftBox = Unowned([rank] {
                ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", int(kTreasureWindow));
                if (rank)
                    TeamEventAlert::ShowRewardWindow(*rank, kTreasureWindow, 1, {}, {});
                else
                    ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
            });
            UIMgr::Instance()->ShowAlert<FlyRewardGiftBoxAndOpen>(
                FlyRewardGiftBoxAndOpen::kKey, Unowned([=](Ref<FlyRewardGiftBoxAndOpen> box) {
                    if (!box) return;
                    box->ShowRewardLayer(chest, rewards, ActivityType::LevelCup2, false, afterGiftBox, false);
                    // The flat picture stays until the gift box has taken over the loaded chest,
                    // so the place is not empty while that window loads.
                    if (picture) picture->node->SetActive(false);
                    if (window) window->OnRewardBoxClose();
                }),
                {.openAnimation = 0, .showBlackBgType = 0, .loadFailed = Unowned([window](const std::string&) {
                                                               if (window) window->OnRewardBoxClose();
                                                           })});
        }));
}

// The claim path of the window's ClaimRewards: it pays at once and opens the chest in place,
// without the gift box. False means nothing was due, and the caller then skips its wait.
bool TeamTreasureRewardBox::ClaimReward() {
    if (!HasReward() || _rewardCfg.Count() < 1) return false;
    MarkTaken();
    StartRoutine(OpenRewardBox(_rewardCfg));
    return true;
}

// Plays the opening in place. The reward is paid before this starts, so cutting it short loses
// only the picture. The rewards come by value because the routine runs on after the caller has
// returned.
Routine TeamTreasureRewardBox::OpenRewardBox(RewardConfigSet rewardCfg) {
    _targetObj->SetActive(false);
    _completeObj->SetLocalScale(Vec3(0));
    _completeObj->SetActive(true);
    if (_openBtn) Tween::Scale(_openBtn->node, 0, 1.0f / 15);
    // A short swell to about 0.68, after which the open picture snaps back to 0.66.
    Tween::Scale(_boxImg->node, 0.66f * 1.03f, 0.05f);
    co_await Seconds(1.0f / 15);
    _boxImg->ChangeImageToIndex(1, true);
    _boxImg->node->SetLocalScale(Vec3(0.66f));
    Tween::Scale(_completeObj, 0.45f, 0.1f);
    if (DeviceU::IsHighDevice() && _claimEff) {
        // Switched off and on a sixtieth of a second apart, so the effect starts from its
        // beginning even if it was already active.
        _claimEff->SetActive(false);
        co_await Seconds(1.0f / 60);
        _claimEff->SetActive(true);
        if (_openEff) _openEff->node->SetActive(false);
        co_await Seconds(1.0f / 15);
    }
    if (rewardCfg.Count() > 0) {
        const std::string path = RewardU::PopUpBoxRewards2(
            rewardCfg, _rewardBtn->node->Parent(), _rewardBtn->node->Position(), 80, 120, 80, true, 0.68f, false, {});
        // Kept until OnDestroy, because the pop-up still uses the asset after this routine has
        // moved on.
        if (!path.empty()) loadedPaths.push_back(path);
    }
    if (_openBtn) _openBtn->node->SetActive(false);
    co_await NextFrame();
}

void TeamTreasureRewardBox::PlayAni() {
    // _isCanOpen still reflects the total of the last Init. If it is set, the chest was already
    // reached before this count-up and has nothing new to announce.
    if (_isNotAllowed || _isCanOpen) return;
    Tween::Scale(_targetObj, 0, 0.1f);
    const Ref<ButtonEx> open = _openBtn;
    const Ref<CanvasGroup> glow = _openEff;
    // Waits out the label's 0.1 s shrink, so that label and button do not overlap.
    Delay(node, 0.1f, {this, [open, glow] {
                           AudioMgr::PlaySound("LevelScene/SFX_TargetFinish");
                           if (open) {
                               open->node->SetActive(true);
                               open->node->SetLocalScale(Vec3(0));
                               Tween::Scale(open->node, 1, 0.25f).SetEase(Ease::OutBack);
                           }
                           if (glow) {
                               glow->node->SetActive(true);
                               glow->SetAlpha(0);
                               Tween::Fade(glow, 1, 1).SetDelay(0.25f);
                           }
                       }});
}

// ---- the window ----

void TeamTreasureAlert::PreLoad(ResQueue* queue) { PreLoadRole(queue, kRoleTemplate); }

void TeamTreasureAlert::Open(int openAnimation, int showBlackBgType) {
    OpenAfter(&TeamTreasureAlert::PreLoad, kKey, openAnimation, showBlackBgType);
}

void TeamTreasureAlert::CheckEvent(bool isFinished) const { ActivityMgr::CheckTeamTreasureActivity(isFinished); }

std::string_view TeamTreasureAlert::RoleTemplate() const { return kRoleTemplate; }

// The coloured and the gray progress view have three chests of their own, and one view shows at a
// time. Claims work on the coloured set.
std::array<Ref<TeamTreasureRewardBox>, 3> TeamTreasureAlert::Chests(bool isGray) const {
    if (isGray) return {_rewardGrayObj1, _rewardGrayObj2, _rewardGrayObj3};
    return {_rewardObj1, _rewardObj2, _rewardObj3};
}

void TeamTreasureAlert::OnStart() {
    // Read before anything moves the panel; PlayAutoClaimBottomAni and ClaimRewards set its lower
    // edge relative to this value.
    _midOffsetMin = _midContent->OffsetMin();
    ActivityMgr::TeamTreasureCheckFlag = 0;
    EventMgr::RuvEvent("TeamTreasure", "K1", "Click");
    BaseAlert::OnStart();
    PlaceContent();
    _scrollRect = _scrollList->node->GetComponent<ScrollView>();
    _scrollH = _scrollRect ? int(_scrollRect->Viewport()->Size().y) : 0;
    // The help and claim buttons call their handlers from the template; a second listener here would run each twice.
    _scrollList->SetBeginDragCallback({this, [this] {
                                           _isListDrag = true;
                                           _scrollList->ResetAll();
                                       }});
    if (_scrollRect) _scrollRect->OnValueChanged({this, [this](Vec2) { SetMyItemPos(); }});
    // The window works on its own copy of the list. With fewer than three boxes the scores are not
    // taken over, and a third score below 1 is treated as having no target.
    _teamTreasureRewards = ActivityMgr::TeamTreasureRewards;
    if (_teamTreasureRewards.size() > 2) {
        _progressScore1 = _teamTreasureRewards.at(0)->Score;
        _progressScore2 = _teamTreasureRewards.at(1)->Score;
        _progressScore3 = _teamTreasureRewards.at(2)->Score;
    }
    _isAllChestClaimed = (Own().TreasureRewardMask & kAllChestBits) == kAllChestBits;
    _teamBadge->Init(Own().TeamBadge);
    TeamText::ShowName(_teamNameTxt, Own().TeamName);
    const ActivityInfo info = Info();
    StartCountdown(info.EndTime, {this, &TeamTreasureAlert::OnCountdownFinishCD});
    // States 3 and 4 mean that all boxes are opened, so the window counts the run as finished even
    // before its time is up.
    _isFinished = _isTimeEnd || info.State > 2;
    // Shows the total the player saw last, so the window is not blank while the team record is
    // fetched.
    UpdateLastUI();
    _isFillData = false;
    // Without a connection there is nothing to wait for: the window draws from the record it holds
    // and returns before the request and its timeout.
    if (DeviceU::IsNoInternet()) {
        isUpdated = false;
        UpdateUI();
        if (_isFinished) Tip("2015004");
        _connectionLostObj->SetActive(true);
        return;
    }
    _connectionLostObj->SetActive(false);
    TeamHelper::GetTeamInfo(Own().TeamId, {this, [this](const TeamData* team) { OnGetTeamInfo(team != nullptr); }},
                            {this, &TeamTreasureAlert::ShowLoading});
    // Answer and timeout race each other. The timeout does nothing once an answer came, and a late
    // answer draws the window anew.
    Delay(node, kPatience, {this, &TeamTreasureAlert::GetTeamInfoTimeout});
}

void TeamTreasureAlert::OnDestroy() {
    // The total of this visit becomes the starting point of the next one's count-up.
    Own().LastShowTeamTreasureScore = _totalScore;
    Own().SaveData();
    TeamEventAlert::OnDestroy();
}

// Gray is for a player who cannot be paid: not allowed, or out of time without points. It reads
// _isNotAllowed, so callers renew that field first.
bool TeamTreasureAlert::IsGray() const { return (_isTimeEnd && Own().TreasureScore < 1) || _isNotAllowed; }

void TeamTreasureAlert::ShowTotal(int total) {
    // Without a third score there is no target to show, so the bare total is printed in place of
    // the "total/target" form.
    if (_progressScore3 < 1) {
        _teamTreasureScoreTxt->node->SetActive(true);
        _teamTreasureCompleteTxt->node->SetActive(false);
        _teamTreasureScoreTxt->SetTextStr(NumberU::GetHumenReadStr(total));
        return;
    }
    const bool complete = total >= _progressScore3;
    _teamTreasureScoreTxt->node->SetActive(!complete);
    _teamTreasureCompleteTxt->node->SetActive(complete);
    _teamTreasureScoreTxt->SetTextStr(NumberU::FormatCounts("{0}/{1}", total, _progressScore3));
}

// Puts the bar in place at once, with the third score as its maximum. SetProgressAni moves it to a
// new value later through the same mapping, so the two agree.
void TeamTreasureAlert::SetProgressData(bool isGray, int curScore) {
    const Ref<ProgressEx> bar = isGray ? _scoreProgressGray : _scoreProgress;
    bar->SetData(TeamTreasureRules::GetDisplayValue(curScore, _progressScore1, _progressScore2, _progressScore3),
                 std::max(_progressScore3, 1));
}

void TeamTreasureAlert::SetProgressAni(bool isGray, int curScore) {
    const Ref<ProgressEx> bar = isGray ? _scoreProgressGray : _scoreProgress;
    bar->SetProgress(TeamTreasureRules::GetDisplayValue(curScore, _progressScore1, _progressScore2, _progressScore3),
                     true, 0.58f, 0.5f, {});
}

// The rank reward is looked up only on request, since OwnRankReward needs a built board;
// UpdateLastUI runs before that and passes false. Gray chests get neither the reward nor a preview
// callback.
void TeamTreasureAlert::SetUpChests(bool isGray, int total, bool withRank) {
    const std::optional<RewardConfigSet> rank = withRank ? OwnRankReward() : std::nullopt;
    const auto& chests = Chests(isGray);
    for (int i = 0; i < 3; ++i)
        chests.at(size_t(i))->Init(this, i, total, _isTimeEnd, _isFinished, isGray ? std::nullopt : rank,
                                   isGray ? Callback<int, Ref<Node>>()
                                          : Callback<int, Ref<Node>>({this, &TeamTreasureAlert::OnRewardBtnClick}));
}

void TeamTreasureAlert::UpdateLastUI() {
    // A negative stored value means that no total was shown yet, and it is drawn as 0.
    const int total = std::max(Own().LastShowTeamTreasureScore, 0);
    _isNotAllowed = Own().IsTeamTreasureNotAllowed();
    const bool gray = IsGray();
    ShowTotal(total);
    SetProgressData(gray, std::min(total, std::max(_progressScore3, 0)));
    _rewardProgressObj->SetActive(!gray);
    _rewardProgressGrayObj->SetActive(gray);
    SetUpChests(gray, total, false);
    if (!gray && _isAllChestClaimed) _rewardDescTxt->SetTextStr(LanguageMgr::GetText("2005105"));
    if (gray && _isTimeEnd) _rewardDescTxt->SetTextStr(LanguageMgr::GetText("2005106"));
}

void TeamTreasureAlert::OnGetTeamInfo(bool came) {
    // The answer can bring a tier that was not known in OnStart, so the list and the three scores
    // are read again before drawing.
    ActivityMgr::InitTeamTreasureRewards();
    _teamTreasureRewards = ActivityMgr::TeamTreasureRewards;
    if (_teamTreasureRewards.size() > 2) {
        _progressScore1 = _teamTreasureRewards.at(0)->Score;
        _progressScore2 = _teamTreasureRewards.at(1)->Score;
        _progressScore3 = _teamTreasureRewards.at(2)->Score;
    }
    _isGetTeamInfoSuccess = true;
    _goLoading->SetActive(false);
    // A record that came after the window, out of patience, drew the one it held is drawn anew.
    if (came) isUpdated = false;
    UpdateUI();
}

void TeamTreasureAlert::ShowLoading() {
    _goLoading->SetActive(true);
    UpdateFinishShow();
}

void TeamTreasureAlert::GetTeamInfoTimeout() {
    // Leaves _isGetTeamInfoSuccess unset, so an answer that comes after this is still taken.
    if (_isGetTeamInfoSuccess) return;
    _goLoading->SetActive(false);
    isUpdated = false;
    UpdateUI();
}

void TeamTreasureAlert::OnCountdownFinishCD() {
    ShowEnded();
    // Set before UpdateUI, because the chests and the bottom panel read it while they are drawn.
    _isFinished = true;
    isUpdated = false;
    UpdateUI();
}

void TeamTreasureAlert::UpdateUI() {
    const TeamData* team = BeginRebuild({_myRankItem->node.Get()});
    if (!team) return;
    // The board comes before the rest: the total is summed from its rows, and OwnRankReward finds
    // the player's place in it.
    TeamMemberBoard::Build(kTreasureWindow, *team, board);
    // The total has three parts: the other rows, the player's own points and the points of members
    // who left. The own row is skipped because the player's data supplies that part. With others
    // at 40 and 25, 30 own points and 5 from leavers it comes to 100.
    _totalScore = 0;
    for (const TeamEventMemberData& row : board.rows)
        if (!TeamEventU::IsOwnId(row._memberData.id)) _totalScore += std::max(row._score, 0);
    if (Own().TreasureScore >= 1) _totalScore += Own().TreasureScore;
    const ActivityInfo info = Info();
    // After the end, a record stamped later than this run's end has moved on to a newer week, so
    // the leavers' points are taken from its last-week field.
    const int left = _isTimeEnd && info.EndTime < team->lastTeamActivityScoreTime ? team->lastLeftMemberTreasureScore
                                                                                  : team->leftMemberTreasureScore;
    if (left >= 0) _totalScore += left;
    _isNotAllowed = Own().IsTeamTreasureNotAllowed();
    const bool gray = IsGray();
    _rewardProgressObj->SetActive(!gray);
    _rewardProgressGrayObj->SetActive(gray);
    // On a first showing there is nothing to count up from, so the current total is stored and
    // drawn without animation.
    if (Own().LastShowTeamTreasureScore < 0) {
        Own().LastShowTeamTreasureScore = _totalScore;
        Own().SaveData();
    }
    // Only growth is animated; a total that stayed or fell is set at once.
    if (Own().LastShowTeamTreasureScore < _totalScore)
        StartRoutine(PlayCurStateAni(gray, Own().LastShowTeamTreasureScore));
    else
        ShowCurState(gray);
    FillBoard();
    _isFillData = true;
    UpdateFinish();
    SetMyItemPos();
}

void TeamTreasureAlert::SendFinishEvent() {
    if (_progressScore3 >= 1 && _isFinished)
        EventMgr::RuvEvent("TeamTreasure", "K1",
                           Format("Finish_{0}_{1}", ActivityMgr::TeamTreasureTierType, _totalScore));
}

std::optional<RewardConfigSet> TeamTreasureAlert::OwnRankReward() const {
    // The zero-based place picks an entry of the sorted rank list: place 0 takes the first, and a
    // place past the end of the list brings nothing. A player without points gets none either.
    const TeamEventMemberData* mine = Mine();
    const auto& ranks = ActivityMgr::TeamTreasureRankRewards;
    // The one member of a team of one holds no place among its members.
    if (!mine || board.rows.size() < 2 || mine->_rankIdx < 0 || mine->_rankIdx >= int(ranks.size()) ||
        Own().TreasureScore <= 0)
        return std::nullopt;
    const TeamTreasureRewardVo* vo = ranks.at(size_t(mine->_rankIdx));
    if (!vo || vo->Reward.empty()) return std::nullopt;
    return RewardConfigSet::ParseStr(vo->Reward);
}

void TeamTreasureAlert::ShowCurState(bool isGray) {
    ShowTotal(_totalScore);
    SetProgressData(isGray, _totalScore);
    SendFinishEvent();
    SetUpChests(isGray, _totalScore, !isGray);
    if (!isGray && _isAllChestClaimed) _rewardDescTxt->SetTextStr(LanguageMgr::GetText("2005105"));
    if (isGray && _isTimeEnd) _rewardDescTxt->SetTextStr(LanguageMgr::GetText("2005106"));
}

Routine TeamTreasureAlert::PlayCurStateAni(bool isGray, int lastScore) {
    if (_progressScore3 < 1) {
        _teamTreasureScoreTxt->SetTextStr(NumberU::GetHumenReadStr(_totalScore));
        co_return;
    }
    ShowTotal(_totalScore);
    SetProgressAni(isGray, std::min(_totalScore, _progressScore3));
    if (_teamTreasureRewards.size() > 2) {
        const auto& chests = Chests(isGray);
        std::array<bool, 3> reached{};
        const int target = _totalScore, third = _progressScore3;
        // Counts from the last shown total and wakes a chest as the number passes its score. With
        // boxes at 100, 200 and 400, going from 90 to 210 wakes the first two. The lambda keeps
        // its own reached flags, so a chest is called once per count-up; one reached before is
        // also called but ignores it.
        Tween::Int(lastScore, target, 0.56f,
                   {this, [this, chests, reached, isGray, third](int count) mutable {
                        _teamTreasureScoreTxt->SetTextStr(NumberU::FormatCounts("{0}/{1}", count, third));
                        for (int i = 0; i < 3; ++i) {
                            if (isGray || reached.at(size_t(i)) || count < _teamTreasureRewards.at(size_t(i))->Score)
                                continue;
                            reached.at(size_t(i)) = true;
                            chests.at(size_t(i))->PlayAni();
                        }
                    }});
    }
    SendFinishEvent();
    if (isGray) {
        // Gray chests have no PlayAni to wait for, so they are set up at once.
        SetUpChests(true, _totalScore, false);
        if (_isTimeEnd) _rewardDescTxt->SetTextStr(LanguageMgr::GetText("2005106"));
        co_return;
    }
    if (_isAllChestClaimed) _rewardDescTxt->SetTextStr(LanguageMgr::GetText("2005105"));
    // Holds Init back until the 0.56 s count-up is over. Init sets _isCanOpen, and PlayAni does
    // nothing on a chest that already has it.
    co_await Seconds(1);
    SetUpChests(false, _totalScore, true);
}

void TeamTreasureAlert::FillBoard() {
    // Rows slide in unless the board has been dragged since it was filled.
    _isListDrag = false;
    FillMemberBoard(_scrollList, _scrollRect, _myRankItem, 1);
}

// Runs on every scroll change, which can come before the rows are in; _isFillData tells PinOwnRow
// whether they are.
void TeamTreasureAlert::SetMyItemPos() {
    PinOwnRow(_scrollList, _scrollRect, _myRankItem, _isFillData, float(_scrollH), &isFirstShowMyItem, _isListDrag);
}

void TeamTreasureAlert::UpdateFinish() {
    // Worked out anew on each rebuild. Clearing it first keeps a reward that was granted in
    // between from being offered again, and before the time is up nothing is pending.
    _myReward.reset();
    _myVo = nullptr;
    if (_isTimeEnd) {
        if (!Mine()) return;
        // A rank reward already granted this week is not pending again.
        if (!(Own().TreasureRewardMask & TeamTreasureRules::kRankRewardBit)) _myReward = OwnRankReward();
    }
    UpdateFinishShow();
}

void TeamTreasureAlert::UpdateFinishShow() {
    // The claim panel takes the place of the help and close buttons when the time is up, or when
    // the run is finished and the player has no points.
    const bool bottom = _isTimeEnd || (_isFinished && Own().TreasureScore < 1);
    _helpBtn->node->SetActive(!bottom);
    _closeBtn->node->SetActive(!bottom);
    _goBottom->SetActive(bottom);
    _txtClaim->SetTextId(_myReward ? "1001021" : "1001003");
    // Measured again here, as the viewport can have another height than in OnStart.
    _scrollH = _scrollRect ? int(_scrollRect->Viewport()->Size().y) : _scrollH;
    if (bottom) RaiseMidContentLater();
}

void TeamTreasureAlert::PlayAutoClaimBottomAni() {
    // The target is computed from the current position, so a running move is ended first. The
    // panel goes down by 420, the distance ClaimRewards brings it back up, and the content takes
    // back its original lower edge.
    Tween::KillAll(_goBottom);
    Tween::AnchoredMove(_goBottom, _goBottom->AnchoredPosition() - Vec2(0, 420), 0.3f).SetDelay(0.1f);
    _midContent->SetOffsetMin({_midContent->OffsetMin().x, _midOffsetMin.y});
}

void TeamTreasureAlert::OnRewardBoxClose() {
    ShowHomeUI(true);
    // The window vanishes at once and closes a moment later. The delay is not tied to it, since
    // its node is inactive by then, and the reference is tested in case it is already gone.
    node->SetActive(false);
    Delay(0.01f, Unowned([window = Ref<TeamTreasureAlert>(this)] {
              if (window) window->CloseBaseAlert();
          }));
}

void TeamTreasureAlert::OnRewardBtnClick(int idx, Ref<Node> rewardTran) {
    // A tap while the tip is open only hides it, whichever chest was tapped.
    if (_rewardTip->isOnShow) return _rewardTip->Hide(false);
    if (idx < 0 || idx >= int(_teamTreasureRewards.size()) || _teamTreasureRewards.at(size_t(idx))->Reward.empty())
        return;
    const TeamTreasureRewardVo& vo = *_teamTreasureRewards.at(size_t(idx));
    const DirectionType direction = idx == 0   ? DirectionType::LeftUp
                                    : idx == 1 ? DirectionType::Up
                                               : DirectionType::RightUp;
    _rewardTip->Init(RewardConfigSet::ParseStr(vo.Reward), true, direction, rewardTran, {});
    // At 80 of 100 points 20 are missing and the counted text is used; exactly 1 has a text of its
    // own, and 0 or less shows none.
    const int missing = vo.Score - _totalScore;
    _rewardTip->SetDescTxt(missing == 1  ? LanguageMgr::GetText("2005113")
                           : missing > 1 ? LanguageMgr::GetCountText("2005114", missing)
                                         : std::string());
    _rewardTip->SetWorldPosition(rewardTran->Position() + Vec3(0, 0.8f, 0));
    _rewardTip->Show(rewardTran);
    AudioMgr::PlaySound("MainScene/Bubble_Unfold");
}

// Decides whether a tap or a close ends the run. True means that it was handled here, by claiming
// or closing, and the caller must not go on. Without data, or while the run still goes on for the
// player, it returns false.
bool TeamTreasureAlert::CheckFinish() {
    if (!_hasData) return false;
    const bool chestLeft = std::ranges::any_of(Chests(false), [](const auto& chest) { return chest->HasReward(); });
    if (_isTimeEnd) {
        if (chestLeft || _myReward) {
            // The rank reward goes with the decision, once; the chests open one by one after it.
            TeamTreasureRules::GrantRankReward(_myReward ? &*_myReward : nullptr);
            // Dropped once it went to GrantRankReward, so the next check does not find it pending.
            _myReward.reset();
            _myVo = nullptr;
            // A second tap during the claims still returns true but starts no second routine.
            if (!claimRoutine) claimRoutine = StartRoutine(ClaimRewards());
            return true;
        }
        ActivityMgr::CheckTeamTreasureActivity(true);
        CloseView();
        return true;
    }
    if (_isFinished && Own().TreasureScore <= 0) {
        ActivityMgr::CheckTeamTreasureActivity(true);
        CloseView();
        return true;
    }
    return false;
}

Routine TeamTreasureAlert::ClaimRewards() {
    RewardConfigSet merged;
    bool claimed = false;
    for (const Ref<TeamTreasureRewardBox>& chest : Chests(false)) {
        // A chest with nothing due is passed over without a wait.
        if (!chest->ClaimReward()) continue;
        claimed = true;
        merged.MeregeRewardConfigSet(chest->RewardCfg(), false);
        // A quarter of a second per reward plus 0.2 s: a chest with three rewards holds the next
        // one back for 0.95 s.
        co_await Seconds(float(chest->GetRewardCount()) * 15 / 60 + 0.2f);
    }
    ActivityMgr::CheckTeamTreasureUnClaimRewards();
    ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", int(kTreasureWindow));
    _txtClaim->SetTextId("1001003");
    if (claimed && merged.Count() > 0) {
        // The claim button is blocked for about 1.17 s while the last pop-ups play. After that the
        // merged rewards of all opened chests go to the card window together.
        _claimBtn->SetInteractable(false);
        co_await Seconds(70.0f / 60);
        if (CardMgr::Instance()) CardMgr::Instance()->ShowOpenCardPackAlert(merged, 1, {}, true);
        _claimBtn->SetInteractable(true);
    }
    if (_isTimeEnd) {
        Tween::KillAll(_goBottom);
        // Brings the panel back up by the 420 it went down. The content makes room for it only
        // after 0.6 s, when the 0.3 s move is done.
        Tween::AnchoredMove(_goBottom, _goBottom->AnchoredPosition() + Vec2(0, 420), 0.3f);
        co_await Seconds(0.6f);
        _midContent->SetOffsetMin({_midContent->OffsetMin().x, _midOffsetMin.y + 300});
    }
    // Emptied last, because OnClaimBtnClick ignores taps as long as the handle is set.
    claimRoutine = {};
}

void TeamTreasureAlert::OnClaimBtnClick() {
    if (claimRoutine) return;
    if (_isTimeEnd) {
        // Chests come first: the panel slides away and OnCloseBtn, through CheckFinish, starts
        // ClaimRewards. The panel then returns, and the next tap deals with what remains.
        if (std::ranges::any_of(Chests(false), [](const auto& chest) { return chest->HasReward(); })) {
            PlayAutoClaimBottomAni();
            OnCloseBtn();
            return;
        }
        if (_myReward) {
            // The rank reward is shown, so it is granted here, once, unless the close check already did.
            const std::optional<RewardConfigSet> granted = TeamTreasureRules::GrantRankReward(&*_myReward);
            _myReward.reset();
            _myVo = nullptr;
            // The run is ended before the reward window opens. The reward is already saved at this
            // point, so nothing depends on that window being seen.
            ActivityMgr::CheckTeamTreasureActivity(true);
            ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", int(kTreasureWindow));
            // Nothing granted means the mask bit was set before or the reward was empty, so there
            // is nothing to show.
            if (!granted) return CloseView();
            ShowRewardWindow(*granted, kTreasureWindow, 0, {this, &TeamTreasureAlert::HandOverToRewardWindow},
                             {this, &TeamTreasureAlert::CloseView});
            return;
        }
        ActivityMgr::CheckTeamTreasureActivity(true);
        return CloseView();
    }
    if (_isFinished && Own().TreasureScore <= 0) {
        ActivityMgr::CheckTeamTreasureActivity(true);
        CloseView();
    }
}

void TeamTreasureAlert::OnCloseBtn() {
    // If the check took over, it has already closed the window or begun the claims. Otherwise this
    // is a plain close in the middle of a run, and only the counts are renewed.
    if (CheckFinish()) return;
    ActivityMgr::CheckTeamTreasureUnClaimRewards();
    CloseView();
}

void TeamTreasureAlert::OnHelpClick() { OpenHowToPlay(TeamTreasureStartAlert::kKey); }
