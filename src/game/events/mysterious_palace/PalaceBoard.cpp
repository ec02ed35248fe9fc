// The dig board: a block over every closed cell, the gems not yet uncovered beneath, the pick panel under it, the
// break effects and the pick's swing of a dig, and the finger that shows a new player where to dig.
#include "engine/animation/Skeleton.h"
#include "engine/core/Math.h"
#include "engine/particles/Particles.h"
#include "engine/render/Image.h"
#include "game/config/MissionTables.h"
#include "game/core/DeviceU.h"
#include "game/core/NumberU.h"
#include "game/core/TimeU.h"
#include "game/core/UnitTexts.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/mysterious_palace/PalaceStage.h"
#include "game/events/mysterious_palace/PalaceWindows.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/AutoUnloadRes.h"
#include "game/resources/ResU.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>

FIELDS(MysteriousPalaceBlockNode, REQUIRED(m_selfButton));
FIELDS(MysteriousPalaceGemNode, REQUIRED(m_rootTrans), REQUIRED(m_gemImg), OPTIONAL(m_placeShadow),
       OPTIONAL(m_flyShadow));
// Each optional part is checked for null where it is used: without it the shadow, break effect,
// pick swing or add button is left out and the rest of the board works on.
FIELDS(MysteriousPalaceBoardNode, REQUIRED(m_rootTransform), REQUIRED(m_pickNodeTrans), REQUIRED(m_getPickBtn),
       REQUIRED(m_pickCountText), REQUIRED(m_gemContainer), REQUIRED(m_blockShadowContainer),
       REQUIRED(m_blockContainer), REQUIRED(m_blockTemplate), OPTIONAL(m_blockShadowTemplate), REQUIRED(m_gemTemplate),
       REQUIRED(m_breakEffectContainer), OPTIONAL(m_breakEffectTemplate), OPTIONAL(m_pickSpine), OPTIONAL(m_addBtnGo));

namespace {

constexpr std::string_view kShatter = "MainScene/SFX_Elements_IceCubeShatter";
constexpr std::string_view kFingerPath = "Assets/Res/Prefabs/UI/HelpScene/UI/FingerSpine";

// Stages count from 0 and atlases from 1, so stage 0 loads from MysteriousPalaceGem1_remote.
std::string GemAtlas(int stageIdx) { return "MysteriousPalaceGem" + std::to_string(stageIdx + 1) + "_remote"; }

}

// ---- Looks that do not need a screen ----

float PalaceLook::BoardScale(int width, int height, float maxWidth, float maxHeight, float pickPanelHeight) {
    // The tighter side decides, and the board is never enlarged beyond 1. If a cell were 100 wide,
    // a board of 8 by 6 in a space of 600 by 950 with a panel of 200 would get 0.75 from its width
    // and 1 from its height, hence 0.75. A side of 0 cells sets no limit and avoids dividing by
    // zero.
    const float cell = MysteriousPalaceBoardNode::DefaultBlockSize;
    const float sw = width > 0 ? std::min(1.f, maxWidth / (float(width) * cell)) : 1.f;
    const float sh = height > 0 ? std::min(1.f, (maxHeight - pickPanelHeight) / (float(height) * cell)) : 1.f;
    return std::min(sw, sh);
}

PalaceLook::FlyShadow PalaceLook::FlyShadowFor(float scale) {
    using Gem = MysteriousPalaceGemNode;
    // At scale 1 the shadow sits right under the gem, at its own size and the lowest alpha. Alpha
    // reaches its maximum at scale 2 and stays there, while offset and size go on changing with
    // the scale; at 1.5 alpha is halfway.
    const float s = scale - 1;
    return {Gem::FlyShadowOffsetRatio * s, Gem::FlyShadowScaleRatio * s + 1,
            Gem::FlyShadowAlphaMin + (Gem::FlyShadowAlphaMax - Gem::FlyShadowAlphaMin) * std::clamp(s, 0.f, 1.f)};
}

// ---- A block ----

void MysteriousPalaceBlockNode::Init(Callback<int, int> callback) {
    m_callback = std::move(callback);
    m_selfButton->SetOnClick({this, &MysteriousPalaceBlockNode::OnClick});
}

// Overwrites the cell of a reused block, so its next click reports where it stands now. The shadow
// hangs in a container of its own and does not follow the block's scale, so it is set here too.
void MysteriousPalaceBlockNode::Fill(int x, int y, float scale) {
    m_x = x;
    m_y = y;
    node->SetLocalScale(scale);
    if (BindShadow) BindShadow->SetLocalScale(scale);
}

