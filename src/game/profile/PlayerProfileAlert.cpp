/*
 * Opens the profile card and fills it, either from PlayerData for the player's own card or from a
 * fetched record for somebody else's. Another player's record is sought in the profile cache, then
 * in the cloud save, then in the public record, while one timer limits the wait. Each of these
 * ways ends in ShowInfo or ShowInfo_NoServerData, and isLoadingProfile marks the wait as open, so
 * that an answer after its end is dropped. ShowInfo weighs the record against the numbers the
 * caller already had, refills the cache and passes newer numbers on to the player's own team data.
 * teamId, set while filling, later serves the team button.
 */
#include "game/profile/PlayerProfileAlert.h"

#include "engine/core/Json.h"
#include "engine/render/Image.h"
#include "engine/text/Label.h"
#include "game/ads/ADMgr.h"
#include "game/config/language/LabelColorType.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/DeviceU.h"
#include "game/core/FirebaseMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/QVConst.h"
#include "game/core/ScreenU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/card/PlayerCardData.h"
#include "game/events/daily_sign/DailySignData.h"
#include "game/events/ladder/LadderData.h"
#include "game/events/level_pass/LevelPassData.h"
#include "game/level/flow/end/WinningStreakBadgeAlert.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/online/TeamCaches.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"
#include "game/profile/UserAvatar.h"
#include "game/profile/UserSettingAlert.h"
#include "game/resources/ResMgr.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamBadge.h"
#include "game/social/TeamInfoAlert.h"
#include "game/social/TeamMemberData.h"
#include "game/story/HelpGameData.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/windows/UIMgr.h"
#include "services/rules/WireNames.h"

#include <algorithm>

// The code below tests the OPTIONAL and LEFT_OUT parts for null before using them and counts on
// the REQUIRED ones being there. Moving a part from one group to another means revisiting its
// uses.
FIELDS(PlayerProfileAlert, OPTIONAL(topBg), OPTIONAL(topBg_LevelPass), OPTIONAL(titleTxt), REQUIRED(content),
       OPTIONAL(topContent),
       LEFT_OUT(bgRect, "the profile card is a framed window whose column grows with the level-pass block, so no "
                        "rectangle of it is resized"),
       LEFT_OUT(scrollMask, "the profile card is a framed window whose column grows with the level-pass block, so no "
                            "rectangle of it is resized"),
       LEFT_OUT(scrollBg, "the profile card is a framed window whose column grows with the level-pass block, so no "
                          "rectangle of it is resized"),
       LEFT_OUT(scrollRect, "the profile card is a framed window whose column grows with the level-pass block, so no "
                            "rectangle of it is resized"),
       OPTIONAL(closeBtn), REQUIRED(editBtn), OPTIONAL(teamBtn), REQUIRED(playerAvatar), REQUIRED(playeName),
       OPTIONAL(teamBadge), REQUIRED(teamNameTxt), REQUIRED(lvNumTxt), REQUIRED(firstWinStatsTxt),
       REQUIRED(helpsMadeStatsTxt), REQUIRED(helpsReceivedStatsTxt), REQUIRED(highestWinStatsTxt),
       REQUIRED(daysSignedStatsTxt), REQUIRED(storiesCompeletedStatsTxt), REQUIRED(totalKeyStatsTxt),
       REQUIRED(highestKeyStatsTxt), REQUIRED(leaguesWonStatsTxt), REQUIRED(levelPassLvTxt),
       REQUIRED(levelPassLvNumTxt), REQUIRED(levelPassLvKeyTxt), REQUIRED(cardSetStatsText),
       REQUIRED(cardDeckStatsText), REQUIRED(highestWinStatsImg), REQUIRED(highestKeyStatsImg),
       REQUIRED(levelPassLvBgImg), REQUIRED(levelPassLvKeyBgImg), REQUIRED(levelPassLvKeyImg), REQUIRED(loadingObj),
       REQUIRED(levelPassStatsObj), REQUIRED(lvBgObj), REQUIRED(lvNumObj), REQUIRED(levelPassLvBgObj),
       REQUIRED(levelPassLvNumObj), HANDLER(OnEditBtnClick), HANDLER(OnTeamBtnClick));

