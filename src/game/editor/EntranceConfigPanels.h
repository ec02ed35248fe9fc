// The two panels of entrance weights: one entrance's (or one group's) own list, with a row for everything an entrance
// may drop, and the level's common list, whose rows are laid out in the scene.
#pragma once

#include "game/editor/LEMgr.h"

class ButtonEx;

class CustomEntranceConfigPanel : public EditorConfigPanel {
public:
    Ref<ButtonEx> backBtn;
    Ref<Node> configItemRoot;     // holds only the row template until the first opening
    Ref<Node> configItemTemplate; // carries an EntranceConfigItem

    // Element 0: the entrance's shared_ptr<EntranceCustomChanceConfig>. The list gains a zero entry for every type
    // it lacks, so each row edits an entry of its own.
    void Init(const Payload& payload) override;

private:
    void OnStart() override;

    COMPONENT(CustomEntranceConfigPanel, EditorConfigPanel);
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