void MysteriousPalaceBlockNode::OnClick() {
    if (m_callback) m_callback(m_x, m_y);
}

// ---- A gem ----

void MysteriousPalaceGemNode::Fill(int stageIdx, const std::string& spriteName, int itemIndex, int width, int height,
                                   float scale, bool flipX, bool flipY) {
    ItemIndex = itemIndex;
    m_width = width;
    m_height = height;
    Scale = scale;
    FlipX = flipX;
    FlipY = flipY;
    // A negative scale mirrors the picture along that axis; UpdateFlyShadow has to allow for this.
    m_rootTrans->SetLocalScale(Vec3(flipX ? -scale : scale, flipY ? -scale : scale, scale));
    const std::string atlas = GemAtlas(stageIdx);
    // Both paths are stored before the loads begin, because each callback compares the path it is
    // given with the stored one to tell whether its picture is still wanted.
    m_spritePath = ResU::GetLoadSpriteFromAtlasPath(atlas, spriteName);
    m_shadowSpritePath = ResU::GetLoadSpriteFromAtlasPath(atlas, spriteName + "down");
    AutoUnloadRes::AddNeedUnloadPath_Auto(Ref<Component>(this), m_spritePath);
    AutoUnloadRes::AddNeedUnloadPath_Auto(Ref<Component>(this), m_shadowSpritePath);
    const Ref<MysteriousPalaceGemNode> self(this);
    // A picture that arrives after the gem was filled anew is dropped.
    ResU::LoadSpriteFromAtlas(atlas, spriteName,
                              {self, [self](const std::string& path, Sprite sprite) {
                                   if (!sprite || path != self->m_spritePath) return;
                                   // The flying shadow wears the gem's own picture, while the
                                   // placed shadow has a separate sprite whose name ends in
                                   // "down".
                                   for (const Ref<Image>& image : {self->m_gemImg, self->m_flyShadow})
                                       if (image) {
                                           image->SetSprite(sprite);
                                           image->SetNativeSize();
                                       }
                               }});
    ResU::LoadSpriteFromAtlas(atlas, spriteName + "down",
                              {self, [self](const std::string& path, Sprite sprite) {
                                   if (!sprite || path != self->m_shadowSpritePath || !self->m_placeShadow) return;
                                   self->m_placeShadow->SetSprite(sprite);
                                   self->m_placeShadow->SetNativeSize();
                               }});
}

// Takes over the index, scale and mirroring, which UpdateFlyShadow and the index lookup rely on;
// pictures, their paths and the node's own transform stay as they are.
void MysteriousPalaceGemNode::CopyFrom(const MysteriousPalaceGemNode& source) {
    ItemIndex = source.ItemIndex;
    Scale = source.Scale;
    FlipX = source.FlipX;
    FlipY = source.FlipY;
}

Ref<Node> MysteriousPalaceGemNode::GetGemTransform() const { return m_gemImg->node; }

void MysteriousPalaceGemNode::SetPlaceShadowActive(bool active) {
    if (m_placeShadow) m_placeShadow->node->SetActive(active);
}

void MysteriousPalaceGemNode::SetFlyShadowActive(bool active) {
    if (m_flyShadow) m_flyShadow->node->SetActive(active);
}

// The shadow of a gem in flight falls to the lower right however the picture is mirrored, and drifts the further the
// larger the picture grows.
void MysteriousPalaceGemNode::UpdateFlyShadow() {
    if (!m_flyShadow) return;
    const PalaceLook::FlyShadow look = PalaceLook::FlyShadowFor(m_gemImg->node->LocalScale().x);
    // The signs cancel the mirroring that Fill put into the root's scale. With an offset of 10 and
    // FlipX, local x is -10, and the negative root scale turns it back to the right; with FlipY,
    // local y is +10 and comes out downward.
    m_flyShadow->node->SetLocalPosition(Vec2(FlipX ? -look.offset : look.offset, FlipY ? look.offset : -look.offset));
    m_flyShadow->node->SetLocalScale(look.scale);
    m_flyShadow->SetAlpha(look.alpha);
}

// ---- The board ----

void MysteriousPalaceBoardNode::Init(Callback<int, int> blockCallBack) {
    m_blockCallback = std::move(blockCallBack);
    // The pool is made once and kept through later calls; without a template there is none, and
    // breaks show no effect.
    if (!m_breakEffectPool && m_breakEffectTemplate)
        m_breakEffectPool.emplace(BreakEffectExpiredTime, m_breakEffectTemplate);
    if (m_pickSpine) {
        const Ref<Skeleton> spine = m_pickSpine;
        // The swing hides itself when its animation completes; PlayPickingAnimation switches it on
        // again.
        spine->Completed().Add({spine, [spine](TrackEntry&) { spine->node->SetActive(false); }});
    }
    m_getPickBtn->SetOnClick({this, &MysteriousPalaceBoardNode::OnGetPickBtnClick});
}

