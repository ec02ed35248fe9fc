/*
 * Draws one row of the player board or the team board and answers taps on it. The owner gives a
 * cell a pointer to its vector and sets isLocalRank; Refresh then looks up the entry by the scroll
 * index and SetData fills the row. A tap opens or closes a small panel whose button leads to the
 * profile or the team, or goes there directly where the layout has no panel. ResetState closes the
 * panel, so a row does not carry it over to its next entry.
 */
#include "game/social/RankRows.h"

#include "engine/core/Time.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ItemU.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/QVConst.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/card/CardBadge.h"
#include "game/events/ladder/LadderData.h"
#include "game/player/PlayerData.h"
#include "game/profile/PlayerProfileAlert.h"
#include "game/profile/UserAvatar.h"
#include "game/resources/ResU.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamBadge.h"
#include "game/social/TeamChatCells.h"
#include "game/social/TeamInfoAlert.h"
#include "game/social/TeamRecords.h"
#include "game/ui/lists/RowU.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"

// Required fields are used below without a null check, so one moved to OPTIONAL needs a check
// wherever it is used.
FIELDS(PlayerRankCell, OPTIONAL(goRoot), REQUIRED(goBg1), REQUIRED(goBg2), REQUIRED(medalObj), REQUIRED(keyObj),
       OPTIONAL(keyBg), OPTIONAL(keyNumBg), OPTIONAL(keyIcon), REQUIRED(rankIdTxt), REQUIRED(userName),
       REQUIRED(nameObj), OPTIONAL(userNameRect), OPTIONAL(teamNameRect), OPTIONAL(cardBadge), REQUIRED(teamNameTxt),
       REQUIRED(lvNumTxt), OPTIONAL(lvTxt), REQUIRED(keyNumTxt), REQUIRED(userAvatar), REQUIRED(clickBtn),
       OPTIONAL(profileBtn), OPTIONAL(opPanel), OPTIONAL(opArrowUp), OPTIONAL(opArrowDown), OPTIONAL(playEnterAnim));
FIELDS(TeamRankCell, REQUIRED(goBg1), REQUIRED(goBg2), REQUIRED(medalObj), REQUIRED(rankIdTxt), REQUIRED(teamNameTxt),
       REQUIRED(teamMemberTxt), REQUIRED(teamScoreTxt), OPTIONAL(teamMember), OPTIONAL(teamScore), REQUIRED(teamBadge),
       REQUIRED(clickBtn), OPTIONAL(viewBtn), OPTIONAL(opPanelObj), OPTIONAL(opArrowUp), OPTIONAL(opArrowDown));

using RowU::CloseOnTapElsewhere;
using RowU::Paint;

namespace {
// The medal of the first three, a number further down.
void ShowPlace(const Ref<Node>& medal, const Ref<TextLabelEx>& number, int index) {
    // The index counts from 0: index 2 shows the third medal and no number, index 3 shows the
    // number 4.
    medal->SetActive(index < 3);
    number->node->SetActive(index >= 3);
    number->SetTextStr(NumberU::GetHumenReadStr(index + 1));
    if (index < 3)
        for (int i = 0; i < 3; ++i)
            if (const Ref<Node> each = medal->Find("Medal" + std::to_string(i + 1))) each->SetActive(i == index);
}

}

void PlayerRankCell::OnStart() {
    clickBtn->SetPressScale(0.98f);
    // Without a panel, as the pinned row of the ladder, a tap opens the profile at once.
    if (opPanel && profileBtn) {
        clickBtn->OnClick({this, &PlayerRankCell::OnPointerClick});
        profileBtn->OnClick({this, &PlayerRankCell::OnProfileBtnClick});
    } else {
        clickBtn->OnClick({this, &PlayerRankCell::OnProfileBtnClick});
    }
    ObserverMgr::addObserver("PlayerAvatar_Change", Callback<>(this, &PlayerRankCell::RefreshProfile));
}

