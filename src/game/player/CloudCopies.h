// One account played on two devices: what each copy of the save earned apart from the other.
//
// A device notes the copy of the account's cloud save that it last met: the one it last sent and the cloud took, or
// the one it fetched and took in at a start. A later start that finds the cloud written since by another device keeps
// one of the two copies whole, as ever, and adds to it what the other earned beyond the copy met: its coins and its
// counted items as they changed there, spent as well as gained, since they are one wallet whichever copy stays; how
// long their unlimited use runs, and the products it bought.
#pragma once

#include "engine/core/Value.h"

#include <optional>
#include <string>

namespace CloudCopies {

// A record of a typed copy, read from its text; an empty map for none.
Value Parsed(const Value& text);

// The device's own record of the copies it met and sent, never part of the save.
inline constexpr char kMetKey[] = "CloudCopyMet";
// The moment the weekly report last turned the week's spending into last week's, a key of the rest of the save. The
// copy kept takes the other's where the other turned a later week (EarnedBeyond gives it under this key).
inline constexpr char kSpendingWeekKey[] = "kWeeklyEventTime";

// A copy of the save, typed as the mirror holds it, is about to go to `account`'s cloud save.
void NoteSending(const std::string& account, const ValueMap& copy);
// The cloud took the copy of that stamp ("kDataSaveTime").
void NoteSent(const std::string& account, const std::string& stamp);
// The copy was fetched from the account's cloud save, and taken in.
void NoteMet(const std::string& account, const ValueMap& copy);

// What `fetched`, the account's cloud copy, and the save on the device earned apart: the copy met last that they have
// in common. Where the cloud holds a copy this device sent, that one. None where the device met no copy of the
// account's.
std::optional<Value> CommonCopy(const std::string& account, const ValueMap& fetched);

// Whether the server mail `mail`, which the copy met in common held, was collected since on the account's other device,
// as the fetched cloud copy notes: the mail that this device took in from the copy met is no longer the player's.
bool MailCollectedSince(const std::string& mail, const ValueMap& fetched, const Value& common);

// `kept`, a typed copy, with what `other` earned beyond `common` added to it: the keys that change, with their new
// values (coins, items, purchases, lives and unlimited lives, and through the features' hooks, CloudCopyHooks, the
// team's counts of the day and the week and the lives team mates sent, the wheel's spins of its period, the album's
// cards, stars and gifts, the story's gift claimed).
// `keptAsItStood` is the copy kept before the records of periods paid met (by then the copy kept may hold the other's
// record of days signed whole), of which the days it signed itself are read; none for `kept` itself.
ValueMap EarnedBeyond(const ValueMap& kept, const ValueMap& other, const Value& common,
                      const ValueMap* keptAsItStood = nullptr);

}