void MysteriousPalaceBoardNode::OnDisable() {
    // Effects still playing are switched off with the board, so they do not reappear when it is
    // next shown.
    if (m_breakEffectPool) m_breakEffectPool->SetAllItemActive(false);
}

// Without a current stage the earlier bounds stay in place.
void MysteriousPalaceBoardNode::RefreshBound(float maxWidth, float maxHeight) {
    const MysteriousPalaceStageConfig* stage = ActivityMgr::GetMPCurrentStageConfig();
    if (stage) UpdateBound(stage->Width(), stage->Height(), maxWidth, maxHeight);
}

// Has to come before UpdateBlock and UpdateGem: they place things by the size set here and scale
// them by m_scale. The pick panel's height is read from its node, so the board shrinks to leave
// room for it.
void MysteriousPalaceBoardNode::UpdateBound(int width, int height, float maxWidth, float maxHeight) {
    m_width = width;
    m_height = height;
    m_scale = PalaceLook::BoardScale(width, height, maxWidth, maxHeight, m_pickNodeTrans->Size().y);
    m_rootTransform->SetSize({float(width) * DefaultBlockSize * m_scale, float(height) * DefaultBlockSize * m_scale});
}

// Cells count from the board's lower-left corner.
Vec2 MysteriousPalaceBoardNode::CellCentre(int x, int y) const {
    const float c = CellSize();
    const Vec2 size = m_rootTransform->Size();
    return {(float(x) + 0.5f) * c - size.x / 2, (float(y) + 0.5f) * c - size.y / 2};
}

// Only hides the block and puts it in the pool; the caller must also take it off the active list,
// or the same block would be both in use and free.
void MysteriousPalaceBoardNode::RecycleBlock(const Ref<MysteriousPalaceBlockNode>& block) {
    block->node->SetActive(false);
    if (block->BindShadow) block->BindShadow->SetActive(false);
    m_blockPool.push_back(block);
}

void MysteriousPalaceBoardNode::UpdateBlock() {
    for (const Ref<MysteriousPalaceBlockNode>& block : m_activeBlockList) RecycleBlock(block);
    m_activeBlockList.clear();
    for (int x = 0; x < m_width; ++x)
        for (int y = 0; y < m_height; ++y) {
            // Open cells get no block, so the gems beneath them show.
            if (ActivityMgr::GetMPBlockUnlock(x, y)) continue;
            Ref<MysteriousPalaceBlockNode> block;
            if (!m_blockPool.empty()) {
                block = m_blockPool.back();
                m_blockPool.pop_back();
            } else {
                block = Instantiate(m_blockTemplate, m_blockContainer);
                block->Init(m_blockCallback);
                // The shadow is made together with its block and stays bound to it through every
                // reuse, so shadows need no pool of their own.
                if (m_blockShadowTemplate)
                    block->BindShadow = Instantiate(m_blockShadowTemplate, m_blockShadowContainer);
            }
            block->node->SetActive(true);
            if (block->BindShadow) block->BindShadow->SetActive(true);
            // Pooled blocks come back in whatever order they were freed; moving each to the end
            // makes the sibling order follow the order of the cells.
            block->node->SetAsLastSibling();
            block->Fill(x, y, m_scale);
            m_activeBlockList.push_back(block);
            block->node->SetLocalPosition(CellCentre(x, y));
            // The shadow has a different parent, so it takes the block's world position, and only
            // after the block has been placed.
            if (block->BindShadow) block->BindShadow->SetPosition(block->node->Position());
        }
}

