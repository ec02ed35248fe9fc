// The rewarded unit: every advert that a player chooses to watch.
#pragma once

#include "game/ads/units/FullScreenAD.h"
#include "game/config/RewardConfig.h"

class RVAD final : public FullScreenAD {
public:
    RVAD();

    void PreInit() override;
    // A new player's first load does not wait.
    void InitAd(bool isNew) { CreateSources(!isNew); }
    // A negative wait is the usual one.
    bool ShowVideoAd(const Callback<bool>& actionEnd, float nextLoadWaitTime);
    void RefreshNextWaitTime();

    // There is an advert to show where there was none.
    Event<> OnAdVideo_LoadSuccess;
    RewardConfigSet startLevelAdRewards;

private:
    bool LoadsByPrice() const override { return true; }
    void OnSourceLoaded() override;
    void OnSlotExpired() override { bHadLoaded = IsLoaded(); }

    AdSource* ChooseNative(std::string_view line, std::string_view lineWhenAbsent);
    AdSource* ChooseClassic();

    bool bHadLoaded = false;
};
