// The digging board's automatic merge, activated once a dig: free the very first time a player meets it, afterwards
// for an advert or coins.
#pragma once

#include "game/events/merge/MergeAutoMergeAlert.h"

class Merge5View;

class Merge5AutoMergeAlert final : public MergeAutoMergeAlert {
public:
    static constexpr char kPrefKeyAutoMergeHandShown[] = "Merge5AutoMergeHandShown";

    void Init(Ref<Merge5View> board);

protected:
    bool FreeConsumed() const override;
    void ConsumeFree() override;
    std::string_view EventName() const override { return "MergeDig"; }
    std::string_view HandShownKey() const override { return kPrefKeyAutoMergeHandShown; }
    void OnActivated() override;
    ActivityType Board() const override { return ActivityType::Merge5; }

private:
    Ref<Merge5View> merge5View;

    COMPONENT(Merge5AutoMergeAlert, MergeAutoMergeAlert);
};