void PlayerRankCell::OnDestroy() {
    // Name, object and method must match those given to addObserver, or the observer list would
    // keep a call into a destroyed cell.
    ObserverMgr::RemoveObserver("PlayerAvatar_Change", Callback<>(this, &PlayerRankCell::RefreshProfile));
    RingCell::OnDestroy();
}

void PlayerRankCell::OnUpdate() { CloseOnTapElsewhere(opPanel, clickBtn, profileBtn); }

void PlayerRankCell::Refresh() {
    const int index = ScrollDataIndex();
    if (index < 0) return;
    // The vector belongs to the owner and can be replaced by a shorter one, so the index is
    // checked against its present size.
    if (!users || index >= int(users->size())) return;
    SetData(users->at(size_t(index)), index);
    // 1 means the entry is still to be played. It becomes 2 here, so the row does not slide in
    // again each time scrolling refreshes it.
    if (playEnterAnim == 1) {
        playEnterAnim = 2;
        ShowEntryAni(index);
    }
}

void PlayerRankCell::ResetState() {
    RingCell::ResetState();
    if (opPanel) {
        // The tween is stopped before the panel is hidden, so a half-finished animation cannot go
        // on changing it.
        Tween::KillAll(opPanel);
        opPanel->SetActive(false);
    }
}

void PlayerRankCell::ShowEntryAni(int index) { SlideRowIn(goRoot, index, leftPos); }

void PlayerRankCell::OnPointerClick() {
    // Taps close together count once: after a tap at frame 100, those up to frame 105 are ignored
    // and 106 is the first to count.
    if (Time::FrameCount() <= recordBtnClickFrame + 5) return;
    recordBtnClickFrame = Time::FrameCount();
    if (opPanel->ActiveSelf()) return CloseRowPopup(opPanel);
    OpenRowPopup(opPanel, opArrowUp, opArrowDown, {{0.5f, -0.16f}, {0.5f, 1.2f}, {-346, 65}, {-346, -48}});
}

void PlayerRankCell::SetData(const UserRankData& row, int index) {
    if (goRoot && !goRoot->ActiveSelf()) goRoot->SetActive(true);
    const bool me = TeamText::IsOwnId(row.id);
    ShowPlace(medalObj, rankIdTxt, index);
    goBg1->SetActive(!me);
    goBg2->SetActive(me);
    // The player's own row shows their latest choices, even on an older board.
    const int style = me ? PlayerData::NameStyleId() : row.nameStyleId;
    userAvatar->Init(me ? PlayerData::HeadIconId() : row.headId, me ? PlayerData::HeadBorderId() : row.borderId, 0,
                     -99);
    userName->SetTextFontSize(55, true, 5, 55);
    userName->Init(style, TeamText::NameOr(me ? PlayerData::NameStr() : row.name));
    // Only a name without a style, below 1, is painted in the row's colours; a styled one keeps
    // what Init gave it.
    if (style < 1) Paint(userName->defaultTxt, me ? fontColor2 : fontColor1);
    const bool hasTeam = !row.teamName.empty();
    // The name moves up by 26 to make room for the team name, and sits at 0 when there is none.
    if (userNameRect) userNameRect->SetAnchoredPosition({userNameRect->AnchoredPosition().x, hasTeam ? 26.f : 0.f});
    teamNameTxt->node->SetActive(hasTeam);
    TeamText::ShowName(teamNameTxt, row.teamName);
    isMe = me;
    Paint(teamNameTxt, me ? fontColor4 : fontColor3);
    Paint(lvTxt, me ? fontColor4 : fontColor3);
    // The level shown stops one above the last real level: with 1000 levels, a stored 1005 is
    // shown as 1001.
    lvNumTxt->SetTextStr(NumberU::GetPlainStr(std::min(row.lv, GameMgr::maxLevelId_real() + 1)));
    // Keys count only for a player past the last level who holds at least one. Set before
    // ShowBadge is called below, which reads haveKey for the widths.
    haveKey = row.key >= 1 && row.lv >= GameMgr::maxLevelId_real() + 1;
    keyObj->SetActive(haveKey);
    keyNumTxt->SetTextStr(NumberU::GetHumenReadStr(row.key));
    if (haveKey) {
        // The clamp keeps the set within 1 to 3: a pass level of 0 gives 1, and 2 or more gives 3.
        // The sprite names use it as it is, while the outline colours take set - 1, from 0 to 2.
        const int set = std::clamp(ActivityMgr::GetLevelPassLv(row.key) + 1, 1, 3);
        const std::string n = std::to_string(set);
        if (keyBg) ResU::LoadSpriteFromAtlas(keyBg, "Team", "RankKeyBg" + n);
        if (keyNumBg) ResU::LoadSpriteFromAtlas(keyNumBg, "Team", "ProfileKeyBg" + n);
        if (keyIcon) ResU::LoadSpriteFromAtlas(keyIcon, "PlayerInfo", "LevelPassKey" + n, {}, true);
        keyNumTxt->SetDefaultOutlineColorType(QVConst::LevelPassTxtOutlineColors.at(size_t(set - 1)), false);
    }
    ShowBadge(me ? PlayerData::BadgeId() : row.badgeId,
              me ? PlayerData::GetLadderData().LadderLastRegionId : row.region);
}

