// The small pop-ups of rewards that were just granted, and the card packs that they hold.
#include "engine/render/Canvas.h"
#include "game/core/ObserverMgr.h"
#include "game/events/card/CardMgr.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/tips/PopRewards.h"

namespace {

using Shower = std::function<void(Ref<PopRewards>)>;

// Makes the pop-up under `obj` at `pos` and lets `show` fill it; `failed` runs when it does not come.
std::string MakePopUp(Ref<Node> obj, Vec3 pos, Shower show, Callback<> failed = {}) {
    // Without a parent nothing is loaded and neither callback runs; the caller gets an empty path.
    if (!obj) return {};
    const auto arrived = [pos, show, failed](const std::string& path, Ref<Node> made) {
        const Ref<PopRewards> popUp = made ? made->GetComponent<PopRewards>() : nullptr;
        if (!popUp) {
            // Reached when the prefab did not load or carries no PopRewards. Callers that pass no
            // `failed` come through here too, so an empty Callback has to be callable.
            failed();
            return ResU::UnloadAsset(path);
        }
        // The position is set before `show`, so that the pop-up already stands in its place when
        // its Show method runs.
        made->SetPosition(pos);
        show(popUp);
    };
    return ResU::Instantiate(RewardU::kPopRewardsPath, obj, Unowned(arrived));
}

}

namespace RewardU {

std::string PopUpRewards(std::string_view rewardStr, Ref<Node> obj, Vec3 pos, float offset2, float offset3,
                         bool isNeedUnload) {
    // Tested before the mask is raised. MakePopUp would return for a null parent without running
    // hideMask, and the mask would stay up.
    if (!obj) return {};
    ObserverMgr::notifyObserver("ShowBattlePassMask");
    // An owned copy, since the text is parsed only when the prefab arrives and the caller's view
    // may be gone by then.
    const std::string text(rewardStr);
    const Callback<> hideMask = Unowned([] { ObserverMgr::notifyObserver("HideBattlePassMask"); });
    // A pop-up that never comes must not leave the pass's mask over it.
    return MakePopUp(
        obj, pos,
        [=](Ref<PopRewards> popUp) {
            const RewardConfigSet rewards = RewardConfigSet::ParseStr(text);
            popUp->ShowPopup1(rewards, offset2, offset3, isNeedUnload, 1);
            // Without a card pack the mask goes at once. With one it stays until the pack window
            // has been asked for, and hideMask is then handed on to the check for completed decks.
            if (!CardMgr::HaveCardPackReward(rewards)) return hideMask();
            PlayOpenCardPack(rewards, Unowned([hideMask] { CardMgr::Instance()->CheckCompleteDeckNotify(hideMask); }));
        },
        hideMask);
}

// Raises no mask, and hands the rewards to PlayOpenCardPack without first looking for a card pack.
std::string PopUpRewards(const RewardConfigSet& rewards, Ref<Node> obj, Vec3 pos, float offset2, float offset3,
                         bool isNeedUnload) {
    return MakePopUp(obj, pos, [=](Ref<PopRewards> popUp) {
        popUp->ShowPopup1(rewards, offset2, offset3, isNeedUnload, 1);
        PlayOpenCardPack(rewards);
    });
}

// Differs from PopUpRewards for a set only in the layout, ShowPopup4.
std::string PopUpRewards_WeekGift(const RewardConfigSet& rewards, Ref<Node> obj, Vec3 pos, float offset2, float offset3,
                                  bool isNeedUnload) {
    return MakePopUp(obj, pos, [=](Ref<PopRewards> popUp) {
        popUp->ShowPopup4(rewards, offset2, offset3, isNeedUnload, 1);
        PlayOpenCardPack(rewards);
    });
}

std::string PopUpSingleReward(const RewardConfig& reward, Ref<Node> obj, Vec3 pos, float offsetY, bool isNeedUnload,
                              float scale) {
    return MakePopUp(obj, pos, [=](Ref<PopRewards> popUp) {
        popUp->ShowSinglePopup(reward, offsetY, isNeedUnload, scale);
        // Picks the overload for one reward, which waits a fixed 0.75 seconds and has no
        // callbacks.
        PlayOpenCardPack(reward);
    });
}

std::string PopUpRewards2(const RewardConfigSet& rewards, Ref<Node> obj, Vec3 pos, float offset2, float offset3,
                          float offsetY, bool isNeedUnload, float scale, bool overrideOrder, Callback<> endCallback) {
    return MakePopUp(
        obj, pos,
        [=](Ref<PopRewards> popUp) {
            // Done before ShowPopup2, so that the pop-up is already sorted with its parent's
            // canvas when it is filled.
            if (!overrideOrder)
                if (const Ref<Canvas> canvas = popUp->node->GetComponent<Canvas>()) canvas->SetOverrideSorting(false);
            popUp->ShowPopup2(rewards, offset2, offset3, offsetY, isNeedUnload, scale);
            // The empty argument is the callback for the showing; endCallback goes in as the one
            // for the end. It is also the failure callback below, so a prefab that does not come
            // still ends the caller's wait.
            PlayOpenCardPack(rewards, {}, endCallback);
        },
        endCallback);
}

// The offsets are passed through, but the scale is fixed at 1; PopUpRewards2 lets the caller
// choose it.
std::string PopUpRewards3(const RewardConfigSet& rewards, Ref<Node> obj, Vec3 pos, float offset2, float offset3,
                          float offsetY, bool isNeedUnload) {
    return MakePopUp(obj, pos, [=](Ref<PopRewards> popUp) {
        popUp->ShowPopup3(rewards, offset2, offset3, offsetY, isNeedUnload, 1);
        PlayOpenCardPack(rewards);
    });
}

std::string PopUpBoxRewards(const RewardConfigSet& rewards, Ref<Node> obj, Vec3 pos, float offset2, float offset3,
                            float offsetY, bool isNeedUnload, float scale) {
    return MakePopUp(obj, pos, [=](Ref<PopRewards> popUp) {
        popUp->ShowBoxPopup(rewards, offset2, offset3, offsetY, isNeedUnload, scale);
        PlayOpenCardPack(rewards);
    });
}

std::string PopUpBoxRewards2(const RewardConfigSet& rewards, Ref<Node> obj, Vec3 pos, float offset2, float offset3,
                             float offsetY, bool isNeedUnload, float scale, bool isOpenCardPack,
                             Callback<> endCallback) {
    return MakePopUp(
        obj, pos,
        [=](Ref<PopRewards> popUp) {
            popUp->ShowBoxPopup(rewards, offset2, offset3, offsetY, isNeedUnload, scale);
            // When the packs are not to be opened, endCallback runs as soon as ShowBoxPopup has
            // returned, without waiting for the pop-up to go.
            if (isOpenCardPack)
                PlayOpenCardPack(rewards, {}, endCallback);
            else
                endCallback();
        },
        endCallback);
}

}
