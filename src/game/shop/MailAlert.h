// A short message with rewards and a get button: what a pack bought elsewhere gave, rewards that were not claimed,
// a story room's stand-in gift, and the mail that the cloud save can carry. Getting grants what the opener has not
// granted yet, flies it to the home screen and lets the pop-up queue go on.
#pragma once

#include "game/config/RewardConfig.h"
#include "game/ui/windows/BaseAlert.h"

class ButtonEx;
class TextLabelEx;

class MailAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/Mail/MailAlert";
    // True after get, false after closing otherwise.
    using Answer = Callback<bool>;

    // One of these fills the window once it has opened. `text` is shown as it stands; `isPicked` says that the
    // opener has granted the rewards already.
    void SetRechargeReissueData(std::string_view productName, std::string_view text, std::string_view rewardStr,
                                bool isPicked, Answer callback);
    void SetRechargeReissueData(std::string_view productName, std::string_view text, const RewardConfigSet& rewards,
                                bool isPicked, Answer callback);
    void SetUnclaimedReissueData(std::string_view name, std::string_view text, std::string_view rewardStr,
                                 bool isPicked, Answer callback);
    void SetUnclaimedReissueData(std::string_view name, std::string_view text, const RewardConfigSet& rewards,
                                 bool isPicked, Answer callback);
    void SetHelpSceneData(std::string_view name, std::string_view text, const RewardConfigSet& rewards, bool isPicked,
                          Answer callback);
    // The cloud save's mail: its kind, "|", then the rewards. Anything else closes the window at once.
    void SetMailData(std::string_view mailStr, Answer callback);
    // The cloud's mail collected on this device, noted with its collection until the cloud's copy holds it no more: a
    // launch whose cloud still has it (its clearing not sent yet, as when it was collected offline) does not take it
    // back. The note is the device's and stays out of the cloud's copy.
    static void NoteServerMailCollected(std::string_view mail);
    static bool IsServerMailCollected(std::string_view mail);
    static void ForgetCollectedServerMail();
    // A cloud copy about to be written over the save here (a second device's, a recovered one, an account's taken at
    // a sign-in) may still carry the mail collected here before it heard so: it goes from the copy in the mirror, to
    // be left out of that write, so that neither the write nor a kill after it offers the mail once more. Call it once
    // the mirror names the copy's account.
    static void DropCollectedFromTakenCopy();

    void OnGet();
    void OnCloseBtn() override;
    // The scale of the content on a screen of that design height; 0 keeps the template's.
    static float FitScale(int designHeight);

    Ref<ButtonEx> getBtn;
    Ref<TextLabelEx> msgTex;
    Ref<Node> coinOnly;
    Ref<TextLabelEx> coinOnlyTex;
    Ref<Node> rewards;
    Ref<Node> rewardContent;
    Ref<Node> root;

protected:
    void OnStart() override;

private:
    void Fill(std::string_view name, std::string_view text, std::optional<RewardConfigSet> rewardSet, bool isPicked,
              Answer callback);
    void RefreshReward();
    void PickRewards();
    void FlyRewards();
    void Answer_(bool got);

    std::optional<RewardConfigSet> _rewardCfgSet;
    Answer _callback;
    bool _isPicked = false;
    bool _isServerMail = false;
    std::string _mailName;
    std::string mailStr;

    COMPONENT(MailAlert, BaseAlert);
};
