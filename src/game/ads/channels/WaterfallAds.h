// Walks a list of units for one advert. Each failure moves on by one, and a success starts again from the top.
// It never retries by itself: its caller says when to Load again.
#pragma once

#include "game/ads/channels/BaseAds.h"

namespace MyAds {

class WaterfallAds final : public Object {
public:
    WaterfallAds(AdFormat format, std::vector<RecordAdsIdData> ids, const BaseAdsEvent& adsEvent);

    void Load();
    // A load left unanswered too long gives way to the next unit, as Load would find it.
    void MoveOnFromAHungLoad();
    bool IsLoad() const { return ads && ads->IsLoad(); }
    bool IsLoading() const { return ads && ads->IsLoading(); }
    bool IsExpired() const { return ads && ads->IsExpired(); }
    bool IsShowing() const { return ads && ads->IsShowing(); }
    int Heigh() const { return ads ? ads->Height() : 0; }
    // False without an advert.
    bool Show(float delay);
    void Hide();
    // Drops the advert and returns to the top of the list.
    void Destroy();
    void DestroyOnly() { ads = nullptr; }

private:
    void SetAdsEvent(const BaseAdsEvent& callers);
    bool IsStale();
    bool HasWaitedTooLong();
    std::string_view Name() const;

    AdFormat format;
    std::vector<RecordAdsIdData> adsIdList;
    std::shared_ptr<BaseAdsEvent> recordEvent;
    std::unique_ptr<BaseAds> ads;
    int index = 0;
    int recordIndex = 0;
    // When the load began, by the device's clock.
    int64_t recordDateTime = 0;
};

}
