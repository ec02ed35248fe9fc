// The two sign-ins that can bind a save to an account.
#pragma once

#include "engine/core/Callback.h"
#include "game/player/PlayerServer.h"

// The account's type, whether it succeeded, and the provider's id for the player.
using LoginCallback = Callback<SocialAccountType, bool, const std::string&>;

namespace GoogleSign {

// Answers exactly once: with a failure after 10 s at the latest.
void OnSignIn(LoginCallback loginComplete);

}

namespace AppleSign {

// Throws while another is under way.
void Login(LoginCallback callback);
// A result of 0 is a failure.
void LoginCompletedCallback(int result, const std::string& userId);

}
