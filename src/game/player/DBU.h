// The one way in which the player's state is saved. A write goes to the local store, then to the cloud mirror, and
// then stamps both with the time. Flags are stored as 0 or 1, longs as decimal text and records as JSON.
#pragma once

#include "engine/core/Json.h"

#include <functional>
#include <map>
#include <optional>

namespace DBU {

inline constexpr char kStampKey[] = "kDataSaveTime";
// The device's note of the records that did not parse (KeepUnreadable), as a JSON object.
inline constexpr char kUnreadRecordsKey[] = "UnreadRecords";

void SetInt(std::string_view dataName, int value);
void SetBool(std::string_view dataName, bool value);
void SetString(std::string_view dataName, std::string_view value);
void SetLong(std::string_view dataName, int64_t value);
template <class T>
void SetData(std::string_view dataName, const T& record) {
    SetString(dataName, Json::Write(record));
}

int GetInt(std::string_view dataName, int defaultValue = 0);
bool GetBool(std::string_view dataName);
std::string GetString(std::string_view dataName);
int64_t GetLong(std::string_view dataName);
// A real stored as its text; the default for an empty one.
float GetReal(std::string_view dataName, float defaultValue = 0);
// Whether the save holds something under the key that reads as no number (or no text), where another key would hold
// none at all: a value damaged, not one that an older save never had. What the game does once, as a save's first
// reading finds it, waits while its mark reads so.
bool HoldsNoNumber(std::string_view dataName);
bool HoldsNoText(std::string_view dataName);

// The same for all writes of a frame.
const std::string& GetTimeNowString();

// A record whose stored text does not parse at all, neither absent nor null: the text is kept beside the save, in a
// file of its own, the record it is replaced by is noted, and it is reported once. Until the game changes that record,
// a copy of the save whose record parses gives it back (TakeUnreadRecordsFrom).
void KeepUnreadable(std::string_view dataName, std::string_view freshText);
// The records set aside so, each with the text of the new one that took its place.
ValueMap UnreadRecords();
void ForgetUnreadRecord(std::string_view dataName);
// Whether this run found the record unreadable.
bool FoundUnreadable(std::string_view dataName);
// The name of the file that keeps a record's text set aside, relative to the data folder.
std::string UnreadRecordFile(std::string_view dataName);
// Reports, once a run, a stored value that does not say what its key holds.
void ReportUnreadable(std::string_view dataName, std::string_view why);
// A count read from the save beyond what the game can reach becomes the nearest end, in memory, and is reported once,
// with what the game keeps. One below `lowest` becomes `belowLowest` where the save holds better evidence than the
// floor (a level reached that its other values name); a copy that gives it back is still held to `lowest`.
int ClampedOnRead(std::string_view dataName, int value, int lowest = 0, int highest = INT32_MAX);
int ClampedOnRead(std::string_view dataName, int value, int lowest, int highest, int belowLowest);
// A stored value that is read as another than it says: one that is no number (or no text) of its kind, one beyond
// what its kind holds, or one beyond the loader's bounds. Each is reported once, with what the game keeps.
struct UnreadValue {
    std::string stored; // as the report gives it
    std::string why;
    std::string kept;
    std::optional<std::string> asStored{}; // the store's text of it, when it was read
    bool fromTheCloudCopy = false;
};
void NoteUnreadValue(std::string_view dataName, UnreadValue read);
void NoteNoNumber(std::string_view dataName, std::string kept);
void NoteBeyondReach(std::string_view dataName, std::string_view stored, int kept, std::string_view why);
// While the save loads, those reports wait for the loader's own bounds (ClampedOnRead), so that each says what the
// game keeps in the end; ReleaseReports gives what waits.
void HoldReports();
void ReleaseReports();
// At the launch they wait longer, for the cloud copy, which gives back each value that it holds as a value of its kind
// within the loader's bounds; ReportUnreadValues then says of each what the player sees (`shown`, by key, where it
// is a value of its own and not a member of a record).
void AwaitTheCloudCopy();
std::vector<std::string> UnreadValues();
// Whether the save still holds what was read: the game has not written a value of its own since.
bool IsStillAsRead(std::string_view dataName);
bool IsWithinBounds(std::string_view dataName, int64_t value);
void CameBackFromTheCloudCopy(std::string_view dataName);
void ReportUnreadValues(const std::function<std::optional<std::string>(std::string_view)>& shown);

// Names the members of a record that did not fit, and kept their defaults, and the counts below none read as none.
// At the launch the report waits for the cloud copy, as the values' do, and says what it gave back.
void ReportMisfits(std::string_view dataName, const std::vector<std::string>& misfits,
                   const std::vector<std::string>& belowNone = {});
// The members that did not fit, by record and as paths ("MissionList.0.Progress"), as the launch last read them.
std::map<std::string, std::vector<std::string>> MisfitMembers();
// Of those, the ones that the cloud copy gave back and that now fit.
void MembersCameBack(std::string_view dataName, const std::vector<std::string>& paths);
// Whether the record still stands as it was read only in part: the game has not changed it since.
bool IsPartlyRead(std::string_view dataName);

// A record read only in part stays in the save as it was written until the game changes it: writing back what was
// read, as a re-save of unchanged values does, would put defaults over what could not be read. An empty `readAs`
// forgets it: the record was read whole.
void KeepUntilChanged(std::string_view dataName, std::string readAs);

// Read field by field: a member that does not fit keeps its default and is reported, and the rest is kept. A record
// that is missing or not a record at all is replaced by a new one, which is saved at once.
// Whether a record's text holds members and none of them is one of `type`'s: another record, under this key.
bool HoldsAnotherRecord(const Class& type, void* record, std::string_view text);

// Whether a member of a record is a count, by its name: its last word (after a change of case, a digit or an
// underscore) is Count, Num, Times, Progress or Energy. A count is never below none.
bool IsCountName(std::string_view member);
// Reads every count of a record below none as none, at any depth (in its records, lists and maps), and names each,
// as "MissionList[0].Progress". A member whose new record holds a value below none already, or that its field list
// says may be below none, is no count.
std::vector<std::string> ClampCountsBelowNone(const ValueType& type, void* value, const void* fresh);

template <class T>
T GetData(std::string_view dataName) {
    std::vector<std::string> misfits;
    const std::string text = GetString(dataName);
    if (std::optional<T> record = Json::ReadLeniently<T>(text, misfits)) {
        // A count below none is no count the game can reach: read as none, as the player's own counts are.
        const T fresh{};
        const std::vector<std::string> belowNone = ClampCountsBelowNone(ValueTypeOf<T>(), &*record, &fresh);
        bool partly = !misfits.empty() || !belowNone.empty();
        if (partly) ReportMisfits(dataName, misfits, belowNone);
        // Read as a record of its own defaults; the text stays until the game changes the record.
        if constexpr (requires { T::StaticClass(); })
            if (HoldsAnotherRecord(T::StaticClass(), &*record, text)) {
                ReportUnreadable(dataName, "holds another record: none of its members is this one's");
                partly = true;
            }
        KeepUntilChanged(dataName, partly ? Json::Write(*record) : std::string());
        return *std::move(record);
    }
    const T fresh{};
    KeepUnreadable(dataName, Json::Write(fresh));
    SetData(dataName, fresh);
    return fresh;
}

}
