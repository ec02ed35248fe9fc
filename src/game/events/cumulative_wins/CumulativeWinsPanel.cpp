/*
 * Drives a panel that switches between a banner, for joining the race or claiming its box, and a
 * strip of racers in place order. CumulativeWinsInfoNode::Refresh makes that choice from the race
 * state and passes control to the swift node or the rank node. The swift node's buttons call
 * ActivityMgr, play their animation and come back to the info node's Refresh, so its reference to
 * the info node must be set through Init before a tap. Saved progress and profiles are read by
 * seat, while the strip is built by place.
 */
#include "game/events/cumulative_wins/CumulativeWinsPanel.h"

#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "game/config/PlayerTables.h"
#include "game/config/RewardConfig.h"
#include "game/core/DeviceU.h"
#include "game/core/EventMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/TimeU.h"
#include "game/core/motion/TweenProperties.h"
#include "game/events/ActivityMgr.h"
#include "game/events/mission/MissionData.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/profile/UserAvatar.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/ui/lists/PageView.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(CumulativeWinsPlayerNode, REQUIRED(m_userAvatar), REQUIRED(m_rankImg), REQUIRED(m_userName),
       REQUIRED(m_progressText), OPTIONAL(m_canvasGroup));
FIELDS(CumulativeWinsRankNode, FIELD(waitTime), REQUIRED(m_selfNode), REQUIRED(m_robotNodes), OPTIONAL(m_endingTrans),
       OPTIONAL(m_layoutGroup));
FIELDS(CumulativeWinsSwiftNode, REQUIRED(m_tipsText), REQUIRED(m_sureBtn), REQUIRED(m_claimBtn),
       REQUIRED(m_claimBoxImg), REQUIRED(m_dogImg), OPTIONAL(m_dogBackLight), OPTIONAL(m_boxStaticBackLight),
       OPTIONAL(m_boxBackLightFx), OPTIONAL(m_claimBtnLightFx));
FIELDS(CumulativeWinsInfoNode, REQUIRED(m_swiftNode), REQUIRED(m_rankNode), REQUIRED(m_countdownText),
       REQUIRED(m_finishText), OPTIONAL(m_bottomLine), OPTIONAL(m_posTween));

namespace {

ActivityData& Dogs() { return PlayerData::GetActivityData(); }

// Counts from zero; callers have to allow for a value outside 0 to 2.
int PlayerPlace() { return ActivityMgr::GetCWRank(ActivityMgr::GetCWPlayerIndex(), false); }

}

// A negative profile stands for the player, whose face and name come from the player data. Others
// are looked up in the name table, and a missing row gives -1 for the looks and an empty name.
void CumulativeWinsPlayerNode::Fill(int profile, int rank, int progress, int maxProgress) {
    if (profile < 0) {
        m_userAvatar->Init(PlayerData::HeadIconId(), PlayerData::HeadBorderId(), 0, -99);
        m_userName->Init(PlayerData::NameStyleId(), PlayerData::NameStr().empty() ? "Player" : PlayerData::NameStr());
    } else {
        const PlayerNameVo* row = PlayerNameCFG::getVo(profile);
        m_userAvatar->Init(row ? row->Head : -1, row ? row->Border : -1, 0, -99);
        m_userName->Init(row ? row->NameStyle : -1, row ? row->Name : "");
    }
    m_userName->AddTextEllipsis("...");
    if (!rankPath.empty()) ResU::UnloadAsset(rankPath);
    m_rankImg->node->SetActive(rank >= 0);
    // Ranks count from zero and the sprites from one, so rank 0 loads "rank1". A negative rank
    // hides the image and loads nothing.
    if (rank >= 0)
        rankPath = ResU::LoadSpriteFromAtlas(m_rankImg, "CumulativeWins_remote", Format("rank{0}", rank + 1));
    m_progressText->SetTextStr(NumberU::FormatCounts("{0}/{1}", progress, maxProgress));
}

