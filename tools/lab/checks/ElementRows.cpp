// Every falling piece that names a row of the element table finds it: the difficulty score of a level reads it.
#include "lab/ContentCheck.h"

#include "engine/core/Enum.h"
#include "engine/core/Fault.h"
#include "game/config/LevelTables.h"
#include "game/level/elements/flex/FlexSprite.h"

CONTENT_CHECK(FlexElementRows) {
    for (const FlexElementType type : EnumValues<FlexElementType>()) {
        const std::string key = FlexSprite::GetFlexElementTypeCfgKey(type);
        if (!key.empty() && !ElementCFG::getVo(key))
            Fault("the falling piece {0}: there is no element row \"{1}\"", type, key);
    }
}
