/*
 * Draws one row of a team's member list and handles the panel a tap opens on it. The window sets
 * the list, team, activity and role fields first; Refresh then finds the member by the row's
 * scroll index and SetData paints everything from it, with the player's own row taking its profile
 * from PlayerData. A tap copies the member into curData, which the promote, demote and kick
 * buttons hand to their alert windows. The strip with role and title scrolls by itself, but its
 * range must be measured again after its content changes, so SetData restarts it last.
 */
#include "game/social/TeamMemberInfoCell.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Image.h"
#include "engine/render/Masks.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Pointer.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ItemU.h"
#include "game/core/NumberU.h"
#include "game/core/QVConst.h"
#include "game/core/TimeU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/card/CardBadge.h"
#include "game/events/ladder/LadderData.h"
#include "game/events/level_pass/LevelPassData.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/player/PlayerData.h"
#include "game/profile/PlayerProfileAlert.h"
#include "game/profile/UserAvatar.h"
#include "game/resources/ResU.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamChatCells.h"
#include "game/social/TeamMemberAlerts.h"
#include "game/ui/lists/RowU.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"

FIELDS(TeamMemberTitle, OPTIONAL(_mask), REQUIRED(_content));
FIELDS(TeamMemberInfoCell, REQUIRED(goRoot), REQUIRED(goBg1), REQUIRED(goBg2), REQUIRED(csIcon), REQUIRED(nameObj),
       REQUIRED(userNameRect), REQUIRED(rankIdTxt), REQUIRED(roleTxt), REQUIRED(chefTxt1), REQUIRED(chefTxt2),
       REQUIRED(keyNumTxt), REQUIRED(helpNumTxt), REQUIRED(lvNumTxt), REQUIRED(helpTxt), REQUIRED(lvTxt),
       REQUIRED(userName), OPTIONAL(cardBadge), REQUIRED(titleObj), REQUIRED(roleObj), REQUIRED(roleIcon),
       REQUIRED(chefTitleObj), REQUIRED(chefIcon1), REQUIRED(chefIcon2), REQUIRED(andIcon), REQUIRED(clickBtn),
       REQUIRED(demoteBtn), REQUIRED(coLeaderBtn), REQUIRED(kickBtn), REQUIRED(profileBtn), REQUIRED(profileBtn2),
       REQUIRED(userAvatar), REQUIRED(opPanel), REQUIRED(opArrowUp), REQUIRED(opArrowDown), REQUIRED(helpObj),
       REQUIRED(helpBg1), REQUIRED(helpBg2), REQUIRED(keyObj), REQUIRED(keyBg), REQUIRED(keyNumBg), REQUIRED(keyIcon));

using RowU::Paint;
using TeamText::Tip;

namespace {

constexpr float kFrame = 1.0f / 60;

}

// ---- the title strip ----

float TeamMemberTitle::ContentX() const { return _contentRT ? _contentRT->AnchoredPosition().x : 0; }

// Enabling only binds the content; movement starts after RefreshScroll has measured it.
void TeamMemberTitle::OnEnable() {
    _contentRT = _content;
    _isScrolling = false;
}

// Routines are stopped so that a pending measurement cannot start a scroll on a disabled strip,
// and the content goes back to its start for the next showing.
void TeamMemberTitle::OnDisable() {
    StopAllRoutines();
    _isScrolling = _isPausing = false;
    _pauseTimer = 0;
    PutBack();
}

// Does nothing until the start position has been recorded; before that _originX is just 0 and
// would misplace the content.
void TeamMemberTitle::PutBack() {
    if (_contentRT && _originInited) _contentRT->SetAnchoredPosition({_originX, _contentRT->AnchoredPosition().y});
}

void TeamMemberTitle::RefreshScroll() {
    // An inactive strip is skipped, so the caller must activate it before asking for a refresh.
    if (!node->ActiveInHierarchy()) return;
    _isScrolling = _isPausing = false;
    _pauseTimer = 0;
    // Ends an earlier wait, so that quick repeated refreshes leave one measurement pending and not
    // several.
    StopAllRoutines();
    PutBack();
    StartRoutine(WaitAndInit());
}

Routine TeamMemberTitle::WaitAndInit() {
    // The layout sizes the content over these frames.
    co_await NextFrame();
    co_await NextFrame();
    InitScroll();
}

