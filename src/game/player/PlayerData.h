// The player's saved state. PlayerValues.inc lists it, and each of its lines gives a pair of functions:
//
//     PlayerData::SetStarCount(PlayerData::StarCount() + 1);           a value is saved as it is set
//     PlayerData::GetItemData().GetItemInfo(id).AddItemCount(3);       a record changes in memory,
//     PlayerData::GetItemData().SaveData();                            until it is saved
//
// A record keeps its address for the whole run, also when the save is loaded again. Include the record's own header.
#pragma once

#include "engine/core/Value.h"
#include "engine/scene/Routine.h"
#include "game/core/kinds/ActivityType.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct ActivityData;
struct ActivityFingerGuideData;
struct DatePassLvData;
struct IapData;
struct ItemData;
struct MaxLvData;
struct PaidPeriods;
struct SettledRuns;
struct DayCounts;
struct OpeningsKept;
enum class SocialAccountType : int;

// The features' records that the save holds whole, declared from their rows.
#define VALUE(type, Name, key, step)
#define ALWAYS VALUE
#define CUSTOM VALUE
#define WHOLE VALUE
#define FEATURE_RECORD(type, Name, key, step) struct type;
#define CLOUD_ONLY(type, key)
#include "game/player/PlayerValues.inc"
#undef FEATURE_RECORD

