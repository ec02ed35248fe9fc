/*
 * Lists the fields of the home screen's row types in the order of their structs, with spellings
 * such as PurchaseLimt and Vaule kept as declared there.
 */
#include "game/config/HomeTables.h"

FIELDS(ActivityListVo, FIELD(Id), FIELD(Template), FIELD(Priority), FIELD(QuitPriority), FIELD(ShowTiming),
       FIELD(JoinType), FIELD(StartType), FIELD(StartLevel), FIELD(StartLimit), FIELD(Duration), FIELD(StartInterval),
       FIELD(StartTime), FIELD(EndTime), FIELD(PurchaseLimt), FIELD(NotOpenTime), FIELD(GiftType), FIELD(GiftOrder),
       FIELD(Theme), FIELD(Parameter), FIELD(NeedInternet), FIELD(ActivityType));
// Has no numeric id: the node's name comes first, a text like the Id of AdsVo.
FIELDS(ActivityLayoutVo, FIELD(NodeName), FIELD(Layout), FIELD(Priority), FIELD(HidePriority));
FIELDS(AutoPopupAlertVo, FIELD(Id), FIELD(checkOrder), FIELD(displayOrder), FIELD(isMandatory), FIELD(skipPreCheck),
       FIELD(isLimitedByPopNum), FIELD(needForbidClick));
FIELDS(AdsVo, FIELD(Id), FIELD(ShowLevel), FIELD(IsRemovale), FIELD(Caps), FIELD(Rewards), FIELD(CoolDown),
       FIELD(Vaule));