void TeamMemberTitle::InitScroll() {
    if (!_contentRT) return;
    // The start position is taken once only. Taken again in mid-scroll, it would make the shifted
    // place the new start and let the strip drift.
    if (!_originInited) {
        _originX = _contentRT->AnchoredPosition().x;
        _originInited = true;
    }
    // Content 300 wide in a strip 200 wide overflows by 100, so x runs from the start to 100 below
    // it. At a speed of 40 that takes 2.5 s each way, with a rest of 0.8 s at each end.
    const float overflow = _contentRT->Size().x - node->Size().x;
    _minX = _originX - overflow;
    _maxX = _originX;
    _isPausing = false;
    _pauseTimer = 0;
    PutBack();
    // An overflow of 10 or less stays still. This also keeps _minX below _maxX whenever OnUpdate
    // clamps, since content narrower than the strip would turn the two around.
    _isScrolling = overflow > 10;
    _scrollDir = true;
    if (_mask) _mask->SetEnabled(_isScrolling);
}

void TeamMemberTitle::OnUpdate() {
    if (!_isScrolling || !_contentRT) return;
    const float dt = Time::Delta();
    if (_isPausing) {
        _pauseTimer -= dt;
        if (_pauseTimer <= 0) {
            _isPausing = false;
            // The direction turns when the rest ends, so the next step leads away from the edge
            // and does not start another rest there.
            _scrollDir = !_scrollDir;
        }
        return;
    }
    float x = _contentRT->AnchoredPosition().x + (_scrollDir ? -ScrollSpeed : ScrollSpeed) * dt;
    // A long frame can overshoot the end; the clamp puts the content exactly on it before the rest
    // begins.
    if (x <= _minX || x >= _maxX) {
        x = std::clamp(x, _minX, _maxX);
        _isPausing = true;
        _pauseTimer = PauseDuration;
    }
    _contentRT->SetAnchoredPosition({x, _contentRT->AnchoredPosition().y});
}

// ---- the row ----

void TeamMemberInfoCell::OnStart() {
    clickBtn->SetPressScale(0.98f);
    clickBtn->OnClick({this, &TeamMemberInfoCell::OnPointerClick});
    coLeaderBtn->OnClick({this, &TeamMemberInfoCell::OnCoLeaderBtnClick});
    demoteBtn->OnClick({this, &TeamMemberInfoCell::OnDemoteBtnClick});
    kickBtn->OnClick({this, &TeamMemberInfoCell::OnKickBtnClick});
    profileBtn->OnClick({this, &TeamMemberInfoCell::OnProfileBtnClick});
    profileBtn2->OnClick({this, &TeamMemberInfoCell::OnProfileBtnClick});
}

// Returns null without a list or for an index outside it. The pointer leads into the window's
// list, so it holds only while that list is unchanged; what must last longer is copied to curData.
const TeamMemberData* TeamMemberInfoCell::Member() const {
    const int index = ScrollDataIndex();
    if (!dataList || index < 0 || index >= int(dataList->size())) return nullptr;
    return &dataList->at(size_t(index));
}

void TeamMemberInfoCell::Refresh() {
    if (!Member()) return;
    SetData();
    // Moving from 1 to 2 lets the entrance play once, and later redraws of the row leave it alone.
    if (playEnterAnim == 1) {
        playEnterAnim = 2;
        ShowEntryAni(ScrollDataIndex());
    }
}

// Closes the panel at once, so it does not stay open over a row that may next show another member.
void TeamMemberInfoCell::ResetState() {
    RingCell::ResetState();
    HidePanel();
}

// Each ends before the helps' badge, where a name typed right to left begins.
float TeamMemberInfoCell::NameWidth(bool hasBadge, bool hasKeys, bool inOwnTeam) {
    // With a badge, SetData moves the name 102 to the right, and the width shrinks by about as
    // much: 276 to 175 with keys, 445 to 349 without. Outside the player's team the helps are
    // hidden and free 129 more, so a badge without keys gives 349 + 129 = 478.
    const float w = hasBadge ? (hasKeys ? 175 : 349) : (hasKeys ? 276 : 445);
    return w + (inOwnTeam ? 0 : 129);
}

