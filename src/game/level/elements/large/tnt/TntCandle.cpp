/*
 * Shows a candle by switching its flame parts on and off to suit its state. OnEnable picks the
 * first state from the candle's type, and SetState does the rest. Lighting and Flicker pass
 * through by themselves: each books a delay on the node that calls SetState again with Lit.
 * BurningDown and GoingOut stay until another call. A part left unset is passed over by Show.
 */
#include "game/level/elements/large/tnt/TntCandle.h"

#include "engine/scene/Delay.h"
#include "game/core/DebugEx.h"

FIELDS(TntCandle, OPTIONAL(idleObj), OPTIONAL(clickObj), OPTIONAL(lightObj), OPTIONAL(activeObj),
       OPTIONAL(extinguishObj), OPTIONAL(fireTrans), FIELD(candleTyp));

void TntCandle::OnEnable() {
    if (candleTyp == CandleType::Cake)
        SetState(Unlit);
    else if (candleTyp == CandleType::Candlestick)
        SetState(Lit);
}

void TntCandle::Show(const Ref<Node>& part, bool shown) {
    if (part) part->SetActive(shown);
}

void TntCandle::SetState(int _state) {
    state = _state;
    switch (_state) {
    case Lighting: {
        Show(activeObj, false);
        Show(clickObj, false);
        Show(extinguishObj, false);
        Show(lightObj, true);
        float settle = 0.26f, flashEnd = 0.5f;
        if (candleTyp == CandleType::Candlestick) {
            settle = 0.18f;
            flashEnd = 0.24f;
        } else if (candleTyp != CandleType::Cake) {
            DebugEx::LogError("补充参数设置");
        }
        // The steady flame comes on before the flash goes, at 0.26 against 0.5 on a cake, so the
        // two overlap without a dark gap.
        Delay(node, settle, {this, [this] { SetState(Lit); }});
        Delay(node, flashEnd, {this, [this] { Show(lightObj, false); }});
        return;
    }
    case Lit:
        Show(activeObj, false);
        Show(clickObj, false);
        Show(extinguishObj, false);
        Show(idleObj, true);
        return;
    case Flicker:
        Show(clickObj, true);
        // One node may serve as both parts; hiding it here would then put out the flicker just
        // shown.
        if (clickObj != idleObj) Delay(node, 0.01f, {this, [this] { Show(idleObj, false); }});
        Delay(node, 0.5f, {this, [this] { SetState(Lit); }});
        return;
    case BurningDown:
        Show(idleObj, false);
        Show(clickObj, false);
        Show(lightObj, false);
        Show(activeObj, true);
        Show(extinguishObj, false);
        // Swaps the parts back but leaves state at BurningDown.
        Delay(node, 1.25f, {this, [this] {
                                Show(idleObj, true);
                                Show(activeObj, false);
                            }});
        return;
    case GoingOut:
        Show(idleObj, false);
        Show(clickObj, false);
        Show(lightObj, false);
        Show(activeObj, false);
        Show(extinguishObj, true);
        return;
    // Any value without a case of its own is stored as Unlit.
    default:
        state = Unlit;
        for (const Ref<Node>* part : {&idleObj, &clickObj, &lightObj, &activeObj, &extinguishObj}) Show(*part, false);
        return;
    }
}
