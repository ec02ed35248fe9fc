// One candle's flame: unlit, lighting, lit, flickering at a tap, burning down before its cake goes off, going out.
#pragma once

#include "engine/scene/Component.h"

class TntCandle final : public Component {
public:
    NESTED_ENUM(CandleType, Cake, Candlestick);
    enum State { Unlit, Lighting, Lit, Flicker, BurningDown, GoingOut };

    Ref<Node> idleObj, clickObj, lightObj, activeObj, extinguishObj;
    int state = Unlit;
    Ref<Node> fireTrans; // the flame, which swells as the cake goes off
    CandleType candleTyp = CandleType::Cake;

    void SetState(int _state);

protected:
    void OnEnable() override;

private:
    void Show(const Ref<Node>& part, bool shown);

    COMPONENT(TntCandle, Component);
};