void TeamMemberInfoCell::SetData() {
    const TeamMemberData* found = Member();
    if (!found || !teamData) return;
    const TeamMemberData& m = *found;
    const int index = ScrollDataIndex();
    goRoot->SetActive(true);

    // The first three places show a medal and no number: index 0 turns on Medal1, while index 3
    // shows the number 4.
    csIcon->SetActive(index < 3);
    rankIdTxt->node->SetActive(index >= 3);
    rankIdTxt->SetTextStr(NumberU::GetHumenReadStr(index + 1));
    for (int i = 0; i < 3; ++i)
        if (const Ref<Node> medal = csIcon->Find("Medal" + std::to_string(i + 1))) medal->SetActive(i == index);

    isInMyTeam = teamData->id == PlayerData::GetTeamData().TeamId;
    isMe = TeamText::IsOwnId(m.id);

    int head = m.headIconId, border = m.headBorderId, style = m.nameStyleId, badge = m.badgeId, region = m.region;
    std::string name = m.name;
    // The player's own profile is read live, so a new name or picture shows before the list is
    // fetched again. Role, level and keys still come from the list entry.
    if (isMe) {
        head = PlayerData::HeadIconId();
        border = PlayerData::HeadBorderId();
        name = PlayerData::NameStr();
        style = PlayerData::NameStyleId();
        badge = PlayerData::BadgeId();
        region = PlayerData::GetLadderData().LadderLastRegionId;
    }
    const bool showBadge = ItemU::IsCanShowBadge(badge);
    goBg1->SetActive(!isMe);
    goBg2->SetActive(isMe);
    userAvatar->Init(head, border, 0, -99);
    userName->SetTextFontSize(55, true, 5, 55);
    userName->Init(style, TeamText::NameOr(name));

    // Levels past the end all show as one above the last: with a last level of 500, both 501 and
    // 530 read 501.
    lvNumTxt->SetTextStr(NumberU::GetPlainStr(std::min(m.lv, GameMgr::maxLevelId_real() + 1)));

    helpObj->SetActive(isInMyTeam);
    if (isInMyTeam) {
        helpBg1->SetActive(!isMe);
        helpBg2->SetActive(isMe);
        int helps = isMe ? PlayerData::HelpsMadeWeeklyCount() : m.helps;
        // A member's stored helps count only if their activity is recent enough. Without an
        // activity map, without an entry in it, or with a last activity before last Friday, the
        // row shows 0. The tests must keep this order, as the iterator means nothing when the map
        // is null.
        if (!isMe && !teamData->memberDatas.empty()) {
            const auto activity = activityDatas ? activityDatas->find(m.id) : decltype(activityDatas->end()){};
            if (!activityDatas || activity == activityDatas->end() ||
                TimeU::IsBeforeLastFriday(activity->second.ActivityTime))
                helps = 0;
        }
        helpNumTxt->SetTextStr(NumberU::GetHumenReadStr(helps));
    }

    roleObj->SetActive(m.role != TeamRole::None);
    roleIcon->SetActive(m.role == TeamRole::Leader);
    roleTxt->SetTextId(m.role == TeamRole::Leader ? "2004558" : "2004559");

    // Keys show only for a member past the last level who has at least one. With a last level of
    // 500, level 500 with 3 keys shows none, and level 501 shows 3.
    const bool hasKeys = m.key >= 1 && m.lv >= GameMgr::maxLevelId_real() + 1;
    keyObj->SetActive(hasKeys);
    if (hasKeys) {
        const int tier = ActivityMgr::GetLevelPassLv(m.key);
        // Sprites are numbered 1 to 3 and outline colours 0 to 2, so both are clamped to the same
        // step: tier 1 takes sprite 2 and colour 1, and a tier of 5 takes sprite 3 and colour 2.
        const std::string n = std::to_string(std::clamp(tier + 1, 1, 3));
        keyNumTxt->SetTextStr(NumberU::GetHumenReadStr(m.key));
        ResU::LoadSpriteFromAtlas(keyBg, "Team", "RankKeyBg" + n);
        ResU::LoadSpriteFromAtlas(keyNumBg, "Team", "ProfileKeyBg" + n);
        ResU::LoadSpriteFromAtlas(keyIcon, "PlayerInfo", "LevelPassKey" + n, {}, true);
        keyNumTxt->SetOutlineColorType(QVConst::LevelPassTxtOutlineColors.at(size_t(std::clamp(tier, 0, 2))));
    }

    if (cardBadge) {
        cardBadge->node->SetActive(showBadge);
        if (showBadge) cardBadge->Refresh(badge, region, true, {});
    }

    // The same 129 is added in NameWidth. Keys and name move together into the room the helps
    // leave, so change both or they will overlap.
    const float extra = isInMyTeam ? 0 : 129;
    nameObj->SetAnchoredPosition({showBadge ? -162.0f : -264.0f, nameObj->AnchoredPosition().y});
    nameObj->SetSizeDelta({NameWidth(showBadge, hasKeys, isInMyTeam), nameObj->SizeDelta().y});
    keyObj->SetAnchoredPosition({extra + 118, 6});

    RefreshChefTitle(m, ActivityMgr::GetTeamTournamentChefDisplayIssue());

    // What the panel offers; the server refuses whatever the viewer's role does not allow, whatever shows here.
    const bool leader = curRole == TeamRole::Leader;
    // A leader manages whoever the row shows, a co-leader only plain members. For a leader, a
    // plain member's panel offers promotion and a co-leader's demotion, both with removal; a
    // viewer who manages nobody gets the profile button alone.
    const bool manages = leader || (curRole == TeamRole::CoLeader && m.role == TeamRole::None);
    coLeaderBtn->node->SetActive(leader && m.role == TeamRole::None);
    demoteBtn->node->SetActive(leader && m.role == TeamRole::CoLeader);
    kickBtn->node->SetActive(manages);
    profileBtn->node->SetActive(manages);
    // The two profile buttons share a handler and are never shown together; which one appears
    // depends on whether the management buttons do.
    profileBtn2->node->SetActive(!manages);

    // A name style of 1 or more keeps its own look; only the plain name takes the row's colour.
    if (style < 1) {
        const Color plain = isMe ? fontColor2 : fontColor1;
        if (userName->defaultTxt) Paint(userName->defaultTxt, plain);
    }
    if (isInMyTeam) {
        Paint(helpNumTxt, isMe ? fontColor2 : fontColor1);
        Paint(helpTxt, isMe ? fontColor4 : fontColor3);
    }
    Paint(lvNumTxt, isMe ? fontColor2 : fontColor1);
    Paint(lvTxt, isMe ? fontColor4 : fontColor3);

    // Comes last because RefreshChefTitle decides whether the strip is active and how much it
    // holds, and RefreshScroll skips an inactive one.
    titleObj->RefreshScroll();
}