namespace {

constexpr std::string_view kNoConnectionText = "2015003";
constexpr std::string_view kNoTeamText = "2004723";
constexpr std::string_view kCardAvatarChanged = "PlayerAvatar_Change";
// Must stay the text that the naming windows send when they are destroyed, or an open card would
// keep the old name.
constexpr std::string_view kCardNameChanged = "PlayerName_Change";

// The keys of another player's save that the profile cache keeps.
constexpr std::string_view kCachedKeys[] = {
    "kNameStr",         "kCurrentLevelId",     "kLevelPassData",
    "kHeadIconId",      "kHeadBorderId",       "kNameStyleId",
    "kBadgeId",         "kTeamData",           "kFirstTryWinLevelCount",
    "kHelpsMadeCount",  "kHelpsReceivedCount", "kMaxWinStreakCount",
    "kTotalLoginCount", "kHelpSceneId",        "kHelpGameData",
    "kDailySignData",   "kPlayerCardData",
};

// A missing key and a value of another type both read as 0; a number held as text is not parsed.
int IntOf(const ValueMap& saves, std::string_view key) {
    const Value* value = saves.Find(key);
    return value && value->IsInteger() ? int(value->AsInteger()) : 0;
}

std::string TextOf(const ValueMap& saves, std::string_view key) {
    const Value* value = saves.Find(key);
    return value && value->IsText() ? value->AsText() : std::string();
}

// An embedded record: none when the save holds none, and a logged failure when it cannot be read.
template <class T>
struct Embedded {
    // Empty with failed unset means the save has no such record; empty with failed set means it
    // could not be read. ShowDaysSigned and ShowLevelPass fill in substitutes in the first case
    // and leave their labels alone in the second.
    std::optional<T> record;
    bool failed = false;
};

template <class T>
Embedded<T> ReadEmbedded(const ValueMap& saves, std::string_view key) {
    const std::string text = TextOf(saves, key);
    // A JSON null counts as no record, so it is neither logged nor reported as a failure.
    if (text.empty() || text == "null") return {};
    std::optional<T> record = Json::Read<T>(text);
    if (!record) DebugEx::LogErrorFormat("{0} parse error: {1}", key, text);
    const bool failed = !record.has_value();
    return {std::move(record), failed};
}

void SetNumber(const Ref<TextLabelEx>& label, int number) { label->SetTextStr(NumberU::GetHumenReadStr(number)); }

// The label's own text id, "No team", would win over a name given as it stands, so a name takes its place. The
// name comes from another player's save: no tag of it is read.
void ShowTeamName(const Ref<TextLabelEx>& label, const std::string& name, bool localize = false) {
    if (name.empty()) return label->SetTextId(std::string(kNoTeamText));
    label->SetTextId("");
    label->TextComponent()->SetRichText(false);
    label->SetTextStr(WireNames::ShownName(name), localize);
}

// More than a question: when offline it also puts up the tip, so its callers need only return.
bool IsNoInternet() {
    if (!DeviceU::IsNoInternet()) return false;
    UIMgr::Instance()->ShowTip(LanguageMgr::GetText(std::string(kNoConnectionText)), 0, 250, 0);
    return true;
}

}

// ---- opening ----

void PlayerProfileAlert::Show(int openAnimation, int showBlackBgType) {
    if (IsNoInternet()) {
        // The window that was to take over the dimming left by the one before it does not come.
        if (showBlackBgType == kAdoptedMask) UIMgr::Instance()->CloseBlack();
        return;
    }
    ResMgr::Instance()->CheckDownloadProfileItem();
    UIMgr::Instance()->ShowAlert<PlayerProfileAlert>(
        kKey, Unowned([](Ref<PlayerProfileAlert> card) { card->InitView(); }),
        {.openAnimation = openAnimation, .showBlackBgType = showBlackBgType});
}

