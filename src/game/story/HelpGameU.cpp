/*
 * Decides when the new-player guides of the decoration story are due and starts them. The
 * predicates read the story record's guide step and red points, and the table ties each forced
 * guide to its step, its predicate and its id. TriggerGuide goes from step to table entry to
 * config row and hands that row to GuideMgr, while GuideClick counts taps for the same ids.
 */
#include "game/story/HelpGameU.h"
#include "game/story/StoryU.h"

#include "game/config/StoryTables.h"
#include "game/core/DebugEx.h"
#include "game/core/EventMgr.h"
#include "game/level/tutorial/GuideMgr.h"
#include "game/player/PlayerData.h"
#include "game/story/HelpGameNewTempFixedData.h"

using StoryU::kAreaParticleSound;
using StoryU::Record;
using StoryU::TasksOf;

namespace {

// isDue is a plain function pointer, so TriggerGuide asks it at the moment of the call and the
// table itself holds no state.
struct ForcedGuide {
    HelpGameGuideStep step;
    bool (*isDue)();
    std::string_view log;
    int guideId;
};

// GuideClick repeats these ids, so a guide added here needs its id there too or its taps go
// uncounted.
const ForcedGuide kForcedGuides[] = {
    {HelpGameGuideStep::HelpGameGuideStep_3, HelpGameU::HasNewUserGuideStep3, "第1关 强制进关引导", 1036},
    {HelpGameGuideStep::HelpGameGuideStep_4, HelpGameU::HasNewUserGuideStep4, "第1关通过后 强制进装修引导 - 引导装修",
     1037},
    {HelpGameGuideStep::HelpGameGuideStep_5, HelpGameU::HasNewUserGuideStep5,
     "第10关通过后 强制进装修引导 - 引导一键装修", 1038},
};

}

bool HelpGameU::HasNewUserHelpGameGuide() { return int(Record().mGuideStep) <= 1 && Record().GetRedPointCount() > 0; }
bool HelpGameU::HasNewUserGuideStep3() { return int(Record().mGuideStep) < 3; }
bool HelpGameU::HasNewUserGuideStep4() { return int(Record().mGuideStep) <= 2 && Record().GetRedPointCount() > 0; }
bool HelpGameU::HasNewUserGuideStep5() { return HasNewUserGuideStep4(); }

void HelpGameU::TriggerGuide(HelpGameGuideStep step) {
    for (const ForcedGuide& guide : kForcedGuides) {
        if (guide.step != step) continue;
        // A step has one entry at most, so a guide that is not due ends the search.
        if (!guide.isDue()) return;
        DebugEx::LogError(guide.log);
        const GuideVo* row = nullptr;
        for (const GuideVo& each : GuideCFG::Rows()) {
            if (each.Id == guide.guideId) {
                row = &each;
                break;
            }
        }
        if (!row) return;
        if (GuideMgr::TriggerSpecialGuide(*row)) {
            // Counted after GuideMgr accepts the guide, so a refused one leaves no "Show" event.
            EventMgr::RuvEvent2("New_Guide", "K7", Format("Show_{0}", PlayerData::MaxUnlockLevelId()));
        } else {
            DebugEx::LogError(Format("强引导触发失败：检测 Id:{0}", guide.guideId));
        }
        return;
    }
}

void HelpGameU::GuideClick(int guideVoId) {
    if (guideVoId != 1036 && guideVoId != 1037 && guideVoId != 1038) return;
    EventMgr::RuvEvent2("New_Guide", "K7", Format("Click_{0}", PlayerData::MaxUnlockLevelId()));
}

void HelpGameNewTempFixedData::FixedData() {
    HelpGameData& record = Record();
    if (record.mCurrentHelpSceneId == 1 && record.IsCurSceneHadDecoratedFinished(-1)) record.UnlockNewHelpScene();
}
