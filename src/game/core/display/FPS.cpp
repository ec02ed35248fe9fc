/*
 * Counts frames and real time in development mode, and shows their quotient whenever the interval
 * has run out.
 */
#include "game/core/display/FPS.h"

#include "engine/text/Label.h"
#include "game/core/DebugMgr.h"
#include "game/core/NumberU.h"

FIELDS(FPS, FIELD(updateTimeT), FIELD(canvas), REQUIRED(fpsText));

void FPS::OnStart() {
    if (canvas && !DebugMgr::IsDevMode()) canvas->SetActive(false);
}

void FPS::OnUpdate() {
    if (!DebugMgr::IsDevMode()) return;
    leftTime -= Time::UnscaledDelta();
    accumTime += Time::UnscaledDelta();
    framesCount++;
    if (leftTime > 0) return;
    // Six frames in 0.1 seconds show as 60.
    fpsText->SetText(NumberU::GetPlainStr(Math::RoundToInt(static_cast<float>(framesCount) / accumTime)));
    framesCount = 0;
    accumTime = 0;
    leftTime = updateTimeT;
}
