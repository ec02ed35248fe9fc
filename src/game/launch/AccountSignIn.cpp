/*
 * Starts a Google or Apple sign-in through the shared sign-in service and turns its answer into a
 * LoginCallback call. Google's answer races a timer, and a flag shared by the two lets only the
 * first one report. Apple's caller is kept in a file-level slot until LoginCompletedCallback
 * empties it, which limits it to one login at a time.
 */
#include "game/launch/AccountSignIn.h"

#include "engine/core/Fault.h"
#include "game/core/AnswerRoute.h"
#include "game/core/DebugEx.h"
#include "services/Services.h"
#include "services/auth/SignInService.h"
#include "services/core/ServiceLink.h"

namespace {

constexpr float kSignInTimeout = 10;

LoginCallback s_LoginCompletedCallback;

void ReportSignIn(const LoginCallback& loginComplete, const Result<std::string>& user) {
    if (user.Ok()) {
        DebugEx::LogError("GoogleSign Success");
    } else {
        DebugEx::LogErrorFormat("Got Error: {0} {1}", user.outcome, user.error);
        DebugEx::LogError("GoogleSign Failed！task.IsCanceled || task.IsFaulted");
    }
    loginComplete(SocialAccountType::Google, user.Ok(), user.value);
}

}

void GoogleSign::OnSignIn(LoginCallback loginComplete) {
    DebugEx::LogError("------------------GoogleSign--------------------");
    // Both callbacks outlive this function, so the flag is shared between them and not a local.
    const auto isOver = std::make_shared<bool>(false);
    Services::Get().signIn->SignIn(
        int(SocialAccountType::Google),
        AnswerRoute::Routed(AnswerKind::SignIn,
                            Answered<std::string>(Unowned([isOver, loginComplete](const Result<std::string>& user) {
                                if (!std::exchange(*isOver, true)) ReportSignIn(loginComplete, user);
                            }))));
    // No answer by then is the sign-in's answer: a failure, told as one from outside.
    ServiceLink::After(kSignInTimeout, Unowned([isOver, loginComplete] {
                           // The flag is set before Cancel, so an answer that the cancelling
                           // itself brings is ignored.
                           if (std::exchange(*isOver, true)) return;
                           Services::Get().signIn->Cancel();
                           AnswerRoute::Deliver(AnswerKind::SignIn,
                                                [&] { loginComplete(SocialAccountType::Google, false, ""); });
                       }));
}

void AppleSign::Login(LoginCallback callback) {
    if (s_LoginCompletedCallback) Fail("Login called while another login is in progress");
    // Stored before the service is called, so that even an immediate answer finds its caller.
    s_LoginCompletedCallback = std::move(callback);
    Services::Get().signIn->SignIn(
        int(SocialAccountType::Apple),
        AnswerRoute::Routed(AnswerKind::SignIn, Answered<std::string>(Unowned([](const Result<std::string>& user) {
                                LoginCompletedCallback(user.Ok(), user.value);
                            }))));
}

void AppleSign::LoginCompletedCallback(int result, const std::string& userId) {
    // The slot is emptied before the caller is told, so the callback may itself start a new login
    // without hitting the check in Login.
    std::exchange(s_LoginCompletedCallback, nullptr)(SocialAccountType::Apple, result != 0, result != 0 ? userId : "");
}
