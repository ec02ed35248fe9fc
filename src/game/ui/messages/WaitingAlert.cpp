/*
 * Drives the one waiting overlay through static functions, which do nothing until it has been
 * created. Whether it is showing is read from bgMask's active state alone, so ShowLoading and
 * HideLoading need no flag of their own.
 */
#include "game/ui/messages/WaitingAlert.h"

#include "engine/render/Groups.h"
#include "engine/tween/Tween.h"
#include "game/ui/text/TextLabelEx.h"

FIELDS(WaitingAlert, REQUIRED(bgMask), REQUIRED(group), REQUIRED(icon_Loading), REQUIRED(icon_Close), REQUIRED(msg),
       FIELD(crossfadeTime));

void WaitingAlert::ShowLoading(bool isTransparent, float delay) {
    if (!instance || isOnShow()) return;
    const Ref<CanvasGroup> panel = instance->group;
    instance->bgMask->SetActive(true);
    panel->node->SetActive(!isTransparent);
    // A transparent wait has the mask on and the panel off, so there is nothing to fade.
    if (isTransparent) return;
    panel->SetAlpha(0);
    // An answer that comes within the delay hides the overlay before its panel was ever seen.
    Tween::Fade(panel, 1, instance->crossfadeTime).SetDelay(delay);
}

void WaitingAlert::SetMsg(const std::string& id) {
    if (!instance) return;
    instance->msg->SetTextId(id);
    instance->msg->node->SetActive(true);
}

void WaitingAlert::SetError() {
    constexpr float kErrorShowTime = 2;
    // Hidden, it would keep the cross for whoever shows it next.
    if (!isOnShow()) return;
    instance->icon_Loading->SetActive(false);
    instance->icon_Close->SetActive(true);
    Delay(instance->node, kErrorShowTime, &HideLoading);
}

void WaitingAlert::HideLoading() {
    if (!isOnShow()) return;
    // The fade may still be waiting out its delay.
    Tween::KillAll(instance->group);
    instance->bgMask->SetActive(false);
    // Spinner, cross and message go back to their resting state here, because ShowLoading does not
    // reset them.
    instance->icon_Loading->SetActive(true);
    instance->icon_Close->SetActive(false);
    instance->msg->node->SetActive(false);
}
