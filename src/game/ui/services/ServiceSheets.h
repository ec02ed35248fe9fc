// The screens of the embedded services. They stand in for a platform's own, so they are not UIMgr's windows: they lie
// on a canvas above everything, outlast a change of scene, and keep the back key from the game.
#pragma once

#include "engine/scene/Component.h"
#include "services/adverts/AdNetwork.h"
#include "services/auth/SignInService.h"
#include "services/store/Store.h"

class Image;
class TextLabelEx;
class UIMgr;

// One that goes without having answered has answered "cancelled".
class ServiceSheet : public Component {
public:
    virtual void Dismiss();
    // A sheet stands over the game, which waits with what the player should see: a line to read, say.
    static bool AnyShown() { return shownCount > 0; }

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;
    virtual void OnBackKey() { Dismiss(); }

private:
    static inline int shownCount = 0;

    Ref<Node> card;
    Ref<UIMgr> lockedWindows;

    COMPONENT(ServiceSheet, Component);
};

class PurchaseSheet final : public ServiceSheet {
public:
    void Init(const StoreProduct& product, const std::string& title, Reply<Status> confirmed);

private:
    void OnConfirm();

    Ref<TextLabelEx> productText;
    Ref<TextLabelEx> priceText;
    Reply<Status> reply;

    COMPONENT(PurchaseSheet, ServiceSheet);
};

class ConsentSheet final : public ServiceSheet {
public:
    static constexpr const char* kTitleText = "9400020";

    void Init(Reply<Result<bool>> granted) { reply = std::move(granted); }

private:
    void OnAnswer(int granted);
    // The question needs an answer.
    void OnBackKey() override {}

    Reply<Result<bool>> reply;

    COMPONENT(ConsentSheet, ServiceSheet);
};

class AccountSheet final : public ServiceSheet {
public:
    void Init(std::vector<LocalAccount> accounts, bool canAdd, Reply<Result<std::string>> chosen);

private:
    void OnPick(int row);
    void OnAdd();

    std::vector<Ref<Node>> rows;
    std::vector<Ref<TextLabelEx>> names;
    Ref<Node> addBtn;
    std::vector<LocalAccount> accounts;
    Reply<Result<std::string>> reply;

    COMPONENT(AccountSheet, ServiceSheet);
};

// Can be closed at any time by its button; a rewarded one counts as watched once its bar is full, and Back, which
// a playing video does not take, closes it only then.
class AdvertSheet final : public ServiceSheet {
public:
    static constexpr float kWatchTime = 5;

    // `turn` chooses among the pitches.
    void Init(AdFormat format, int turn, Reply<Result<bool>> watched);
    void Dismiss() override;
    // Its bar is full: closed now, it counts as watched.
    bool IsWatched() const { return timeLeft <= 0; }

private:
    void OnUpdate() override;
    void OnBackKey() override;
    void ShowProgress();

    std::vector<Ref<Node>> pitches;
    Ref<Node> rewardBar;
    Ref<Image> rewardFill;
    Ref<TextLabelEx> rewardText;
    float timeLeft = 0;
    int shownSeconds = -1;
    Reply<Result<bool>> reply;

    COMPONENT(AdvertSheet, ServiceSheet);
};

// Shows its pitches in turn.
class AdvertBanner final : public Component {
    void OnUpdate() override;

    std::vector<Ref<Node>> pitches;

    COMPONENT(AdvertBanner, Component);
};
