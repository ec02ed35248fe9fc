// The tables behind what the home screen offers: live events, their buttons, pop-ups and adverts.
#pragma once

#include "game/config/BaseCFG.h"

struct ActivityListVo {
    int Id = 0;              // event id, equal to the event's ActivityType value
    std::string Template;    // the event's object template name
    int Priority = 0;        // order among events
    int QuitPriority = 0;    // 1 or more
    std::string ShowTiming;  // pop-up timings joined by "|"
    int JoinType = 0;        // 1: the event's end is the moment the player joins it plus Duration hours
    std::string StartType;   // open conditions joined by "|", all of which must hold
    int StartLevel = 0;      // the highest unlocked level from which it opens
    int StartLimit = 0;      // 1 or more: the event opens at most this many times
    int Duration = 0;        // hours
    int StartInterval = 0;   // hours
    std::string StartTime;   // dates, weekdays or levels, as the open conditions need
    std::string EndTime;     // the matching ends
    int PurchaseLimt = 0;    // purchase limit
    std::string NotOpenTime; // a start and an end date-time text joined by "|"
    int GiftType = 0;
    int GiftOrder = 0;
    std::string Theme;     // windows of "theme,start,end" joined by "|"
    std::string Parameter; // event-specific setting read by the event's own module
    int NeedInternet = 0;  // above 0
    int ActivityType = 0;  // event type
    RECORD(ActivityListVo);
};
struct ActivityListCFG : MapCFG<ActivityListCFG, ActivityListVo> {};

struct ActivityLayoutVo {
    std::string NodeName;
    int Layout = 0;       // 1: left column; 2: right column
    int Priority = 0;     // position within its column, ascending (top first)
    int HidePriority = 0; // second key of the content download queue, in descending order
    RECORD(ActivityLayoutVo);
};
struct ActivityLayoutCFG : MapCFG<ActivityLayoutCFG, ActivityLayoutVo> {};

struct AutoPopupAlertVo {
    int Id = 0;                // pop-up entry type (a PopupEntryType value)
    int checkOrder = 0;        // position of the entry in the order in which entries are examined
    int displayOrder = 0;      // position of the entry in the order in which marked entries are shown
    int isMandatory = 0;       // non-zero
    int skipPreCheck = 0;      // non-zero: the entry's pre-check is skipped
    int isLimitedByPopNum = 0; // non-zero
    int needForbidClick = 0;   // non-zero
    RECORD(AutoPopupAlertVo);
};
struct AutoPopupAlertCFG : MapCFG<AutoPopupAlertCFG, AutoPopupAlertVo> {};

struct AdsVo {
    std::string Id; // placement name
    int ShowLevel = 0;
    bool IsRemovale = false; // removable flag
    int Caps = 0;            // how many times a day the placement may be used
    std::string Rewards;     // reward of the placement in the reward-string form
    int CoolDown = 0;
    int Vaule = 0; // AdsLevelCoins: the coin multiplier; AdsFailLevel1: plays before the offer
    RECORD(AdsVo);
};
struct AdsCFG : MapCFG<AdsCFG, AdsVo> {};
