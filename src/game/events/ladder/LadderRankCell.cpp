/*
 * Fills one row of the ladder board and plays its entry and refresh moves. A scrolling row takes
 * its place from mScrollIndex and its data from dataList, while a forced row keeps the index it
 * was given. Both end in SetData, which reads the player's own row mostly from live data instead
 * of the board's. A board refresh is built from three states meant to follow each other: slide
 * out, take new data, slide back in. A press opens the row's popup or, without one, goes straight
 * to the profile.
 */
#include "game/events/ladder/LadderRankCell.h"

#include "engine/input/Input.h"
#include "engine/render/Image.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Pointer.h"
#include "game/config/EventTables.h"
#include "game/core/EventMgr.h"
#include "game/core/FirebaseMgr.h"
#include "game/core/ItemU.h"
#include "game/core/NumberU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/card/CardBadge.h"
#include "game/events/ladder/LadderData.h"
#include "game/events/ladder/LadderTierViews.h"
#include "game/player/PlayerData.h"
#include "game/profile/PlayerProfileAlert.h"
#include "game/profile/UserAvatar.h"
#include "game/resources/ResU.h"
#include "game/social/RankAlert.h"
#include "game/social/TeamChatCells.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"

#include <algorithm>

FIELDS(LadderRankCell, OPTIONAL(goRoot), REQUIRED(goBg1), REQUIRED(goBg2), REQUIRED(csIcon), REQUIRED(rankIdTxt),
       OPTIONAL(cardBadge), REQUIRED(userAvatar), REQUIRED(nameObj), REQUIRED(userName), OPTIONAL(userNameRect),
       OPTIONAL(tierNameRect), REQUIRED(teamNameTxt), REQUIRED(collectNumTxt), REQUIRED(clickBtn), OPTIONAL(opPanel),
       OPTIONAL(opArrowUp), OPTIONAL(opArrowDown), OPTIONAL(profileBtn), OPTIONAL(rewardBtn), OPTIONAL(rewardImg),
       REQUIRED(tierNameObj), OPTIONAL(playEnterAnim));

std::string LadderRankCell::RewardBoxIcon(int idx, bool isLocal) {
    // The number is the Idx of a reward row. Idx 10 and 50 have a box only off the local board and
    // 20 only on it; an empty name makes SetData hide the reward button.
    switch (idx) {
    case 1: return "Icon_RewardBox6";
    case 2: return "Icon_RewardBox5";
    case 3: return "Icon_RewardBox4";
    case 4: return "Icon_RewardBox3";
    case 10: return isLocal ? "" : "Icon_RewardBox2";
    case 20: return isLocal ? "Icon_RewardBox2" : "";
    case 50: return isLocal ? "" : "Icon_RewardBox1";
    default: return "";
    }
}

void LadderRankCell::OnCreate() {
    RingCell::OnCreate();
    clickBtn->SetPressScale(0.98f);
    clickBtn->OnClick({this, &LadderRankCell::OnPointerClick});
    if (profileBtn) profileBtn->OnClick({this, &LadderRankCell::OnProfileBtnClick});
}

void LadderRankCell::OnDestroy() {
    clickBtn->onClick.Remove({this, &LadderRankCell::OnPointerClick});
    if (profileBtn) profileBtn->onClick.Remove({this, &LadderRankCell::OnProfileBtnClick});
    RingCell::OnDestroy();
}

void LadderRankCell::OnUpdate() {
    if (!opPanel || !opPanel->ActiveSelf() || !Input::PointerPressed()) return;
    const Ref<Node> selected = Pointer::Selected();
    // Presses on the row's own buttons are left to their handlers. Closing the popup here would
    // make OnPointerClick find it closed and open it again, and would hide the profile button
    // before its click.
    if (selected && (selected == clickBtn->node || (profileBtn && selected == profileBtn->node))) return;
    Tween::KillAll(opPanel);
    opPanel->SetActive(false);
}