void PlayerProfileAlert::Show(const PlayerProfileArgs& args) {
    if (IsNoInternet()) return;
    // args is copied into the callback, which may run when the caller's own is gone.
    UIMgr::Instance()->ShowAlert<PlayerProfileAlert>(
        kKey, Unowned([args](Ref<PlayerProfileAlert> card) { card->InitView(args); }),
        {.openAnimation = 1, .showBlackBgType = kOwnMask});
}

void PlayerProfileAlert::OnCreate() {
    BaseAlert::OnCreate();
    // ShowInfo copies just these keys of a record into the cache. A new stat that should survive a
    // cache hit needs its key in kCachedKeys.
    infoKeyList.assign(std::begin(kCachedKeys), std::end(kCachedKeys));
}

void PlayerProfileAlert::OnStart() {
    BaseAlert::OnStart();
    const bool inLevelPass = GameMgr::IsInLevelPass;
    if (topBg_LevelPass) topBg_LevelPass->SetActive(inLevelPass);
    if (topBg) topBg->SetActive(!inLevelPass);
    if (titleTxt)
        titleTxt->SetOutlineColorType(inLevelPass ? LabelColorType::Outline12_AlertTitleOutline_Hard
                                                  : LabelColorType::Outline2_AlertText_Normal);
    // Needs to run once per card: it changes the current sizes and offsets in place, so a second
    // run would widen and shift the parts again.
    SetUIPosition();
    ObserverMgr::addObserver(kCardAvatarChanged, {this, &PlayerProfileAlert::RefreshProfile});
    ObserverMgr::addObserver(kCardNameChanged, {this, &PlayerProfileAlert::RefreshProfile});
}

void PlayerProfileAlert::SetUIPosition() {
    // Widths are divided by the root's scale to undo it: at 0.8 a part 1080 wide becomes 1350,
    // which is drawn at 1080 again. Heights stay, and a scale of zero or less is left alone to
    // avoid a senseless division.
    const float rootScale = node->LocalScale().x;
    for (const Ref<Node>& part : {content, topContent, bgRect})
        if (part && rootScale > 0) part->SetSizeDelta({part->SizeDelta().x / rootScale, part->SizeDelta().y});
    // The top part moves down by the notch as a whole, while the content merely loses that much at
    // its upper edge and keeps its lower one.
    if (const int notch = ScreenU::GetNotchHeight(); notch > 0) {
        if (topContent) topContent->SetAnchoredPosition(topContent->AnchoredPosition() - Vec2(0, float(notch)));
        content->SetOffsetMax(content->OffsetMax() - Vec2(0, float(notch)));
    }
    // Lifts the lower edge by the same 140 that ShowLvInfo allows for a banner (794 against 654).
    if (ADMgr::Instance()->isCanShowBanner()) content->SetOffsetMin(content->OffsetMin() + Vec2(0, 140));
}

void PlayerProfileAlert::InitView() {
    curPlayerId = PlayerData::GetAccountId();
    isMyProfile = true;
    editBtn->SetActive(true);
    ShowMyInfo();
}

void PlayerProfileAlert::InitView(const PlayerProfileArgs& args) {
    curPlayerId = PlayerData::GetAccountId(args.playerId);
    // No id at all means the player's own card. Otherwise the id is compared in the form
    // GetAccountId gave it, not as the caller wrote it.
    isMyProfile = args.playerId.empty() || curPlayerId == PlayerData::GetAccountId();
    editBtn->SetActive(isMyProfile);
    if (isMyProfile) return ShowMyInfo();

    content->SetActive(false);
    loadingObj->SetActive(true);
    // Has to be set before the cache is asked: ShowInfo_NoServerData does nothing unless a wait is
    // open, and an empty cached record leads straight to it.
    isLoadingProfile = true;
    // One timer covers both server questions; it is not restarted when the public record is asked
    // for.
    loadProfileTimeout = DelayUnscaled(node, kLoadTimeoutSeconds, {this, &PlayerProfileAlert::ShowInfo_NoServerData});

    if (const std::optional<ValueMap> cached =
            FirebaseDbMgr::teamAndPlayerInfoData().GetPlayerProfileData(curPlayerId)) {
        // Logs a cache hit, with the player's id and the number of cached keys; nothing has failed
        // at this point.
        DebugEx::LogErrorFormat("玩家缓存数据：{0}  count:{1}", curPlayerId, cached->size());
        // An empty cached record is taken as a known lack of data: the card closes with the tip
        // and the server is not asked.
        if (cached->empty()) return ShowInfo_NoServerData();
        return ShowInfo(*cached, args);
    }
    const auto answered = [this, args](bool success, const ValueMap& record) { OnServerAnswer(success, record, args); };
    FirebaseMgr::LoadFromServer(curPlayerId, {this, answered});
}

