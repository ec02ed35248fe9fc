/*
 * Gives the team operations their common ground: database paths, checks on ids that arrive as
 * text, counters, name checks and tips. It stores nothing itself: the player's team number, key
 * and name come from PlayerData, and the members from the team FirebaseDbMgr holds. A failed write
 * arrives at ShowRefusal as a Status, which becomes one tip on screen.
 */
#include "game/online/TeamBackend.h"

#include "engine/core/Json.h"
#include "game/config/language/LanguageMgr.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/player/PlayerData.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamMemberData.h"
#include "game/social/TeamRecords.h"
#include "game/ui/windows/UIMgr.h"
#include "services/documents/DocumentDatabase.h"
#include "services/realtime/RealtimeDatabase.h"
#include "services/rules/Rules.h"
#include "services/rules/WireNames.h"

namespace TeamBackend {

int OwnTeamId() { return PlayerData::GetTeamData().TeamId; }
std::string OwnKey() { return PlayerData::GetAccountId_DB(); }

DbPath TeamDocument(int teamId) {
    return DbPath(WireNames::PathOf({"", WireNames::kTeamData, WireNames::kTeams, WireNames::kTeamsFolder}))
        .Child(std::to_string(teamId));
}

DbPath TeamNode(int teamId) { return DbPath(WireNames::kTeamData).Child(std::to_string(teamId)); }

DbPath UserNode(const std::string& accountKey) { return DbPath(WireNames::kUserData).Child(accountKey); }

// Nine digits at most keep the number within an int: 999999999 fits, while 9999999999 would not.
// Leading zeros pass, and so does a lone 0.
bool IsDecimalId(std::string_view text) {
    if (text.empty() || text.size() > 9) return false;
    return std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

bool IsAccountKey(std::string_view text) {
    if (text.empty() || text.size() > 128) return false;
    return std::ranges::all_of(text, [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '*' ||
               c == '@' || c == '+' || c == '_';
    });
}

// Zero, negative values and anything that gives no number read as 0, and so does INT32_MAX or
// more. The highest count let through is 2147483646, so the + 1 in AccountOwnChange still fits an
// int.
int CounterOf(const Value& value) {
    const std::optional<int64_t> number = TeamWire::Number(value);
    return number && *number > 0 && *number < INT32_MAX ? int(*number) : 0;
}

// With accounted at 7, a change that produced 8 moves it to 8. One that produced 9 leaves it at 7,
// because the change numbered 8 came from elsewhere and has not been read.
void AccountOwnChange(int& accounted, int produced) {
    if (produced == accounted + 1) accounted = produced;
}

void RaiseCounter(const DbPath& counter, Answered<int> done) {
    RealtimeDatabase* database = FirebaseDbMgr::DatabaseRef();
    // Without a database the answer comes inside this call, so a caller must be ready for done to
    // run before RaiseCounter returns.
    if (!database) return done(Status::Cancelled());
    database->Increment(counter, Unowned([done](const Result<Value>& written) {
                            if (!written.Ok()) return done(Status(written));
                            done(CounterOf(written.value));
                        }));
}

bool RefusesOwnName() {
    PlayerData::KeepNameAsDrawn();
    if (WireNames::NameFaultOf(PlayerData::NameStr()) == WireNames::NameFault::None) return false;
    ShowTip(kUnreadableNameTip);
    return true;
}

std::string NameOthersReadOf(const std::string& name) {
    return WireNames::NameFaultOf(name) == WireNames::NameFault::None ? name : std::string();
}

std::string NameOthersRead() {
    PlayerData::KeepNameAsDrawn();
    return NameOthersReadOf(PlayerData::NameStr());
}

bool IsNameOfAMate(const std::string& name) {
    // The id check keeps the members of a former team, still held from an earlier read, from
    // counting. With no team held the answer is false, which does not prove the name free.
    const TeamData* team = FirebaseDbMgr::myTeamData();
    return team && team->id == OwnTeamId() && IsNameOfAMate(name, team->members, OwnKey());
}

bool IsNameOfAMate(const std::string& name, const OrderedMap<std::string, std::string>& members,
                   const std::string& own) {
    const std::string wanted = WireNames::NameKey(name);
    // A name whose key is empty matches no one; without this, two empty keys would compare as
    // equal.
    if (wanted.empty()) return false;
    for (const auto& [key, wire] : members) {
        const TeamMemberData mate(key, wire);
        if (mate.id != own && WireNames::NameKey(mate.name) == wanted) return true;
    }
    return false;
}

std::optional<TeamData> TeamOf(const Document& document, int teamId) {
    if (!document.exists) return std::nullopt;
    std::optional<TeamData> team = Json::FromValue<TeamData>(Value(document.fields));
    // The caller knows which document was read, so its number replaces any id the fields gave.
    if (team) team->id = teamId;
    return team;
}

void ShowTip(const std::string& textId) { UIMgr::Instance()->ShowTip(LanguageMgr::GetText(textId), 0, 250, 0); }

void ShowRefusal(const Status& status, bool aboutSelf) {
    // A failure that is no refusal gets the general tip without a look at its reason.
    if (!status.Refused()) return ShowTip(kFailedTip);
    switch (Rules::TeamRefusalOf(status.why)) {
    case Rules::TeamRefusal::TeamFull: return ShowTip(kTeamFullTip);
    case Rules::TeamRefusal::MostCoLeaders:
        return UIMgr::Instance()->ShowTip(LanguageMgr::GetFormatText("2004568", WireNames::kMostCoLeaders), 0, 250, 0);
    case Rules::TeamRefusal::NameOfAMate: return ShowTip(aboutSelf ? kNameOfAMateTip : kNameOfAMateOfApplicantTip);
    case Rules::TeamRefusal::InAnotherTeam: return ShowTip(aboutSelf ? "2004546" : "2004578");
    case Rules::TeamRefusal::RoleChanged: return ShowTip(kRoleChangedTip);
    case Rules::TeamRefusal::NewTeamsToday: return ShowTip(kNewTeamsTodayTip);
    case Rules::TeamRefusal::NotAMember: return ShowTip(kNotAMemberTip);
    case Rules::TeamRefusal::RequestGone: return ShowTip(kHelpCameTooLateTip);
    case Rules::TeamRefusal::HelpedAlready: return ShowTip(kHelpedAlreadyTip);
    case Rules::TeamRefusal::TeamGone: return ShowTip(kTeamGoneTip);
    case Rules::TeamRefusal::LivesAskedLately: return ShowTip(kLivesAskedLatelyTip);
    case Rules::TeamRefusal::CardAskedLately: return ShowTip(kCardAskedLatelyTip);
    case Rules::TeamRefusal::NoCardsLeftToday: return ShowTip(kNoCardsLeftTodayTip);
    case Rules::TeamRefusal::Other: break;
    }
    ShowTip(kFailedTip);
}

}
