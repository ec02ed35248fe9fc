/*
 * Draws the race panel and carries out the taps on its banner. BalloonRaceInfoNode::Refresh picks
 * by the state of the race between the banner (no race yet, a box to claim, a finished race) and
 * the strip of racers, and hides the other. A tap goes to Claim or Join, which first ask
 * ActivityMgr to change the state and then play an animation whose callbacks redraw or hide the
 * panel. The race itself lives in ActivityMgr and the player's ActivityData, so a redraw reads it
 * from there. The panel's Init must run before a tap can work: it registers the button and hands
 * the banner its panel.
 */
#include "game/events/balloon_race/BalloonRacePanel.h"

#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "engine/scene/Delay.h"
#include "engine/ui/LayoutGroups.h"
#include "game/config/PlayerTables.h"
#include "game/config/RewardConfig.h"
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

#include <algorithm>

// The canvas group is OPTIONAL, so it can be null and SetAllNodesAlpha tests it before use.
FIELDS(BalloonRacePlayerNode, REQUIRED(m_userAvatar), REQUIRED(m_rankImg), REQUIRED(m_userName),
       REQUIRED(m_progressText), OPTIONAL(m_canvasGroup));
FIELDS(BalloonRaceRankNode, FIELD(waitTime), REQUIRED(m_selfNode), REQUIRED(m_robotNodes), OPTIONAL(m_layoutGroup));
FIELDS(BalloonRaceSwiftNode, REQUIRED(m_startPic), REQUIRED(m_rewardPic), REQUIRED(m_tipsText), REQUIRED(m_sureBtnText),
       REQUIRED(m_sureBtn), OPTIONAL(m_claimBtnBackLightFx), OPTIONAL(m_rewardBoxBackLightFx));
FIELDS(BalloonRaceInfoNode, REQUIRED(m_swiftNode), REQUIRED(m_rankNode), REQUIRED(m_countdownText),
       REQUIRED(m_finishText), OPTIONAL(m_bottomLine), OPTIONAL(m_posTween));

namespace {

ActivityData& Balloons() { return PlayerData::GetActivityData(); }

// Rounds 1 to 3 have a box sprite, for example round 3 gives Icon_RewardBox11. Another round gives
// an empty name, which the caller must test before loading.
std::string RoundBox(int round) {
    switch (round) {
    case 1: return "Icon_RewardBox1";
    case 2: return "Icon_RewardBox2";
    case 3: return "Icon_RewardBox11";
    default: return {};
    }
}

}

// ---- One racer in the strip ----

void BalloonRacePlayerNode::Fill(int headId, int borderId, const std::string& playerName, int nameStyleId, int rank,
                                 int progress, int maxProgress) {
    m_userAvatar->Init(headId, borderId, 0, -99);
    m_userName->Init(nameStyleId, playerName);
    m_userName->AddTextEllipsis("...");
    if (!rankPath.empty()) ResU::UnloadAsset(rankPath);
    // Nobody has a medal before the first balloon, and racers level with each other share theirs.
    m_rankImg->node->SetActive(rank >= 0);
    // Ranks count from 0 and sprite names from 1, so rank 0 loads "rank1".
    if (rank >= 0) rankPath = ResU::LoadSpriteFromAtlas(m_rankImg, "BalloonRace_remote", Format("rank{0}", rank + 1));
    m_progressText->SetTextStr(NumberU::FormatCounts("{0}/{1}", progress, maxProgress));
}

// ---- The strip ----

