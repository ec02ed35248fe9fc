// One use of a booster from the bar: the hammer, the row and column clearers and the glove that swaps two pieces.
// Once started it runs by itself on delayed calls, tweens and a timed routine, holding itself alive through them.
// No booster spends a move.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <memory>
#include <vector>

class ElementSprite;
class Node;
class Skeleton;

class Booster : public std::enable_shared_from_this<Booster> {
public:
    virtual ~Booster() = default;
    // Starts the use; from this frame on the board counts as unsettled.
    void ActiveBooster(int tileIndex, Vec3 buttonPosition);

protected:
    virtual void activeBooster(int tileIndex, Vec3 buttonPosition) = 0;
};

class HammerBooster final : public Booster {
protected:
    void activeBooster(int elementIndex, Vec3 buttonPosition) override;

private:
    void Land();
    void Strike();
    void Return();

    int elementIndex = 0;
    Ref<ElementSprite> elementSprite;
    int returnToPoolTimes = 0;
    Vec3 buttonPosition{};
    Ref<Node> hammerEffect;
    Ref<Skeleton> hammerAnimator;
};

class HBooster final : public Booster {
public:
    // The piece in the cell itself is nudged up, the one below it down.
    static void ShowHVBoosterAnimation(int elementIndex);

protected:
    void activeBooster(int elementIndex, Vec3 buttonPosition) override;
};

class VBooster final : public Booster {
public:
    // The pieces to the left and right of the cell are nudged away from it.
    static void ShowBoosterAnimation(int elementIndex);

protected:
    void activeBooster(int elementIndex, Vec3 buttonPosition) override;
};

class ExchangeBooster final : public Booster {
public:
    explicit ExchangeBooster(const std::vector<int>& exchangeList);
    // Two pieces of one kind: they go there and back, and the booster is not used up.
    static void PlayExchangeFalse(int tileIndex1, int tileIndex2);

protected:
    void activeBooster(int tileIndex, Vec3 buttonPosition) override;

private:
    void Exchange();
    void FinishExchange();

    int elementIndex1 = 0;
    int elementIndex2 = 0;
    Ref<Skeleton> animation;
    Ref<Node> glove;
    Ref<ElementSprite> elementSprite1, elementSprite2;
};
