// The embedded sign-in, and the record of which install may use which cloud save.
//
// An install is known by a secret credential, made when it first needs one; the record holds only its hash. A guest's
// save belongs to the install that first wrote it, and "Account_<provider>_<user id>" to those that signed in to it.
#pragma once

#include "services/auth/SignInService.h"
#include "services/database/ServiceFile.h"
#include "services/documents/DocumentDatabase.h"
#include "services/rules/Rules.h"

class LocalAccounts : public SignInService, public std::enable_shared_from_this<LocalAccounts> {
public:
    static constexpr int kMaxAccounts = 4; // for each provider

    // `savesFile`, the embedded cloud store of the saves, is what a record begun anew is rebuilt from.
    LocalAccounts(std::string recordFile, std::string credentialFile, std::string savesFile = {});

    void SignIn(int provider, Answered<std::string> done) override;
    void Cancel() override;
    void SavesOfThisInstall(Answered<std::vector<std::string>> done) override;
    // The install's record keeps which account it uses last, beside the save: a save that the device loses still
    // leaves it.
    void UseAccount(const std::string& accountId) override;
    const std::string& CurrentAccount() const override { return account; }

    // The session of the account in use, as the rules see it: an account that this install may not use (one bound to
    // a provider it did not sign in to, a guest's that another install holds) is no one's. A guest's save that nobody
    // holds becomes this install's when it is first written (Claim), so the saves it wrote last come first.
    RuleSession Session();
    // Whether this install may use that account's save.
    bool MayUse(const std::string& accountId);
    // Whether the install holds the account, or now holds a guest's that nobody held: as when it writes that save.
    bool Claim(const std::string& accountId);
    // Makes an account the world's own, such as a starter player's: its save may be read, never written again, and
    // no install holds it.
    void Reserve(const std::string& accountId);
    bool IsTheWorlds(const std::string& accountId);
    // Called when a sign-in makes a new account, with the account in use then, where this install may use it: the
    // game puts the save it plays under the new account, whose figures go on from where that one's stood.
    std::function<void(const std::string& from, const std::string& made)> madeAccount;

protected:
    // Where the accounts are kept: here, or on the server.
    virtual std::vector<LocalAccount> AccountsOf(int provider);
    virtual std::string Enter(int provider, std::string userId);
    virtual std::vector<std::string> SavesRecorded();
    // Puts the account first among the saves of this install, where it may use it.
    virtual void NoteUse(const std::string& accountId);
    // Runs `work` where the accounts are kept, then `done` on the main thread with whether it could: here in the
    // frame, as the embedded services answer; on the server, on a worker that waits for it, so that the game never
    // waits.
    virtual void Perform(std::function<void()> work, Finished done);

    // `work`'s answer, by Perform.
    template <class T>
    void Ask(std::function<T()> work, Answered<T> done) {
        const auto answer = std::make_shared<Result<T>>(Status::Faulted("no answer"));
        Perform(
            [work, answer] {
                try {
                    *answer = work();
                } catch (const std::exception& error) {
                    *answer = FaultOf(error);
                }
            },
            Unowned([answer, done](const Status& link) { done(link.Ok() ? *answer : Result<T>(link)); }));
    }

private:
    void OfferAccounts(int provider, int attempt, const Result<std::vector<LocalAccount>>& accounts);
    void Finish(int attempt, Result<std::string> answer);
    void Grant(const std::string& accountId);
    void Rebuild(Database& fresh);
    // Grants this install the saves that its cloud store holds; how many.
    size_t GrantTheStoresSaves(Database& into);
    void KnowTheSecret(Database& into);
    void FollowTheSecret(bool madeAnew);

    const std::string& CredentialHash();

    ServiceFile record;
    bool keepsRecord; // on this device: the server's accounts keep none here
    std::string credentialFile;
    std::string savesFile;
    std::string credentialHash;
    std::optional<Reply<Result<std::string>>> pending;
    // Tells the sign-in under way from those that were cancelled.
    int currentAttempt = 0;
    std::string account;
    std::string claimed; // the account last claimed, which needs no look at the record again
};

class RemoteLink;
// Signs in through larkbloom-server, which keeps the accounts and which installs may use them.
std::shared_ptr<LocalAccounts> MakeRemoteAccounts(std::shared_ptr<RemoteLink> link);
