// One use of a booster from the bar. Once started it runs by itself.
#pragma once

#include "engine/core/Math.h"

#include <memory>
#include <vector>

class Booster : public std::enable_shared_from_this<Booster> {
public:
    virtual ~Booster() = default;
    void ActiveBooster(int tileIndex, Vec3 buttonPosition);
};

class HammerBooster final : public Booster {};
class HBooster final : public Booster {};
class VBooster final : public Booster {};

class ExchangeBooster final : public Booster {
public:
    explicit ExchangeBooster(const std::vector<int>& exchangeList);
    // Refuses two pieces of one kind.
    static void PlayExchangeFalse(int tileIndex1, int tileIndex2);
};
