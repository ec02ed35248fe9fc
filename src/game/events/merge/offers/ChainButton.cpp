/*
 * Draws a gift chain's home button and answers the small questions about its board and pop-ups.
 * Refresh takes the button from the screen, shows or hides it, and hands Init a callback that sets
 * the countdown and the red dot. When the endless chain's countdown ends, TimeUp runs both chains'
 * checks first and the screen is redrawn after them. MarkSeen and that callback share one stored
 * flag, named by SeenFlag.
 */
#include "game/events/merge/offers/ChainButton.h"

#include "engine/core/Format.h"
#include "game/core/EventMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityHooks.h"
#include "game/events/merge/offers/EndlessChain.h"
#include "game/events/merge/offers/VerticalChain.h"
#include "game/home/activity/ActivityButton.h"
#include "game/home/activity/ActivityNode.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>

namespace {

// A chain's time is up: its board's chains are checked in that moment, so that the endless chain closes and the
// vertical one opens in its place, rather than at the home screen's next check.
void TimeUp(ActivityType board) {
    const EndlessChain::Generation* endless = EndlessChain::GenerationOf(board);
    const VerticalChain::Generation* vertical = VerticalChain::GenerationOf(board);
    // The list is walked in order, so the endless chain is checked before the vertical one. A
    // board without a row in either generation table puts None in that place, and a chain with no
    // hooks or no check is passed over.
    for (const ActivityType chain :
         {endless ? endless->chain : ActivityType::None, vertical ? vertical->chain : ActivityType::None})
        if (const ActivityHooks* hooks = ActivityHookTable::Of(chain); hooks && hooks->check) hooks->check();
}

}

std::string ChainButton::SeenFlag(std::string_view family, ActivityType board) {
    // Boards count from 1 and the first carries no number: "Endless" on Merge3 has index 2, so n
    // is 3 and the name is "KOpenEndless3Times", while on Merge it is "KOpenEndlessTimes". The
    // names must stay equal to kEndlessSeenFlags. A type outside kBoards gets index 0 and so
    // shares the first board's flag.
    const int n = int(IndexOf(board)) + 1;
    return n == 1 ? Format("KOpen{0}Times", family) : Format("KOpen{0}{1}Times", family, n);
}

void ChainButton::MarkSeen(std::string_view family, ActivityType board) { PrefsU::SetInt(SeenFlag(family, board), 1); }

bool ChainButton::BoardIsOn(ActivityType board) {
    const ActivityInfo info = PlayerData::GetActivityData().GetActivityInfo(board);
    return info.State != ActivityInfo::kClosed && TimeU::Now() < info.EndTime;
}

bool ChainButton::SecondPopupDue(ActivityType chain, ActivityType board, int64_t from, int64_t to) {
    const ActivityData& data = PlayerData::GetActivityData();
    const int64_t left = data.GetActivityInfo(board).EndTime - TimeU::Now();
    // Exactly one earlier pop-up counts, so neither a chain never shown nor one shown twice is
    // due. With `from` 0 and `to` 3600000, 3599999 left is due, while 3600000 or 0 is not.
    return data.GetActivityInfo(chain).PopupTotalTimes == 1 && left > from && left < to;
}

void ChainButton::Refresh(MainSceneUI& ui, ActivityType chain, ActivityType board, std::string_view family, bool shown,
                          const EventEntryClick& click) {
    const Ref<ActivityButton> button = ui.ActivityBtn(chain);
    if (!button) return;
    button->node->SetActive(shown);
    if (!shown) return;
    const ActivityData& data = PlayerData::GetActivityData();
    // The callbacks outlive this call, so they hold a Ref to the screen and their own copies of
    // `click` and the flag's name, `family` being only a view. The click listener is added only
    // while the button is not inited, so later refreshes do not stack a second one.
    const Ref<MainSceneUI> screen(&ui);
    if (!button->isInited) button->AddClickListener({screen, [screen, click] { screen->OnEventEntryClick(click); }});
    // The vertical chain runs to its board's end and counts down to it, with nothing to do then: its board's own end
    // takes it away. The endless chain's end hands over to the vertical one at once.
    const bool vertical = family == "VerticalEndless";
    const int64_t end = data.GetActivityInfo(vertical ? board : chain).EndTime;
    button->Init(chain, data.GetActivityTheme(board),
                 {button, [screen, button, board, end, vertical, flag = SeenFlag(family, board)] {
                      const Ref<ActivityNode> node = button ? button->activityNode : nullptr;
                      if (!node) return;
                      if (vertical) {
                          node->SetEndLessTime(end);
                      } else {
                          node->SetEndLessTime(end, {screen, [screen, board] {
                                                         TimeUp(board);
                                                         if (!screen) return;
                                                         screen->OnUpdateActiveBtn_WithoutCheck();
                                                         screen->RefreshActivityBtnVisible();
                                                     }});
                      }
                      // The flag is read when the callback runs, not when Refresh does, so a
                      // MarkSeen made in between is respected.
                      if (PrefsU::GetInt(flag) == 0)
                          node->ShowRed();
                      else
                          node->HideRed();
                  }});
}

void ChainButton::CountPopup(std::string_view event) { EventMgr::RuvEvent2(event, "K1", "Popup"); }

void ChainButton::PreloadTemplate(const std::string& key) {
    if (!key.empty()) UIMgr::Instance()->PreLoadUI(key);
}