void BalloonRaceRankNode::Refresh(bool isClick) {
    const ActivityData& data = Balloons();
    const std::vector<int> order = ActivityMgr::GetBRRankList(false);
    // Without a ranking or all five seats the strip stays as it was; the lookups by seat below
    // need the full lists.
    if (order.empty() || data.BRProgress.size() < 5 || data.BRPLayerData.size() < 5) return;
    const int target = ActivityMgr::GetBalloonRaceMaxProgress(data.BRRound);
    size_t robot = 0;
    for (int place = 0; place < int(order.size()); ++place) {
        const size_t seat = size_t(order[size_t(place)]);
        const int progress = data.BRProgress.at(seat), profile = data.BRPLayerData.at(seat);
        // The place orders the strip, while the medal is worked out from the progress, so two
        // neighbours can carry the same one.
        const int medal = RaceMedalOf(data.BRProgress, seat);
        Ref<BalloonRacePlayerNode> shown;
        // Profile -1 marks the player's own seat; other values are rows of the name table.
        if (profile == -1) {
            shown = m_selfNode;
            selfRank = place;
            const std::string name = PlayerData::NameStr().empty() ? "Player" : PlayerData::NameStr();
            shown->Fill(PlayerData::HeadIconId(), PlayerData::HeadBorderId(), name, PlayerData::NameStyleId(), medal,
                        progress, target);
        } else if (robot < m_robotNodes.size()) {
            // Robot nodes are handed out in place order, not by seat: the best placed robot gets
            // node 0. Robots beyond the last node are not drawn.
            shown = m_robotNodes[robot++];
            const PlayerNameVo* row = PlayerNameCFG::getVo(profile);
            shown->Fill(row ? row->Head : -1, row ? row->Border : -1, row ? row->Name : "", row ? row->NameStyle : -1,
                        medal, progress, target);
        }
        // Each racer goes in front of those before it, so the sibling order ends up reversed:
        // places 0 to 4 stand as 4, 3, 2, 1, 0.
        if (shown) shown->node->SetAsFirstSibling();
    }
    // Only a refresh asked for by a tap or a finished banner animation plays the entrance; the
    // countdown's refresh just redraws.
    if (isClick) StartRoutine(PlayShowAnim());
}

void BalloonRaceRankNode::SetAllNodesAlpha(float alpha) {
    for (const Ref<BalloonRacePlayerNode>& each : m_robotNodes)
        if (each->m_canvasGroup) each->m_canvasGroup->SetAlpha(alpha);
    if (m_selfNode->m_canvasGroup) m_selfNode->m_canvasGroup->SetAlpha(alpha);
}

// Refresh(false) fills the nodes but does not switch hidden ones on again.
void BalloonRaceRankNode::HideAllNodes() {
    for (const Ref<BalloonRacePlayerNode>& each : m_robotNodes) each->node->SetActive(false);
    m_selfNode->node->SetActive(false);
}

// The racers in place order: the player at its place, the robots around it in theirs.
Routine BalloonRaceRankNode::PlayShowAnim() {
    std::vector<Ref<Node>> byPlace;
    for (const Ref<BalloonRacePlayerNode>& robot : m_robotNodes) byPlace.push_back(robot->node);
    // With selfRank 1 and robots a, b, c, d the list becomes a, player, b, c, d. The clamp keeps
    // the insert inside the list when there are fewer robot nodes than places.
    byPlace.insert(byPlace.begin() + std::clamp(selfRank, 0, int(byPlace.size())), m_selfNode->node);
    co_await PlayRaceStripShow(std::move(byPlace), m_layoutGroup, waitTime);
}

// ---- The banner ----

void BalloonRaceSwiftNode::Init(Callback<> updateCallback, Ref<BalloonRaceInfoNode> infoNode) {
    m_updateNodeCallback = std::move(updateCallback);
    m_InfoNode = infoNode;
    m_sureBtn->OnClick({this, &BalloonRaceSwiftNode::OnSureBtnClick});
}

// Resets everything the claim look switches on, so that the same banner can go from a claimed box
// back to an invitation.
void BalloonRaceSwiftNode::ShowStartLook(std::string_view tipsId) {
    m_startPic->SetActive(true);
    m_rewardPic->node->SetActive(false);
    if (m_claimBtnBackLightFx) m_claimBtnBackLightFx->SetActive(false);
    if (m_rewardBoxBackLightFx) m_rewardBoxBackLightFx->SetActive(false);
    ReportBannerShow();
    m_tipsText->SetTextId(std::string(tipsId));
    m_sureBtnText->SetTextId("1001001");
}

