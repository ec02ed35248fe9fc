// The door board's first opening: the guide window lifts the box button, then the cells with the hand on the marked
// cell for the first merge, then the strip's top level, each above its dark overlay. The board holds the rules of
// the tutorial (where the box's item lands, which drop it takes); this window only shows and puts things back.
#pragma once

#include "game/events/merge/gen1/MergeGuideAlert.h"

class Merge4View;

class Merge4GuideAlert final : public Merge2GuideAlert {
public:
    static constexpr int kMarkedCell = 22; // the hand and the frame of the first merge sit on it

    Ref<Merge4View> board;

    // The first opening, the only guide this window shows for now.
    bool InFirstOpening() const { return !IsClosed() && guideType == 0 && guideStep >= 1; }
    int GuideStep() const { return guideStep; }

    void OnCloseBtn() override;

protected:
    int Generation() const override { return 4; }
    ActivityTheme Theme() const override;

private:
    COMPONENT(Merge4GuideAlert, Merge2GuideAlert);
};
