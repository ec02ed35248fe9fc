// The climb's other windows: joining (a start page, or a cool-down page where an advert skips the wait), the matching
// animation that gathers the hundred climbers, the rules, and the reward at the top.
#pragma once

#include "engine/scene/Routine.h"
#include "engine/tween/Tween.h"
#include "game/core/kinds/ActivityType.h"
#include "game/ui/windows/BaseAlert.h"

class Animator;
class ButtonEx;
class ResQueue;
class TextLabelEx;
class Text_Time;
class UserAvatar;

// The rewarded advert that skips the cool-down, shared by the join window and the pre-level panel.
namespace DreamAdventureAds {
// Shows or hides the advert button by whether an advert is ready, with its analytics.
void UpdateCDButton(Ref<Node> adButton, Ref<Node> loading);
// Plays the advert; `joined` runs once the cool-down has been cleared by it. A window that joins on its own page names
// itself, and stays until the advert has answered.
void OnAdClick(float& clickT, Callback<> joined, BaseAlert* asker = nullptr);
}

class DreamAdventureJoinAlert final : public BaseAlert, public IActivityAlert {
public:
    static constexpr std::string_view kKey = "Prefabs_remote/UI/DreamAdventure/DreamAdventureJoinAlert";

    Ref<Node> pageStart;
    Ref<Node> pageCD;
    Ref<ButtonEx> closeBtn_Start;
    Ref<ButtonEx> playBtn_Start;
    Ref<TextLabelEx> msg1Tex;
    Ref<ButtonEx> closeBtn_CD;
    Ref<Text_Time> cdTex;
    Ref<TextLabelEx> finishTex;
    Ref<ButtonEx> AdSkip_CD;
    Ref<Node> AdLoading;
    Ref<Node> joinLoading;
    std::vector<Ref<Node>> joinLoadingHideObjs;
    float clickT = -1;
    float updateT = 0;

    ActivityType activityType() const override { return ActivityType::DreamAdventure; }
    void SetCDState();
    void OnCloseClick();
    void OnJoinClick();
    void OnAdClick();
    void OnEscape() override { OnCloseClick(); }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void UpdateCDButton();
    void OnActivityEnd();
    void OnCDEnd();
    void ShowFinish();
    void Join();
    void ShowLoading();
    void HideLoading();
    bool Accept();
    bool joining = false;
    COMPONENT(DreamAdventureJoinAlert, BaseAlert);
};

class DreamAdventureJoinAnimAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs_remote/UI/DreamAdventure/DreamAdventureJoinAnimAlert";

    Ref<ButtonEx> closeBtn;
    Ref<Node> clickMask;
    Ref<Node> title;
    Ref<Node> iconImg;
    Ref<Node> numObj;
    std::vector<Ref<Node>> headObjArr;
    Ref<Node> continueObj;
    Ref<TextLabelEx> numTex;
    std::vector<Ref<UserAvatar>> userAvatars;
    Ref<Node> numParticleRoot;
    Ref<Node> layoutGroup;
    float speed = 1.1666666f, waitTime = 0.1f, speedMax = 2, speedAd = 0.05f, waitre = 0.004f;
    int num = 1;

    static void PreLoad(ResQueue& queue) {}
    float openBlackMaskAlphaValue() const override { return 0; }
    void OnCloseClick();
    void OnEscape() override;

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    Routine Gather();
    void SetLayout();
    Tween pulse;
    COMPONENT(DreamAdventureJoinAnimAlert, BaseAlert);
};

class DreamAdventureInfoAlert final : public BaseAlert {
public:
    std::vector<float> aniDelays;
    std::vector<Ref<Node>> aniObjs;
    Ref<Animator> tapToContinue;
    Ref<ButtonEx> closeBtn;
    Ref<Node> mask;
    Ref<Node> laytouGroup;
    Ref<TextLabelEx> msgTex1;
    Ref<TextLabelEx> msgTex3;

    static void PreLoad();
    float openBlackMaskAlphaValue() const override { return 0; }
    void OnClose();
    void OnEscape() override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetLayout();
    COMPONENT(DreamAdventureInfoAlert, BaseAlert);
};

class DreamAdventureRewardsAlert final : public BaseAlert {
public:
    // The continuation the climb window hands over (a level's, which loads the home scene).
    static inline Callback<> staticCallback;
    // The coins its opener paid for the top, shown and played as they are: none where the account's other device took
    // the prize.
    static inline int paidCoins = 0;

    Ref<ButtonEx> receiveBtn;
    Ref<Node> mask;
    std::vector<float> aniDelays;
    std::vector<Ref<Node>> aniObjs;
    Ref<TextLabelEx> rewardsCoinCountTex;
    Ref<TextLabelEx> rewardsPlayerCountTex;
    std::vector<Ref<UserAvatar>> userAvatars;
    Ref<Node> coinP;
    Ref<Node> numParticleRoot;
    Ref<Node> layoutGroup;
    bool played = false;

    static void PreLoad(ResQueue& queue) {}
    float openBlackMaskAlphaValue() const override { return 0; }
    void SetPlayerCount(int otherWinPlayerCount);
    void OnReceive();
    void OnEscape() override;

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    Routine Reveal();
    Routine CountCoins();
    Routine Receive();
    void EndClose();
    void SetLayout();
    COMPONENT(DreamAdventureRewardsAlert, BaseAlert);
};