// The player's own score comes from PlayerData, others' from the activity map. A member without an
// entry scores 0 and gets no title.
void TeamMemberInfoCell::RefreshChefTitle(const TeamMemberData& member, int displayIssue) {
    int score = 0;
    if (TeamText::IsOwnId(member.id)) {
        const PlayerTeamData& own = PlayerData::GetTeamData();
        score = PlayerTeamData::GetChefTitleScore(displayIssue, own.TournamentScoreIssue, own.TournamentScore,
                                                  own.LastTournamentScore);
    } else if (activityDatas) {
        if (const auto found = activityDatas->find(member.id); found != activityDatas->end())
            score = PlayerTeamData::GetChefTitleScore(displayIssue, found->second.TournamentScoreIssue,
                                                      found->second.TournamentScore, found->second.LastTournamentScore);
    }
    const int stage1 = ActivityMgr::TeamTournamentCollectStage1Count;
    const int stage2 = ActivityMgr::TeamTournamentCollectStage2Count;
    // Only the higher title shows. With stages at 100 and 200, a score of 150 gives the first and
    // 200 the second alone. A stage count of 0 or less switches that title off, so a score of 0
    // never earns one.
    const bool second = stage2 > 0 && score >= stage2;
    const bool first = !second && stage1 > 0 && score >= stage1;
    chefIcon2->SetActive(second);
    chefTxt2->node->SetActive(second);
    chefIcon1->SetActive(first);
    chefTxt1->node->SetActive(first);
    const bool titled = first || second;
    const bool hasRole = member.role != TeamRole::None;
    chefTitleObj->SetActive(titled);
    // The joining mark appears only between a role and a title, when both are there.
    andIcon->SetActive(hasRole && titled);
    titleObj->node->SetActive(hasRole || titled);
    // The name moves up by 28 to make room for the strip and returns to 0 when the strip is empty.
    userNameRect->SetAnchoredPosition({userNameRect->AnchoredPosition().x, hasRole || titled ? 28.0f : 0.0f});
}

