/*
 * Turns cup rows into stored text and back, and hands the outcome of one join to those waiting for
 * it. Rows are read from the end, because the numbers there are fixed in count while the name in
 * front may contain the separator. The join callbacks wait in three lists, and two flags decide
 * which notification still counts.
 */
#include "game/online/CupRankData.h"

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "game/core/DebugEx.h"
#include "services/rules/WireNames.h"

FIELDS(CupRankData, FIELD(userId), FIELD(uid), FIELD(name), FIELD(headIcon), FIELD(borderIcon), FIELD(nameStyleId),
       FIELD(badgeId), FIELD(cup), FIELD(lastCupTime), FIELD(rankIndex));
FIELDS(CupRankData_Old, FIELD(uid), FIELD(name), FIELD(headIcon), FIELD(borderIcon), FIELD(cup), FIELD(lastCupTime));
FIELDS(CupRankListWrapper, FIELD(Items));

namespace {

// A part that does not parse counts as 0, so a damaged row still loads.
int64_t NumberOr0(const std::string& text) { return Strings::ParseInt64(text).value_or(0); }

// The name is everything before the last `numbers` parts, joined again: a name may hold the separator itself.
std::string NameBefore(const std::vector<std::string>& parts, size_t numbers) {
    // Also keeps the unsigned subtraction below from wrapping when a row has too few parts.
    if (parts.size() <= numbers) return {};
    return Strings::Join(std::span(parts.data(), parts.size() - numbers), "_");
}

// Counts from 1 at the last part. The static string gives the returned reference something that
// outlives the call.
const std::string& Tail(const std::vector<std::string>& parts, size_t fromEnd) {
    static const std::string kNone;
    return parts.size() >= fromEnd ? parts[parts.size() - fromEnd] : kNone;
}

}

CupRankData::CupRankData(std::string userId, std::string uid, std::string name, int cup, int headIcon, int borderIcon,
                         int nameStyle, int badge, int64_t cupTime, const std::string&)
    : userId(std::move(userId)), uid(std::move(uid)), name(std::move(name)), headIcon(headIcon), borderIcon(borderIcon),
      nameStyleId(nameStyle), badgeId(badge), cup(cup), lastCupTime(cupTime) {}

CupRankData::CupRankData(std::string_view serverStr, std::string id) : uid(std::move(id)) {
    const std::vector<std::string> parts = Strings::Split(serverStr, '_');
    // For "a_b_3_7_1700_12" the last four parts are border 3, head 7, time 1700 and cup 12, which
    // leaves "a_b" as the name.
    name = NameBefore(parts, 4);
    borderIcon = int(NumberOr0(Tail(parts, 4)));
    headIcon = int(NumberOr0(Tail(parts, 3)));
    lastCupTime = NumberOr0(Tail(parts, 2));
    cup = int(NumberOr0(Tail(parts, 1)));
}

CupRankData::CupRankData(std::string_view serverStr, std::string id, bool isNew) {
    if (!isNew) return;
    uid = std::move(id);
    std::vector<std::string> pieces = Strings::Split(serverStr, '|');
    std::string fields = pieces.empty() ? std::string() : pieces[0];
    // Only the last '|' sets off the account, so "x|y_1_2_3_4_5_6|u9" gives account "u9" and the
    // name "x|y". Without a '|' the account stays empty.
    if (pieces.size() >= 2) {
        userId = pieces.back();
        pieces.pop_back();
        fields = Strings::Join(pieces, "|");
    }
    const std::vector<std::string> parts = Strings::Split(fields, '_');
    name = NameBefore(parts, 6);
    borderIcon = int(NumberOr0(Tail(parts, 6)));
    headIcon = int(NumberOr0(Tail(parts, 5)));
    nameStyleId = int(NumberOr0(Tail(parts, 4)));
    badgeId = int(NumberOr0(Tail(parts, 3)));
    lastCupTime = NumberOr0(Tail(parts, 2));
    cup = int(NumberOr0(Tail(parts, 1)));
}

void CupRankData::Copy(const CupRankData& other) {
    // The assignment replaces the whole row, so the rank is put aside first.
    const int keep = rankIndex;
    *this = other;
    rankIndex = keep;
}

ValueMap CupRankData::ToDictionary() const {
    return {{WireNames::CupRow::kAccount, userId},
            {WireNames::CupRow::kPlace, uid},
            {WireNames::CupRow::kName, name},
            {WireNames::CupRow::kCups, cup},
            {WireNames::CupRow::kHead, headIcon},
            {WireNames::CupRow::kBorder, borderIcon},
            {WireNames::CupRow::kNameStyle, nameStyleId},
            {WireNames::CupRow::kBadge, badgeId},
            {WireNames::CupRow::kTime, lastCupTime}};
}

// The order must match the offsets from the end in the two-argument constructor. The uid is left
// out, so a reader has to supply it again.
std::string CupRankData::ToServerString() const {
    return Format("{0}_{1}_{2}_{3}_{4}", name, borderIcon, headIcon, lastCupTime, cup);
}

// A field added here also shifts the Tail offsets and the count given to NameBefore in the isNew
// constructor.
std::string CupRankData::ToServerString_New() const {
    return Format("{0}_{1}_{2}_{3}_{4}_{5}_{6}|{7}", name, borderIcon, headIcon, nameStyleId, badgeId, lastCupTime, cup,
                  userId);
}

void CupJoinCallbacks::Register(Callback<> callback, Callback<> onJoined, Callback<> onJoinFailed) {
    if (_isCompleted) return;
    _onSaved.push_back(std::move(callback));
    _onJoined.push_back(std::move(onJoined));
    _onFailed.push_back(std::move(onJoinFailed));
}

void CupJoinCallbacks::NotifyJoined() {
    if (_isJoined || _isCompleted) return;
    _isJoined = true;
    // The list is moved out before it runs, so a callback that calls back into this object cannot
    // change what is being looped over.
    const std::vector<Callback<>> taken = std::exchange(_onJoined, {});
    _onFailed.clear();
    InvokeCallbacks(taken);
}

void CupJoinCallbacks::NotifySaved() {
    if (_isCompleted) return;
    const std::vector<Callback<>> taken = std::exchange(_onSaved, {});
    // Set before the callbacks run, so a Register or Notify call made from one of them returns at
    // once.
    _isCompleted = true;
    ClearCallbacks();
    InvokeCallbacks(taken);
}

void CupJoinCallbacks::NotifyFailed() {
    if (_isJoined || _isCompleted) return;
    const std::vector<Callback<>> taken = std::exchange(_onFailed, {});
    _isCompleted = true;
    ClearCallbacks();
    InvokeCallbacks(taken);
}

// Empties the lists but leaves both flags as they are, so a completed object stays completed.
void CupJoinCallbacks::ClearCallbacks() {
    _onSaved.clear();
    _onJoined.clear();
    _onFailed.clear();
}

// Pass a list that the callbacks cannot reach, as the Notify methods do: growing it during the
// loop would invalidate the iteration.
void CupJoinCallbacks::InvokeCallbacks(const std::vector<Callback<>>& list) {
    for (const Callback<>& callback : list) {
        try {
            callback();
        } catch (const std::exception& error) {
            DebugEx::LogError(Format("竞赛加入回调异常：{0}", error.what()));
        }
    }
}
