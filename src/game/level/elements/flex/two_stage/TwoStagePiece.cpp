/*
 * Swaps a piece between two flat pictures and a skeleton that plays clips. SetHp settles the
 * picture for a stored state, while a hit or a tap hides both pictures, starts a clip and lets its
 * end bring up the next picture. The shown hit points pick the clip, so Attacked reads them before
 * it calls the base hit.
 */
#include "game/level/elements/flex/two_stage/TwoStagePiece.h"

#include "engine/animation/Skeleton.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/sound/AudioMgr.h"

FIELDS(TwoStagePiece, REQUIRED(open), REQUIRED(close), REQUIRED(spineRender));

void TwoStagePiece::OnEnable() {
    FlexSprite::OnEnable();
    close->node->SetActive(true);
    open->node->SetActive(false);
    spineRender->node->SetActive(false);
}

// Two or more layers show close, exactly one shows open, and 0 hides both so that the skeleton
// stands alone.
void TwoStagePiece::ShowStage(int layers) {
    close->node->SetActive(layers >= 2);
    open->node->SetActive(layers == 1);
}

void TwoStagePiece::SetHp(int value) {
    StoreShowHp(value);
    StoreHp(value);
    // OnEnable has left close showing, so a value of 2 needs no switch.
    if (value == 1) ShowStage(1);
}

void TwoStagePiece::PlayThenShow(std::string_view clip, Ref<SpriteRenderer> after) {
    spineRender->node->SetActive(true);
    SetAnimating(true);
    const TrackEntryPtr entry = spineRender->Play(clip, false, 0);
    spineRender->Advance(0);
    // The pool count is copied when the clip starts. If it has changed by the end, the piece has
    // been recycled, and a late callback must not touch the pictures of its next use.
    const auto done = [this, after, use = returnToPoolTimes] {
        if (use != returnToPoolTimes) return;
        spineRender->node->SetActive(false);
        if (after) after->node->SetActive(true);
    };
    // Without an entry no completion would arrive, so the closing step runs at once.
    if (!entry) return done();
    entry->completed.Add({this, [done](TrackEntry&) { done(); }});
}

void TwoStagePiece::Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                             bool isMatched) {
    if (RefusesSpentHit()) return;
    ShowStage(0);
    if (showHp() >= 2) {
        PlayThenShow(Names().opening, open);
        OnOpeningHit();
    } else {
        OnBreakingHit();
    }
    FlexSprite::Attacked(atkedElementIndex, isSpecial, delay, attackGroundAndAppend, isMatched);
}

void TwoStagePiece::PlayBeAttackedSound() {
    if (showHp() == 1) AudioMgr::PlaySound("LevelScene/Magic_Hat_Flower_Open");
    if (showHp() == 0) AudioMgr::PlaySound("LevelScene/Magic_Hat_Flower_Break");
}

void TwoStagePiece::OnClick() {
    const bool shut = showHp() >= 2;
    ShowStage(0);
    PlayThenShow(shut ? Names().tapShut : Names().tapOpen, shut ? close : open);
    AddAndReduceOrder_OnClick(0.5f);
}

void TwoStagePiece::AddOrder(int order) {
    FlexSprite::AddOrder(order);
    // One of the two may be the sprite that the base has raised already.
    for (const Ref<SpriteRenderer>& picture : {open, close})
        if (picture && picture != spriteRenderer) picture->SetSortingOrder(picture->SortingOrder() + order);
}