void MysteriousPalaceBoardNode::UpdateGem() {
    // All gems go back to the pool first, so the board is built purely from the saved data and no
    // gem can appear twice.
    for (const Ref<MysteriousPalaceGemNode>& gem : m_activeGemList) {
        gem->node->SetActive(false);
        m_gemPool.push_back(gem);
    }
    m_activeGemList.clear();
    const MysteriousPalaceStageConfig* stage = ActivityMgr::GetMPCurrentStageConfig();
    const std::vector<int>& layout = PlayerData::GetActivityData().MPItemsPosition;
    // The layout holds an x and a y for each item, so three items need six numbers. With a shorter
    // layout no gems are drawn, instead of reading past its end.
    if (!stage || layout.size() < stage->Items().size() * 2) return;
    const float c = CellSize();
    const Vec2 size = m_rootTransform->Size();
    for (int i = 0; i < int(stage->Items().size()); ++i) {
        // The loop index stays tied to the stage's item even when uncovered ones are skipped; it
        // picks the layout pair and becomes the gem's ItemIndex.
        if (ActivityMgr::IsMPItemUnlock(i)) continue;
        const MysteriousPalaceItemVo& item = *stage->Items()[size_t(i)];
        Ref<MysteriousPalaceGemNode> gem;
        if (!m_gemPool.empty()) {
            gem = m_gemPool.back();
            m_gemPool.pop_back();
            // A pooled gem may have been moved under another parent, so it is brought back before
            // being placed in the container's coordinates.
            gem->node->SetParent(m_gemContainer, false);
        } else {
            gem = Instantiate(m_gemTemplate, m_gemContainer);
        }
        gem->node->SetActive(true);
        m_activeGemList.push_back(gem);
        gem->Fill(PlayerData::GetActivityData().MPStage, item.Res, i, item.Width, item.Height, m_scale, item.FilpX == 1,
                  item.FilpY == 1);
        const float px = float(layout[size_t(2 * i)]), py = float(layout[size_t(2 * i + 1)]);
        // The layout names the gem's lower-left cell, while the node sits at the gem's centre.
        // With cells of 100 on a board of 500 by 500, a gem 2 wide and 1 high at (1, 2) lands at x
        // = (1 + 1) * 100 - 250 = -50 and y = (0.5 + 2) * 100 - 250 = 0.
        gem->node->SetLocalPosition(
            Vec2((0.5f * float(item.Width) + px) * c - size.x / 2, (0.5f * float(item.Height) + py) * c - size.y / 2));
        gem->SetFlyShadowActive(false);
        gem->SetPlaceShadowActive(true);
    }
}

void MysteriousPalaceBoardNode::RefreshPickCount() {
    m_pickCountText->SetTextStr(ActivityMgr::IsMPPickAbsolutelyEnough()
                                    ? UnitTexts::Say(UnitTexts::kMax)
                                    : NumberU::GetHumenReadStr(PlayerData::GetActivityData().MPPickCount));
}

void MysteriousPalaceBoardNode::RefreshAddBtnDisplay() {
    if (!m_addBtnGo) return;
    const int64_t end = PlayerData::GetActivityData().GetActivityInfo(ActivityType::MysteriousPalace).EndTime;
    m_addBtnGo->SetActive(!ActivityMgr::IsMPPickAbsolutelyEnough() && end >= TimeU::Now());
}

// Takes away the block on that cell, if one is there, and plays the break. The effect and sound do
// not depend on finding a block.
void MysteriousPalaceBoardNode::PlayBlockBreakAnimation(int x, int y, bool playSound) {
    for (auto it = m_activeBlockList.rbegin(); it != m_activeBlockList.rend(); ++it) {
        if ((*it)->X() != x || (*it)->Y() != y) continue;
        // The reference is copied out because erasing destroys the list's own.
        const Ref<MysteriousPalaceBlockNode> block = *it;
        // A reverse iterator's base points one element further on, so it is advanced first to
        // erase the very block that was found. The loop must then stop, as its iterators no longer
        // hold.
        m_activeBlockList.erase(std::next(it).base());
        RecycleBlock(block);
        break;
    }
    if (m_breakEffectPool) {
        const Ref<Particles> effect = m_breakEffectPool->GetItem();
        effect->node->SetParent(m_breakEffectContainer, false);
        effect->node->SetPosition(m_rootTransform->TransformPoint(Vec3(CellCentre(x, y), 0)));
        effect->node->SetActive(true);
        effect->Play();
    }
    if (playSound) AudioMgr::PlaySound(kShatter);
}

void MysteriousPalaceBoardNode::PlayAllBlockBreakAnimation() {
    // Walks a copy of the list, because each call erases from the real one. The sound is held back
    // in the loop and played once for the whole board.
    for (const Ref<MysteriousPalaceBlockNode>& block :
         std::vector(m_activeBlockList.rbegin(), m_activeBlockList.rend()))
        PlayBlockBreakAnimation(block->X(), block->Y(), false);
    AudioMgr::PlaySound(kShatter);
}