void PlayerProfileAlert::OnServerAnswer(bool success, const ValueMap& record, const PlayerProfileArgs& args) {
    // Too late: after the time-out or the close.
    if (!isLoadingProfile) return;
    // A successful answer without content is treated like a failed one and leads on to the public
    // record.
    if (success && !record.empty()) return ShowInfo(record, args);
    // A player's cloud save is theirs alone on a shared server; their public record is for everyone.
    const auto answered = [this, args](bool found, const ValueMap& publicRecord) {
        // Asked again because the time-out or a close may have come between the two answers.
        if (!isLoadingProfile) return;
        if (!found) return ShowInfo_NoServerData();
        // The larger key count goes on to ShowInfo: a caller's 3 and a record's 5 give 5, while a
        // record without a whole number there leaves the 3.
        PlayerProfileArgs shown = args;
        if (const Value keys = publicRecord.ValueOr(WireNames::Record::kKeys, Value()); keys.IsInteger())
            shown.key = std::max(shown.key, int(keys.AsInteger()));
        ShowInfo(publicRecord, shown);
    };
    FirebaseDbMgr::GetUserPublicRecord(curPlayerId, {this, answered});
}

// Ends the wait, whatever its outcome. It also runs when none is open, as when the player's own
// card closes, so cancelling an empty handle has to be harmless.
void PlayerProfileAlert::StopLoadingProfile() {
    isLoadingProfile = false;
    loadProfileTimeout.Cancel();
    loadProfileTimeout = {};
}

void PlayerProfileAlert::ShowInfo_NoServerData() {
    // The timer and a failed answer both lead here; the first one shows the tip and closes the
    // card, and a later one finds the wait over.
    if (!isLoadingProfile) return;
    StopLoadingProfile();
    loadingObj->SetActive(false);
    UIMgr::Instance()->ShowTip(LanguageMgr::GetText(std::string(kNoConnectionText)), 0, 250, 0);
    OnCloseBtn();
}

void PlayerProfileAlert::PreClose() {
    // From here on a late answer must not fill a card that is closing.
    StopLoadingProfile();
    BaseAlert::PreClose();
}

void PlayerProfileAlert::OnDestroy() {
    // Repeated for a card that is destroyed without having passed through PreClose.
    StopLoadingProfile();
    ObserverMgr::RemoveObserver(kCardAvatarChanged, {this, &PlayerProfileAlert::RefreshProfile});
    ObserverMgr::RemoveObserver(kCardNameChanged, {this, &PlayerProfileAlert::RefreshProfile});
    ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
    BaseAlert::OnDestroy();
}

// Unlike TextOf, gives a text for a value of another type too. Booleans come out as "True" and
// "False", and a missing key as an empty text.
std::string PlayerProfileAlert::GetData(const ValueMap& saves, std::string_view key) {
    const Value* value = saves.Find(key);
    if (!value) return "";
    if (value->IsText()) return value->AsText();
    if (value->IsBool()) return value->AsBool() ? "True" : "False";
    return ToText(*value);
}

// ---- the player's own card ----

