// The weekend gift: its window (the look's character and the tier's offer card) and its banner in the life store and
// the out-of-moves window, with the pack's coins, boosters and lives.
#pragma once

#include "game/events/gifts/GiftBanner.h"
#include "game/events/gifts/GiftCardAlert.h"

class TextLabelEx;
class Text_Time;

inline constexpr GiftSeriesNames kWeekendGiftSeries{"WeekendGift", "Sale_", ActivityType::WeekendGift};

class WeekendGiftAlert final : public GiftCardAlert {
public:
    static void PreLoad(ResQueue* queue);
    // Opens the look's window with its assets queued first.
    static void Open();
    // Checks the series first, then names the tier on sale.
    ActivityType activityType() const override;

protected:
    const GiftSeriesNames& Series() const override { return kWeekendGiftSeries; }
    ActivityType CheckAndGetRunning() const override;
    IapProduct* ProductOf(ActivityType tier) const override;
    std::string RoleToShow() const override;
    Step ReopenStep() const override;

private:
    COMPONENT(WeekendGiftAlert, GiftCardAlert);
};

class WeekendGiftBanner final : public GiftOfferBanner {
public:
    Ref<Node> _colorGo, _bombGo, _rowGo, _hammerGo, _arrowGo, _cannonGo, _exchangeGo;
    Ref<TextLabelEx> _lifeTxt, _colorTxt, _bombTxt, _rowTxt, _hammerTxt, _arrowTxt, _cannonTxt, _exchangeTxt;

    ActivityType activityType() const override { return ActivityType::WeekendGift; }

protected:
    const GiftSeriesNames& Series() const override { return kWeekendGiftSeries; }
    ActivityType RunningTier() const override;
    void OnSold(const Payload& payload) override;
    void OnPaySuccess(const Payload& payload) override;
    void OnStart() override;

private:
    void Init();
    COMPONENT(WeekendGiftBanner, GiftOfferBanner);
};
