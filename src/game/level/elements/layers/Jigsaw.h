// The frames of a jigsaw puzzle, one over each cell of a group. Cleared jigsaw pieces fly into them, and a group that
// is complete vanishes and frees its cells. Hits do nothing to a frame.
#pragma once

#include "game/level/board/MapU.h"
#include "game/level/board/layers/LayerSprites.h"

class JigsawTool;
class SpliceTool;

// The falling element that fills the frames.
struct IJigsawPiece : ElementRole {
    int TempWeight = 0; // added to its worth as a plane's target
};

class Jigsaw final : public SkySprite, public IJigsawFrame {
public:
    int groupIdx = -1; // its group's place in the level's list

    void Init(int tileIndex) override;
    // Its picture in the level editor: the slot of its group, faded.
    void Init_Edit(int elementIndex, Ref<Node> elementObj) override;
    void Refresh_Edit(int tileIndex, int group);
    void SetIsFilled(bool isFilled);
    void SaveCacheState(CacheData::ElementRecord& record) const override;
    void RestoreCacheState(const CacheData::ElementRecord& record) override;
    void Collected() override {}
    int LastCollectAddWeight() const override { return 0; }

    Ref<Node> CollectCopyObj() const override;
    void ShowSprite() override;
    Vec3 CollectColorToPos() override { return node->Position(); }
    void AddCollectFlying() override {}
    void RemoveCollectFlying() override {}
    void PlayHit() override;
    void OnCollectTargetDestroyed() override;
    // The flash of a completed group; the cell is free at its end.
    void PlayDisappearAni();

protected:
    void OnEnable() override;
    void OnPreLoad(int count) override;

private:
    void Refresh();
    void FadeLights(float alpha, float seconds);
    void Dissolve();

    Ref<Node> frame; // the empty slot: background, outline and seams
    Ref<SpliceTool> outlineTool;
    std::vector<Ref<Node>> innerLine; // the seams towards the group: up, down, left, right
    Ref<JigsawTool> spriteTool;       // the piece
    Ref<Node> lights;                 // the same outline and seams, for the flash
    Ref<SpliceTool> outlineLightTool;
    std::vector<Ref<Node>> innerLineLight;
    Ref<SpriteRenderer> lightSprite;

    COMPONENT(Jigsaw, SkySprite);
};

namespace JigsawU {

// Completes, that much later, every group whose pieces have all landed.
void CheckAllJigsawDestroyByGroup(float delay);
// Whether some group lacks exactly one piece.
bool HasOneEmptyGridJigsaw();
// While a group lacks one piece, makes one free jigsaw piece the planes' favourite.
void PreCaculateWeight();

// ---- In the level editor ----
// Every slot on the board shows its group's outline again.
void UpdateSprite_Edit();

}