void PlayerRankCell::ShowBadge(int badge, int region) {
    const bool shown = ItemU::IsCanShowBadge(badge);
    if (cardBadge) {
        cardBadge->node->SetActive(shown);
        if (shown) cardBadge->Refresh(badge, region, true, {});
    }
    // Beside the badge the block starts further right, and with the keys as well its texts are narrower; they end
    // before the level's star, where a name typed right to left begins.
    constexpr float kPlainX = -190, kBesideBadgeX = -77, kNameW = 400, kTeamW = 400, kNarrower = 113, kKeysW = 80;
    // The block moves from -190 to -77, which is 113 to the right, the same amount the texts lose
    // in width.
    nameObj->SetAnchoredPosition({shown ? kBesideBadgeX : kPlainX, nameObj->AnchoredPosition().y});
    const float width = shown ? kNameW - kNarrower : kNameW;
    // The name is 400 wide without a badge, 287 with one and 207 with badge and keys. Keys alone
    // do not narrow it. The team name follows the same three widths.
    if (userNameRect) userNameRect->SetSizeDelta({shown && haveKey ? width - kKeysW : width, 60});
    if (teamNameRect) teamNameRect->SetSizeDelta({shown && haveKey ? kTeamW - kNarrower - kKeysW : width, 50});
}

// Runs on every living row when the avatar changes, so isMe from the last SetData picks out the
// player's own. Only the badge and the text widths are redone here.
void PlayerRankCell::RefreshProfile() {
    if (isMe) ShowBadge(PlayerData::BadgeId(), PlayerData::GetLadderData().LadderLastRegionId);
}

void PlayerRankCell::OnProfileBtnClick() {
    const int index = ScrollDataIndex();
    AudioMgr::PlaySound("MainScene/Click_Card");
    if (opPanel) {
        Tween::KillAll(opPanel);
        opPanel->SetActive(false);
    }
    EventMgr::RuvEvent2("Leaderboard", isLocalRank ? "K2" : "K1", "View");
    // The index was read at the tap and may have no entry, in which case the panel has closed but
    // no profile opens.
    if (!users || index < 0 || index >= int(users->size())) return;
    const UserRankData& row = users->at(size_t(index));
    // The player's own profile opens without board data; for anyone else the alert is filled from
    // the row, which may be older than the player's present state.
    if (TeamText::IsOwnId(row.id)) return PlayerProfileAlert::Show(1, 1);
    PlayerProfileAlert::Show({.playerId = row.id,
                              .playerName = row.name,
                              .headIconId = row.headId,
                              .boardId = row.borderId,
                              .nameStyleId = row.nameStyleId,
                              .badgeId = row.badgeId,
                              .lv = row.lv,
                              .teamId = row.teamId,
                              .teamName = row.teamName,
                              .teamBadge = row.teamBadge,
                              .key = row.key,
                              .isTeamDataChange = true,
                              .hasPlayerData = true});
}

