// The sign-in of larkbloom-server: the same choice of accounts as the embedded one, kept on the server.
#include "engine/core/Format.h"
#include "services/auth/LocalAccounts.h"
#include "services/core/ServiceLink.h"
#include "services/remote/RemoteLink.h"

namespace {

class RemoteAccounts final : public LocalAccounts {
public:
    explicit RemoteAccounts(std::shared_ptr<RemoteLink> link) : LocalAccounts("", ""), link(std::move(link)) {}

    void UseAccount(const std::string& accountId) override {
        LocalAccounts::UseAccount(accountId);
        // Comes second: were the base call to throw, the link would keep the account it had.
        link->UseAccount(accountId);
    }

protected:
    // The server lists the saves of an install by their grant.
    void NoteUse(const std::string&) override {}

    void Perform(std::function<void()> work, Finished done) override {
        ServiceLink::Send(Service::SignIn, Unowned([work, done] {
                              // The link is checked when the delay has passed, not when Perform
                              // was called, so conditions set meanwhile count. On a fault `work`
                              // is not run at all.
                              const Status link = ServiceLink::Check(Service::SignIn);
                              if (!link.Ok()) return done(link);
                              // The status handed on here is a plain Ok that says nothing of what
                              // `work` found, so its findings have to reach the caller through
                              // what it captured.
                              Jobs::Run(work, Unowned([done] { done(Status()); }));
                          }));
    }

    std::vector<std::string> SavesRecorded() override {
        const Value answer = link->Request(Op::Saves, {});
        std::vector<std::string> accounts;
        // An answer without a list reads the same as one with an empty list: no accounts, and no
        // error.
        if (!answer.Member("accounts").IsList()) return accounts;
        for (const Value& account : answer.Member("accounts").AsList()) {
            if (account.IsText()) accounts.push_back(account.AsText());
        }
        return accounts;
    }

    std::vector<LocalAccount> AccountsOf(int provider) override {
        const Value answer = link->Request(Op::Accounts, {{"provider", provider}});
        std::vector<LocalAccount> accounts;
        if (!answer.Member("users").IsList()) return accounts;
        for (const Value& user : answer.Member("users").AsList()) {
            // Numbers count the entries kept, not their places in the answer: ["a", 7, "b"] gives
            // a as 1 and b as 2, since the 7 is skipped.
            if (user.IsText()) accounts.push_back({user.AsText(), int(accounts.size()) + 1});
        }
        return accounts;
    }

    std::string Enter(int provider, std::string userId) override {
        const Value answer = link->Request(Op::SignIn, {{"provider", provider}, {"user", userId}});
        // The id returned is the server's, which need not be the one passed in, so an answer
        // without one cannot be made good from `userId`.
        if (!answer.Member("user").IsText()) throw std::runtime_error("the server named no account");
        return answer.Member("user").AsText();
    }

private:
    std::shared_ptr<RemoteLink> link;
};

}

std::shared_ptr<LocalAccounts> MakeRemoteAccounts(std::shared_ptr<RemoteLink> link) {
    return std::make_shared<RemoteAccounts>(std::move(link));
}
