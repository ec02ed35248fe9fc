#include "game/events/merge/offers/ChainButton.h"

#include "engine/core/Format.h"
#include "game/core/PrefsU.h"
#include "game/home/activity/ActivityButton.h"
#include "game/home/activity/ActivityNode.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

#include <algorithm>

namespace {

constexpr ActivityType kChainBoards[] = {ActivityType::Merge,  ActivityType::Merge2, ActivityType::Merge3,
                                         ActivityType::Merge4, ActivityType::Merge5, ActivityType::Merge6};

}

std::string ChainButton::SeenFlag(std::string_view family, ActivityType board) {
    const int n = int(std::ranges::find(kChainBoards, board) - std::begin(kChainBoards)) + 1;
    return n == 1 ? Format("KOpen{0}Times", family) : Format("KOpen{0}{1}Times", family, n);
}

void ChainButton::MarkSeen(std::string_view family, ActivityType board) { PrefsU::SetInt(SeenFlag(family, board), 1); }

void ChainButton::Refresh(MainSceneUI& ui, ActivityType chain, ActivityType board, std::string_view family, bool shown,
                          void (*tap)()) {
    const Ref<ActivityButton> button = ui.ActivityBtn(chain);
    if (!button) return;
    button->node->SetActive(shown);
    if (!shown) return;
    const ActivityData& data = PlayerData::GetActivityData();
    const Ref<MainSceneUI> screen(&ui);
    if (!button->isInited) button->AddClickListener(Unowned([tap] { tap(); }));
    button->Init(chain, data.GetActivityTheme(board),
                 {button, [screen, button, end = data.GetActivityInfo(chain).EndTime, flag = SeenFlag(family, board)] {
                      const Ref<ActivityNode> node = button ? button->activityNode : nullptr;
                      if (!node) return;
                      node->SetEndLessTime(end, {screen, [screen] {
                                                     if (screen) screen->RefreshActivityBtnVisible();
                                                 }});
                      if (PrefsU::GetInt(flag) == 0)
                          node->ShowRed();
                      else
                          node->HideRed();
                  }});
}