void BalloonRaceSwiftNode::Refresh() {
    HideCheck();
    if (!ActivityMgr::IsBalloonRaceRaceInitialized()) {
        ShowStartLook("2004311");
    } else if (ActivityMgr::HasBRReward()) {
        if (m_claimBtnBackLightFx) m_claimBtnBackLightFx->SetActive(true);
        if (m_rewardBoxBackLightFx) m_rewardBoxBackLightFx->SetActive(true);
        m_startPic->SetActive(false);
        m_rewardPic->node->SetActive(true);
        if (const std::string box = RoundBox(Balloons().BRRound); !box.empty()) {
            // Kept for Claim, which builds the name of the box's second sprite from it.
            spriteName = box;
            ResU::LoadSpriteFromNotAtlas(m_rewardPic, "RewardBox_Icon", box);
        }
        m_tipsText->SetTextId("2004312");
        m_sureBtnText->SetTextId("1001021");
    } else {
        // The panel shows the banner only in three cases, and two are handled above: what is left
        // is a finished race with no box to claim.
        ShowStartLook("2004309");
    }
    // Claim hides the button, so each redraw has to bring it back.
    m_sureBtn->node->SetActive(true);
}

void BalloonRaceSwiftNode::ReportBannerShow() {
    // The exchange sets the flag and answers its old value, so only the first call since the
    // banner was last disabled sends the event.
    if (std::exchange(m_hasReportedBannerShow, true)) return;
    EventMgr::RuvEvent2("Level_CONCOMP", "K1", "BannerShow");
}

void BalloonRaceSwiftNode::OnSureBtnClick() {
    // Decided by the state at the tap, not by the look drawn earlier.
    if (ActivityMgr::HasBRReward()) return Claim();
    Join();
}

// The box is granted and saved by the manager at the tap; the flight and the slide only show it.
void BalloonRaceSwiftNode::Claim() {
    if (ActivityMgr::CheckNetworkDisconnection(true)) return;
    // Read before the mission progress is added below, so that the tip at the end goes by the
    // state at the tap.
    const bool counted = Balloons().BRIsShowCanClaimReward;
    ActivityMgr::CheckAddBalloonRaceMissionProgress();
    RewardConfigSet rewards;
    // A negative answer means no claim: the banner stays as it is, with its button.
    if (ActivityMgr::ClaimBRReward(rewards) < 0) return;
    // Nothing to open (the box taken on the account's other device): the banner offers the next round at once.
    if (rewards.Count() == 0) return m_InfoNode ? m_InfoNode->Refresh(false) : Refresh();
    // The rewards hang on the panel's parent, outside the node that the last callback below may
    // switch off.
    const Ref<Node> parent = m_InfoNode && m_InfoNode->node->Parent() ? m_InfoNode->node->Parent() : node->Parent();
    m_sureBtn->node->SetActive(false);
    if (m_claimBtnBackLightFx) m_claimBtnBackLightFx->SetActive(false);
    PlayClaimCheckAnim();
    PausePageViewAutoPage();
    const bool next = ActivityMgr::TryStartBRRace(true, false);
    // Goes by the name Refresh kept, not by the round, because the line above may already have
    // started the next race. Icon_RewardBox1 becomes Icon_RewardBox1_2.
    if (!spriteName.empty()) ResU::LoadSpriteFromNotAtlas(m_rewardPic, "RewardBox_Icon", spriteName + "_2");
    const Ref<BalloonRaceSwiftNode> self(this);
    RewardU::PopUpBoxRewards2(rewards, parent, m_rewardPic->node->Position() + Vec3(0, 0.5f, 0), 50, 100, 0, true, 1,
                              true, {self, [self, next] {
                                         const Ref<BalloonRaceInfoNode> info = self->m_InfoNode;
                                         self->PlayClaimBannerAnim(next, {info, [info] { info->Refresh(true); }},
                                                                   {info, [info] { info->node->SetActive(false); }});
                                     }});
    if (!counted) ActivityMgr::CheckMissionTips(int(Mission2Type::BalloonRace));
    EventMgr::RuvEvent2("Level_CONCOMP", "K1", "BannerReward");
    ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", ActivityType::BalloonRace);
}

