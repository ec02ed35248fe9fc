// The embedded sign-in, and the record of which install may use which cloud save.
//
// An install is known by a secret credential, made when it first needs one; the record holds only its hash. A guest's
// save belongs to the install that first wrote it, and "Account_<provider>_<user id>" to those that signed in to it.
#pragma once

#include "services/auth/SignInService.h"
#include "services/database/ServiceFile.h"
#include "services/documents/DocumentDatabase.h"

class LocalAccounts : public SignInService, public std::enable_shared_from_this<LocalAccounts> {
public:
    static constexpr int kMaxAccounts = 4; // for each provider

    LocalAccounts(std::string recordFile, std::string credentialFile);

    void SignIn(int provider, Answered<std::string> done) override;
    void Cancel() override;
    std::vector<std::string> SavesOfThisInstall() override;
    void UseAccount(const std::string& accountId) override { account = accountId; }
    const std::string& CurrentAccount() const override { return account; }

    // The document database's rules.
    bool Allows(const DbPath& path, DocumentAccess access);
    // Makes an account the world's own, such as a starter player's: its save may be read, never written again, and
    // no install holds it.
    void Reserve(const std::string& accountId);

protected:
    // Where the accounts are kept: here, or on the server.
    virtual std::vector<LocalAccount> AccountsOf(int provider);
    virtual std::string Enter(int provider, std::string userId);

private:
    void OfferAccounts(int provider, int attempt, const Result<std::vector<LocalAccount>>& accounts);
    void Finish(int attempt, Result<std::string> answer);
    void Grant(const std::string& accountId);
    const std::string& CredentialHash();

    ServiceFile record;
    std::string credentialFile;
    std::string credentialHash;
    std::optional<Reply<Result<std::string>>> pending;
    // Tells the sign-in under way from those that were cancelled.
    int currentAttempt = 0;
    std::string account;
};

class RemoteLink;
// Signs in through larkbloom-server, which keeps the accounts and which installs may use them.
std::shared_ptr<LocalAccounts> MakeRemoteAccounts(std::shared_ptr<RemoteLink> link);
