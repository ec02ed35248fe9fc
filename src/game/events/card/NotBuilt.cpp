#include "engine/core/Fault.h"
#include "game/events/ActivityHooks.h"
#include "game/events/card/CardMgr.h"
#include "game/events/card/PlayerCardData.h"
#include "game/events/card/RequestCardWithSelectionAlert.h"
#include "game/events/card/SendCardConfirmAlert.h"
#include "game/events/card/ShowBadgeAlert.h"
#include "game/events/card/TeamChatCardItem.h"
#include "game/profile/UserSettingAlert.h"
#include "game/ui/widgets/ButtonEx.h"

void CardMgr::ShowReceiveCard() { NOT_BUILT(); }
bool CardMgr::IsCardGiftCanOpen() {
    NOT_BUILT();
    return false;
}
void CardMgr::CheckCardGiftActivity(bool) { NOT_BUILT(); }

FIELDS(ShowBadgeAlert);
void ShowBadgeAlert::Preload(int, ResQueue&) { NOT_BUILT(); }
void ShowBadgeAlert::Init(int, Ref<UserSettingAlert>, Callback<>) { NOT_BUILT(); }

ACTIVITY_NOT_BUILT(ActivityType::CardGift);

FIELDS(TeamChatCardItem, OPTIONAL(SendBtn), OPTIONAL(CompleteTran));
void TeamChatCardItem::Init(const CardRequest&, const std::string&, bool, Callback<>) { NOT_BUILT(); }
void TeamChatCardItem::UpdateInfo() { NOT_BUILT(); }
void TeamChatCardItem::Refresh() { NOT_BUILT(); }
void TeamChatCardItem::RemoveListener() { NOT_BUILT(); }
FIELDS(SendCardConfirmAlert);
void SendCardConfirmAlert::Preload(int, ResQueue&) { NOT_BUILT(); }
void SendCardConfirmAlert::Init(int, const TeamMemberData&, Callback<>, bool) { NOT_BUILT(); }
FIELDS(RequestCardWithSelectionAlert);
void RequestCardWithSelectionAlert::Preload(ResQueue&) { NOT_BUILT(); }