void BalloonRaceSwiftNode::Join() {
    // Must be read before TryStartBRRace, which can create the race: it tells a restart from a
    // first join, both here and after a failed start.
    const bool existed = ActivityMgr::IsBalloonRaceRaceInitialized();
    if (existed) {
        if (ActivityMgr::CheckNetworkDisconnection(true)) return;
        ActivityMgr::CheckBRRestartRound();
    }
    if (ActivityMgr::TryStartBRRace(true, true)) {
        ActivityMgr::EnterBalloonRaceActivity({}, {}, true, false);
        ActivityMgr::ShouldBalloonRaceShowPic = false;
        Balloons().AddActivityTotalShouUITimes(ActivityType::BalloonRace);
        // Saves the raised show count at once.
        Balloons().SaveData();
        EventMgr::RuvEvent2("Level_CONCOMP", "K1", "BannerJoin");
        ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", ActivityType::BalloonRace);
        const Ref<BalloonRaceInfoNode> info = m_InfoNode;
        // The panel is redrawn only after the join animation, and with true, so that the strip
        // plays its entrance.
        PlayJoinBannerAnim({info, [info] { info->Refresh(true); }});
        return;
    }
    // A first join that fails leaves the banner alone; with an existing race the pre-level window
    // closes and the activity is entered instead.
    if (!existed) return;
    UIMgr::Instance()->CloseAlert(GameStartAlert::kKey);
    ActivityMgr::EnterBalloonRaceActivity({}, {}, true, true);
}

// Null without a panel or when the panel has no tween, since m_posTween is optional.
Ref<TweenRectPosition> BalloonRaceSwiftNode::Slide() const { return m_InfoNode ? m_InfoNode->m_posTween : nullptr; }

void BalloonRaceSwiftNode::OnDisable() {
    RaceSwiftNode::OnDisable();
    m_hasReportedBannerShow = false;
}

void BalloonRaceSwiftNode::OnDestroy() {
    RaceSwiftNode::OnDestroy();
    // Has to name the same owner and method as the registration in Init.
    if (m_sureBtn) m_sureBtn->onClick.Remove({this, &BalloonRaceSwiftNode::OnSureBtnClick});
}

// ---- The panel ----

void BalloonRaceInfoNode::Init() {
    const Ref<BalloonRaceInfoNode> self(this);
    m_swiftNode->Init({self, [self] { self->Refresh(true); }}, self);
}

void BalloonRaceInfoNode::SetPageView(Ref<PageView> pageView, Callback<> onBannerSlideDown,
                                      Callback<> onBannerSlideUp) {
    m_swiftNode->SetPageView(pageView, std::move(onBannerSlideDown), std::move(onBannerSlideUp));
}

void BalloonRaceInfoNode::SetBottomLineActive(bool active) {
    if (m_bottomLine) m_bottomLine->SetActive(active);
}

void BalloonRaceInfoNode::Refresh(bool isClick) {
    const bool banner =
        !ActivityMgr::IsBalloonRaceRaceInitialized() || ActivityMgr::HasBRReward() || ActivityMgr::IsBRRaceFinished();
    m_swiftNode->node->SetActive(banner);
    m_rankNode->node->SetActive(!banner);
    banner ? m_swiftNode->Refresh() : m_rankNode->Refresh(isClick);
    const int64_t end = Balloons().GetActivityInfo(ActivityType::BalloonRace).EndTime;
    // At the exact end time the event already counts as over.
    const bool running = TimeU::Now() < end;
    m_finishText->node->SetActive(!running);
    m_countdownText->node->Parent()->SetActive(running);
    // When the time runs out this refresh finds the event over, shows the finish text and sets no
    // new countdown, so it does not repeat.
    if (running) m_countdownText->SetEndTime(end, {this, [this] { Refresh(false); }});
}
