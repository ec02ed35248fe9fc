/*
 * Shows one goal and holds at most one loaded sprite path: a later Fill gives back the path before
 * it, and OnDestroy the last.
 */
#include "game/level/flow/start/StartGoal.h"

#include "engine/render/Image.h"
#include "game/core/PathU.h"
#include "game/resources/ResU.h"
#include "game/ui/text/TextLabelEx.h"

FIELDS(StartGoal, REQUIRED(goalIcon), REQUIRED(goalNum));

void StartGoal::Fill(const LevelTarget& levelTarget) {
    // Empty until the first Fill, when there is nothing to give back.
    if (!sprPath.empty()) ResU::UnloadAsset(sprPath);
    sprPath =
        ResU::LoadSpriteFromNotAtlas(goalIcon, "ElementCollectTarget", PathU::ToStringByCatch(levelTarget.collectType));
    goalNum->SetTextStr(std::to_string(levelTarget.RealCollectCount()));
}

void StartGoal::OnDestroy() {
    if (!sprPath.empty()) ResU::UnloadAsset(sprPath);
}
