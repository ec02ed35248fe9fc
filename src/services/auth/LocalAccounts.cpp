#include "services/auth/LocalAccounts.h"

#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/storage/Files.h"
#include "engine/storage/Hash.h"
#include "services/Services.h"
#include "services/auth/Credential.h"
#include "services/core/ServiceLink.h"
#include "services/rules/WireNames.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

constexpr std::string_view kBoundAccountPrefix = "Account_";
// Holds the world's own accounts; no credential hashes to it.
constexpr std::string_view kWorldHolder = "world";

const DataFolder::Entry& kAccountsFile = DataFolder::Declare({
    .path = "services/accounts.db",
    .kind = DataFolder::Kind::Store,
    .holds = "the embedded accounts: each signed-in account, which install may use which save, and the hash of the "
             "install's secret that it knows",
    .writer = "the embedded services, at each sign-in, account taken into use and save written",
    .maxBytes = int64_t{16} << 20,
    .missing = "begun anew from the saves that the cloud store holds for this install, the one written last first",
    .damaged = "set aside and begun anew, as when missing",
    .unwritable = "a sign-in fails as an unreachable service does; the game plays on as the account in use",
    .companions = "the store opens from its file, without the writes its log held",
});

}

LocalAccounts::LocalAccounts(std::string recordFile, std::string credentialFile, std::string savesFile)
    : record(kAccountsFile, recordFile,
             {"CREATE TABLE IF NOT EXISTS accounts (provider INTEGER, number INTEGER, PRIMARY KEY (provider, number))",
              "CREATE TABLE IF NOT EXISTS grants (account TEXT, install TEXT, PRIMARY KEY (account, install))",
              "CREATE TABLE IF NOT EXISTS secret (hash TEXT NOT NULL)"},
             [this](Database& fresh) { Rebuild(fresh); }),
      keepsRecord(!recordFile.empty()), credentialFile(std::move(credentialFile)), savesFile(std::move(savesFile)) {}

// A record begun anew (missing, damaged, or something in its place) is rebuilt from the saves that the cloud store
// holds, and knows the install by its secret again.
void LocalAccounts::Rebuild(Database& fresh) {
    if (const size_t granted = GrantTheStoresSaves(fresh); granted > 0)
        Log::Warning("The accounts' record was begun anew, and holds again the {0} saves of this install", granted);
    KnowTheSecret(fresh);
}

// The record and the cloud store live in the install's own folder, so every save written there that is no starter
// player's (a starter player's holds no time of saving, and is the world's again) was this install's: each is granted
// to it, the one written last first, as the record had them. The accounts bound to a provider come back as that
// provider's.
size_t LocalAccounts::GrantTheStoresSaves(Database& fresh) {
    if (savesFile.empty() || !Files::Exists(savesFile)) return 0;
    // Read beside the cloud store's own connections, which take their turn meanwhile.
    const auto turn = ServiceFile::TurnOf(savesFile);
    Database saves(savesFile);
    if (saves.Run("SELECT 1 FROM sqlite_master WHERE name = 'documents'").empty()) return 0;
    std::vector<std::pair<int64_t, std::string>> written;
    for (const SqlRow& row : saves.Run("SELECT id, body FROM documents WHERE collection = ?",
                                       {WireNames::PathOf({"", WireNames::kUserData})})) {
        const std::optional<Value> body = Json::Parse(row.Text(1));
        if (!body || !body->IsMap()) continue;
        const Value& savedAtText = body->Member(WireNames::CloudSave::kParts).Member("kDataSaveTime");
        // A starter player's is the world's again: read by anyone, written by none.
        if (savedAtText.IsNull()) {
            fresh.Run("REPLACE INTO grants VALUES (?, ?)", {row.Text(0), std::string(kWorldHolder)});
            continue;
        }
        const int64_t savedAt = Strings::ParseInt64(ToText(savedAtText)).value_or(0);
        written.emplace_back(savedAt, row.Text(0));
    }
    std::ranges::sort(written);
    for (const auto& [savedAt, accountId] : written) {
        fresh.Run("REPLACE INTO grants VALUES (?, ?)", {accountId, CredentialHash()});
        int provider = 0;
        int number = 0;
        if (std::sscanf(accountId.c_str(), "Account_%d_%d", &provider, &number) == 2)
            fresh.Run("INSERT OR IGNORE INTO accounts VALUES (?, ?)", {provider, number});
    }
    return written.size();
}

