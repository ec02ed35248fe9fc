// Players with the propeller in place of the plane see pictures of their own on the plane's task and mission, on the
// win streak's boxes and on the event's icon: each must be there, or the window that shows it stops on it.
#include "lab/ContentCheck.h"

#include "engine/core/Format.h"
#include "game/level/specials/PropellerTempConfigSet.h"
#include "game/resources/ResU.h"

CONTENT_CHECK(PropellerPictures) {
    ContentCheck::ExpectAsset(ResU::GetLoadSpriteFromAtlasPath("NewFriendTask", PropellerTempConfigSet::kTaskIcon),
                              "the propeller players' new player's task");
    ContentCheck::ExpectAsset(
        ResU::GetLoadSpriteFromAtlasPath("Mission_Icon_remote", PropellerTempConfigSet::kMissionIcon),
        "the propeller players' mission");
    for (const bool small : {true, false})
        ContentCheck::ExpectAsset(ResU::PropellerIconPath(small), "the propeller players' booster in the shops");
    for (const ResU::PropellerSprite& sprite : ResU::kPropellerSprites)
        ContentCheck::ExpectAsset(ResU::GetLoadSpriteFromNotAtlasPath(sprite.folder, sprite.propellerName),
                                  Format("the propeller players' {0}", sprite.name));
}