void PlayerProfileAlert::RefreshProfile() {
    // The notices tell of changes to this player's own name and avatar, which would otherwise be
    // drawn over somebody else's card.
    if (!isMyProfile) return;
    playerAvatar->Init(PlayerData::HeadIconId(), PlayerData::HeadBorderId(), PlayerData::BadgeId(),
                       PlayerData::GetLadderData().LadderLastRegionId);
    playeName->Init(PlayerData::NameStyleId(), PlayerData::NameStr());
}

void PlayerProfileAlert::ShowMyInfo() {
    loadingObj->SetActive(false);
    content->SetActive(true);
    RefreshProfile();
    playeName->Init(PlayerData::NameStyleId(), PlayerData::NameStr());
    const PlayerTeamData& team = PlayerData::GetTeamData();
    if (teamBadge) teamBadge->Init(team.TeamBadge);
    ShowTeamName(teamNameTxt, team.TeamName);
    teamId = team.TeamId;
    SetNumber(firstWinStatsTxt, PlayerData::FirstTryWinLevelCount());
    SetNumber(helpsMadeStatsTxt, PlayerData::HelpsMadeCount());
    SetNumber(helpsReceivedStatsTxt, PlayerData::HelpsReceivedCount());
    RefreshHighestWinStats(PlayerData::MaxWinStreakCount());
    SetNumber(daysSignedStatsTxt, PlayerData::TotalLoginCount());
    const PlayerCardData& cards = PlayerData::GetPlayerCardData();
    SetNumber(cardSetStatsText, cards.TotalCompleteSetCount);
    SetNumber(cardDeckStatsText, cards.TotalCompleteDeckCount);
    const LevelPassData& pass = PlayerData::GetLevelPassData();
    SetNumber(totalKeyStatsTxt, pass.GetTotalKeyCount());
    SetNumber(highestKeyStatsTxt, pass.HighestKeyCount);
    SetNumber(leaguesWonStatsTxt, pass.WinCount);
    const int scene = PlayerData::HelpSceneId();
    const bool finished = PlayerData::GetHelpGameData().IsCurSceneHadDecoratedFinished(scene);
    // The current scene counts once its decoration is finished: scene 4 gives 4 when finished and
    // 3 before that. The lower bound keeps scene 0 from showing -1.
    SetNumber(storiesCompeletedStatsTxt, std::max(finished ? scene : scene - 1, 0));
    ShowLvInfo(PlayerData::MaxUnlockLevelId(), pass.KeyCount, pass.GetTotalKeyCount());
}

// ---- another player's card ----