void TeamMemberInfoCell::ShowEntryAni(int index) { SlideRowIn(goRoot, index, leftPos); }

// ---- the panel ----

void TeamMemberInfoCell::OnUpdate() {
    if (!opPanel->ActiveSelf() || !Input::PointerPressed()) return;
    // A press on one of the row's own buttons must not close the panel here. The action buttons
    // sit on it, and clickBtn closes it in OnPointerClick, which would find it hidden and open it
    // again. A press elsewhere, another row included, closes it.
    const Ref<Node> selected = Pointer::Selected();
    for (const Ref<ButtonEx>& button : {clickBtn, coLeaderBtn, demoteBtn, kickBtn, profileBtn, profileBtn2})
        if (selected && selected == button->node) return;
    HidePanel();
}

void TeamMemberInfoCell::HidePanel() {
    // Ends a running animation first, so that it does not go on changing the hidden panel.
    Tween::KillAll(opPanel);
    opPanel->SetActive(false);
}

void TeamMemberInfoCell::OnPointerClick() {
    if (isMe) return;
    if (opPanel->ActiveSelf()) return CloseRowPopup(opPanel);
    // The member is copied when the panel opens, so the action buttons apply to the one the player
    // tapped even if the list changes meanwhile.
    if (const TeamMemberData* member = Member()) curData = *member;
    // Its arrow points at the member's picture, and the panel keeps within the row.
    const float left = -goRoot->Size().x / 2 + opPanel->Size().x * 0.19f + 8;
    // Never further left than -352. With a row 1000 wide and a panel 400 wide, left is -500 + 76 +
    // 8 = -416, so -352 is used; a row 800 wide gives -316, which stands.
    const float x = std::max(-352.0f, left);
    OpenRowPopup(opPanel, opArrowUp, opArrowDown, {{0.19f, -0.16f}, {0.19f, 1.19f}, {x, 52}, {x, -52}});
}

void TeamMemberInfoCell::OnCoLeaderBtnClick() {
    AudioMgr::PlaySound("MainScene/Click_Card");
    const TeamData* own = FirebaseDbMgr::myTeamData();
    // The player's team record gives the count when there is one; the number set by the window is
    // only the fallback. At the limit a tip replaces the question.
    if ((own ? own->GetCoLeaderCount() : coLeaderCount) >= kMaxCoLeaders) {
        Tip("2004568", kMaxCoLeaders);
    } else if (curData) {
        ShowMemberOp<TeamCoLeaderAlert>(*curData, opCallback);
    }
    HidePanel();
}

void TeamMemberInfoCell::OnDemoteBtnClick() {
    AudioMgr::PlaySound("MainScene/Click_Card");
    if (curData) ShowMemberOp<TeamDemoteAlert>(*curData, opCallback);
    HidePanel();
}

void TeamMemberInfoCell::OnKickBtnClick() {
    AudioMgr::PlaySound("MainScene/Click_Card");
    if (curData) ShowMemberOp<TeamKickOutAlert>(*curData, opCallback);
    HidePanel();
}

void TeamMemberInfoCell::OnProfileBtnClick() {
    AudioMgr::PlaySound("MainScene/Click_Card");
    HidePanel();
    if (isMe) return PlayerProfileAlert::Show(1, 1);
    EventMgr::RuvEvent2("Team", "K2", "View");
    // Reads the list entry afresh instead of the copy made when the panel opened, and stops if the
    // row no longer has a member.
    const TeamMemberData* member = Member();
    if (!member) return;
    curData = *member;
    // Without a team the profile gets -1 for team id, badge and keys and an empty team name, even
    // if the member's entry holds keys.
    const bool hasTeam = teamData.has_value();
    PlayerProfileAlert::Show({.playerId = member->id,
                              .playerName = member->name,
                              .headIconId = member->headIconId,
                              .boardId = member->headBorderId,
                              .nameStyleId = member->nameStyleId,
                              .badgeId = member->badgeId,
                              .lv = member->lv,
                              .teamId = hasTeam ? teamData->id : -1,
                              .teamName = hasTeam ? teamData->name : "",
                              .teamBadge = hasTeam ? teamData->badge : -1,
                              .key = hasTeam ? member->key : -1,
                              .isTeamDataChange = hasTeam,
                              .hasPlayerData = true});
}