void LadderRankCell::SetData(const LadderRankData& vo, int index, bool force) {
    rankDataVo = vo;
    // SetData never clears this flag, so a row forced once keeps its index in Refresh instead of
    // reading mScrollIndex.
    if (force) {
        isForce = true;
        curDataIdx = index;
    }
    if (goRoot) goRoot->SetActive(true);
    // The place: "--" off the board, a medal for the first three, else the number. In the game alone a board of the
    // player alone ranks them against no one: their row reads "--" too, with no prize; a server's board ranks them
    // first.
    const bool drawsPlaces =
        FirebaseMgr::ServerDrawsGroups() || !dataList ||
        std::ranges::any_of(*dataList, [](const LadderRankData& row) { return !TeamText::IsOwnId(row.id); });
    const int place = drawsPlaces ? index : -1;
    // Places count from 0: 0 to 2 show a medal, 3 reads as 4, and -1 shows the dashes.
    csIcon->SetActive(place >= 0 && place <= 2);
    rankIdTxt->node->SetActive(place < 0 || place > 2);
    if (place < 0) {
        rankIdTxt->SetTextStr("--");
    } else if (place <= 2) {
        for (int i = 0; i < 3; ++i)
            if (const Ref<Node> medal = csIcon->Find("Medal" + std::to_string(i + 1))) medal->SetActive(i == place);
    } else {
        rankIdTxt->SetTextStr(NumberU::GetHumenReadStr(place + 1));
    }
    // A forced row keeps the flag it has; a scrolling row follows the board the window showed
    // last. This comes before the reward lookup, which depends on it.
    if (!isForce && rankAlert) isLocalRank = rankAlert->LastShowLadderState() == RankAlert::Local;

    _rewardIcon.clear();
    // Rewards are looked up by rank from 1, so index 0 asks for rank 1. A row at -1 gets none.
    const LadderRewardVo* reward =
        curDataIdx >= 0 && drawsPlaces ? ActivityMgr::GetLadderRankReward(curDataIdx + 1, isLocalRank) : nullptr;
    if (reward) _rewardIcon = RewardBoxIcon(reward->Idx, isLocalRank);
    if (rewardBtn) rewardBtn->node->SetActive(!_rewardIcon.empty());
    if (rewardImg && !_rewardIcon.empty())
        if (const std::string path = ResU::LoadSpriteFromNotAtlas(rewardImg, "RewardBox_Icon", _rewardIcon);
            !path.empty())
            if (rankAlert) rankAlert->AddNeedUnloadPath(path);

    // The player's own row is read from live data, so a new avatar or item shows even when the
    // board's entry is older.
    isMe = TeamText::IsOwnId(vo.id);
    const LadderData& ladder = PlayerData::GetLadderData();
    const int head = isMe ? PlayerData::HeadIconId() : vo.headId;
    const int border = isMe ? PlayerData::HeadBorderId() : vo.borderId;
    const int badge = isMe ? PlayerData::BadgeId() : vo.badgeId;
    const int style = isMe ? PlayerData::NameStyleId() : vo.nameStyleId;
    const std::string name = isMe ? PlayerData::NameStr() : vo.name;
    const int count = isMe ? ladder.LadderItemCount : vo.score;
    const int region = isMe ? ladder.LadderLastRegionId : vo.region;
    int tier = isMe ? ladder.LadderTierId : vo.tierId;
    userAvatar->Init(head, border, 0, -99);
    // A row with items but no valid tier gets the tier that its count reaches.
    if (count > 0 && tier < 1) tier = ActivityMgr::GetLadderTierByItemCount(count);
    _shownTier = tier;
    _shownCount = count;

    // Numbers this load. If the row is filled again before the name plate arrives, the older
    // number no longer matches and the late plate is destroyed.
    const int load = ++_tierLoad;
    const int league = ActivityMgr::GetLadderTierIdxById(tier);
    ResU::Instantiate(LadderArt::TierNamePath(league), tierNameObj,
                      {this, [this, load, tier](const std::string&, Ref<Node> made) {
                           if (!made) return;
                           if (load != _tierLoad) return DestroyNow(made);
                           if (_ladderTierName && _ladderTierName->node != made) Destroy(_ladderTierName->node);
                           _ladderTierName = made->GetComponent<LadderTierName>();
                           if (_ladderTierName) _ladderTierName->SetTierId(tier);
                       }});

    userName->SetTextFontSize(50, true, 5, 50);
    userName->Init(style, TeamText::NameOr(name));
    collectNumTxt->SetTextStr(NumberU::GetHumenReadStr(count));
    const bool hasTeam = !vo.teamName.empty();
    // Without a team line the name and the tier move closer together, from 52 and -53 to 25 and
    // -37.
    if (userNameRect) userNameRect->SetAnchoredPosition({-9, hasTeam ? 52.f : 25.f});
    if (tierNameRect) tierNameRect->SetAnchoredPosition({-16, hasTeam ? -53.f : -37.f});
    teamNameTxt->node->SetActive(hasTeam);
    if (hasTeam) TeamText::ShowName(teamNameTxt, vo.teamName);
    goBg1->SetActive(!isMe);
    goBg2->SetActive(isMe);
    const bool showBadge = ItemU::IsCanShowBadge(badge);
    if (cardBadge) {
        cardBadge->node->SetActive(showBadge);
        if (showBadge) cardBadge->Refresh(badge, region, true, {});
    }
    PlaceName(showBadge);
    teamNameTxt->TextComponent()->SetColor(isMe ? fontColor4 : fontColor3);
}