void PlayerProfileAlert::ShowInfo(const ValueMap& record, const PlayerProfileArgs& args) {
    // Comes first so that the time-out cannot close a card that has its data.
    StopLoadingProfile();
    content->SetActive(true);
    loadingObj->SetActive(false);

    // The labels read this typed copy, while the cache below gets the raw values: a cache hit
    // comes back through this method and is typed then.
    const ValueMap saves = PlayerServer::TypedSaves(record);
    tmpInfos.clear();
    for (const auto& [key, value] : record)
        if (std::ranges::find(infoKeyList, key) != infoKeyList.end()) tmpInfos[key] = value;
    FirebaseDbMgr::teamAndPlayerInfoData().SetPlayerProfileData(curPlayerId, tmpInfos);

    playeName->Init(IntOf(saves, "kNameStyleId"), TextOf(saves, "kNameStr"));
    // A badge given by the caller wins over the saved one; 0 or less means the caller has none to
    // give.
    const int badge = args.badgeId > 0 ? args.badgeId : IntOf(saves, "kBadgeId");
    playerAvatar->Init(IntOf(saves, "kHeadIconId"), IntOf(saves, "kHeadBorderId"), badge,
                       IntOf(saves, "kRemoteCountryCode"));

    // The caller's team replaces the saved one when it is marked as changed, even if its name is
    // empty. Otherwise the save decides, and without a readable team record the name, badge and
    // teamId stay as they were.
    if (args.isTeamDataChange) {
        if (teamBadge) teamBadge->Init(args.teamBadge);
        ShowTeamName(teamNameTxt, args.teamName.empty() ? "" : LanguageMgr::GetLanguageShow(args.teamName), true);
        teamId = args.teamId;
    } else if (const Embedded<PlayerTeamData> team = ReadEmbedded<PlayerTeamData>(saves, "kTeamData"); team.record) {
        if (teamBadge) teamBadge->Init(team.record->TeamBadge);
        ShowTeamName(teamNameTxt, team.record->TeamName);
        teamId = team.record->TeamId;
    }

    RefreshHighestWinStats(IntOf(saves, "kMaxWinStreakCount"));
    SetNumber(helpsMadeStatsTxt, IntOf(saves, "kHelpsMadeCount"));
    SetNumber(helpsReceivedStatsTxt, IntOf(saves, "kHelpsReceivedCount"));
    ShowStoriesCompleted(saves);
    ShowDaysSigned(saves);
    ShowCards(saves);
    // The first number is the total of keys, the second the current count. Both are 0 when the
    // save has no readable level-pass record.
    const auto [totalKeys, keys] = ShowLevelPass(saves, args.key);

    const int firstTries = IntOf(saves, "kFirstTryWinLevelCount");
    // Either source may lag behind, so the higher count is shown; it also drives the level
    // correction below.
    const int firstWins = std::max(firstTries, args.firstWinCount);
    SetNumber(firstWinStatsTxt, firstWins);

    const int savedLevel = IntOf(saves, "kCurrentLevelId");
    // Bounds the catch-up below. With level 50, 48 saved first tries, 60 first wins and a last
    // level of 1000, the level becomes 60 + (50 - 48) = 62. The result stops at lastLevel + 1,
    // which already counts as past the last level.
    const int lastLevel = GameMgr::maxLevelId_real();
    // Relies on teamId having been set above. Two players without a team both have no positive id
    // and are not taken for team mates.
    const bool sameTeam = teamId > 0 && teamId == PlayerData::GetTeamData().TeamId;
    // For a team mate the higher level wins: saved 50 and given 45 show 50. For anyone else the
    // caller's 45 is shown, and the save is used when the caller gives no level.
    int level = sameTeam ? std::max(savedLevel, args.lv) : args.lv > 0 ? args.lv : savedLevel;
    // A save that lags behind its own first-try wins is at least that far.
    if (level <= lastLevel && level < firstWins && firstWins <= lastLevel)
        level = std::min(firstWins + std::max(0, level - firstTries), lastLevel + 1);
    // A team mate's keys may come from the save, anyone else's come from the caller alone. The
    // total is raised to at least the caller's count, so the level-pass block is not hidden from a
    // player known to have keys.
    ShowLvInfo(level, sameTeam ? std::max(keys, args.key) : args.key, std::max(totalKeys, args.key));

    // The team list needs an update when the save is ahead of what the caller showed: a mate given
    // at level 45 but saved at 47 triggers it. A base of 0 gives nothing to compare, so then just
    // the keys can trigger it.
    const int base = sameTeam ? args.lv : level;
    if (keys > args.key || (base > 0 && savedLevel > base)) RefreshTeamMember(saves, args, savedLevel, keys, badge);
}

void PlayerProfileAlert::ShowStoriesCompleted(const ValueMap& saves) {
    const int scene = IntOf(saves, "kHelpSceneId");
    const Embedded<HelpGameData> story = ReadEmbedded<HelpGameData>(saves, "kHelpGameData");
    // A story record that is missing or unreadable counts as unfinished, so the scene in progress
    // is left out.
    const bool finished = story.record && story.record->IsCurSceneHadDecoratedFinished(scene);
    SetNumber(storiesCompeletedStatsTxt, std::max(finished ? scene : scene - 1, 0));
}

void PlayerProfileAlert::ShowDaysSigned(const ValueMap& saves) {
    int days = IntOf(saves, "kTotalLoginCount");
    // Without a login count the sign-in record stands in, with at least one day: 12 sign-ins show
    // 12, and no record shows 1. An unreadable record leaves the label untouched.
    if (days < 1) {
        const Embedded<DailySignData> signs = ReadEmbedded<DailySignData>(saves, "kDailySignData");
        if (signs.failed) return;
        days = signs.record ? std::max(signs.record->toatalSignCount, 1) : 1;
    }
    SetNumber(daysSignedStatsTxt, days);
}

