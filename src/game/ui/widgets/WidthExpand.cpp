/*
 * Sets a node's width from its root canvas on enabling and at each aspect update, until it is
 * disabled.
 */
#include "game/ui/widgets/WidthExpand.h"

#include "engine/render/Canvas.h"

FIELDS(WidthExpand, FIELD(m_aspectFitter));

void WidthExpand::OnEnable() {
    if (!m_aspectFitter) m_aspectFitter = node->Parent()->GetComponentInParent<AspectScaleFitter>();
    UpdateWidth();
    if (m_aspectFitter) m_aspectFitter->OnAspectUpdate.Add({this, &WidthExpand::UpdateWidth});
}

void WidthExpand::OnDisable() {
    if (m_aspectFitter) m_aspectFitter->OnAspectUpdate.Remove({this, &WidthExpand::UpdateWidth});
}

void WidthExpand::UpdateWidth() {
    const float scale = m_aspectFitter ? m_aspectFitter->node->LocalScale().x : 1;
    const Ref<Canvas> canvas = Canvas::RootOf(*node);
    // Divided by the fitter's scale to cancel it: a canvas of 1200 at scale 0.8 needs 1500.
    if (canvas && scale != 0) node->SetWidth(canvas->node->Size().x / scale);
    m_onUpdateWidth();
}
