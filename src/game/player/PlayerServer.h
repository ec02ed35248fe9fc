// The cloud mirror: a copy of every saved value, which DBU keeps up to date. It is uploaded whole to the account's
// cloud document, and at start-up it holds that document until the game has chosen between the two saves.
#pragma once

#include "engine/core/Value.h"
#include "engine/scene/Routine.h"

ENUM(SocialAccountType, Local, Google, Apple, Facebook);

namespace PlayerServer {

// Once for a run, before the player's data is loaded.
void Init();
// Whether Init found no account id and made one.
inline bool IsLocalNew = false;

// The account of the cloud save. Neither value is itself mirrored.
std::string SocialAccountId();
void SetSocialAccountId(std::string_view id);
SocialAccountType GetSocialAccountType();
void SetSocialAccountType(SocialAccountType type);
void BeginLocalAccount();
// An id names a folder and a document, so it must be a single path segment.
bool IsValidAccountId(std::string_view id);

// A number, a flag or a text. An unknown key is logged when set, and reads as the empty text.
void SetData(std::string_view dataName, const Value& value);
Value GetData(std::string_view dataName);
ValueMap CopySaves();
// Another save read with the types of this one: every key cleared, then each that the record holds and that fits
// taken from it. Keys of the record that no save knows are left out.
ValueMap TypedSaves(const ValueMap& record);
// Takes a cloud save; keys that it lacks become 0, false or empty. A value that the save cannot take under its key
// is left out, the phone's own kept in its place.
void SetSaveInfos(const ValueMap& infos);
void LoadData_FromLocal();
// The listed values as the local store holds them, leaving the mirror as it is.
ValueMap LocalSaves();

// Does nothing, and never answers, for a returning player whose cloud save was not fetched in this run. The copy holds
// the listed values and, under "kRestOfSave", every other key of the store that is the player's.
void SaveData_ToServer(Callback<bool> complete = {});
// Once a frame after the launch: keeps the cloud copy close behind the save. Once a change is committed, the copy goes
// when the save has been quiet for two seconds, or has kept changing for twenty; a copy that failed is tried again
// half a minute later. The upload itself runs on the services' side.
void KeepCloudCopyCurrent();
// The cloud save that LoadData_FromServer fetched last, as it came: empty when it failed.
const ValueMap& FetchedSave();
// Fetches the cloud save into the mirror. Answers with whether that succeeded, and whether there was a save.
void LoadData_FromServer(Callback<bool, bool> complete);
// A round trip of a test value through the cloud, for the developers' console.
void Test_SaveData();
void Test_LoadData();

// Writes the mirror over the local save and loads the player's data again. Start it through DataMgr.
Routine ForceUse_ServerReplaceLocal(Callback<> callback);
// Only the writing, in this frame.
void WriteMirrorToLocal();
// The same for one key, without the loading.
void ForceUse_ServerReplaceLocal(std::string_view key);
// Uploads the local save, whatever the cloud holds.
void ForceUse_LocalReplaceServer(Callback<bool> complete);
// Uploads it as the save of an account that is being bound. Nothing local changes.
void ForceUse_LocalReplaceServer(const std::string& bindAccountId, SocialAccountType bindAccountType,
                                 Callback<bool> complete);
// Answers whether the cloud save is gone; an id that is not a single path segment deletes nothing.
void DeletAccount(const std::string& accountId, Callback<bool> done = {});

}