void PlayerProfileAlert::ShowCards(const ValueMap& saves) {
    const Embedded<PlayerCardData> cards = ReadEmbedded<PlayerCardData>(saves, "kPlayerCardData");
    // Missing and unreadable records are treated alike here: both labels keep what they had.
    if (!cards.record) return;
    SetNumber(cardDeckStatsText, cards.record->TotalCompleteDeckCount);
    SetNumber(cardSetStatsText, cards.record->TotalCompleteSetCount);
}

std::pair<int, int> PlayerProfileAlert::ShowLevelPass(const ValueMap& saves, int key) {
    const Embedded<LevelPassData> pass = ReadEmbedded<LevelPassData>(saves, "kLevelPassData");
    if (pass.record) {
        SetNumber(totalKeyStatsTxt, pass.record->GetTotalKeyCount());
        SetNumber(highestKeyStatsTxt, pass.record->HighestKeyCount);
        SetNumber(leaguesWonStatsTxt, pass.record->WinCount);
        return {pass.record->GetTotalKeyCount(), pass.record->KeyCount};
    }
    // With no level-pass record, the caller's keys fill the total and the highest count. The
    // result is still 0 and 0, so ShowInfo does not take the caller's own number for news from the
    // save.
    if (!pass.failed && key >= 1) {
        SetNumber(totalKeyStatsTxt, key);
        SetNumber(highestKeyStatsTxt, key);
        leaguesWonStatsTxt->SetTextStr("0");
    }
    return {0, 0};
}

void PlayerProfileAlert::RefreshTeamMember(const ValueMap& saves, const PlayerProfileArgs& args, int shownLevel,
                                           int keys, int badge) {
    // Team data is updated just for the player's own team, whatever team the card shows.
    if (teamId != PlayerData::GetTeamData().TeamId) return;
    TeamData* team = FirebaseDbMgr::teamLocalData().GetCurTeamData(teamId, true);
    if (!team) return;
    const std::string memberId = PlayerData::GetAccountId_DB(curPlayerId);
    // wire is a reference into the held team data. The member is unpacked from it, changed, and
    // packed back into the same entry; without that last step the changes would be lost with the
    // local copy.
    for (auto& [id, wire] : team->members) {
        TeamMemberData member(id, wire);
        if (member.id != memberId) continue;
        member.name = TextOf(saves, "kNameStr");
        member.lv = shownLevel;
        // The key count does not go down here: a caller's 8 stands against a saved 5.
        member.key = std::max(args.key, keys);
        member.headIconId = IntOf(saves, "kHeadIconId");
        member.headBorderId = IntOf(saves, "kHeadBorderId");
        member.nameStyleId = IntOf(saves, "kNameStyleId");
        member.badgeId = badge;
        wire = member.ToServerString();
        break;
    }
    // Only the player's own team, held here, has news for its card; another team's card stays as it was read.
    ObserverMgr::notifyObserver("PlayerInfo_Change", Payload::Of(curPlayerId, teamId));
}

// ---- the numbers ----

void PlayerProfileAlert::RefreshHighestWinStats(int count) {
    SetNumber(highestWinStatsTxt, count);
    const int stage = WinningStreakBadgeAlert::GetStage(count);
    // Stage 0 has no picture of its own here and borrows "sw1".
    AddNeedUnloadPath(
        ResU::LoadSpriteFromNotAtlas(highestWinStatsImg, "WinningStreak", Format("sw{0}", std::max(stage, 1))));
}