void MysteriousPalaceBoardNode::PlayPickingAnimation(int x, int y) {
    if (!m_pickSpine) return;
    m_pickSpine->node->SetActive(true);
    m_pickSpine->node->SetPosition(m_rootTransform->TransformPoint(Vec3(CellCentre(x, y), 0)));
    m_pickSpine->Play("active", false);
}

// Slides the panel down by its own height and returns the tween's length, so the caller can time
// what follows.
float MysteriousPalaceBoardNode::PlayPickNodeInAnimation() {
    Tween::AnchoredMoveY(m_pickNodeTrans, -m_pickNodeTrans->Size().y, 1.f / 3).SetEase(Ease::InBack);
    return 1.f / 3;
}

// Puts the panel at once where the slide down ends, so that PlayPickNodeOutAnimation can bring it
// up from there to its resting height of 0.
void MysteriousPalaceBoardNode::PreparePickNodeOutAnimation() {
    m_pickNodeTrans->SetAnchoredPosition({m_pickNodeTrans->AnchoredPosition().x, -m_pickNodeTrans->Size().y});
}

float MysteriousPalaceBoardNode::PlayPickNodeOutAnimation() {
    Tween::AnchoredMoveY(m_pickNodeTrans, 0, 1.f / 3).SetEase(Ease::OutBack);
    return 1.f / 3;
}

// Finds gems drawn by the last UpdateGem; an index already uncovered by then, or not in the stage,
// gives null.
Ref<MysteriousPalaceGemNode> MysteriousPalaceBoardNode::GetGemNode(int index) const {
    for (auto it = m_activeGemList.rbegin(); it != m_activeGemList.rend(); ++it)
        if ((*it)->ItemIndex == index) return *it;
    return nullptr;
}

// Half the panel's height downward, to allow for the panel under the board: a panel 200 high gives
// (0, -100).
Vec2 MysteriousPalaceBoardNode::GetCenterOffset() const { return {0, -0.5f * m_pickNodeTrans->Size().y}; }

void MysteriousPalaceBoardNode::OnGetPickBtnClick() {
    const int64_t end = PlayerData::GetActivityData().GetActivityInfo(ActivityType::MysteriousPalace).EndTime;
    // Tested again at the click, because the button only changes when it is refreshed and the
    // event may have ended since.
    if (TimeU::Now() >= end || ActivityMgr::IsMPPickAbsolutelyEnough()) return;
    UIMgr::Instance()->ShowAlert(MysteriousPalaceMainAlert::kPickAlertKey,
                                 {.openAnimation = 1, .showBlackBgType = kOwnMask});
}

// ---- The finger ----

void MysteriousPalaceBoardNode::ShowGuideFinger() {
    // The flag records what is wanted, while m_guideFinger and m_fingerLoading record what exists.
    // A hide and a new show during loading therefore do not start a second load.
    if (m_guideFingerEnabled) return;
    m_guideFingerEnabled = true;
    if (m_guideFinger || m_fingerLoading) return RefreshGuideFinger();
    m_fingerLoading = true;
    const Ref<MysteriousPalaceBoardNode> self(this);
    const std::string path =
        ResU::Instantiate(kFingerPath, m_breakEffectContainer, {self, [self](const std::string&, Ref<Node> finger) {
                                                                    self->m_fingerLoading = false;
                                                                    if (!finger) return;
                                                                    if (self->m_guideFinger) return Destroy(finger);
                                                                    self->m_guideFinger = finger;
                                                                    // Anchored to the lower-left corner, which
                                                                    // RefreshGuideFinger measures from.
                                                                    finger->SetAnchors({0, 0}, {0, 0});
                                                                    // Applies the flag as it stands on arrival, so a
                                                                    // finger hidden while it was loading comes in
                                                                    // switched off.
                                                                    self->RefreshGuideFinger();
                                                                }});
    AutoUnloadRes::AddNeedUnloadPath_Auto(Ref<Component>(this), path);
}

void MysteriousPalaceBoardNode::HideGuideFinger() {
    if (!m_guideFingerEnabled) return;
    m_guideFingerEnabled = false;
    RefreshGuideFinger();
}

// On the top-left cell, where a new player's first dig goes.
void MysteriousPalaceBoardNode::RefreshGuideFinger() {
    if (!m_guideFinger) return;
    m_guideFinger->SetActive(m_guideFingerEnabled);
    if (!m_guideFingerEnabled) return;
    const float c = CellSize();
    // With cells of 100 and a board 5 high, the finger stands at (50, 450), the centre of the top
    // row's first cell.
    m_guideFinger->SetAnchoredPosition({0.5f * c, (float(m_height) - 0.5f) * c});
    m_guideFinger->SetLocalScale(1);
}
