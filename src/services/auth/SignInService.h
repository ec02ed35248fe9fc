// Signs the player in with an account provider. That also entitles this install to the account's cloud save.
#pragma once

#include "services/core/Result.h"

#include <string>
#include <vector>

class SignInService {
public:
    virtual ~SignInService() = default;

    // Answers with the provider's id for the player.
    virtual void SignIn(int provider, Answered<std::string> done) = 0;
    // Ends a sign-in that is under way, as cancelled.
    virtual void Cancel() = 0;
    // The accounts whose cloud saves this install may use, the one it used last first (as far as the service keeps
    // their use; else the one granted last): where the game looks for a copy of a save that the device has lost. None
    // where the service cannot tell; a failure where it could not be asked.
    virtual void SavesOfThisInstall(Answered<std::vector<std::string>> done);
    // The player's account, whose records this install reads and writes from now on: every request of the two
    // databases is made in its name. A guest's account is held by the install that first uses it; one bound to a
    // provider ("Account_...") only by the installs that signed in to it.
    virtual void UseAccount(const std::string& accountId) = 0;
    virtual const std::string& CurrentAccount() const = 0;
};

struct LocalAccount {
    std::string userId;
    int number = 0; // from 1, for its name
};

class AccountPresenter {
public:
    virtual ~AccountPresenter() = default;
    // Answers with a user id, or the empty text for a new account.
    virtual void ChooseAccount(const std::vector<LocalAccount>& accounts, bool canAdd,
                               Reply<Result<std::string>> chosen) = 0;
    virtual void DismissChooser() = 0;
};
