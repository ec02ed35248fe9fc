/*
 * Runs one routine, Grow, over the cells that SetScope gathered, so SetScope must be called before
 * Show. The same list goes to the callback by reference and then to the observers, so what the
 * callback removes is not announced.
 */
#include "game/level/elements/flex/cotton_candy_maker/GenCommonAni.h"

#include "engine/render/Groups.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/core/ObserverMgr.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/logic/ILevelLogic.h"

FIELDS(GenCommonAni, REQUIRED(root), REQUIRED(group), FIELD(curve), FIELD(delayTime), FIELD(curveTime));

namespace {
constexpr float kFadeTime = 0.35f;
} // namespace

void GenCommonAni::SetScope(int tileIndex, int rowScope, int colScope, GenAnimCall call, int sortingOrder,
                            std::string key) {
    if (!ILevelLogic::Instance()) return;
    genIndexList = GroundSpriteU::GetScopeListToGenGround(tileIndex, rowScope, colScope);
    genAnimCall = std::move(call);
    eventKey = std::move(key);
    group->SetSortingOrder(sortingOrder);
}

void GenCommonAni::Show() {
    // Covers the whole routine: 0.1 + 0.5 = 0.6 s with the default times.
    ILevelLogic::AddWaitCalmTime(delayTime + curveTime);
    StartRoutine(Grow());
}

Routine GenCommonAni::Grow() {
    co_await Seconds(delayTime);
    // Called while the root still has its full size, so that children can be placed by world
    // position; only then is it shrunk to 0.
    if (genAnimCall) genAnimCall(genIndexList, root);
    root->SetLocalScale(0);
    Tween::Scale(root, 1, curveTime).SetEase(curve);
    // Gathered after the callback, so the pictures it added fade in too.
    for (const Ref<SpriteRenderer>& sprite : root->GetComponentsInChildren<SpriteRenderer>(true)) {
        // The colour is read before the alpha is cleared, as it is the target of the fade.
        Color color = sprite->GetColor();
        sprite->SetAlpha(0);
        Tween::Tint(sprite, color, kFadeTime);
    }
    co_await Seconds(curveTime);
    ObserverMgr::notifyObserver(eventKey, genIndexList);
    Destroy(node);
}