namespace PlayerData {

// A plain preference: present once a save has begun, so that its absence marks a new player.
inline constexpr char kHasSaveKey[] = "LocalData";
// Present while a damaged save's copy is still to be looked for in a cloud that did not answer.
inline constexpr char kDamagedSaveSearchOwedKey[] = "DamagedSaveSearchOwed";
// Present from the frame in which a lost or damaged save came back from the cloud until the player is told: the level
// that came back.
inline constexpr char kSaveRestoredKey[] = "SaveRestoredAtLevel";
// Present from the frame in which a lost or damaged save came back from the copy of the account used last, while
// another copy of this install's (saved later, or further on) waits for the player to choose between them: that
// copy's account.
inline constexpr char kSaveChoiceOwedKey[] = "SaveChoiceOwed";
// Present from the start that found the save gone, on an install that had played, until the player is told.
inline constexpr char kSaveLostKey[] = "SaveLost";

// Reading LifeCount first refills lives. Raising GoldCoin credits the missions; lowering it updates the coin bar.
#define VALUE(type, Name, key, step)                                                                                   \
    type Name();                                                                                                       \
    void Set##Name(const type& value);
#define ALWAYS VALUE
#define CUSTOM VALUE
#define WHOLE(type, Name, key, step)                                                                                   \
    type& Get##Name();                                                                                                 \
    void Set##Name(const type& record);
#define CLOUD_ONLY(type, key)
#include "game/player/PlayerValues.inc"

// Not saved.
int AbilityWinCount();
void SetAbilityWinCount(int count);

bool IsPlayerDataReady();
// Whether the player has ever paid.
bool isRecharge();
// At most one beyond the last level that is installed.
int MaxUnlockLevelId_real();
void SaveCoinAndItem();
// Every grant of coins: it stops at the most that the wallet holds, and a count below 1 grants nothing.
void GrantCoins(int count);
void SaveRecordLaunch();

// Loading takes a few dozen frames, so that the launch screen keeps moving. FirstInit, at launch and after
// PlayerServer::Init, also gives a new player a save; Init loads it and brings it up to this version.
Routine FirstInit();
Routine Init();
// A saved level beyond one past the last that is released, or below the first, is no level the game can reach: it is
// read as the nearest that it can, reported once, and the save keeps it until a level is won.
void KeepLevelWithinReach();
// A name saved before the name rules may still hold a sign that every screen leaves out of it (a direction mark that
// a keyboard put there): the name becomes what the screens draw of it, and is saved so, for the server takes no name
// with such a sign. A name of which nothing would be left stays as it is, for the player to change.
void KeepNameAsDrawn();
// Gives back each record that did not parse, and that the game has not changed since, from a copy of the save (the
// cloud's, which `copied` reads by key) whose record parses; it then forgets the note of it. `holdsNone`: the copy
// is known not to hold any, so the notes go. Says which came back.
std::vector<std::string> TakeUnreadRecordsFrom(const std::function<std::string(std::string_view key)>& copied,
                                               bool holdsNone = false);
// Gives back each member of a record that did not fit when the launch read it, and that the game has not changed
// since, from the same member of the copy's record where that fits. Says which records it changed.
std::vector<std::string> TakeMisfitsFrom(const std::function<std::string(std::string_view key)>& copied);
// Gives back each value of the save that was read as another than it says (no number, no text, beyond its bounds),
// and that the game has not written since, from a copy of the save (the cloud's, as it came) that holds it as a value
// of its kind within the loader's bounds. Says which came back.
std::vector<std::string> TakeUnreadValuesFrom(const ValueMap& copy);
// Reads each value of its own as the loader does, before the save is loaded: the keys of those read as another.
std::vector<std::string> FindUnreadValues();
// A period paid on either of two devices of one account is paid on both: where one copy of the save takes the other's
// place, each record of paid periods (the days signed, welcomed back, played, the spins' periods begun, the events'
// settled runs...) keeps what the copy it replaces had paid. `winner` reads the copy that stays, `write` writes a
// record of it, `other` reads the one it replaces.
void KeepWhatWasPaidIn(const std::function<std::string(std::string_view)>& winner,
                       const std::function<void(std::string_view, const std::string&)>& write,
                       const std::function<std::string(std::string_view)>& other);
// The save on the device stays: it takes what the fetched cloud copy (in the mirror) paid.
void KeepPaidPeriodsOfTheCloudCopy();
// The cloud copy in the mirror is to replace the save: it takes what the device paid first.
void KeepPaidPeriodsOfThisDevice();
// Takes these values of a copy of the save as the save's own, in memory too, without counting them as gained here:
// the coins, items, purchases and unlimited lives that another device earned (CloudCopies::EarnedBeyond).
void TakeEarnedValues(const ValueMap& values);
// What a run of the event paid as it settled (`part` 0), or one of the rewards it pays on its way (a chest, by its own
// number), noted with the run's end among the settled runs and saved: the caller pays in the same frame. `end` 0 is
// the running run's. Nothing for a reward of nothing.
void NoteRunPaid(ActivityType type, const std::string& rewards, int part = 0, int64_t end = 0);
// Whether NoteRunPaid noted that part of the run paid: on the account's other device too, whose notes come with its
// copy (the wallet bringing what it paid), so that a chest it opened is opened here for nothing more.
bool IsRunPaid(ActivityType type, int part, int64_t end = 0);
// One of a run's many rows paid (the battle pass's rewards of a season, by claim key), noted with the run's end and
// saved as NoteRunPaid's.
void NoteRowPaid(ActivityType type, const std::string& rewards, int part, int64_t end);
// The developer's resets that put an event's rewards back to be paid again in the same run: its notes of what its runs
// paid, by NoteRunPaid and NoteRowPaid, go too (only those of one part where one is given), and so does its count of
// rewards in turn, or the rewards it pays again would be taken for the other device's. Saved.
void ForgetRunsPaid(ActivityType type, std::optional<int> part = std::nullopt);
// The counts that a new day begins at 0 and that are values of their own, by name (as the days' counts keep them)
// and key in the save.
std::vector<std::pair<std::string_view, std::string_view>> DailyCountKeys();
// Reports each such value once, with what the player sees of it now.
void ReportUnreadValues();
// After the game comes back from the background, where the device's clock may have been turned back: the timed grants
// start again from now with what they had left, and the events' runs of periods the clock has not reached end.
void SettleWhatTheClockHasNotReached();
void ResetDownloadedData();

// Stars and decorations of older saves
void RepairHelpGameDataVersion();
// Gives back the stars of the current scene, and starts it again.
void BackStarResetHelpProcess();
// Works the star count out again from the levels won and the tasks done.
void FixedAllStar();
int GetDecrateAllNeedStar(int sceneId);

// A level entered from outside it: the same level again counts one entry more, another starts its entries and plays
// afresh. Either way it becomes the last level played.
void CountLevelEntry(int levelId);

// Lives
void RefreshLifeCount();
// Nothing is spent while lives are unlimited.
void CostLife(int count = 1);
// May go beyond the maximum.
void AddLife(int count);
void AddEndlessLifeTime(int64_t seconds);
int64_t GetNexLifeRecoverTime();
// Both are written to the live-event record as they are given. The three extra lives end with the battle pass.
void AddEndlessDoubleTime(int64_t seconds);
void AddActivityMaxHp3EndlessTime();

// Finished tutorials, in two sets of bits. Only a mask whose bits are all set is completed, or can be removed.
void CompleteGuide(int mask);
void CompleteGuide2(int mask);
bool IsGuideCompleted(int mask);
bool IsGuide2Completed(int mask);
void RemoveCompleteGuide(int mask);
void RemoveCompleteGuide2(int mask);
// By the id of the guide table, 1000 to 1062.
void CompleteConfigGuide(int guideId);
bool IsConfigGuideCompleted(int guideId);
void RemoveCompleteConfigGuide(int guideId);

// Resets the daily counts, and answers true, once for each new local day.
bool CheckNewDay();
// Whether the device's clock stands more than a day before the save's first launch: a time that the save knows
// nothing of (a clock fallen back to 1970). Nothing opens, pays or settles then.
bool IsClockBeforeTheSave();
// When the player was here last before today's local day, as far as the save can tell: the latest day that the game
// ran on before it, or the quit time where that lies between the save's first day and now (a quit time ahead of the
// clock is one of a clock turned back since). Nothing when neither tells.
std::optional<int64_t> LastVisitBefore(int64_t now);
// Whether a welcome back has paid on the local day of `now` (or that day lies before the save's first day); and the
// record that it has, saved with the grant.
bool IsReturnPaid(int64_t now);
void PayReturn(int64_t now);
// Not while the wheel is open.
void RefreshSpinData();

// Ignores an id that is not valid.
void ChangeAccountId(SocialAccountType accountType, const std::string& accountId);
// An account id as a database key, and back. An empty id stands for the player's own.
std::string GetAccountId_DB(std::string_view id = {});
std::string GetAccountId(std::string_view id = {});
std::string GetAccountOldId_DB();
// The 16 digits that a player sees as their number.
std::string GetShowPlayerID(int64_t now);

}