void LadderRankCell::PlaceName(bool showBadge) {
    // A visible badge moves the name 102 units to the right, from -250 to -148; y is kept.
    nameObj->SetAnchoredPosition({showBadge ? -148.f : -250.f, nameObj->AnchoredPosition().y});
}

void LadderRankCell::RefreshProfile() {
    // Updates only the badge and the name's place, with the same region as SetData uses for the
    // player's own row. Other rows do not depend on the local profile.
    if (!isMe) return;
    const int badge = PlayerData::BadgeId();
    const bool showBadge = ItemU::IsCanShowBadge(badge);
    if (cardBadge) {
        cardBadge->node->SetActive(showBadge);
        if (showBadge) cardBadge->Refresh(badge, PlayerData::GetLadderData().LadderLastRegionId, true, {});
    }
    PlaceName(showBadge);
}

void LadderRankCell::Refresh() {
    if (!isForce) curDataIdx = mScrollIndex;
    // A row off the board has no list entry to read, so the data it was given earlier is drawn
    // again.
    if (curDataIdx == -1) {
        if (rankDataVo) SetData(*rankDataVo, -1, true);
        return;
    }
    if (!dataList || curDataIdx >= int(dataList->size())) return;
    SetData(dataList->at(size_t(curDataIdx)), curDataIdx, false);
    // 1 asks for the entry slide. It becomes 2 before the slide starts, so a later Refresh does
    // not play it again.
    if (playEnterAnim == 1) {
        playEnterAnim = 2;
        ShowEntryAni(curDataIdx);
    }
}

void LadderRankCell::ResetState() {
    RingCell::ResetState();
    if (!opPanel) return;
    Tween::KillAll(opPanel);
    opPanel->SetActive(false);
}

void LadderRankCell::SetState(int state) {
    switch (state) {
    case 1: return ShowRefreshAni_Step1(-1);
    case 2: return ShowRefreshAni_Step2(-1);
    case 3: return ShowRefreshAni_Step3(-1);
    default: return;
    }
}

float LadderRankCell::HostScale() const {
    // Slide distances are divided by this to cover the same length on screen: at a scale of 0.9,
    // -1080 becomes -1200. A scale of 0 or less counts as 1, which avoids a division by 0.
    const float scale = rankAlert ? rankAlert->node->LocalScale().x : 1;
    return scale > 0 ? scale : 1;
}

void LadderRankCell::ShowEntryAni(int index) { SlideRowIn(goRoot, index, leftPos); }

