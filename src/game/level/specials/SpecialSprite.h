// The base of the special pieces. A special falls and swaps like a plain piece but never matches. It holds only looks:
// what it clears, and when, is up to the Combo that it builds when it fires.
#pragma once

#include "game/level/elements/flex/FlexSprite.h"

class Combo;
class Skeleton;
class SpecialSprite;
struct IHomingPartContracts;

ENUM(SpecialRowColDirection, Horizontal, Vertical);
// What a plane or propeller is swapped with.
ENUM(HomingExchangeSfxType, Bomb, Rocket, Double);

// Its arrival on the board: made by a match, or granted in any other way.
struct IMergeAnimElement : ElementRole {
    virtual void PlayMergeAnim() = 0;
    virtual void PlayBirthAnim() = 0;
};

// A plane or a propeller on the board.
struct ISpecialPlane : ElementRole {
    virtual Ref<SpecialSprite> HostSprite() = 0;
    // Its parts, made on first use.
    virtual IHomingPartContracts& Contracts() = 0;
    virtual void StopBirthAndMerge() = 0;
    virtual void PlayExchangeSfx(HomingExchangeSfxType type) = 0;
};

// A special that a flying plane can carry.
struct IFlyBringElement : ElementRole {
    virtual void StartBring() = 0;
    virtual void EndBring() = 0;
};

// An obstacle that a rocket hits but does not pass, unless a layer lies over it.
struct ILineStopElement : ElementRole {};

class SpecialSprite : public FlexSprite, public IMergeAnimElement {
public:
    SpecialElementType specialType{};
    Ref<Skeleton> spineAnimation; // its halo

    // Its row of ElementCFG, or "".
    static std::string GetSpecialElementTypeCfgKey(SpecialElementType type);
    SpecialElementType GetSpecialElementType() const override { return specialType; }

    // ---- Firing ----
    // Once only, until it comes out of its pool again.
    void ActiveSpecial(bool IsCreateCarpet, bool isAtkGround);
    bool IsActived() const { return actived; }
    // It is about to take part in the combo of a tap or a swap.
    void OtherActiveSpecial() { OnOtherActiveSpecial(); }
    // The combo of this special alone, not yet started.
    virtual std::shared_ptr<Combo> ClickComb() { return nullptr; }
    // Leaves its cell without being destroyed.
    void SetExitMap();
    // It is fired, never broken.
    void Breaked(int) override {}
    int GetPlaneTargetWeight(int, PropellerAim) override { return excel->Weight; }

    // ---- Looks ----
    void PlayMergeAnim() override {}
    void PlayBirthAnim() override {}
    // Its poses while it jumps past another special: lit, and shaded behind the other.
    virtual void ShowBgLight(bool show) {}
    virtual void ShowBlackMask(bool show, float duration) {}
    void SetLight(bool light, bool isColor, float value) override;
    void CancleLight();
    void FillIn(Vec3 position, DirectionType direct, float offsetLen) override;
    int atkedAddOrder() const override { return 0; }
    void OnClickAddOrder() override {}
    void OnClickEndReduceOrder() override {}

    void Init(int tileIndex) override;
    void MarkAndReturnToPool() override;

    // A skeletal effect that stands in for the piece's picture for a while.
    struct Figure {
        std::string_view effect;
        std::string_view clip;
        int order = 0;
        Vec3 offset{0};
        float speed = 1;
        bool loop = false;
    };
    // The figure plays for `seconds`, then the picture is back. After a match it first waits for the merging pieces.
    void PlayAppearance(Figure figure, float seconds, bool merged);
    // Cuts it short, and shows the picture.
    void StopAppearance();
    Ref<Skeleton> ShowFigure(const Figure& figure);
    // Hands it back to its pool, if there is one, and forgets it.
    static void DropFigure(Ref<Skeleton>& figure);
    // The picture and its halo.
    void ShowSprite(bool show);

protected:
    void OnCreate() override;
    void OnEnable() override;
    bool ActivateByClick() override;
    bool ScalesWhenSwapped() const override { return false; }

    virtual void OnOtherActiveSpecial() {}
    virtual void OnActiveSpecial(bool IsCreateCarpet);

private:
    Routine StartSpineFill(Vec3 position, DirectionType direct);
    void PlayHalo(std::string_view clip);
    void PlayPlainMerge();
    void PlayMergeEffect();

    int oriOrder = 21;
    bool actived = false;
    bool isAppearing = false;
    Ref<Skeleton> appearanceFigure;
    DelayHandle appearanceStep;

    COMPONENT(SpecialSprite, FlexSprite);
};
