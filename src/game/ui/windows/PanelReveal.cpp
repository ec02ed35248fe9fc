/*
 * Plays a help window's entrance as one routine, with waits from either of two small builders that
 * fill each panel with the default wait and then overwrite some.
 */
#include "game/ui/windows/PanelReveal.h"

#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "game/core/ScreenU.h"
#include "game/ui/windows/TapLine.h"

namespace PanelReveal {

namespace {

constexpr float kWait = 0.1f, kThirdWait = 0.3f, kLastWait = 0.2f;
constexpr float kGrow = 0.5f;
constexpr float kBeforeTapLine = 0.2f, kBeforeFree = 1.0f / 12;

}

std::vector<float> UsualWaits(size_t panels) {
    std::vector<float> waits(panels, kWait);
    // The third panel's wait is written after the last one's and wins where they are the same:
    // three panels give 0.1, 0.1, 0.3, four give 0.1, 0.1, 0.3, 0.2.
    if (panels > 0) waits.back() = kLastWait;
    if (panels > 2) waits[2] = kThirdWait;
    return waits;
}

std::vector<float> ListedWaits(const std::vector<float>& listed, size_t panels) {
    std::vector<float> waits(panels, kWait);
    for (size_t i = 0; i < panels && i < listed.size(); ++i) waits[i] = listed[i];
    return waits;
}

Routine PopIn(std::vector<Ref<Node>> panels, std::vector<float> waits, Ref<Animator> tapToContinue, Ref<Node> mask) {
    // Some pages show their line from the start, and breathe it once it is due.
    if (tapToContinue) ScreenU::LiftClearOfBanner(*tapToContinue->node);
    for (size_t i = 0; i < panels.size(); ++i) {
        co_await Seconds(i < waits.size() ? waits[i] : kWait);
        // The growth is not awaited, so the next wait runs alongside it; the mask goes about 0.28
        // s after the last panel starts its 0.5 s growth.
        if (panels[i]) Tween::Scale(panels[i], 1, kGrow).SetEase(Ease::OutBack);
    }
    co_await Seconds(kBeforeTapLine);
    if (tapToContinue) TapLine::Show(*tapToContinue);
    co_await Seconds(kBeforeFree);
    if (mask) mask->SetActive(false);
}

}
