#include "engine/core/Fault.h"
#include "game/events/ActivityHooks.h"
#include "game/events/card/CardMgr.h"
#include "game/events/card/CardPackItemWithNum.h"
#include "game/events/card/PlayerCardData.h"
#include "game/profile/UserSettingAlert.h"
#include "game/ui/widgets/ButtonEx.h"

bool CardMgr::IsCardGiftCanOpen() {
    NOT_BUILT();
    return false;
}
void CardMgr::CheckCardGiftActivity(bool) { NOT_BUILT(); }

FIELDS(CardPackItemWithNum);

ACTIVITY_NOT_BUILT(ActivityType::CardGift);
