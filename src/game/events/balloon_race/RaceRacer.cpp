/*
 * Fills a racer's avatar and name from one id: negative means the player's own data, anything else
 * a PlayerName row.
 */
#include "game/events/balloon_race/RaceRacer.h"

#include "game/config/PlayerTables.h"
#include "game/player/PlayerData.h"
#include "game/profile/UserAvatar.h"

namespace RaceRacer {

void ShowFace(UserAvatar& avatar, UserName& name, int robotId) {
    if (robotId < 0) {
        avatar.Init(PlayerData::HeadIconId(), PlayerData::HeadBorderId(), 0, -99);
        name.Init(PlayerData::NameStyleId(), PlayerData::NameStr().empty() ? "Player" : PlayerData::NameStr());
    } else if (const PlayerNameVo* row = PlayerNameCFG::getVo(robotId)) {
        avatar.Init(row->Head, row->Border, 0, -99);
        name.Init(row->NameStyle, row->Name);
    } else {
        avatar.Init(-1, -1, 0, -99);
        name.Init(-1, "");
    }
    // Comes last because it works on the text that one of the branches has just set.
    name.AddTextEllipsis("...");
}

}