// Filled in place order, each moved to the front: the strip ends up last place first, and the finish marker stands
// between the racers home and the rest.
void CumulativeWinsRankNode::Refresh(bool isClick) {
    const ActivityData& data = Dogs();
    const std::vector<int> order = ActivityMgr::GetCWRankList(false);
    // The seats in order index both lists, so the strip is left untouched until they cover five
    // seats.
    if (order.empty() || data.CWProgress.size() < 5 || data.CWPLayerData.size() < 5) return;
    const int target = ActivityMgr::GetCumulativeWinsMaxProgress(data.CWRound);
    bool markerPlaced = false;
    size_t robot = 0;
    m_byPlace.clear();
    for (int place = 0; place < int(order.size()); ++place) {
        const size_t seat = size_t(order[size_t(place)]);
        const int progress = data.CWProgress.at(seat), profile = data.CWPLayerData.at(seat);
        // The marker moves at the first racer not yet home. With progress 5, 5, 3, 2, 0 and a
        // target of 5, it goes in front of the first two, and the other three then go in front of
        // it. If everybody is home, it is not moved.
        if (!markerPlaced && progress < target && m_endingTrans) {
            m_endingTrans->SetAsFirstSibling();
            markerPlaced = true;
        }
        // The player has a node of their own, and the robots take theirs in place order. The index
        // advances only when a node is handed out; robots beyond the list are skipped below.
        const Ref<CumulativeWinsPlayerNode> shown = profile == -1                 ? m_selfNode
                                                    : robot < m_robotNodes.size() ? m_robotNodes[robot++]
                                                                                  : nullptr;
        if (!shown) continue;
        // The medal comes from the progress list and the seat, not from the loop's place.
        shown->Fill(profile, RaceMedalOf(data.CWProgress, seat), progress, target);
        shown->node->SetAsFirstSibling();
        // Runs from first place to last, the reverse of the sibling order.
        m_byPlace.push_back(shown->node);
    }
    // Timer refreshes pass false, so the strip show does not start over by itself.
    if (isClick) StartRoutine(PlayRaceStripShow(m_byPlace, m_layoutGroup, waitTime));
}

void CumulativeWinsSwiftNode::Init(Ref<CumulativeWinsInfoNode> infoNode) {
    m_InfoNode = infoNode;
    m_sureBtn->OnClick({this, &CumulativeWinsSwiftNode::OnSureBtnClick});
    m_claimBtn->OnClick({this, &CumulativeWinsSwiftNode::OnClaimBtnClick});
}

// Turns the four glows off first, so no light of the former state stays on. The waiting box then
// gets the static light on a low device and the effects on others; the dog has one light for both.
void CumulativeWinsSwiftNode::SetState(bool hasReward) {
    for (const Ref<Node>& glow : {m_dogBackLight, m_boxStaticBackLight, m_boxBackLightFx, m_claimBtnLightFx})
        if (glow) glow->SetActive(false);
    m_claimBoxImg->node->SetActive(hasReward);
    m_dogImg->SetActive(!hasReward);
    if (!hasReward) {
        if (m_dogBackLight) m_dogBackLight->SetActive(true);
        return;
    }
    const bool low = DeviceU::IsLowDevice();
    if (low && m_boxStaticBackLight) m_boxStaticBackLight->SetActive(true);
    if (!low && m_boxBackLightFx) m_boxBackLightFx->SetActive(true);
    if (!low && m_claimBtnLightFx) m_claimBtnLightFx->SetActive(true);
}

void CumulativeWinsSwiftNode::ReportBannerShow() {
    // The exchange sets the flag and returns its old value, so repeated refreshes report the
    // banner once until OnDisable clears it.
    if (!std::exchange(m_hasReportedBannerShow, true)) EventMgr::RuvEvent2("Level_COMP", "K1", "BannerShow");
}

