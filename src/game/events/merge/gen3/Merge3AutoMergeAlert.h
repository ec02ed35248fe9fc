// The farm's automatic merge, activated once a run: free the very first time, afterwards for an advert or coins.
#pragma once

#include "game/events/merge/MergeAutoMergeAlert.h"

class Merge3View;

class Merge3AutoMergeAlert final : public MergeAutoMergeAlert {
public:
    static constexpr char kPrefKeyAutoMergeHandShown[] = "Merge3AutoMergeHandShown";

    void Init(Ref<Merge3View> board);

protected:
    bool FreeConsumed() const override;
    void ConsumeFree() override;
    std::string_view EventName() const override { return "DadarEvod"; }
    std::string_view HandShownKey() const override { return kPrefKeyAutoMergeHandShown; }
    void OnActivated() override;
    ActivityType Board() const override { return ActivityType::Merge3; }

private:
    Ref<Merge3View> merge3View;

    COMPONENT(Merge3AutoMergeAlert, MergeAutoMergeAlert);
};