void TeamRankCell::OnStart() {
    clickBtn->SetPressScale(0.98f);
    // Both the panel and its button are needed for the two-step way; if either is missing, the row
    // itself opens the team.
    if (opPanelObj && viewBtn) {
        clickBtn->OnClick({this, &TeamRankCell::OnPointerClick});
        viewBtn->OnClick({this, &TeamRankCell::OnViewBtnClick});
    } else {
        clickBtn->OnClick({this, &TeamRankCell::OnViewBtnClick});
    }
}

void TeamRankCell::OnUpdate() { CloseOnTapElsewhere(opPanelObj, clickBtn, viewBtn); }

void TeamRankCell::Refresh() {
    const int index = ScrollDataIndex();
    // The same guard as for players: without a bound vector or a valid index, the row keeps what
    // it showed before.
    if (index < 0 || !teams || index >= int(teams->size())) return;
    SetData(teams->at(size_t(index)), index);
}

void TeamRankCell::ResetState() {
    RingCell::ResetState();
    if (opPanelObj) {
        Tween::KillAll(opPanelObj);
        opPanelObj->SetActive(false);
    }
}

void TeamRankCell::OnPointerClick() {
    if (Time::FrameCount() <= recordBtnClickFrame + 5) return;
    recordBtnClickFrame = Time::FrameCount();
    if (opPanelObj->ActiveSelf()) return CloseRowPopup(opPanelObj);
    OpenRowPopup(opPanelObj, opArrowUp, opArrowDown, {{0.5f, -0.16f}, {0.5f, 1.2f}, {-352, 64}, {-352, -48}});
}

void TeamRankCell::SetData(const TeamRankData& row, int index) {
    // Kept for OnViewBtnClick, which opens the team last drawn here and does not go back to the
    // list.
    curTeamId = row.id;
    // The check for an id above 0 keeps a player without a team from matching a row whose id is 0.
    const bool mine = row.id > 0 && row.id == PlayerData::GetTeamData().TeamId;
    ShowPlace(medalObj, rankIdTxt, index);
    goBg1->SetActive(!mine);
    goBg2->SetActive(mine);
    teamBadge->Init(row.badge);
    TeamText::ShowName(teamNameTxt, row.name);
    teamMemberTxt->SetTextStr(NumberU::GetHumenReadStr(row.memberCount) + "/" +
                              NumberU::GetHumenReadStr(int64_t(TeamWire::kMostMembers)));
    teamScoreTxt->SetTextStr(NumberU::GetHumenReadStr(row.score));
    isMyTeam = mine;
    // The colours are shared with PlayerRankCell, so a change there recolours the team rows too.
    Paint(teamNameTxt, mine ? PlayerRankCell::fontColor2 : PlayerRankCell::fontColor1);
    Paint(teamMemberTxt, mine ? PlayerRankCell::fontColor2 : PlayerRankCell::fontColor1);
    Paint(teamMember, mine ? PlayerRankCell::fontColor4 : PlayerRankCell::fontColor3);
    Paint(teamScore, mine ? PlayerRankCell::fontColor4 : PlayerRankCell::fontColor3);
}

void TeamRankCell::OnViewBtnClick() {
    AudioMgr::PlaySound("MainScene/Click_Card");
    if (opPanelObj) {
        Tween::KillAll(opPanelObj);
        opPanelObj->SetActive(false);
    }
    // K3 and K4 are the codes ShowTeams sends for the world and regional boards; the player rows
    // use K1 and K2. The two places have to agree for shows and views to be matched.
    EventMgr::RuvEvent2("Leaderboard", isLocalRank ? "K4" : "K3", "View");
    // An id of 0 or less opens nothing, though the sound and the event have already gone out.
    if (curTeamId > 0) TeamInfoAlert::Show(curTeamId, false);
}