void LadderRankCell::ShowRefreshAni_Step1(int index) {
    if (!goRoot) return;
    if (index < 0) index = mScrollIndex;
    const float s = HostScale();
    Tween::KillAll(goRoot);
    // Rows leave one after another: index 3 waits 3 * 5 / 60 = 0.25 seconds. Each swings a little
    // to the right before it leaves to the left.
    Tween::Sequence()
        .AppendInterval(index >= 1 ? float(index) * 5 / 60 : 0)
        .Append(Tween::AnchoredMove(goRoot, {100, 0}, 0.1f))
        .Append(Tween::AnchoredMove(goRoot, {-1080 / s, 0}, 8.0f / 60))
        .SetTarget(goRoot);
}

void LadderRankCell::ShowRefreshAni_Step2(int) {
    curDataIdx = mScrollIndex;
    // A row past the end of the new list, or with an empty id, is hidden. The others are redrawn
    // through Refresh, and SetData makes the root active again, so a longer list brings hidden
    // rows back.
    const bool past = !dataList || curDataIdx < 0 || curDataIdx >= int(dataList->size()) ||
                      dataList->at(size_t(curDataIdx)).id.empty();
    if (past) {
        if (goRoot) goRoot->SetActive(false);
        return;
    }
    Refresh();
}

void LadderRankCell::ShowRefreshAni_Step3(int index) {
    if (!goRoot) return;
    if (index < 0) index = mScrollIndex;
    const float s = HostScale();
    // A slide still running is stopped before the position is set, or it would go on moving the
    // row. The row then comes in from the right, overshoots 0 and settles there.
    Tween::KillAll(goRoot);
    goRoot->SetAnchoredPosition({1100 / s, 0});
    Tween::Sequence()
        .AppendInterval(index >= 1 ? float(index) * 5 / 60 : 0)
        .Append(Tween::AnchoredMove(goRoot, {-100 / s, 0}, 8.0f / 60))
        .Append(Tween::AnchoredMove(goRoot, {0, 0}, 0.1f))
        .SetTarget(goRoot);
}

void LadderRankCell::OnPointerClick() {
    if (!opPanel) return OnProfileBtnClick();
    if (opPanel->ActiveSelf()) return CloseRowPopup(opPanel);
    // The pressed row is remembered, and OnProfileBtnClick falls back on it when the index no
    // longer lies within the list.
    if (dataList && curDataIdx >= 0 && curDataIdx < int(dataList->size())) curData = dataList->at(size_t(curDataIdx));
    OpenRowPopup(opPanel, opArrowUp, opArrowDown, {{0.5f, -0.16f}, {0.5f, 1.2f}, {-346, 65}, {-346, -48}});
}

void LadderRankCell::OnProfileBtnClick() {
    if (dataList && curDataIdx >= 0 && curDataIdx < int(dataList->size())) curData = dataList->at(size_t(curDataIdx));
    AudioMgr::PlaySound("MainScene/Click_Card");
    EventMgr::RuvEvent2("Leaderboard", isLocalRank ? "K2" : "K1", "View");
    if (opPanel) {
        Tween::KillAll(opPanel);
        opPanel->SetActive(false);
    }
    // The remembered row comes first, then the data of the last SetData, then an empty row. The
    // conditional yields a temporary, which the const reference keeps alive to the end of the
    // function.
    const LadderRankData& row = curData ? *curData : rankDataVo ? *rankDataVo : LadderRankData();
    if (isMe || TeamText::IsOwnId(row.id)) return PlayerProfileAlert::Show(1, 1);
    PlayerProfileAlert::Show({.playerId = row.id,
                              .playerName = row.name,
                              .headIconId = row.headId,
                              .boardId = row.borderId,
                              .nameStyleId = row.nameStyleId,
                              .badgeId = row.badgeId,
                              .lv = -1,
                              .teamId = row.teamId,
                              .teamName = row.teamName,
                              .teamBadge = row.teamBadge,
                              .key = 0,
                              .isTeamDataChange = true,
                              .hasPlayerData = true,
                              .firstWinCount = row.score + 32});
}
