// The piece that a rescue story's mini level gathers. It matches and falls like a plain piece, but it never becomes
// the heart of a special, and it flies to its goal whenever the level asks for its kind at all.
#pragma once

#include "game/level/elements/flex/jewel/Jewel.h"

class RescueItem final : public Jewel {
public:
    bool IsMatchAtked() const override { return true; }
    bool CanMergeCombo() const override { return false; }

    void Init(int tileIndex) override;
    void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                  bool isMatched) override;
    void OnClick() override;
    void PreLoadCollect(int count) override {}
    void PlayBreak() override;
    // Whether the match or a hit sends it, it flies with its own note.
    void Collected(bool leftOrRight) override;
    using Jewel::Collected;

    // The story's own picture of the piece, for its scene and mini level.
    static std::string PicturePath(int sceneId, int levelIdx);

protected:
    void OnPreLoad(int count) override;
    void CountForEvents() override {}
    std::string_view LostSideLog() const override { return "未知位置的Rescue元素旁消出错！{0}"; }

private:
    bool IsWanted() const;

    COMPONENT(RescueItem, Jewel);
};