void CumulativeWinsSwiftNode::Refresh() {
    // Takes away the check mark left by an earlier claim before the banner is drawn again.
    HideCheck();
    if (ActivityMgr::HasCWReward()) {
        SetState(true);
        m_sureBtn->node->SetActive(false);
        m_claimBtn->node->SetActive(true);
        // The clamp keeps the sprite and text ids valid. Place 1 gives Icon_RewardBox9 and text
        // 2004219. The sprite name is kept because the claim loads its "_2" variant.
        const int place = std::clamp(PlayerPlace(), 0, 2);
        spriteName = std::to_string(10 - place).insert(0, "Icon_RewardBox");
        ResU::LoadSpriteFromNotAtlas(m_claimBoxImg, "RewardBox_Icon", spriteName);
        m_tipsText->SetTextId(std::to_string(2004218 + place));
        return;
    }
    SetState(false);
    m_sureBtn->node->SetActive(true);
    m_claimBtn->node->SetActive(false);
    ReportBannerShow();
    m_tipsText->SetTextId(ActivityMgr::IsCumulativeWinsRaceInitialized() ? "2004213" : "2004217");
}

void CumulativeWinsSwiftNode::OnSureBtnClick() {
    // Read before the race is started below, since the last step must know whether there was a
    // race at the time of the tap.
    const bool existed = ActivityMgr::IsCumulativeWinsRaceInitialized();
    if (existed) {
        if (ActivityMgr::CheckNetworkDisconnection(true)) return;
        ActivityMgr::CheckCWRestartRound();
    }
    // A race that starts here plays the join animation, and the panel then refreshes as after a
    // click. If none starts, an existing race is entered as it stands; without one the tap has no
    // effect.
    if (ActivityMgr::TryStartCWRace(true, true)) {
        ActivityMgr::EnterCumulativeWinsActivity({}, {}, true, false);
        ActivityMgr::ShouldCumulativeWinsShowPic = false;
        Dogs().AddActivityTotalShouUITimes(ActivityType::CumulativeWins);
        Dogs().SaveData();
        EventMgr::RuvEvent2("Level_COMP", "K1", "BannerJoin");
        ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", ActivityType::CumulativeWins);
        // The callback holds the info node by reference, so it is still there when the animation
        // ends.
        const Ref<CumulativeWinsInfoNode> info = m_InfoNode;
        PlayJoinBannerAnim({info, [info] { info->Refresh(true); }});
        return;
    }
    if (!existed) return;
    UIMgr::Instance()->CloseAlert(GameStartAlert::kKey);
    ActivityMgr::EnterCumulativeWinsActivity({}, {}, true, true);
}

