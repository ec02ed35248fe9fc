// Team mates help each other: a player short of lives asks and each member who helps sends one; a player missing a
// card asks and one member gives it. What a helper sends waits in the receiver's mailbox until it is collected.
#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/card/CardMgr.h"
#include "game/events/card/PlayerCardData.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/online/TeamBackend.h"
#include "game/player/PlayerData.h"
#include "game/social/ChatMessage.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamRecords.h"
#include "services/realtime/RealtimeDatabase.h"
#include "services/rules/Rules.h"
#include "services/rules/WireNames.h"

#include "engine/core/Format.h"
#include "engine/core/Jobs.h"
#include "engine/core/Json.h"
#include "engine/core/Strings.h"
#include "engine/storage/Prefs.h"

#include <functional>
#include <set>

namespace FirebaseDbMgr {

using TeamBackend::OwnKey;
using TeamBackend::OwnTeamId;

namespace {

OrderedMap<int, std::vector<LifeRequest>> lifeRequestDict;
OrderedMap<int, std::vector<CardRequest>> cardRequestDict;

constexpr int kMaxFreeLives = 15;
constexpr int kFreeCardsInterval = 2000;

OrderedMap<std::string, std::vector<std::string>> freeCardDict;
int64_t addFreeCardsTime = 0;

DbPath TeamChild(std::string_view name) { return TeamBackend::TeamNode(OwnTeamId()).Child(name); }

// A help for a mate's lives that this device has counted (its coins and its mark are saved with the tap) and whose
// life is not yet known to be in the mate's mailbox. It is kept in the save in the tap's own frame, and stays there
// through its two writes: the help counted on the request, then the life put into the mailbox. A kill, or a send
// that failed, in between leaves it to be finished at the next read of the requests:
// - a help not known to be counted is sent again while its request stands under the same number; the database takes
//   one help of each mate a request, so a help that it took already is refused, and then its life is what is left;
// - a help whose request has gone, or been asked anew, leaves its life to send;
// - a life is sent, and the database takes only the life of a help this mate gave and has not sent yet: a life it has
//   already is refused, and one of a help it never took too. Either answer lets the help go.
// So a help and its life are each taken once, and a kill between them loses neither.
constexpr std::string_view kPendingHelpsKey = "kPendingLifeHelps";

struct PendingHelp {
    int team = 0;
    std::string member;
    std::string number; // the request's number
    int seen = 0;       // the helps it had when the player helped
    int need = WireNames::kLivesAsked;
    bool counted = false; // the help is taken: only its life is left to send
};

std::vector<PendingHelp> PendingHelps() {
    std::vector<PendingHelp> pending;
    for (const std::string& entry : Strings::Split(PrefsU::GetString(kPendingHelpsKey), ';')) {
        const std::vector<std::string> part = Strings::Split(entry, ',');
        // team,member,number,seen and, since the life is kept too, need,counted.
        if (part.size() != 4 && part.size() != 6) continue;
        const std::optional<int> team = Strings::ParseInt(part[0]), seen = Strings::ParseInt(part[3]);
        if (!team || !seen || !TeamBackend::IsAccountKey(part[1])) continue;
        PendingHelp help{*team, part[1], part[2], *seen};
        if (part.size() == 6) {
            help.need = Strings::ParseInt(part[4]).value_or(WireNames::kLivesAsked);
            help.counted = part[5] == "1";
        }
        pending.push_back(std::move(help));
    }
    return pending;
}

void KeepPendingHelps(const std::vector<PendingHelp>& pending) {
    std::vector<std::string> entries;
    for (const PendingHelp& help : pending)
        entries.push_back(Format("{0},{1},{2},{3},{4},{5}", help.team, help.member, help.number, help.seen, help.need,
                                 help.counted ? 1 : 0));
    PrefsU::SetString(kPendingHelpsKey, Strings::Join(entries, ";"));
}

bool IsSameHelp(const PendingHelp& help, int team, const std::string& member, const std::string& number) {
    return help.team == team && help.member == member && help.number == number;
}

void ForgetPendingHelp(int team, const std::string& member, const std::string& number) {
    std::vector<PendingHelp> pending = PendingHelps();
    if (std::erase_if(pending, [&](const PendingHelp& help) { return IsSameHelp(help, team, member, number); }))
        KeepPendingHelps(pending);
}

std::optional<PendingHelp> FindPendingHelp(int team, const std::string& member, const std::string& number) {
    for (PendingHelp& help : PendingHelps())
        if (IsSameHelp(help, team, member, number)) return std::move(help);
    return std::nullopt;
}

void NotePendingHelp(PendingHelp help) {
    std::vector<PendingHelp> pending = PendingHelps();
    std::erase_if(pending,
                  [&](const PendingHelp& kept) { return IsSameHelp(kept, help.team, help.member, help.number); });
    pending.push_back(std::move(help));
    KeepPendingHelps(pending);
}

// The helps and lives of this run still on their way, by team, member and request: the list read meanwhile shows
// them not yet taken.
std::set<std::string> helpsInFlight;
std::string FlightOf(int team, const std::string& member, const std::string& number) {
    return Format("{0},{1},{2}", team, member, number);
}

}

// A team the player has left, or was taken out of, takes neither a help nor a life from them any more: what is kept
// for it is let go (the help's coins and mark were the player's at the tap, as they are for a help that fails).
void LetGoHelpsOfTeamsLeft() {
    const int team = OwnTeamId();
    std::vector<PendingHelp> pending = PendingHelps();
    if (std::erase_if(pending, [team](const PendingHelp& help) {
            return help.team != team && !helpsInFlight.contains(FlightOf(help.team, help.member, help.number));
        }))
        KeepPendingHelps(pending);
}

namespace {

// Puts the life of a help into the mate's mailbox; answers the database's answer.
void SendHelpLife(const std::string& memberId, int totalCount, Callback<const Status&> done);

// The life of a counted help, sent until the database has answered it.
void SendPendingLife(PendingHelp help) {
    help.counted = true;
    NotePendingHelp(help);
    const std::string flight = FlightOf(help.team, help.member, help.number);
    helpsInFlight.insert(flight);
    SendHelpLife(help.member, help.need, Unowned([help, flight](const Status& sent) {
                     helpsInFlight.erase(flight);
                     // Taken, or refused: in the mailbox already, or owed by no help of this mate's.
                     if (sent.Ok() || sent.Refused()) ForgetPendingHelp(help.team, help.member, help.number);
                 }));
}

// After a read of the team's requests: each help left pending from before is finished.
void SendPendingHelps(int team, const std::vector<LifeRequest>& list) {
    LetGoHelpsOfTeamsLeft();
    for (const PendingHelp& help : PendingHelps()) {
        if (help.team != team || helpsInFlight.contains(FlightOf(team, help.member, help.number))) continue;
        if (help.counted) {
            SendPendingLife(help);
            continue;
        }
        const auto request = std::ranges::find(list, help.member, &LifeRequest::userId);
        if (request == list.end() || request->id != help.number) {
            SendPendingLife(help);
            continue;
        }
        HelpLifeRequest(help.number, help.member, request->count, Unowned([](const ValueMap*, const Status&) {}));
    }
}

// The lives a request of the member's asks for, as this device last read it.
int NeedOf(int team, const std::string& member, const std::string& number) {
    if (const std::vector<LifeRequest>* list = lifeRequestDict.Find(team))
        for (const LifeRequest& request : *list)
            if (request.userId == member && request.id == number) return request.needCount;
    return WireNames::kLivesAsked;
}

int HelpIntOf(const ValueMap& map, std::string_view key, int fallback) {
    const std::optional<int64_t> number = TeamWire::Number(map.ValueOr(key));
    return number && *number >= INT32_MIN && *number <= INT32_MAX ? int(*number) : fallback;
}

const ValueMap* HelpMapIn(const Value& value) { return value.IsMap() ? &value.AsMap() : nullptr; }

// The two request kinds differ in their paths, their fields of this device, and what a list keeps.
struct RequestKind {
    const char* changeCounter;
    const char* requestCounter;
    const char* list;
    int* accounted;
    int* ownChange;
};

RequestKind Lives() {
    return {WireNames::kLifeRequestChanges, WireNames::kLifeRequestCount, WireNames::kLifeRequests, &lastLifeOpId,
            &lastSendLifeOpId};
}
RequestKind Cards() {
    return {WireNames::kCardRequestChanges, WireNames::kCardRequestCount, WireNames::kCardRequests, &lastCardOpId,
            &lastSendCardRequestOpId};
}

// Raises the change counter, then the request counter, then writes the entry that `entryOf` makes of the request's
// number. Answers whether it was written, and the request's number; one not written tells the player why (asked again
// on another device before the chat lets them, or no longer in the team), or that it may be tried again.
void PostRequest(RequestKind kind, Query<Value, int> entryOf, Callback<bool, int> done) {
    const int restore = *kind.ownChange;
    const auto fail = [kind, restore, done](const Status& why) {
        *kind.ownChange = restore;
        TeamBackend::ShowRefusal(why, true);
        done(false, 0);
    };
    if (!DatabaseRef()) return fail(Status::Faulted("no database"));
    TeamBackend::RaiseCounter(
        TeamChild(kind.changeCounter), Unowned([=](const Result<int>& changed) {
            if (!changed.Ok()) return fail(changed);
            *kind.ownChange = changed.value;
            TeamBackend::RaiseCounter(
                TeamChild(kind.requestCounter), Unowned([=](const Result<int>& numbered) {
                    RealtimeDatabase* database = DatabaseRef();
                    if (!numbered.Ok() || !database)
                        return fail(numbered.Ok() ? Status::Faulted("no database") : Status(numbered));
                    *kind.ownChange = changed.value;
                    database->UpdateChildren(TeamChild(kind.list), {{OwnKey(), entryOf(numbered.value)}},
                                             Unowned([=](const Status& written) {
                                                 if (!written.Ok()) return fail(written);
                                                 TeamBackend::AccountOwnChange(*kind.accounted, changed.value);
                                                 done(true, numbered.value);
                                             }));
                }));
        }));
}

// Reads the team's list again when its counter moved past what this device has accounted for.
template <class Request, class Keep>
void ReadRequests(RequestKind kind, OrderedMap<int, std::vector<Request>>& lists, const char* unchangedLog, Keep keep,
                  Callback<const std::vector<Request>&> callback) {
    const int teamId = OwnTeamId();
    RealtimeDatabase* database = DatabaseRef();
    if (!database) return callback(lists[teamId]);
    lists[teamId];
    database->Get(TeamChild(kind.changeCounter), Unowned([=, &lists](const Result<Snapshot>& counter) {
                      if (!counter.Ok()) return callback(lists[teamId]);
                      const int count = TeamBackend::CounterOf(counter.value.value);
                      if (*kind.accounted >= count) {
                          DebugEx::LogError(unchangedLog);
                          return callback(lists[teamId]);
                      }
                      RealtimeDatabase* database = DatabaseRef();
                      if (!database) return callback(lists[teamId]);
                      database->Get(TeamChild(kind.list), Unowned([=, &lists](const Result<Snapshot>& read) {
                                        std::vector<Request>& list = lists[teamId];
                                        if (!read.Ok()) {
                                            DebugEx::LogErrorFormat("No requres: {0}", read.error);
                                            return callback(list);
                                        }
                                        list.clear();
                                        for (const Snapshot& child : read.value.Children()) {
                                            const ValueMap* entry = HelpMapIn(child.value);
                                            if (!entry || !TeamBackend::IsAccountKey(child.Key())) continue;
                                            Request request(child.Key(), *entry);
                                            if (keep(request)) list.push_back(std::move(request));
                                        }
                                        *kind.accounted = count;
                                        callback(list);
                                    }));
                  }));
}

}

// ---- lives ----

void SendLifeRequest(Callback<bool> callback) {
    const int need = ActivityMgr::isBpTicketActivated ? WireNames::kLivesAskedWithTheTicket : WireNames::kLivesAsked;
    PostRequest(Lives(), Unowned([need](int number) {
                    return Value(ValueMap{{WireNames::LifeRequest::kNumber, std::to_string(number)},
                                          {WireNames::LifeRequest::kNeed, need},
                                          {WireNames::LifeRequest::kHelps, 0}});
                }),
                Unowned([need, callback](bool posted, int number) {
                    if (!posted) return callback(false);
                    std::vector<LifeRequest>& list = lifeRequestDict[OwnTeamId()];
                    const std::string own = OwnKey();
                    for (auto request = list.rbegin(); request != list.rend(); ++request)
                        if (request->userId == own) {
                            list.erase(std::next(request).base());
                            break;
                        }
                    list.emplace_back(own, need, number, 0, std::vector<std::string>{});
                    callback(true);
                }));
}

void HelpLifeRequest(const std::string& id, const std::string& memberId, int curHelpCount,
                     Callback<const ValueMap*, const Status&> callback) {
    const int restore = lastSendLifeOpId;
    const int team = OwnTeamId();
    const std::string flight = FlightOf(team, memberId, id);
    const auto fail = [restore, callback, flight](const Status& status) {
        helpsInFlight.erase(flight);
        lastSendLifeOpId = restore;
        callback(nullptr, status);
    };
    if (!TeamBackend::IsAccountKey(memberId)) return fail(Status::Faulted("not a member's key"));
    // A help sent before, whose answer never came, may have been taken; one sent for the first time was not.
    const std::optional<PendingHelp> kept = FindPendingHelp(team, memberId, id);
    NotePendingHelp({team, memberId, id, curHelpCount, kept ? kept->need : NeedOf(team, memberId, id)});
    helpsInFlight.insert(flight);
    if (!DatabaseRef()) return fail(Status::Faulted("no database"));
    TeamBackend::RaiseCounter(
        TeamChild(WireNames::kLifeRequestChanges), Unowned([=](const Result<int>& changed) {
            RealtimeDatabase* database = DatabaseRef();
            if (!changed.Ok() || !database) {
                // Refused, the help goes nowhere: no run of it was taken (the counter comes first).
                if (changed.Refused() && !kept) ForgetPendingHelp(team, memberId, id);
                return fail(changed.Ok() ? Status::Faulted("no database") : Status(changed));
            }
            lastSendLifeOpId = changed.value;
            struct Help {
                std::optional<ValueMap> copy;
                int count = 0;
                int need = 5;
            };
            const auto help = std::make_shared<Help>();
            database->RunTransaction(
                TeamChild(WireNames::kLifeRequests).Child(memberId), Unowned([help](const Value& stored) {
                    *help = {};
                    const ValueMap* entry = HelpMapIn(stored);
                    if (!entry) return stored;
                    help->copy = *entry;
                    help->need = HelpIntOf(*entry, WireNames::LifeRequest::kNeed, WireNames::kLivesAsked);
                    if (help->need < 1) help->need = 5;
                    if (entry->contains(WireNames::LifeRequest::kHelps)) {
                        help->count = HelpIntOf(*entry, WireNames::LifeRequest::kHelps, 0) + 1;
                        (*help->copy)[WireNames::LifeRequest::kHelps] = help->count;
                    }
                    // The last help closes the request.
                    return help->count < help->need ? Value(*help->copy) : Value();
                }),
                Unowned([=](const Result<Value>& written) {
                    if (written.Refused()) {
                        // A help of this mate's that the database holds already (taken by a run whose answer was
                        // lost), or one it will not take: what is left is its life, which it takes only if owed. A
                        // help sent for the first time was taken by no run: it owes no life, and goes.
                        helpsInFlight.erase(flight);
                        lastSendLifeOpId = restore;
                        if (!kept) {
                            ForgetPendingHelp(team, memberId, id);
                        } else if (const std::optional<PendingHelp> pending = FindPendingHelp(team, memberId, id)) {
                            SendPendingLife(*pending);
                        }
                        return callback(nullptr, written);
                    }
                    if (!written.Ok()) return fail(written);
                    helpsInFlight.erase(flight);
                    lastSendLifeOpId = changed.value;
                    if (curHelpCount < help->count && help->count <= help->need) {
                        // Taken: the help stays pending, as its life, until the mailbox has that.
                        PendingHelp life{team, memberId, id, curHelpCount, help->need, true};
                        SendPendingLife(std::move(life));
                    } else {
                        // Its request had gone, or was full: nothing was counted, nothing is left to send.
                        ForgetPendingHelp(team, memberId, id);
                    }
                    callback(help->copy ? &*help->copy : nullptr, written);
                }));
        }));
}

void AddHelpFreeLives_DB(const std::string& memberId, int totalCount) {
    SendHelpLife(memberId, totalCount, Unowned([](const Status&) {}));
}

namespace {

void SendHelpLife(const std::string& memberId, int totalCount, Callback<const Status&> done) {
    RealtimeDatabase* database = DatabaseRef();
    if (!database || !TeamBackend::IsAccountKey(memberId)) return done(Status::Faulted("no database"));
    const std::string sender = PlayerData::NameStr();
    database->RunTransaction(
        TeamBackend::UserNode(memberId).Child(WireNames::Record::kLifeBox), Unowned([=](const Value& stored) {
            const ValueMap* box = HelpMapIn(stored);
            if (!box)
                return Value(ValueMap{
                    {WireNames::LifeBox::kWaiting, 1}, {WireNames::LifeBox::kLives, totalCount}, {"1", sender}});
            ValueMap copy = *box;
            int limit =
                box->contains(WireNames::LifeBox::kLives) ? HelpIntOf(*box, WireNames::LifeBox::kLives, 0) : totalCount;
            if (limit < 1) {
                limit = 5;
                copy[WireNames::LifeBox::kLives] = limit;
            }
            if (box->contains(WireNames::LifeBox::kWaiting)) {
                const int count = HelpIntOf(*box, WireNames::LifeBox::kWaiting, 0) + 1;
                if (count <= limit) {
                    copy[WireNames::LifeBox::kWaiting] = count;
                    copy[std::to_string(count)] = sender;
                }
            }
            return Value(std::move(copy));
        }),
        Unowned([done](const Result<Value>& written) { done(written); }));
}

}

namespace {

// A mailbox's gifts are the player's once the save holds them. They are granted, and saved with a note of what was
// granted, before the mailbox is emptied; the emptying waits for that save, and is one write of the player's whole
// record that also raises the mailbox's count of emptyings to the note's number. A game stopped on the way finds at
// its next start either the count short of its note (the mailbox still holds what was granted: that is not granted
// again, and the mailbox is emptied now) or the count at it (the mailbox was emptied, and whatever it holds came
// since, even a life under a number an earlier one had). So neither a kill nor a gift that arrives meanwhile loses
// a gift or pays it twice.
using MailEntries = std::vector<std::pair<std::string, Value>>;
using MailGrant = std::function<void(const MailEntries&)>;

struct MailNote {
    std::string account;           // whose mailbox: a note of another account the player used is none of this one's
    int64_t number = 0;            // the count of emptyings that this one reaches
    std::vector<std::string> keys; // the entries granted, by their keys in the mailbox
};

std::string NoteKey(std::string_view box) { return Format("kTakenMail_{0}", box); }

std::optional<MailNote> NoteOf(std::string_view box) {
    const std::optional<Value> kept = Json::Parse(PrefsU::GetString(NoteKey(box)));
    if (!kept || !kept->Member("number").IsInteger() || kept->Member("account") != Value(OwnKey())) return std::nullopt;
    MailNote note{.account = OwnKey(), .number = kept->Member("number").AsInteger()};
    if (kept->Member("keys").IsList())
        for (const Value& key : kept->Member("keys").AsList())
            if (key.IsText()) note.keys.push_back(key.AsText());
    return note;
}

void KeepNote(std::string_view box, const std::optional<MailNote>& note) {
    if (!note) {
        if (!PrefsU::GetString(NoteKey(box)).empty()) PrefsU::SetString(NoteKey(box), "");
        return;
    }
    ValueList keys;
    for (const std::string& key : note->keys) keys.emplace_back(key);
    PrefsU::SetString(NoteKey(box),
                      Json::Print(Value(ValueMap{
                          {"account", note->account}, {"number", note->number}, {"keys", Value(std::move(keys))}})));
}

bool Noted(const MailNote& note, const std::string& key) {
    return std::ranges::find(note.keys, key) != note.keys.end();
}

// What a mailbox holds: each card under its second; of the lives' one every child but its two counts.
MailEntries EntriesOf(std::string_view box, const Value& stored) {
    MailEntries entries;
    if (!stored.IsMap()) return entries;
    for (const auto& [key, value] : stored.AsMap()) {
        if (box == WireNames::Record::kLifeBox &&
            (key == WireNames::LifeBox::kWaiting || key == WireNames::LifeBox::kLives))
            continue;
        entries.emplace_back(key, value);
    }
    return entries;
}

int64_t EmptyingsOf(const Value& record, std::string_view box) {
    const Value& count = record.Member(WireNames::Record::kMailTaken).Member(box);
    return count.IsInteger() ? count.AsInteger() : 0;
}

// The answers waiting on a taking of each mailbox: one runs at a time, or a read answered after an emptying that
// another taking finished would grant its gifts again.
OrderedMap<std::string, std::vector<Callback<bool>>> takingsWaiting;

void EndTaking(const char* box, bool read) {
    std::vector<Callback<bool>> waiting = std::move(takingsWaiting[box]);
    takingsWaiting.erase(box);
    for (const Callback<bool>& done : waiting)
        if (done) done(read);
}

void ReadMailbox(const char* box, const MailGrant& grant, int tries);

// Empties the mailbox when it holds only what the note has granted; one that took a gift since is read again.
void EmptyMailbox(const char* box, const MailNote& note, const MailGrant& grant, int tries) {
    RealtimeDatabase* database = DatabaseRef();
    if (!database) return EndTaking(box, true);
    const auto emptied = std::make_shared<bool>(false);
    database->RunTransaction(TeamBackend::UserNode(note.account), Unowned([box, note, emptied](const Value& stored) {
                                 *emptied = false;
                                 // Emptied already, by an earlier write whose answer was lost: what it holds now came
                                 // since.
                                 if (EmptyingsOf(stored, box) >= note.number) return stored;
                                 for (const auto& [key, value] : EntriesOf(box, stored.Member(box)))
                                     if (!Noted(note, key)) return stored;
                                 *emptied = true;
                                 if (!stored.IsMap()) return stored;
                                 ValueMap record = stored.AsMap();
                                 record.erase(box);
                                 const Value& counts = stored.Member(WireNames::Record::kMailTaken);
                                 ValueMap emptyings = counts.IsMap() ? counts.AsMap() : ValueMap{};
                                 emptyings[box] = note.number;
                                 record[WireNames::Record::kMailTaken] = Value(std::move(emptyings));
                                 return Value(std::move(record));
                             }),
                             Unowned([box, note, grant, emptied, tries](const Result<Value>& written) {
                                 // Not written: the note stays, and the next look at the mailbox empties it.
                                 if (!written.Ok()) return EndTaking(box, true);
                                 if (!*emptied)
                                     return tries > 1 ? ReadMailbox(box, grant, tries - 1) : EndTaking(box, true);
                                 if (const std::optional<MailNote> kept = NoteOf(box);
                                     kept && kept->number == note.number)
                                     KeepNote(box, std::nullopt);
                                 EndTaking(box, true);
                             }));
}

// Reads the player's record, grants the mailbox's gifts not granted yet, and empties it once they are saved.
void ReadMailbox(const char* box, const MailGrant& grant, int tries) {
    RealtimeDatabase* database = DatabaseRef();
    if (!database) return EndTaking(box, false);
    database->Get(TeamBackend::UserNode(OwnKey()), Unowned([box, grant, tries](const Result<Snapshot>& read) {
                      if (!read.Ok()) return EndTaking(box, false);
                      const Value& record = read.value.value;
                      std::optional<MailNote> note = NoteOf(box);
                      if (note && EmptyingsOf(record, box) >= note->number) note.reset();
                      MailEntries fresh;
                      for (auto& entry : EntriesOf(box, record.Member(box)))
                          if (!note || !Noted(*note, entry.first)) fresh.push_back(std::move(entry));
                      if (!note && fresh.empty()) {
                          KeepNote(box, std::nullopt);
                          return EndTaking(box, true);
                      }
                      if (!note) note = MailNote{.account = OwnKey(), .number = EmptyingsOf(record, box) + 1};
                      for (const auto& [key, value] : fresh) note->keys.push_back(key);
                      // The gifts and their note reach the disk in one commit, and the emptying follows it.
                      KeepNote(box, note);
                      if (!fresh.empty()) grant(fresh);
                      Prefs::AfterCommit([box, note = *note, grant, tries] {
                          MainThread::Post(Unowned([=] { EmptyMailbox(box, note, grant, tries); }));
                      });
                  }));
}

// Takes the gifts of the mailbox `box` of the player's record: `grant` is handed those not granted before, in the
// mailbox's order, and saves them. `done` answers whether the mailbox could be read.
void TakeMailbox(const char* box, MailGrant grant, Callback<bool> done) {
    if (!DatabaseRef()) return;
    const bool running = takingsWaiting.contains(box);
    takingsWaiting[box].push_back(std::move(done));
    if (!running) ReadMailbox(box, grant, 3);
}

}

void AddMyFreeLives(Callback<bool> callback) {
    PlayerTeamData& team = PlayerData::GetTeamData();
    if (int(team.FreeLives.size()) >= kMaxFreeLives) return callback(false);
    TakeMailbox(
        WireNames::Record::kLifeBox,
        [](const MailEntries& sent) {
            // The lives held stay at most 15, and names past the room left are dropped with the mailbox's emptying.
            PlayerTeamData& team = PlayerData::GetTeamData();
            std::vector<std::string> lives = team.FreeLives;
            const int room = std::max(0, kMaxFreeLives - int(lives.size()));
            const int taken = std::min(int(sent.size()), room);
            for (int i = 0; i < taken; ++i) lives.push_back(TeamWire::Text(sent[size_t(i)].second));
            if (taken > 0) {
                PlayerData::SetHelpsReceivedCount(PlayerData::HelpsReceivedCount() + taken);
                team.SetFreeLives(std::move(lives));
            }
        },
        callback);
}

void GetLivesRequestList(Callback<const std::vector<LifeRequest>&> callback, Callback<>) {
    const int teamId = OwnTeamId();
    const auto isStranger = [](const TeamData* team, const LifeRequest& request) {
        return team && !team->members.contains(request.userId);
    };
    // The requests of players who have left the team are taken away. A request of a player the team as last read
    // does not hold may be a new member's, whom that copy of the team predates: the team is read again first.
    const auto keepMembers = [teamId, callback, isStranger](const TeamData* team) {
        std::vector<LifeRequest>& list = lifeRequestDict[teamId];
        std::erase_if(list, [&](const LifeRequest& request) {
            if (!isStranger(team, request)) return false;
            RemoveFreeLives_DB(request.userId, {});
            return true;
        });
        SendPendingHelps(teamId, list);
        callback(list);
    };
    ReadRequests<LifeRequest>(
        Lives(), lifeRequestDict, "无申请或帮助生命操作", [](const LifeRequest&) { return true; },
        Unowned([teamId, callback, keepMembers, isStranger](const std::vector<LifeRequest>& list) {
            const TeamData* team = myTeamData();
            if (teamId != OwnTeamId() ||
                std::ranges::none_of(list, [&](const LifeRequest& request) { return isStranger(team, request); })) {
                if (teamId == OwnTeamId()) SendPendingHelps(teamId, list);
                return callback(list);
            }
            ReadTeamInfoAfresh(teamId, Unowned([teamId, callback, keepMembers](const TeamData* fresh) {
                                   // Unread, nobody is taken for a leaver.
                                   if (!fresh || teamId != OwnTeamId()) return callback(lifeRequestDict[teamId]);
                                   keepMembers(fresh);
                               }));
        }));
}

void RemoveFreeLives_DB(const std::string& memberId, Callback<bool> callback) {
    RealtimeDatabase* database = DatabaseRef();
    if (!database || !TeamBackend::IsAccountKey(memberId)) return;
    database->Remove(TeamChild(WireNames::kLifeRequests).Child(memberId),
                     Unowned([callback](const Status& removed) { callback(removed.Ok()); }));
}

// ---- cards ----

void RequestCard(int cardId, Callback<bool, int> callback) { SendCardRequest(cardId, callback); }

void SendCardRequest(int cardId, Callback<bool, int> callback) {
    PostRequest(Cards(), Unowned([cardId](int) {
                    return Value(ValueMap{{WireNames::CardRequest::kCard, cardId},
                                          {WireNames::CardRequest::kTime, ChatMessage::GetTime(-1)}});
                }),
                Unowned([cardId, callback](bool posted, int) {
                    if (posted) {
                        std::vector<CardRequest>& list = cardRequestDict[OwnTeamId()];
                        std::erase_if(list, [](const CardRequest& request) { return request.userId == OwnKey(); });
                        list.emplace_back(OwnKey(), cardId);
                    }
                    callback(posted, cardId);
                }));
}

void HelpCardRequest(const std::string& memberId, Callback<bool, const Status&> callback) {
    const int restore = lastSendCardRequestOpId;
    const auto fail = [restore, callback](const Status& why) {
        lastSendCardRequestOpId = restore;
        callback(false, why);
    };
    if (!DatabaseRef() || !TeamBackend::IsAccountKey(memberId)) return fail(Status::Faulted("no database"));
    TeamBackend::RaiseCounter(TeamChild(WireNames::kCardRequestChanges), Unowned([=](const Result<int>& changed) {
                                  RealtimeDatabase* database = DatabaseRef();
                                  if (!changed.Ok() || !database)
                                      return fail(changed.Ok() ? Status::Faulted("no database") : Status(changed));
                                  lastSendCardRequestOpId = changed.value;
                                  // Closed in a transaction, so that of two members who help at once only one gives.
                                  const auto closed = std::make_shared<bool>(false);
                                  database->RunTransaction(TeamChild(WireNames::kCardRequests).Child(memberId),
                                                           Unowned([closed](const Value& stored) {
                                                               *closed = !stored.IsNull();
                                                               return Value();
                                                           }),
                                                           Unowned([=](const Result<Value>& written) {
                                                               if (!written.Ok()) return fail(written);
                                                               if (!*closed) {
                                                                   Status gone =
                                                                       Status::Faulted(std::string(Status::kRefused));
                                                                   gone.why = Rules::kClosedByAnother;
                                                                   return fail(gone);
                                                               }
                                                               lastSendCardRequestOpId = changed.value;
                                                               callback(true, written);
                                                           }));
                              }));
}

void AddHelpCard_DB(const std::string& memberId, int cardId, Callback<int> callback) {
    GiveCardUnder(memberId, cardId, ChatMessage::GetTime(-1), false,
                  Unowned([cardId, callback](const Status& written) { callback(written.Ok() ? cardId : -1); }));
}

void GiveCardUnder(const std::string& memberId, int cardId, int64_t second, bool again, Callback<const Status&> done) {
    RealtimeDatabase* database = DatabaseRef();
    if (!database || !TeamBackend::IsAccountKey(memberId)) return done(Status::Faulted("no database"));
    const std::string gift =
        WireNames::Packed({{WireNames::CardGift::kHead, std::to_string(PlayerData::HeadIconId())},
                           {WireNames::CardGift::kBorder, std::to_string(PlayerData::HeadBorderId())},
                           {WireNames::CardGift::kCard, std::to_string(cardId)},
                           {WireNames::CardGift::kPeriod, std::to_string(PlayerData::GetPlayerCardData().PeriodId)},
                           {WireNames::CardGift::kName, PlayerData::NameStr()}});
    database->RunTransaction(TeamBackend::UserNode(memberId).Child(WireNames::Record::kCardBox),
                             Unowned([second, again, gift](const Value& stored) {
                                 ValueMap copy = stored.IsMap() ? stored.AsMap() : ValueMap{};
                                 // A second gift within the same second takes the next free second; the same gift
                                 // sent again and found under its own second is there already, and the mailbox is
                                 // left as it is (which the database refuses as no card added).
                                 int64_t key = second;
                                 if (const Value* there = copy.Find(std::to_string(key));
                                     again && there && *there == Value(gift))
                                     return stored;
                                 while (copy.contains(std::to_string(key))) ++key;
                                 copy[std::to_string(key)] = gift;
                                 return Value(std::move(copy));
                             }),
                             Unowned([done](const Result<Value>& written) { done(written); }));
}

void CloseCardRequestAgain(const std::string& memberId, Callback<const Status&, bool> done) {
    RealtimeDatabase* database = DatabaseRef();
    if (!database || !TeamBackend::IsAccountKey(memberId)) return done(Status::Faulted("no database"), false);
    const auto gone = std::make_shared<bool>(false);
    // A request that stands again is a new one, which this close must not take away: it is written back as it is.
    database->RunTransaction(TeamChild(WireNames::kCardRequests).Child(memberId), Unowned([gone](const Value& stored) {
                                 *gone = stored.IsNull();
                                 return stored;
                             }),
                             Unowned([gone, done](const Result<Value>& written) {
                                 if (!*gone && written.Refused()) return done(Status{}, false);
                                 done(written, written.Ok() && *gone);
                             }));
}

void WasCardTaken(const std::string& memberId, int64_t second, Callback<const Status&, bool> done) {
    RealtimeDatabase* database = DatabaseRef();
    if (!database || !TeamBackend::IsAccountKey(memberId)) return done(Status::Faulted("no database"), false);
    // Asked in the player's own record, a place that stays empty: the write is taken only from a giver whose card
    // went under that second.
    database->RunTransaction(TeamBackend::UserNode(OwnKey())
                                 .Child(WireNames::Record::kCardBox)
                                 .Child(memberId)
                                 .Child(std::to_string(second)),
                             Unowned([](const Value&) { return Value(); }), Unowned([done](const Result<Value>& asked) {
                                 if (asked.Refused()) return done(Status{}, false);
                                 done(asked, asked.Ok());
                             }));
}

void AddMyFreeCards(Callback<bool> callback) {
    // The home looks at the mailboxes: what this player sent to a team they are no longer in is settled then too,
    // and a pass gift still to share goes.
    LetGoHelpsOfTeamsLeft();
    CardMgr::Instance()->SettleGiftsOfTeamsLeft();
    SendPendingPassGift();
    SendUnsentChat();
    const int64_t now = TimeU::Now();
    if (now - addFreeCardsTime <= kFreeCardsInterval) return;
    addFreeCardsTime = now;
    TakeMailbox(
        WireNames::Record::kCardBox,
        [](const MailEntries& given) {
            std::vector<std::string> texts;
            for (const auto& [key, value] : given) {
                const std::string text = TeamWire::Text(value);
                std::vector<std::string>& seen = freeCardDict[key];
                if (std::ranges::find(seen, text) != seen.end()) continue;
                seen.push_back(text);
                texts.push_back(text);
            }
            CardMgr::Instance()->OnReceiveCard(texts);
        },
        callback);
}

void GetCardRequestList(Callback<const std::vector<CardRequest>&> callback, Callback<>) {
    CardMgr& cards = *CardMgr::Instance();
    if (!cards.CanShowCardMain() || cards.IsSeasonEnd()) return callback(cardRequestDict[OwnTeamId()]);
    ReadRequests<CardRequest>(
        Cards(), cardRequestDict, "无申请或帮助卡牌操作",
        [](const CardRequest& request) {
            if (TimeU::Now() < request.time + CardRequest::kLifetime) return true;
            if (DebugMgr::IsReleaseMode() && TimeU::ValidStartGameTime > 0) RemoveCardRequest(request.userId);
            return false;
        },
        Unowned([callback](const std::vector<CardRequest>& list) {
            // A card given before a kill, or a failed send, is finished against the requests as they stand now.
            CardMgr::Instance()->FinishPendingGifts(OwnTeamId(), list);
            callback(list);
        }));
}

void RemoveCardRequest(const std::string& memberId) {
    if (!DatabaseRef() || !TeamBackend::IsAccountKey(memberId)) return;
    TeamBackend::RaiseCounter(TeamChild(WireNames::kCardRequestChanges),
                              Unowned([memberId](const Result<int>& changed) {
                                  RealtimeDatabase* database = DatabaseRef();
                                  if (changed.Ok() && database)
                                      database->Remove(TeamChild(WireNames::kCardRequests).Child(memberId));
                              }));
}

}