void PlayerProfileAlert::ShowLvInfo(int lvNum, int keyNum, int totalKeyNum) {
    const int lastLevel = GameMgr::maxLevelId_real();
    // Depends on the total, not the current count, so the block stays visible for a player whose
    // current keys are 0.
    const bool hasPassStats = totalKeyNum > 0;
    levelPassStatsObj->SetActive(hasPassStats);
    // Keys stand in for the level only past the last level.
    const int shownKeys = lvNum > lastLevel ? keyNum : 0;
    // Names the pictures and, less one, indexes the outline colours, so it must stay within 1 to
    // 3. A level-pass level of 1 gives tier 2, "ProfileKey2" and colour index 1; a level of 5 is
    // held at tier 3.
    const int tier = std::clamp(ActivityMgr::GetLevelPassLv(shownKeys) + 1, 1, 3);
    if (hasPassStats) {
        // Height left for the list on a screen counted as at least 1920 high: 2340 without a
        // banner and with a notch of 80 leaves 2340 - 654 - 80 = 1606. At 1920 with a banner and
        // no notch it would be 1126, which is raised to 1200.
        const float free = float(std::max(ScreenU::ds_height(), 1920)) -
                           (ADMgr::Instance()->isCanShowBanner() ? 794.f : 654.f) - float(ScreenU::GetNotchHeight());
        if (scrollRect) scrollRect->SetSizeDelta({1066, std::max(free, 1200.f)});
        if (scrollBg) scrollBg->SetSizeDelta({1066, 2000});
        if (scrollMask) scrollMask->SetSizeDelta({1066, 2100});
        AddNeedUnloadPath(
            ResU::LoadSpriteFromAtlas(highestKeyStatsImg, "PlayerProfile", Format("ProfileKey{0}", tier), {}, true));
    } else {
        if (scrollRect) scrollRect->SetSizeDelta({1066, 1180});
        if (scrollBg) scrollBg->SetSizeDelta({1066, 1180});
        if (scrollMask) scrollMask->SetSizeDelta({1066, 1128});
    }
    // Exactly one of the two looks is switched on. Past the last level with 7 keys the key look
    // appears; at level 30, or with no keys, the plain one does.
    const bool passLook = shownKeys > 0 && hasPassStats;
    levelPassLvBgObj->SetActive(passLook);
    levelPassLvNumObj->SetActive(passLook);
    lvBgObj->SetActive(!passLook);
    lvNumObj->SetActive(!passLook);
    // The labels and pictures set below belong to the key look, which is hidden in this case.
    if (!passLook) return SetNumber(lvNumTxt, lvNum);
    AddNeedUnloadPath(ResU::LoadSpriteFromAtlas(levelPassLvBgImg, "PlayerProfile", Format("ProfileLvBg{0}", tier)));
    AddNeedUnloadPath(ResU::LoadSpriteFromAtlas(levelPassLvKeyBgImg, "PlayerProfile", Format("ProfileKeyBg{0}", tier)));
    AddNeedUnloadPath(
        ResU::LoadSpriteFromAtlas(levelPassLvKeyImg, "PlayerInfo", Format("LevelPassKey{0}", tier), {}, true));
    const LabelColorType outline = QVConst::LevelPassTxtOutlineColors[tier - 1];
    levelPassLvTxt->SetOutlineColorType(outline);
    levelPassLvNumTxt->SetDefaultOutlineColorType(outline);
    levelPassLvKeyTxt->SetDefaultOutlineColorType(outline);
    SetNumber(levelPassLvNumTxt, lvNum);
    SetNumber(levelPassLvKeyTxt, shownKeys);
}

// ---- buttons ----

void PlayerProfileAlert::OnEditBtnClick() {
    const ResQueuePtr queue = ResQueueU::GetQueue();
    // The editor's resources go into the queue before the window is shown with it.
    UserSettingAlert::PreLoad(queue.get());
    UIMgr::Instance()->ShowAlert<UserSettingAlert>(UserSettingAlert::kKey,
                                                   Unowned([](Ref<UserSettingAlert> editor) { editor->InitView(0); }),
                                                   {.openAnimation = 1, .showBlackBgType = kOwnMask, .queue = queue});
}

void PlayerProfileAlert::OnTeamBtnClick() {
    // Without a team there is nothing to open, so the click does nothing.
    if (teamId > 0) TeamInfoAlert::Show(teamId, false);
}
