// Binding the game to a sign-in account: signing in, choosing between the save on this phone and the cloud's when
// the account has one, the outcome, and later the bound account's window, which saves to the cloud or signs out.
// Each window hands over to the next and keeps the dimmed background between them; all lead back to the settings.
#pragma once

#include "engine/core/Value.h"
#include "game/ui/windows/BaseAlert.h"

class TextLabelEx;
enum class SocialAccountType : int;

class SaveAccountLoginView final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/Setting/SaveAccountLoginView";

    Ref<TextLabelEx> tile, loginDesc, googleBtnTxt, appleBtnTxt, facebookBtnTxt;
    Ref<Node> closeBtn, fbBtn, googleBtn, appleBtn;
    bool requiring = false;

    void OnClickLoginGoogle();
    void OnClickLoginApple();
    void OnClickLoginFacebook() {}
    void OnLogin(SocialAccountType type);
    void LoginResult(int accountType, bool bol, const std::string& userId);
    void ShowSaveDBChoiceView(int accountType, const std::string& socialAccountId, const ValueMap& record);
    void OnLoginSuccess(int accountType);
    void OnLoginFailed(int accountType);
    void OnBack();
    void OnEscape() override;

private:
    void OnEnable() override;
    void OnCloudSave(int accountType, const std::string& accountId, bool success, const ValueMap& record);
    void OnSceneDownloaded(int accountType, const std::string& accountId, const ValueMap& record, int scene, bool ok);
    void BindToNewAccount(int accountType, const std::string& accountId);

    COMPONENT(SaveAccountLoginView, BaseAlert);
};

class SaveAccountLoginResultView final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/Setting/SaveAccountLoginResultView";

    Ref<TextLabelEx> tile, loginDesc, continueBtnTxt;
    Ref<Node> loginSuccess, loginFailed, closeBtn, continueBtn;

    void SetData(int accountType, bool success);
    void OnBack();
    void OnEscape() override { OnBack(); }

    COMPONENT(SaveAccountLoginResultView, BaseAlert);
};

class SaveDBChoiceView final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/Setting/SaveDBChoiceView";

    Ref<TextLabelEx> localLevelTex, localCoinTex, localStarTex, localTimeTex;
    Ref<TextLabelEx> remotLevelTex, remotCoinTex, remotStarTex, remotTimeTex;
    Ref<Node> closeBtn, useLocalBtn, useRemotBtn;
    int accountType = 0;
    std::string socialAccountId;
    ValueMap infos;
    bool requiring = false;

    void SetData(int accountType, const std::string& socialAccountId, const ValueMap& record);
    // The same two columns at the launch, after a lost save came back from the copy of the account used last: the
    // save now on the phone beside another cloud save of this install's. The launch takes what the player chose
    // (true: the cloud's); closing keeps the one on the phone.
    void OfferAtLaunch(int accountType, const std::string& socialAccountId, const ValueMap& record,
                       Callback<bool> chosen);
    static std::string GetData(const ValueMap& values, std::string_view key);
    static std::string CountText(const std::string& saved);
    void OnClickUseLocal();
    void OnClickUseRemote();
    void OnClickClose();
    void OnBack() { OnClickClose(); }
    void OnEscape() override { OnBack(); }
    // A save time in milliseconds as the player's local time; empty when it is no number.
    static std::string SaveTimeText(std::string_view millis);

private:
    void OnLocalUploaded(bool success);
    // Whether this is the launch's choice; then it ends the window and answers.
    bool AnswersTheLaunch(bool takesCloud);
    // A window that goes unanswered keeps the save on the phone, so that the launch goes on.
    void OnDestroy() override;

    Callback<bool> launchChoice;

    COMPONENT(SaveDBChoiceView, BaseAlert);
};

class SaveAccountLogoutView final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/Setting/SaveAccountLogoutView";

    Ref<TextLabelEx> tile, logoutDesc, syncTip;
    Ref<Node> closeBtn, GameSyncBtn, SignOutBtn;
    bool isRequiring = false;

    void OnClickGameSync();
    void SyncResult(bool success);
    void OnClickLogout();
    void OnClickClose();
    void OnOut() { OnClickClose(); }
    void OnEscape() override;

private:
    void OnEnable() override;

    COMPONENT(SaveAccountLogoutView, BaseAlert);
};

class SaveSyncResultView final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/Setting/SaveSyncResultView";

    Ref<TextLabelEx> tile, loginDesc, continueBtnTxt;
    Ref<Node> successIcon, failedIcon, closeBtn, continueBtn;

    void SetData(bool success);
    void OnBack();
    void OnEscape() override { OnBack(); }

    COMPONENT(SaveSyncResultView, BaseAlert);
};