void LocalAccounts::KnowTheSecret(Database& into) {
    if (savesFile.empty()) return;
    into.Run("DELETE FROM secret");
    into.Run("INSERT INTO secret VALUES (?)", {CredentialHash()});
}

// The record knows the install by the hash of the secret it last saw. A secret made anew (its file missing, empty, cut
// short or set aside), or another in its place, is still this install's: the saves of its cloud store, and those that
// the record granted its former secret, are granted to the new one, the ones it used last first.
void LocalAccounts::FollowTheSecret(bool madeAnew) {
    const std::vector<SqlRow> known = record->Run("SELECT hash FROM secret");
    const std::string former = known.empty() ? std::string() : known.front().Text(0);
    if (former == credentialHash) return;
    if (madeAnew || !former.empty()) {
        const size_t granted = GrantTheStoresSaves(*record.operator->());
        if (!former.empty()) {
            record->Run("REPLACE INTO grants SELECT account, ? FROM grants WHERE install = ? ORDER BY rowid",
                        {credentialHash, former});
            record->Run("DELETE FROM grants WHERE install = ?", {former});
        }
        if (granted > 0 || !former.empty())
            Log::Warning("The install's secret was made anew, and its saves are granted to it again");
    }
    KnowTheSecret(*record.operator->());
}

void LocalAccounts::SignIn(int provider, Answered<std::string> done) {
    Cancel();
    pending.emplace(done);
    const Answered<std::vector<LocalAccount>> offer(
        shared_from_this(),
        [this, provider, attempt = currentAttempt](const Result<std::vector<LocalAccount>>& accounts) {
            OfferAccounts(provider, attempt, accounts);
        });
    Ask<std::vector<LocalAccount>>([this, provider] { return AccountsOf(provider); }, offer);
}

void LocalAccounts::Perform(std::function<void()> work, Finished done) {
    ServiceLink::Send(Service::SignIn, Unowned([work, done] {
                          const Status link = ServiceLink::Check(Service::SignIn);
                          if (link.Ok()) work();
                          done(link);
                      }));
}

void LocalAccounts::Cancel() {
    if (!pending) return;
    Finish(currentAttempt, Status::Cancelled());
    if (const auto& presenter = Services::Get().presenters.accounts) presenter->DismissChooser();
}

void LocalAccounts::Finish(int attempt, Result<std::string> answer) {
    if (attempt != currentAttempt) return;
    ++currentAttempt;
    std::exchange(pending, std::nullopt)->Send(std::move(answer));
}

std::vector<LocalAccount> LocalAccounts::AccountsOf(int provider) {
    std::vector<LocalAccount> accounts;
    for (const SqlRow& row :
         record->Run("SELECT number FROM accounts WHERE provider = ? ORDER BY number", {provider})) {
        accounts.push_back({std::to_string(row.Int(0)), int(row.Int(0))});
    }
    return accounts;
}

void LocalAccounts::OfferAccounts(int provider, int attempt, const Result<std::vector<LocalAccount>>& accounts) {
    if (attempt != currentAttempt) return;
    if (!accounts.Ok()) return Finish(attempt, Status(accounts));
    const auto& presenter = Services::Get().presenters.accounts;
    if (!presenter) return Finish(attempt, Status::Faulted("there is no account chooser"));

    const Answered<std::string> onChosen(shared_from_this(), [this, provider,
                                                              attempt](const Result<std::string>& chosen) {
        if (attempt != currentAttempt) return;
        if (!chosen.Ok()) return Finish(attempt, chosen);
        Ask<std::string>([this, provider, user = chosen.value] { return Enter(provider, user); },
                         Answered<std::string>(shared_from_this(), [this, attempt](const Result<std::string>& entered) {
                             Finish(attempt, entered);
                         }));
    });
    presenter->ChooseAccount(accounts.value, accounts.value.size() < kMaxAccounts,
                             Reply<Result<std::string>>(onChosen));
}

std::string LocalAccounts::Enter(int provider, std::string userId) {
    const std::vector<LocalAccount> accounts = AccountsOf(provider);
    if (userId.empty()) {
        if (std::ssize(accounts) >= kMaxAccounts) throw std::runtime_error("there is no room for another account");
        const int number = int(accounts.size()) + 1;
        userId = std::to_string(number);
        // Carried first: a sign-in that fails after it makes the same account again, which has the figures then.
        const std::string made = Format("{0}{1}_{2}", kBoundAccountPrefix, provider, userId);
        if (madeAccount && MayUse(account)) madeAccount(account, made);
        record->Run("INSERT INTO accounts VALUES (?, ?)", {provider, number});
        Grant(made);
        return userId;
    }
    if (std::ranges::find(accounts, userId, &LocalAccount::userId) == accounts.end())
        throw std::runtime_error("there is no such account");
    Grant(Format("{0}{1}_{2}", kBoundAccountPrefix, provider, userId));
    return userId;
}

