/*
 * Moves a left-aligned label right by half its spare width, measured from the first recorded x so
 * that repeated calls do not drift.
 */
#include "game/ui/text/CentredStart.h"

#include "engine/text/Label.h"

void CentredStart::Record(const Node& node) {
    if (!defaultX) defaultX = node.LocalPosition().x;
}

void CentredStart::Recover(Label& label) {
    Node& node = *label.node;
    Record(node);
    label.SetAlignment(TextAlignment::Left);
    const float spare = std::max(node.GetRect().width - label.PreferredWidth(), 0.f);
    // A 200 wide box with a 120 wide text at scale 1 starts 40 further right; a text wider than
    // its box stays at defaultX.
    node.SetLocalX(*defaultX + spare / 2 * node.LocalScale().x);
}
