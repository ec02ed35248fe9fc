// Asks the player, once, whether adverts and analytics may use their data.
#pragma once

#include "services/core/Result.h"

class ConsentService {
public:
    virtual ~ConsentService() = default;

    // Finds out whether the player has to be asked.
    virtual void Update(Finished done) = 0;
    // Answers when the form is dismissed, or without one when it has been answered before.
    virtual void ShowFormIfRequired(Finished done) = 0;
    // True once the player has answered, either way.
    virtual bool CanRequestAds() const = 0;
    // One '0' or '1' for each purpose; empty until the player has answered.
    virtual std::string PurposeConsents() const = 0;
    virtual void Reset() = 0;

    bool IsGranted() const { return PurposeConsents().starts_with('1'); }
};

class ConsentPresenter {
public:
    virtual ~ConsentPresenter() = default;
    virtual void AskConsent(Reply<Result<bool>> granted) = 0;
};

// Keeps the answer in the preferences.
class LocalConsent final : public ConsentService {
public:
    static void Record(bool granted);

    void Update(Finished done) override;
    void ShowFormIfRequired(Finished done) override;
    bool CanRequestAds() const override { return !PurposeConsents().empty(); }
    std::string PurposeConsents() const override;
    void Reset() override;
};
