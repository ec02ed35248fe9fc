// The panels of entrance weights: one entrance's (or one group's) own list, with a row for everything an entrance
// may drop, the level's common list, whose rows are laid out in the scene, and the lists of what a snow cell or a tin
// can gives.
#pragma once

#include "game/editor/LEMgr.h"

class ButtonEx;
struct EntranceGenConfig;

// A panel of a row of weight for each special, then for each piece offered.
class WeightListConfigPanel : public EditorConfigPanel {
public:
    Ref<ButtonEx> backBtn;
    Ref<Node> configItemRoot;     // holds only the row template until the first opening
    Ref<Node> configItemTemplate; // carries an EntranceConfigItem

protected:
    // The rows are made on the first opening and serve every record after. The list gains a zero entry for every
    // type it lacks, so each row edits an entry of its own, and the back button then posts `closeKey`.
    void Show(std::vector<EntranceGenConfig>& entries, const std::vector<FlexElementType>& flexes,
              std::string_view closeKey, std::function<void()> first = {});

private:
    void OnStart() override;

    COMPONENT(WeightListConfigPanel, EditorConfigPanel);
};

class CustomEntranceConfigPanel : public WeightListConfigPanel {
public:
    // Element 0: the entrance's shared_ptr<EntranceCustomChanceConfig>.
    void Init(const Payload& payload) override;

    COMPONENT(CustomEntranceConfigPanel, WeightListConfigPanel);
};

// What a snow cell gives as it melts: the snow ice cream among the pieces.
class SnowConfigPanel : public WeightListConfigPanel {
public:
    // Element 0: the cell, whose entry of the level's snow records the click editing made.
    void Init(const Payload& payload) override;

    COMPONENT(SnowConfigPanel, WeightListConfigPanel);
};

// What a tin can gives when it opens.
class TinCanConfigPanel : public WeightListConfigPanel {
public:
    // Element 0: the cell, whose entry of the level's tin-can records the click editing made.
    void Init(const Payload& payload) override;

    COMPONENT(TinCanConfigPanel, WeightListConfigPanel);
};

class EntranceChanceConfigPanel : public EditorConfigPanel {
public:
    Ref<ButtonEx> backBtn;
    Ref<Node> configItems; // one row a piece, named after it; a row named "Penguin" at least

    // Works on the open level's common list.
    void Init(const Payload& payload) override;

private:
    void OnStart() override;

    COMPONENT(EntranceChanceConfigPanel, EditorConfigPanel);
};
