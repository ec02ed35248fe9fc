// A mission fed by an event shows that event's icon in the look the event wears: each look of each such event has its
// icon among the missions' pictures, or the mission windows stop on the missing one.
#include "lab/ContentCheck.h"

#include "engine/core/Format.h"
#include "game/config/MissionTables.h"
#include "game/events/mission/MissionU.h"
#include "game/resources/ResU.h"
#include "game/resources/download/ActivityContent.h"

CONTENT_CHECK(MissionIcons) {
    for (const MissionVo& row : MissionCFG::Rows()) {
        const ActivityContent* content =
            row.ActivityId > 0 ? ActivityContent::Of(ActivityType{row.ActivityId}) : nullptr;
        for (const ActivityTheme theme : content ? content->themes : std::vector{ActivityTheme::None})
            ContentCheck::ExpectAsset(
                ResU::GetLoadSpriteFromAtlasPath(MissionU::kIconAtlas, MissionU::GetActivityThemeMissionIcon(
                                                                           row.ActivityId, theme, row.MissionIcon)),
                Format("mission {0} in the look {1}", row.Id, EnumName(theme)));
    }
}