void LocalAccounts::UseAccount(const std::string& accountId) {
    account = accountId;
    NoteUse(accountId);
}

// Only an account that the install holds already: a guest's save that nobody holds becomes its own when it is written.
void LocalAccounts::NoteUse(const std::string& accountId) {
    try {
        if (!record->Run("SELECT 1 FROM grants WHERE account = ? AND install = ?", {accountId, CredentialHash()})
                 .empty())
            Grant(accountId);
    } catch (const std::exception& error) {
        Log::Warning("The accounts' record cannot note the account in use: {0}", error.what());
    }
}

void LocalAccounts::SavesOfThisInstall(Answered<std::vector<std::string>> done) {
    Ask<std::vector<std::string>>([this] { return SavesRecorded(); }, done);
}

std::vector<std::string> LocalAccounts::SavesRecorded() {
    const auto recorded = [this] {
        std::vector<std::string> accounts;
        for (const SqlRow& row :
             record->Run("SELECT account FROM grants WHERE install = ? ORDER BY rowid DESC", {CredentialHash()}))
            accounts.push_back(row.Text(0));
        return accounts;
    };
    std::vector<std::string> accounts = recorded();
    // A record that grants this install nothing, while the cloud store beside it holds its saves, has lost what it
    // held (its grants emptied, say): the install is never begun anew while a copy of its save stands there.
    if (accounts.empty() && keepsRecord && GrantTheStoresSaves(*record.operator->()) > 0) {
        Log::Warning("The accounts' record granted this install none of its saves; it holds them again");
        accounts = recorded();
    }
    return accounts;
}

bool LocalAccounts::MayUse(const std::string& accountId) {
    if (accountId.empty() || !DbPath().Child(accountId).IsValid()) return false;
    const std::vector<SqlRow> owners = record->Run("SELECT install FROM grants WHERE account = ?", {accountId});
    if (std::ranges::any_of(owners, [this](const SqlRow& owner) { return owner.Text(0) == CredentialHash(); }))
        return true;
    return owners.empty() && !accountId.starts_with(kBoundAccountPrefix);
}

bool LocalAccounts::IsTheWorlds(const std::string& accountId) {
    return !record
                ->Run("SELECT 1 FROM grants WHERE account = ? AND install = ?", {accountId, std::string(kWorldHolder)})
                .empty();
}

bool LocalAccounts::Claim(const std::string& accountId) {
    if (claimed == accountId) return true;
    if (!MayUse(accountId)) return false;
    Grant(accountId);
    claimed = accountId;
    return true;
}

RuleSession LocalAccounts::Session() {
    const std::weak_ptr<LocalAccounts> weak = weak_from_this();
    return RuleSession{.account = MayUse(account) ? account : "",
                       .mayUse =
                           [weak](const std::string& other) {
                               const auto accounts = weak.lock();
                               return accounts && accounts->MayUse(other);
                           },
                       .mayRead =
                           [weak](const std::string& other) {
                               const auto accounts = weak.lock();
                               return accounts && accounts->IsTheWorlds(other);
                           }};
}

void LocalAccounts::Reserve(const std::string& accountId) {
    record->Run("DELETE FROM grants WHERE account = ?", {accountId});
    record->Run("INSERT INTO grants VALUES (?, ?)", {accountId, std::string(kWorldHolder)});
}

void LocalAccounts::Grant(const std::string& accountId) {
    record->Run("REPLACE INTO grants VALUES (?, ?)", {accountId, CredentialHash()});
}

const std::string& LocalAccounts::CredentialHash() {
    if (!credentialHash.empty()) return credentialHash;
    bool madeAnew = false;
    credentialHash = Sha256(InstallCredential(credentialFile, &madeAnew));
    // Only the install's own record, beside its cloud store: another install's look at the record knows nothing of it.
    if (keepsRecord && !savesFile.empty()) {
        try {
            FollowTheSecret(madeAnew);
        } catch (const std::exception& error) {
            Log::Warning("The saves of this install cannot be granted to its new credential: {0}", error.what());
        }
    }
    return credentialHash;
}

void SignInService::SavesOfThisInstall(Answered<std::vector<std::string>> done) {
    ServiceLink::Call(Service::SignIn, done, [] { return std::vector<std::string>(); });
}