// Granted and saved by the manager at the tap; the flight only shows it.
void CumulativeWinsSwiftNode::OnClaimBtnClick() {
    if (ActivityMgr::CheckNetworkDisconnection(true)) return;
    // Read before the mission progress and the claim are handled, so it tells the state at the
    // tap. The mission tips below are checked only if it was false.
    const bool counted = Dogs().CWIsShowCanClaimReward;
    ActivityMgr::CheckAddCumulativeMissionProgress();
    RewardConfigSet rewards;
    const int place = ActivityMgr::ClaimCWReward(rewards);
    if (place < 0) return;
    // Nothing to open (the box taken on the account's other device): the banner offers the next round at once.
    if (rewards.Count() == 0) return m_InfoNode ? m_InfoNode->Refresh(false) : Refresh();
    // The button goes at once, so that a second tap cannot come in while the rewards are flying.
    m_claimBtn->node->SetActive(false);
    if (m_claimBtnLightFx) m_claimBtnLightFx->SetActive(false);
    PlayClaimCheckAnim();
    PausePageViewAutoPage();
    // Tries to start the next round before the animation, because the result chooses its ending:
    // the panel refreshes for the new race or is switched off.
    const bool next = ActivityMgr::TryStartCWRace(true, false);
    if (!spriteName.empty()) ResU::LoadSpriteFromNotAtlas(m_claimBoxImg, "RewardBox_Icon", spriteName + "_2");
    // The rewards fly under the info node's parent where there is one, so that switching the info
    // node off at the end does not hide them.
    const Ref<Node> parent = m_InfoNode && m_InfoNode->node->Parent() ? m_InfoNode->node->Parent() : node->Parent();
    // Keeps this node alive until the flight calls back.
    const Ref<CumulativeWinsSwiftNode> self(this);
    RewardU::PopUpBoxRewards2(rewards, parent, m_claimBoxImg->node->Position() + Vec3(0, 0.5f, 0), 50, 100, 0, true, 1,
                              true, {self, [self, next] {
                                         const Ref<CumulativeWinsInfoNode> info = self->m_InfoNode;
                                         self->PlayClaimBannerAnim(next, {info, [info] { info->Refresh(true); }},
                                                                   {info, [info] { info->node->SetActive(false); }});
                                     }});
    if (!counted) ActivityMgr::CheckMissionTips(int(Mission1Type::CumulativeWins));
    EventMgr::RuvEvent2("Level_COMP", "K1", "BannerReward");
    ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", ActivityType::CumulativeWins);
}

// Gives the base class the info node's slide tween, or null when there is no info node or it has
// no tween.
Ref<TweenRectPosition> CumulativeWinsSwiftNode::Slide() const { return m_InfoNode ? m_InfoNode->m_posTween : nullptr; }

void CumulativeWinsSwiftNode::OnDisable() {
    RaceSwiftNode::OnDisable();
    // The next time the banner is shown, it is reported again.
    m_hasReportedBannerShow = false;
}

void CumulativeWinsSwiftNode::OnDestroy() {
    RaceSwiftNode::OnDestroy();
    // Removal has to name the same object and method that Init attached.
    if (m_sureBtn) m_sureBtn->onClick.Remove({this, &CumulativeWinsSwiftNode::OnSureBtnClick});
    if (m_claimBtn) m_claimBtn->onClick.Remove({this, &CumulativeWinsSwiftNode::OnClaimBtnClick});
}

// Hands the swift node its way back to this panel; without it the button callbacks have no panel
// to refresh.
void CumulativeWinsInfoNode::Init() { m_swiftNode->Init(Ref<CumulativeWinsInfoNode>(this)); }

void CumulativeWinsInfoNode::SetPageView(Ref<PageView> pageView, Callback<> onBannerSlideDown,
                                         Callback<> onBannerSlideUp) {
    m_swiftNode->SetPageView(pageView, std::move(onBannerSlideDown), std::move(onBannerSlideUp));
}

void CumulativeWinsInfoNode::SetBottomLineActive(bool active) {
    if (m_bottomLine) m_bottomLine->SetActive(active);
}

// isClick reaches the rank strip alone, where it starts the strip show. The banner covers no race,
// a waiting reward and a finished race; the strip is for a race under way.
void CumulativeWinsInfoNode::Refresh(bool isClick) {
    const bool banner = !ActivityMgr::IsCumulativeWinsRaceInitialized() || ActivityMgr::HasCWReward() ||
                        ActivityMgr::IsCWRaceFinished();
    m_swiftNode->node->SetActive(banner);
    m_rankNode->node->SetActive(!banner);
    banner ? m_swiftNode->Refresh() : m_rankNode->Refresh(isClick);
    const int64_t end = Dogs().GetActivityInfo(ActivityType::CumulativeWins).EndTime;
    const bool running = TimeU::Now() < end;
    m_finishText->node->SetActive(!running);
    m_countdownText->node->Parent()->SetActive(running);
    // The callback comes back here with false, which swaps the countdown for the finish text once
    // the end has passed.
    if (running) m_countdownText->SetEndTime(end, {this, [this] { Refresh(false); }});
}
