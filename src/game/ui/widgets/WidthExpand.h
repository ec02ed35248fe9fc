// Stretches a panel to the width of the canvas, whatever scale the fitter above it has chosen.
#pragma once

#include "game/ui/widgets/AspectScaleFitter.h"

class WidthExpand final : public Component {
public:
    void UpdateWidth();
    void AddUpdateListener(Callback<> listener) { m_onUpdateWidth.Add(std::move(listener)); }
    void RemoveUpdateListener(const Callback<>& listener) { m_onUpdateWidth.Remove(listener); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The nearest one above, unless another is named.
    Ref<AspectScaleFitter> m_aspectFitter;
    Event<> m_onUpdateWidth;

    COMPONENT(WidthExpand, Component);
};
