// The interstitial unit: the adverts between levels, which can also stand in for a rewarded one that is missing.
#pragma once

#include "game/ads/units/FullScreenAD.h"

class InterstitialAD final : public FullScreenAD {
public:
    InterstitialAD();

    void PreInit() override;
    void InitAd() { CreateSources(true); }

    // After a failed or a won level: whether one is due and loaded; whether one is due; whether one soon will be.
    bool IsCanShowInterstitialAd(bool isFailed) const;
    bool IsCanShowInterstitialAdPoint(bool isFailed) const;
    bool IsCanLoadInterstitialAd(bool isFailed) const;
    // Levels are counted only from their placement's level on.
    void SetNoAdGameCount(int count) const;
    void SetNoAdGameFailedCount(int count) const;

    // `actionEnd` is told true when the advert opens, or when it ends without having opened.
    bool ShowInterstitialAd(Callback<bool> actionEnd);
    bool IsShowingKvAd() const override { return asReward || FullScreenAD::IsShowingKvAd(); }
    bool CanShowAsReward() const;
    // `callback` is told at the end whether it was really shown.
    bool ShowAsReward(Callback<bool> callback);

    // The sources' reports.
    void SetOpen(InterstitialADType type);
    void SetClose(InterstitialADType type, bool showFailed);
    void SetEarn(InterstitialADType type, const AdPaidValue& paid);

private:
    struct RewardInterstitial {
        Callback<bool> callback;
        bool opened = false;
    };

    static constexpr int kNever = INT32_MAX;

    bool WantsAdverts() const override;
    bool LoadsByPrice() const override;
    void OnSourceLoaded() override;

    bool StartShowing();
    AdSource* ChooseNative(std::string_view line, std::string_view lineWhenAbsent) const;
    AdSource* ChooseClassic();
    AdSource* SourceOf(InterstitialADType type) const;
    void AnswerScreen();

    int interstitialAdShowLevel = kNever;
    int interstitialAdFailShowLevel = kNever;
    Callback<bool> OnAdInterstitial_Reward;
    std::optional<RewardInterstitial> asReward;
};
