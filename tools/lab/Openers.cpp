#include "lab/Openers.h"

#include "engine/core/Enum.h"
#include "engine/core/Strings.h"
#include "engine/scene/Template.h"
#include "game/events/merge/MergeOffers.h"
#include "game/events/merge/gen1/MergeEntry.h"
#include "game/events/merge/offers/EndlessChain.h"
#include "game/events/merge/offers/VerticalChain.h"
#include "game/home/MainScene.h"
#include "game/home/PopupEntry.h"
#include "game/home/activity/ActivityButton.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"

namespace {

// Its home button and its pop-up.
Openers::WayIn FromHome(MainScene& scene, ActivityType type) {
    Openers::WayIn way{.type = type};
    if (const Ref<ActivityButton> button = scene.mainSceneUI->ActivityBtn(type)) {
        way.hasButton = true;
        // A button the cap hides is reached by turning its column with the column's "more" button.
        way.buttonShown = button->isInited && button->node &&
                          (button->node->ActiveSelf() || scene.mainSceneUI->ReachedByTurningItsColumn(button->node));
    }
    if (const ActivityPopupKind* popup = ActivityPopups::Of(type); popup && popup->check) {
        way.hasPopup = true;
        // A condition marks the visit as it answers, so that the queue asks it once; the mark is put back.
        bool& mark = scene.VisitFlag(type);
        const bool marked = mark;
        mark = false;
        way.popupDue = popup->check(scene);
        mark = marked;
    }
    return way;
}

bool IsOpen(ActivityType type) { return PlayerData::GetActivityData().IsActivityOpening(type); }

// The chain's board, and the chains of that board that take each other's place: the endless one and the tower.
struct Chains {
    ActivityType board = ActivityType::None, endless = ActivityType::None, tower = ActivityType::None;
};

Chains ChainsOf(ActivityType chain) {
    if (const EndlessChain::Generation* g = EndlessChain::GenerationOf(chain); g && g->chain == chain) {
        const VerticalChain::Generation* v = VerticalChain::GenerationOf(g->board);
        return {g->board, chain, v ? v->chain : ActivityType::None};
    }
    if (const VerticalChain::Generation* v = VerticalChain::GenerationOf(chain); v && v->chain == chain)
        return {v->board, v->endless, chain};
    return {};
}

// The board's window, as its template stands, has the gift button that it shows for this chain now: the tower's
// while the tower runs, else the endless chain's.
bool BoardShowsButtonOf(const Chains& chains, ActivityType chain) {
    const bool tower = chains.tower != ActivityType::None && IsOpen(chains.tower);
    if ((chain == chains.tower) != tower) return false;
    // The board's content is fetched before its button at home opens it; without it the board shows nothing.
    const std::string path = "Assets/Res/" + MergeEntry::BoardWindowOf(chains.board).key();
    if (!ResU::Exists(path)) return false;
    const Ref<Node> root = Template::Load(path).Root();
    return root && root->FindDescendant(tower ? "vEndlessBtn" : "endlessBtn");
}

}

std::vector<Openers::WayIn> Openers::Unreachable() {
    const Ref<MainScene> scene = MainScene::Instance();
    if (!scene || !scene->mainSceneUI) return {};
    scene->mainSceneUI->OnUpdateActiveBtn_WithoutCheck();
    std::vector<WayIn> unreachable;
    for (const ActivityType type : EnumValues<ActivityType>()) {
        if (type == ActivityType::None || PlayerData::GetActivityData().IsActivityClosed(type)) continue;
        WayIn way = FromHome(*scene, type);
        if (way.buttonShown || way.popupDue) continue;
        if (const Chains chains = ChainsOf(type); chains.board != ActivityType::None) {
            way.board = chains.board;
            const WayIn board = FromHome(*scene, chains.board);
            way.boardReached =
                !PlayerData::GetActivityData().IsActivityClosed(chains.board) && (board.buttonShown || board.popupDue);
            way.boardButton = BoardShowsButtonOf(chains, type);
            // The window without boxes sells the endless chain while it runs, else the tower.
            way.outOfBoxes = MergeOffers::GetBoxTipsBoardOf(type) == chains.board &&
                             (type == chains.endless || !IsOpen(chains.endless));
            if (way.boardReached && (way.boardButton || way.outOfBoxes)) continue;
        }
        unreachable.push_back(way);
    }
    return unreachable;
}

std::string Openers::Describe(const std::vector<WayIn>& ways) {
    std::string text;
    for (const WayIn& way : ways) {
        text +=
            Format("{0}: {1}, and {2}", way.type, way.hasButton ? "its home button is hidden" : "it has no home button",
                   way.hasPopup ? "its pop-up is not due" : "it has no pop-up");
        if (way.board != ActivityType::None)
            text += !way.boardReached                     ? Format("; its board {0} has no way in", way.board)
                    : !way.boardButton && !way.outOfBoxes ? Format("; its board {0} sells it nowhere now", way.board)
                                                          : "";
        text += "\n";
    }
    return text;
}
