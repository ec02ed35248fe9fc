// What every combo of a colour ball shares, and the ball on its own or with a plain piece.
#pragma once

#include "game/level/specials/Combo.h"
#include "game/level/specials/SpecialColor_B.h"

// While one runs, the level takes no input.
class ColorCombo : public Combo {
public:
    void EndCombo() override;

protected:
    static constexpr float kBallLockTime = 15;

    static void BlockInput();
};

// The ball sends a ray to every piece of a colour, and keeps at it until none has fallen in for a while. The super
// ball then charges up and does the same to a second colour.
class ColorRayCombo : public ColorCombo {
protected:
    struct Pace {
        float rayGap;
        float quietTime; // without a ray, before a scan ends
        std::string_view endSound;
    };
    static constexpr Pace kOrdinaryPace{0.07f, 0.5f, "LevelScene/Magic_Ball_Explode1"};
    static constexpr Pace kSuperPace{0.06f, 0.3f, "LevelScene/Super_Magic_Ball_Explode"};
    static constexpr int kNoColor = -1;

    // A piece that the combo will come back to. It tests false once the piece has been recycled.
    struct Target {
        Target(Piece piece) : piece(piece), cell(piece->elementIndex), uses(piece->returnToPoolTimes) {}
        explicit operator bool() const { return piece && piece->returnToPoolTimes == uses; }

        Piece piece;
        int cell;
        int uses;
    };

    static constexpr int kFiringBallOrder = 12800;

    virtual Routine StartAttack() = 0;
    virtual bool IsSuper() const { return false; }
    // The register of the colours that balls of its set are clearing, and how far the ball rises while it fires.
    virtual std::vector<int>& Register() const { return SpecialColor_B::MatchTypes(); }
    virtual int FiringOrder() const { return kFiringBallOrder; }
    void ReleaseColor(int colorType) const;
    const Pace& GetPace() const { return IsSuper() ? kSuperPace : kOrdinaryPace; }

    void RaiseBall() const;
    // Its last sound and its exit, after which `then` runs.
    void ExportBall(Callback<> then) const;
    // Finds `matchType` if it is not known yet, asking that many more times while the board has no colour.
    Routine WaitForColor(int retries) { return FindColor(&ColorRayCombo::matchType, retries); }
    // Scans `matchType` and, for the super ball, the colour that it then finds.
    Routine ScanColors(int secondColorRetries);
    // Ends the trembling that the ray began.
    static void Settle(ElementSprite& piece);

    // Whether it may be struck, being of the right colour.
    virtual bool IsNewTarget(Piece piece) const = 0;
    // Its hit has been booked.
    virtual void Strike(Piece piece) = 0;

    Ref<SpecialColor_B> color;
    int matchType = kNoColor;
    int secondMatchType = kNoColor;
    // How the quiet time of a scan is kept.
    bool waitsForRefusals = false; // a piece that cannot be hit yet, such as a falling one, restarts it
    bool countsFromRay = false;    // and not from the end of the pause after the ray
    float passGap = 0;

private:
    Routine FindColor(int ColorRayCombo::* found, int retries);
    Routine Scan(int colorType);
    Routine ChargeBall();
};

class Color_BAndJewelCombo : public ColorRayCombo {
public:
    void PreActiveSpecial(bool IsCreateCarpet_, int toIndex) override;
    void ActiveSpecial(bool IsCreateCarpet_, int toIndex) override;

protected:
    // The older ball leaves the lights of its rays on until they all go out at once.
    virtual bool PutsOutEachLight() const { return true; }
    // Ends the show of the rays as the pieces go off.
    virtual void EndShow();
    virtual void Leave();

private:
    Routine StartAttack() override;
    bool IsNewTarget(Piece piece) const override;
    void Strike(Piece piece) override;
    void HitCovers();
    void Explode();
    void ExplodeTarget(const Target& target) const;

    Ref<IMatchElement> matchSprite; // the piece that it was swapped with
    std::vector<Target> struck;
};

// The same for the colour ball of the older set: its own register and height, one putting out of every light, and its
// own exit, after which the cell it stood on lights up on a strong device.
class ColorAndJewelCombo final : public Color_BAndJewelCombo {
    static constexpr int kOlderFiringOrder = 9900;

    std::vector<int>& Register() const override { return SpecialColor::matchTypes(); }
    int FiringOrder() const override { return kOlderFiringOrder; }
    bool PutsOutEachLight() const override { return false; }
    void EndShow() override;
    void Leave() override;
};

class SuperColor_BAndJewelCombo final : public Color_BAndJewelCombo {
    bool IsSuper() const override { return true; }
};
