// The cloud save: one document for each account. The database, not this code, decides who may use which.
#include "game/core/FirebaseMgr.h"

#include "engine/core/Log.h"
#include "game/core/AnswerRoute.h"
#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "services/Services.h"
#include "services/auth/SignInService.h"
#include "services/core/ServiceLink.h"
#include "services/documents/DocumentDatabase.h"
#include "services/rules/WireNames.h"

namespace FirebaseMgr {
namespace {

// The one field of the save document that this code reads and writes. Saving merges into the
// document, so other fields in it stay as they are.
constexpr const char* kSaveField = WireNames::CloudSave::kParts;
constexpr const char* kSampleCollection = "users";
// How long a save may wait for the database before its caller is told that it failed.
constexpr float kCommitTimeout = 10;

// Saving, loading and deleting build their path here, so all three reach the same document for an
// account.
DbPath SaveDocumentOf(const std::string& accountId) {
    return DbPath(WireNames::PathOf({"", WireNames::kUserData})).Child(accountId);
}

// Holds only when developer mode and the debug user id are both on. Saves and deletes are then
// held back, so looking at a test account does not change its document; loading still works.
bool IsViewingTestAccount() { return DebugMgr::IsDevMode() && QVConst::DebugUserId; }

// Set by a refusal and cleared by the next success for the account in use. An answer that is
// neither leaves it as it was, so a passing failure does not count as a refusal.
bool cloudSaveRefused = false;

// Only the answers about the save in use tell whether this install may still use it: another player's save, read
// for their profile, is theirs to refuse.
void NoteAnswer(const std::string& accountId, const Status& answer) {
    const SignInService* signIn = Services::Get().signIn.get();
    if (!signIn || accountId != signIn->CurrentAccount()) return;
    if (answer.Ok()) cloudSaveRefused = false;
    if (answer.Refused()) {
        // Logged only when the state turns to refused, not again for each further refusal.
        if (!cloudSaveRefused) Log::Warning("The cloud no longer lets this install use the player's save");
        cloudSaveRefused = true;
    }
}

}

bool IsCloudSaveRefused() { return cloudSaveRefused; }

void SaveToServer(const std::string& accountId, const ValueMap& save, Callback<bool> complete) {
    if (!IsReady()) return complete(false);
    if (IsViewingTestAccount()) return;
    if (!IsFirestoreReady()) {
        DebugEx::LogError("data sync: commit fail, the database is unavailable");
        return complete(false);
    }
    // The write's answer and the timer below hold copies of this lambda that share one callback.
    // Whichever runs first takes the callback out and leaves null behind, so the caller hears one
    // result. The shared pointer matters: with a callback in each copy, both would answer.
    const auto answerOnce = [waiting = std::make_shared<Callback<bool>>(complete)](bool success) {
        std::exchange(*waiting, nullptr)(success);
    };
    // The whole save, which the frame does not wait for: written aside.
    AnswerRoute::Documents()->WriteAside(SaveDocumentOf(accountId), DocumentWrite::MergeAll({{kSaveField, save}}),
                                         Unowned([accountId, answerOnce](const Status& write) {
                                             // Runs for a late answer too. The timer does not
                                             // cancel the write, so a save may still arrive after
                                             // its caller was told false.
                                             NoteAnswer(accountId, write);
                                             DebugEx::LogError(write.Ok() ? "data sync: commit success"
                                                                          : "data sync: commit fail");
                                             answerOnce(write.Ok());
                                         }));
    ServiceLink::After(kCommitTimeout, Unowned([answerOnce] { answerOnce(false); }));
}

void LoadFromServer(const std::string& accountId, Callback<bool, const ValueMap&> complete) {
    if (!IsFirestoreReady()) {
        DebugEx::LogError("data sync: load fail, the database is unavailable");
        return complete(false, {});
    }
    AnswerRoute::Documents()->Get(SaveDocumentOf(accountId),
                                  Unowned([accountId, complete](const Result<Document>& read) {
                                      NoteAnswer(accountId, read);
                                      // A successful read without this field gives an empty map
                                      // and counts as success, which is how a new account looks. A
                                      // field that holds something other than a map is answered as
                                      // a failure, so the caller does not take a damaged save for
                                      // an empty one.
                                      const Value save = read.value.fields.ValueOr(kSaveField, ValueMap());
                                      if (!read.Ok() || !save.IsMap()) return complete(false, {});
                                      complete(true, save.AsMap());
                                  }));
}

// The callback is optional, so it is tested before each call.
void DeletToServer(const std::string& accountId, Callback<bool> done) {
    if (IsViewingTestAccount()) {
        if (done) done(false);
        return;
    }
    if (!IsFirestoreReady()) {
        DebugEx::LogError("data sync: delete fail, the database is unavailable");
        if (done) done(false);
        return;
    }
    DebugEx::LogError("Start Document deleted.");
    AnswerRoute::Documents()->Write(
        SaveDocumentOf(accountId), DocumentWrite::Delete(), Unowned([done](const Status& removal) {
            DebugEx::LogError(removal.Ok() ? "Document deleted successfully." : "Error Document deleted Failed.");
            if (done) done(removal.Ok());
        }));
}

// Writes two sample documents, each holding its own name, without waiting for an answer.
// Test_LoadData reads the same collection.
void Test_SaveData() {
    if (!IsFirestoreReady()) return;
    for (const char* name : {"posy", "alder"}) {
        AnswerRoute::Documents()->Write(DbPath(kSampleCollection).Child(name),
                                        DocumentWrite::MergeAll({{WireNames::CloudSave::kName, name}}));
    }
}

void Test_LoadData() {
    if (IsFirestoreReady()) AnswerRoute::Documents()->GetCollection(DbPath(kSampleCollection), {});
}

}
