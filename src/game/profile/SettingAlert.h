// The settings window, and the language and about windows that it leads to.
#pragma once

#include "game/ui/windows/BaseAlert.h"

class Image;
class ResQueue;
class TextLabelEx;
class Toggle;

class SettingAlert : public BaseAlert {
public:
    static constexpr std::string_view kNoMailText = "2025020";

    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/Setting/SettingAlert";
    static constexpr std::string_view kLanguageKey = "Prefabs/UI/MainScene/Setting/LanguageAlert";
    static constexpr std::string_view kAboutKey = "Prefabs/UI/MainScene/Setting/AboutAlert";
    static constexpr std::string_view kNameSettingKey = "Prefabs/UI/MainScene/Setting/NameSettingAlert";
    static constexpr std::string_view kLoginKey = "Prefabs/UI/MainScene/Setting/SaveAccountLoginView";
    static constexpr std::string_view kLoginResultKey = "Prefabs/UI/MainScene/Setting/SaveAccountLoginResultView";
    static constexpr std::string_view kLogoutKey = "Prefabs/UI/MainScene/Setting/SaveAccountLogoutView";
    // The save button uploads the player's record at most once in this time.
    static constexpr int64_t kSaveInterval = 4999;

    // When the save button last uploaded the player's record, in milliseconds.
    static inline int64_t SaveDataUpdateTime = 0;

    Ref<TextLabelEx> txtUserID;
    Ref<TextLabelEx> txtTitle;
    Ref<TextLabelEx> txtLanguage;
    Ref<TextLabelEx> txtSupport;
    Ref<TextLabelEx> txtAbort;
    Ref<Toggle> btnSound;
    Ref<Toggle> btnMusic;
    Ref<Toggle> btnTip;
    Ref<Toggle> btnVibrate;
    Ref<Image> imgSound;
    Ref<Image> imgMusic;
    Ref<Image> imgTip;
    Ref<Image> imgVibrate;
    Ref<Node> btnClose;
    Ref<Node> btnSave;
    Ref<Node> btnGoogle;
    Ref<Node> btnFaceBook;
    Ref<Node> btnApple;
    Ref<Node> btnHead;
    Ref<Node> btnName;
    Ref<Node> btnLanguage;
    Ref<Node> btnSupport;
    Ref<Node> btnAbout;
    Ref<Node> _loginAccountRewardObj;

    // Loads the switches' pictures; every opener calls it first.
    static void PreLoad(ResQueue* queue = nullptr);
    // Opens it as the windows that it leads to do when they close.
    static void Reopen();
    // The support mail's address with its subject and body, ready for the URL opener.
    static std::string SupportMailUrl(std::string_view version, int level, std::string_view device, std::string_view os,
                                      std::string_view accountId);

    void OnClickClose();
    void OnSaveData();
    void OnGoogleBtn();
    void OnFaceBookBtn();
    void OnAppleBtn();
    void OnEditHeadBtn();
    void OnEditNameBtn();
    void OnLanguageClick();
    void OnSupportClick() { OpenEmail(); }
    void OnAboutClick();
    void OnGoodClick();
    void OnOenGMView();
    void UpdateAccountStatus();
    void OnLanguageChange();
    void OnEscape() override { OnClickClose(); }
    bool useGM() const override { return true; }

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnSoundChanged(bool on);
    void OnMusicChanged(bool on);
    void OnTipChanged(bool on);
    void OnVibrateChanged(bool on);
    void ShowSwitch(Ref<Image> image, std::string_view sprite);
    void OpenEmail();
    void OnAccountButton(int kind);

    bool switchesAttached = false;

    COMPONENT(SettingAlert, BaseAlert);
};

// Lists the languages; choosing one changes every shown text and font at once.
class LanguageAlert final : public BaseAlert {
public:
    Ref<TextLabelEx> tile;
    Ref<Node> languageBtns;
    Ref<Node> layoutGrid;
    // The one at position i stands for the language numbered i + 1.
    std::vector<Ref<Toggle>> languages;

    void OnCloseBtn() override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLanguageChange();
    void ShowLook(int index);

    COMPONENT(LanguageAlert, BaseAlert);
};

// The version, the privacy and terms pages, and the way to delete the account.
class AboutAlert final : public BaseAlert {
public:
    static constexpr std::string_view kNoBrowserText = "2025019";

    Ref<TextLabelEx> version;
    Ref<Node> termsBtn;
    Ref<Node> privacyBtn;
    Ref<Node> deleteAccountBtn;

    void OnCloseBtn() override;
    void OnTerms();
    void OnPrivacy();
    void OnDeleteAccount();

private:
    void OnStart() override;
    // Without a browser to open the page in, the player is told so rather than left with a silent tap.
    static void OpenPage(const std::string& url);

    COMPONENT(AboutAlert, BaseAlert);
};

// Deleting the account asks three times; only the last window has the button that deletes.
class DeleteAccountAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/Setting/DeleteAccountAlert";

    Ref<TextLabelEx> title;
    Ref<TextLabelEx> desc;
    Ref<TextLabelEx> desc2;
    Ref<TextLabelEx> smallRedbtnTxt;
    Ref<Node> accountIcon;
    Ref<Node> closeBtn;
    Ref<Node> smallRedBtn;
    Ref<Node> smallGreenBtn;
    Ref<Node> bigRedBtn;
    int curStep = 0;

    void Init(int step);
    void OnNextStep();
    void OnKeep() { OnCloseBtn_RemoveBlackBg(); }
    void OnDeleteAccount();
    void OnEscape() override { OnKeep(); }

private:
    // The cloud save is being deleted: the local one stays until that is done.
    bool deleting = false;

    COMPONENT(DeleteAccountAlert, BaseAlert);
};
