#include "game/events/merge/gen6/Merge6Windows.h"

#include "engine/render/Image.h"
#include "game/config/MergeTables.h"
#include "game/core/AlertName.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/MergeU.h"
#include "game/resources/ResU.h"
#include "game/ui/windows/UIMgr.h"

#include <utility>

FIELDS(Merge6GeneratorUnlockAlert, FIELD(_generatorIconImg), FIELD(FoodIconImgs), FIELD(_closeBtn));

void Merge6GeneratorUnlockAlert::Open(int generatorId, Callback<> closeCallback) {
    std::array<int, 3> foods{};
    const Ref<UIMgr> ui = UIMgr::Instance();
    if (!ui || !ActivityMgr::TryGetMerge6FirstThreeFoodIdsForGenerator(generatorId, foods)) {
        if (closeCallback) closeCallback();
        return;
    }
    ui->ShowAlert<Merge6GeneratorUnlockAlert>(
        AlertName::Alert_Merge6GeneratorUnlock(),
        // The stage display's callback keeps its own owner: it runs only while that lives.
        Unowned([generatorId, foods, closeCallback](Ref<Merge6GeneratorUnlockAlert> window) {
            if (window) window->Init(generatorId, {foods.begin(), foods.end()}, closeCallback);
        }),
        {.openAnimation = 1, .showBlackBgType = 1});
}

void Merge6GeneratorUnlockAlert::Init(int generatorId, const std::vector<int>& foodIds, Callback<> closeCallback) {
    _closeCallback = std::move(closeCallback);
    const std::string atlas = MergeU::GetMerge6AtlasName();
    if (const Merge6ItemVo* row = Merge6ItemCFG::getVo(generatorId); row && _generatorIconImg)
        ResU::LoadSpriteFromAtlas(_generatorIconImg, atlas, row->Icon, {}, true);
    for (size_t i = 0; i < std::min(foodIds.size(), FoodIconImgs.size()); ++i) {
        const Merge6ItemVo* food = foodIds[i] > 0 ? Merge6ItemCFG::getVo(foodIds[i]) : nullptr;
        if (food && FoodIconImgs[i]) ResU::LoadSpriteFromAtlas(FoodIconImgs[i], atlas, food->Icon, {}, true);
    }
}

void Merge6GeneratorUnlockAlert::OnCloseBtn() {
    BaseAlert::OnCloseBtn();
    if (Callback<> done = std::exchange(_closeCallback, {})) done();
}
