#include "game/player/DBU.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/os/Os.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Prefs.h"
#include "game/core/DebugEx.h"
#include "game/core/FirebaseMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/player/PlayerServer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <set>

namespace DBU {
namespace {

// Kept beside the save, not in it: the cloud copy must not carry what could not be read.
const DataFolder::Entry& kUnreadRecordFile = DataFolder::Declare({
    .path = "UnreadRecords/*.txt",
    .holds = "the text of a saved record that did not parse at all, as the save held it, for the player's support",
    .writer = "the game, when it reads such a record, before the new record that takes its place is saved",
    .maxBytes = int64_t{64} << 20,
    .missing = "nothing: the game never reads it but to keep the text once",
    .damaged = "set aside, and the text kept again where the record is found so again",
    .unwritable = "the text is not kept, and the report of the record says so",
});

// The records read only in part, each as the game read it.
std::map<std::string, std::string, std::less<>>& PartlyRead() {
    static std::map<std::string, std::string, std::less<>> records;
    return records;
}

void MirrorAndStamp(std::string_view dataName, const Value& value) {
    PlayerServer::SetData(dataName, value);
    if (dataName != kStampKey) SetString(kStampKey, GetTimeNowString());
}

}

void SetInt(std::string_view dataName, int value) {
    PrefsU::SetInt(dataName, value);
    MirrorAndStamp(dataName, value);
}

void SetBool(std::string_view dataName, bool value) {
    PrefsU::SetInt(dataName, value ? 1 : 0);
    MirrorAndStamp(dataName, value);
}

void SetString(std::string_view dataName, std::string_view value) {
    if (const auto read = PartlyRead().find(dataName); read != PartlyRead().end()) {
        if (read->second == value) return;
        PartlyRead().erase(read);
    }
    PrefsU::SetString(dataName, value);
    MirrorAndStamp(dataName, value);
}

void SetLong(std::string_view dataName, int64_t value) { SetString(dataName, std::to_string(value)); }

namespace {

// Whether the stored value is a number with a part past its whole one (2.5, "5000.75"): no count or moment that the
// game writes. It is read as its whole part, and reported, so that the cloud copy gives it back.
bool HoldsAFraction(std::string_view dataName) {
    const std::optional<std::string> text = Prefs::GetText(dataName);
    if (!text) return false;
    const std::string_view trimmed = Strings::Trim(*text);
    if (Strings::ParseInt64(trimmed)) return false;
    const std::optional<double> real = Strings::ParseDouble(trimmed);
    return real && std::isfinite(*real) && std::abs(*real) < 0x1p63 && std::trunc(*real) != *real;
}

}

// A value stored as another type is read for what it says ("5000" and 5000.0 are 5000), and one beyond an int as the
// nearest that an int holds. What cannot be read, or holds a fraction, gives the nearest or the default and is
// reported, but the stored value stays until the game has a real one to write: a default is never saved over it.
int GetInt(std::string_view dataName, int defaultValue) {
    if (!PrefsU::HasKey(dataName)) return defaultValue;
    const std::optional<int64_t> whole = Prefs::GetWhole(dataName);
    if (!whole) {
        NoteNoNumber(dataName, std::to_string(defaultValue));
        return defaultValue;
    }
    const int64_t fitting = std::clamp<int64_t>(*whole, INT32_MIN, INT32_MAX);
    // Beyond an int, or a real with a fraction: the report gives the stored text, and what the game keeps, which the
    // loader's own bounds may narrow further.
    if (fitting != *whole)
        NoteBeyondReach(dataName, Prefs::GetText(dataName).value_or(""), int(fitting), "beyond what it can hold");
    else if (HoldsAFraction(dataName))
        NoteBeyondReach(dataName, Prefs::GetText(dataName).value_or(""), int(fitting), "not a whole number");
    return static_cast<int>(fitting);
}

bool GetBool(std::string_view dataName) { return GetInt(dataName) != 0; }

std::string GetString(std::string_view dataName) {
    if (!PrefsU::HasKey(dataName)) return PrefsU::GetString(dataName);
    std::optional<std::string> text = Prefs::GetText(dataName);
    if (!text) NoteUnreadValue(dataName, {.stored = "null", .why = "no text", .kept = "empty"});
    return std::move(text).value_or("");
}

float GetReal(std::string_view dataName, float defaultValue) {
    if (!PrefsU::HasKey(dataName)) return defaultValue;
    const std::optional<std::string> text = Prefs::GetText(dataName);
    if (text && Strings::Trim(*text).empty()) return defaultValue;
    const std::optional<float> real = text ? Strings::ParseFloat(Strings::Trim(*text)) : std::nullopt;
    if (!real || !std::isfinite(*real)) {
        NoteNoNumber(dataName, FormatNumber(defaultValue));
        return defaultValue;
    }
    return *real;
}

bool HoldsNoNumber(std::string_view dataName) { return PrefsU::HasKey(dataName) && !Prefs::GetWhole(dataName); }

bool HoldsNoText(std::string_view dataName) { return PrefsU::HasKey(dataName) && !Prefs::GetText(dataName); }

int64_t GetLong(std::string_view dataName) {
    if (!PrefsU::HasKey(dataName)) return 0;
    const std::optional<std::string> text = Prefs::GetText(dataName);
    if (!text) NoteNoNumber(dataName, "0");
    if (!text || text->empty()) return 0;
    const std::optional<int64_t> whole = Prefs::GetWhole(dataName);
    if (!whole) NoteNoNumber(dataName, "0");
    // A number past 64 bits ("1e300", twenty digits) is no moment or count that the game wrote: read as the nearest
    // that it holds, and reported, so that the cloud copy gives it back.
    else if (!Strings::ParseInt64(Strings::Trim(*text))) {
        if (const std::optional<double> real = Strings::ParseDouble(Strings::Trim(*text));
            real && std::abs(*real) >= 0x1p63)
            NoteUnreadValue(dataName,
                            {.stored = *text, .why = "beyond what it can hold", .kept = std::to_string(*whole)});
        else if (HoldsAFraction(dataName))
            NoteUnreadValue(dataName, {.stored = *text, .why = "not a whole number", .kept = std::to_string(*whole)});
    }
    return whole.value_or(0);
}

namespace {

// The values read as another than the one stored, by key, while their reports wait: for the loader's own bounds, and
// at the launch for the cloud copy, which may give them back.
std::map<std::string, UnreadValue, std::less<>> unreadValues;
// The bounds that the loader holds each value to, by key, for a copy that would give it back.
std::map<std::string, std::pair<int64_t, int64_t>, std::less<>> boundsOfValues;
bool holdingReports = false;
bool awaitingTheCloudCopy = false;

// A record's members that did not fit, as its last reading at the launch found them, while the cloud copy may give
// them back; and those it gave back.
struct Misfits {
    std::vector<std::string> misfits;
    std::vector<std::string> belowNone;
    std::vector<std::string> cameBack;
};
std::map<std::string, Misfits, std::less<>> heldMisfits;

std::string PathOf(std::string_view misfit) { return std::string(misfit.substr(0, misfit.find(": "))); }

std::string MisfitsReport(const Misfits& read) {
    std::vector<std::string> parts;
    std::vector<std::string> cameBack;
    for (const std::string& path : read.cameBack)
        if (std::ranges::none_of(read.misfits, [&](const std::string& misfit) { return PathOf(misfit) == path; }))
            cameBack.push_back(path);
    if (!cameBack.empty())
        parts.push_back(Format("has members that did not fit, which the cloud copy gives back: {0}",
                               Strings::Join(cameBack, ", ")));
    // A number beyond what its member holds is read as the nearest it holds ("path: 2147483648, kept as 2147483647").
    std::vector<std::string> defaulted, nearest;
    for (const std::string& misfit : read.misfits)
        (misfit.find(": ") != std::string::npos ? nearest : defaulted).push_back(misfit);
    if (!defaulted.empty())
        parts.push_back(
            Format("has members that do not fit, which keep their defaults: {0}", Strings::Join(defaulted, ", ")));
    if (!nearest.empty())
        parts.push_back(Format("has numbers beyond what their members hold, read as the nearest they hold: {0}",
                               Strings::Join(nearest, "; ")));
    if (!read.belowNone.empty())
        parts.push_back(Format("has counts below none, read as none: {0}", Strings::Join(read.belowNone, ", ")));
    return Strings::Join(parts, "; and ");
}

void Report(std::string_view dataName, const UnreadValue& read, std::string_view kept) {
    const std::string what = read.why == "no number" || read.why == "no text"
                                 ? Format("is {0} ({1})", read.why, read.stored)
                                 : Format("is {0}, {1}", read.stored, read.why);
    ReportUnreadable(dataName, read.fromTheCloudCopy ? Format("{0}; the cloud copy gives it back: {1}", what, kept)
                                                     : Format("{0}; the game keeps {1}", what, kept));
}

}

void NoteUnreadValue(std::string_view dataName, UnreadValue read) {
    read.asStored = Prefs::GetText(dataName);
    if (!holdingReports && !awaitingTheCloudCopy) return Report(dataName, read, read.kept);
    // The first reading says what the save holds; a later one of the same text adds nothing.
    unreadValues.try_emplace(std::string(dataName), std::move(read));
}

void NoteNoNumber(std::string_view dataName, std::string kept) {
    const std::optional<std::string> text = Prefs::GetText(dataName);
    NoteUnreadValue(
        dataName,
        {.stored = text ? Format("\"{0}\"", *text) : std::string("null"), .why = "no number", .kept = std::move(kept)});
}

void NoteBeyondReach(std::string_view dataName, std::string_view stored, int kept, std::string_view why) {
    NoteUnreadValue(dataName, {.stored = std::string(stored), .why = std::string(why), .kept = std::to_string(kept)});
}

void HoldReports() { holdingReports = true; }

void ReleaseReports() {
    holdingReports = false;
    if (awaitingTheCloudCopy) return;
    for (const auto& [dataName, read] : std::exchange(unreadValues, {})) Report(dataName, read, read.kept);
}

void AwaitTheCloudCopy() { awaitingTheCloudCopy = true; }

std::vector<std::string> UnreadValues() {
    std::vector<std::string> keys;
    for (const auto& [dataName, read] : unreadValues) keys.push_back(dataName);
    return keys;
}

bool IsStillAsRead(std::string_view dataName) {
    const auto read = unreadValues.find(dataName);
    return read != unreadValues.end() && PrefsU::HasKey(dataName) && Prefs::GetText(dataName) == read->second.asStored;
}

bool IsWithinBounds(std::string_view dataName, int64_t value) {
    const auto bounds = boundsOfValues.find(dataName);
    return bounds == boundsOfValues.end() || (value >= bounds->second.first && value <= bounds->second.second);
}

void CameBackFromTheCloudCopy(std::string_view dataName) {
    if (const auto read = unreadValues.find(dataName); read != unreadValues.end()) read->second.fromTheCloudCopy = true;
}

void ReportUnreadValues(const std::function<std::optional<std::string>(std::string_view)>& shown) {
    awaitingTheCloudCopy = holdingReports = false;
    for (const auto& [dataName, read] : std::exchange(unreadValues, {}))
        Report(dataName, read, shown(dataName).value_or(read.kept));
    for (const auto& [dataName, held] : std::exchange(heldMisfits, {}))
        if (!held.misfits.empty() || !held.belowNone.empty() || !held.cameBack.empty())
            ReportUnreadable(dataName, MisfitsReport(held));
}

int ClampedOnRead(std::string_view dataName, int value, int lowest, int highest) {
    return ClampedOnRead(dataName, value, lowest, highest, lowest);
}

int ClampedOnRead(std::string_view dataName, int value, int lowest, int highest, int belowLowest) {
    boundsOfValues.insert_or_assign(std::string(dataName), std::pair<int64_t, int64_t>(lowest, highest));
    const int kept = value < lowest ? std::clamp(belowLowest, lowest, highest) : std::min(value, highest);
    const auto held = unreadValues.find(dataName);
    if (held != unreadValues.end()) {
        // Read beyond an int already: the one report says what the game keeps after both.
        if (kept != value) held->second.why = kept < value ? Format("above {0}", highest) : Format("below {0}", lowest);
        held->second.kept = std::to_string(kept);
    } else if (kept != value) {
        NoteBeyondReach(dataName, std::to_string(value), kept,
                        kept < value ? Format("above {0}", highest) : Format("below {0}", lowest));
    }
    return kept;
}

void ReportMisfits(std::string_view dataName, const std::vector<std::string>& misfits,
                   const std::vector<std::string>& belowNone) {
    if (!awaitingTheCloudCopy) return ReportUnreadable(dataName, MisfitsReport({misfits, belowNone, {}}));
    // The last reading says what the player has; what came back from the copy before it stays told.
    Misfits& held = heldMisfits[std::string(dataName)];
    held.misfits = misfits;
    held.belowNone = belowNone;
}

std::map<std::string, std::vector<std::string>> MisfitMembers() {
    std::map<std::string, std::vector<std::string>> members;
    for (const auto& [dataName, held] : heldMisfits)
        for (const std::string& misfit : held.misfits) members[dataName].push_back(PathOf(misfit));
    return members;
}

void MembersCameBack(std::string_view dataName, const std::vector<std::string>& paths) {
    const auto held = heldMisfits.find(dataName);
    if (held == heldMisfits.end()) return;
    // The record is read again once the copy's members are in: its reading names what still does not fit.
    held->second.cameBack.insert(held->second.cameBack.end(), paths.begin(), paths.end());
    held->second.misfits.clear();
    held->second.belowNone.clear();
}

bool IsPartlyRead(std::string_view dataName) { return PartlyRead().contains(dataName); }

bool IsCountName(std::string_view member) {
    static constexpr std::string_view kCountWords[] = {"count", "counts", "num", "nums", "times", "progress", "energy"};
    // The last word: a letter in upper case after one in lower case begins one, and so does anything but a letter.
    size_t last = member.size();
    while (last > 0 && std::isalpha(static_cast<unsigned char>(member[last - 1]))) {
        --last;
        if (std::isupper(static_cast<unsigned char>(member[last])) && last > 0 &&
            std::islower(static_cast<unsigned char>(member[last - 1])))
            break;
    }
    const std::string word = Strings::FoldCase(member.substr(last));
    return std::ranges::find(kCountWords, word) != std::end(kCountWords);
}

namespace {

bool IsBelowNone(const ValueType& type, const void* value) {
    return type.GetKind() == ValueType::Kind::Integer && type.Print(value).starts_with('-');
}

// `fresh` is the same value in a new record, where there is one to compare with.
void ClampBelowNone(const ValueType& type, void* value, const void* fresh, bool isCount, const std::string& path,
                    std::vector<std::string>& clamped) {
    switch (type.GetKind()) {
    case ValueType::Kind::Integer:
        if (isCount && IsBelowNone(type, value) && !(fresh && IsBelowNone(type, fresh))) {
            type.Parse(value, "0");
            clamped.push_back(path);
        }
        return;
    case ValueType::Kind::Record: {
        const Class& record = *type.RecordClass();
        record.ForEachField(value, [&](BoundField field) {
            const void* freshMember = nullptr;
            if (fresh) freshMember = record.FindField(const_cast<void*>(fresh), field->name).Address();
            ClampBelowNone(field.Type(), field.Address(), freshMember,
                           IsCountName(field->name) && !field->mayBeBelowNone,
                           path.empty() ? std::string(field->name) : path + "." + std::string(field->name), clamped);
        });
        return;
    }
    case ValueType::Kind::List:
        for (size_t i = 0; i < type.Size(value); ++i)
            ClampBelowNone(*type.Element(), type.At(value, i), nullptr, isCount, Format("{0}[{1}]", path, i), clamped);
        return;
    case ValueType::Kind::Map:
        type.ForEachEntry(value, [&](std::string key, void* entry) {
            ClampBelowNone(*type.Element(), entry, nullptr, isCount, Format("{0}[{1}]", path, key), clamped);
        });
        return;
    case ValueType::Kind::Nullable:
        if (void* held = type.Held(value)) ClampBelowNone(*type.Element(), held, nullptr, isCount, path, clamped);
        return;
    default: return;
    }
}

}

std::vector<std::string> ClampCountsBelowNone(const ValueType& type, void* value, const void* fresh) {
    std::vector<std::string> clamped;
    ClampBelowNone(type, value, fresh, false, "", clamped);
    return clamped;
}

void KeepUntilChanged(std::string_view dataName, std::string readAs) {
    if (readAs.empty())
        PartlyRead().erase(std::string(dataName));
    else
        PartlyRead().insert_or_assign(std::string(dataName), std::move(readAs));
}

bool HoldsAnotherRecord(const Class& type, void* record, std::string_view text) {
    const std::optional<Value> value = Json::Parse(text);
    if (!value || !value->IsMap() || value->AsMap().empty()) return false;
    std::set<std::string, std::less<>> members;
    type.ForEachField(record, [&](BoundField field) { members.insert(Strings::FoldCase(field->name)); });
    return std::ranges::none_of(value->AsMap(),
                                [&](const auto& member) { return members.contains(Strings::FoldCase(member.first)); });
}

void ReportUnreadable(std::string_view dataName, std::string_view why) {
    if (!Prefs::ReportOnce(dataName)) return;
    const std::string message = Format("The saved {0} {1}", dataName, why);
    FirebaseMgr::LogException(message);
    Log::Warning("{0}", message);
}

const std::string& GetTimeNowString() {
    static int recordframeCount = -1;
    static std::string recordTimeNowString;
    if (std::exchange(recordframeCount, Time::FrameCount()) != Time::FrameCount())
        recordTimeNowString = std::to_string(TimeU::Now());
    return recordTimeNowString;
}

std::string UnreadRecordFile(std::string_view dataName) { return Format("UnreadRecords/{0}.txt", dataName); }

ValueMap UnreadRecords() {
    const std::optional<Value> noted = Json::Parse(PrefsU::GetString(kUnreadRecordsKey));
    return noted && noted->IsMap() ? noted->AsMap() : ValueMap();
}

void ForgetUnreadRecord(std::string_view dataName) {
    ValueMap noted = UnreadRecords();
    if (noted.erase(std::string(dataName)) == 0) return;
    if (noted.empty())
        PrefsU::DeleteKey(kUnreadRecordsKey);
    else
        PrefsU::SetString(kUnreadRecordsKey, Json::Print(noted));
}

std::set<std::string, std::less<>>& FoundThisRun() {
    static std::set<std::string, std::less<>> found;
    return found;
}

bool FoundUnreadable(std::string_view dataName) { return FoundThisRun().contains(dataName); }

void KeepUnreadable(std::string_view dataName, std::string_view freshText) {
    // A record stored as no text at all (a null of the store) holds nothing to keep, but it is no record the game
    // wrote: it comes back from a copy as one that does not parse does.
    if (PrefsU::HasKey(dataName) && !Prefs::GetText(dataName)) {
        if (const auto noted = unreadValues.find(dataName); noted != unreadValues.end()) unreadValues.erase(noted);
        FoundThisRun().emplace(dataName);
        ValueMap noted = UnreadRecords();
        noted[std::string(dataName)] = std::string(freshText);
        PrefsU::SetString(kUnreadRecordsKey, Json::Print(noted));
        if (!Prefs::ReportOnce(dataName)) return;
        const std::string message =
            Format("DBU存档数据Json解析报错 {0}: The saved {0} is null, and the record is begun "
                   "anew until a copy of the save that holds it gives it back",
                   dataName);
        FirebaseMgr::LogException(message);
        Log::Warning("{0}", message);
        return;
    }
    const std::string text = GetString(dataName);
    const std::string_view trimmed = Strings::Trim(text);
    if (trimmed.empty() || trimmed == "null") return;
    FoundThisRun().emplace(dataName);
    // Written before the new record is committed: a kill in between finds the same text again, and keeps it once.
    const std::string file = UnreadRecordFile(dataName);
    std::string kept = "it could not be kept";
    try {
        const std::string path = Os::DataFolder() + "/" + file;
        if (DataFolder::Read(kUnreadRecordFile, path) != text) DataFolder::Write(kUnreadRecordFile, path, text);
        kept = "its text is kept as " + file;
    } catch (const std::exception& error) {
        kept = Format("its text could not be kept ({0})", error.what());
    }
    ValueMap noted = UnreadRecords();
    noted[std::string(dataName)] = std::string(freshText);
    PrefsU::SetString(kUnreadRecordsKey, Json::Print(noted));
    // The words the crash reports have always had for it, then what the game keeps.
    if (!Prefs::ReportOnce(dataName)) return;
    const std::string message = Format("DBU存档数据Json解析报错 {0}: The saved {0} does not parse at all: {1}, and the "
                                       "record is begun anew until a copy of the save that holds it gives it back",
                                       dataName, kept);
    FirebaseMgr::LogException(message);
    Log::Warning("{0}", message);
}

}
