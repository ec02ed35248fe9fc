#include "services/auth/LocalAccounts.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/storage/Hash.h"
#include "services/Services.h"
#include "services/auth/Credential.h"
#include "services/core/ServiceLink.h"

namespace {

constexpr std::string_view kBoundAccountPrefix = "Account_";
// Holds the world's own accounts; no credential hashes to it.
constexpr std::string_view kWorldHolder = "world";
constexpr std::string_view kTimeSeenMark = "time seen";

}

LocalAccounts::LocalAccounts(std::string recordFile, std::string credentialFile)
    : record(recordFile,
             {"CREATE TABLE IF NOT EXISTS accounts (provider INTEGER, number INTEGER, PRIMARY KEY (provider, number))",
              "CREATE TABLE IF NOT EXISTS grants (account TEXT, install TEXT, PRIMARY KEY (account, install))",
              "CREATE TABLE IF NOT EXISTS marks (name TEXT PRIMARY KEY, value INTEGER)"}),
      keepsRecord(!recordFile.empty()), credentialFile(std::move(credentialFile)) {}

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
        record->Run("INSERT INTO accounts VALUES (?, ?)", {provider, number});
        userId = std::to_string(number);
    } else if (std::ranges::find(accounts, userId, &LocalAccount::userId) == accounts.end()) {
        throw std::runtime_error("there is no such account");
    }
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
    std::vector<std::string> accounts;
    for (const SqlRow& row :
         record->Run("SELECT account FROM grants WHERE install = ? ORDER BY rowid DESC", {CredentialHash()}))
        accounts.push_back(row.Text(0));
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
    return credentialHash = Sha256(InstallCredential(credentialFile));
}

std::optional<int64_t> LocalAccounts::TimeSeen() {
    if (!keepsRecord) return std::nullopt;
    try {
        const std::vector<SqlRow> rows =
            record->Run("SELECT value FROM marks WHERE name = ?", {std::string(kTimeSeenMark)});
        if (!rows.empty()) return rows.at(0).Int(0);
    } catch (const std::exception& error) {
        Log::Warning("The accounts' record cannot tell the time it has seen: {0}", error.what());
    }
    return std::nullopt;
}

void LocalAccounts::KeepTimeSeen(int64_t stamp) {
    if (!keepsRecord) return;
    try {
        record->Run("REPLACE INTO marks VALUES (?, ?)", {std::string(kTimeSeenMark), stamp});
    } catch (const std::exception& error) {
        Log::Warning("The accounts' record cannot keep the time it has seen: {0}", error.what());
    }
}

void SignInService::SavesOfThisInstall(Answered<std::vector<std::string>> done) {
    ServiceLink::Call(Service::SignIn, done, [] { return std::vector<std::string>(); });
}
