// The shipped pack table measured: 10,000 packs of each level opened into an empty album, the share of each star
// level among the cards drawn against what the table's odds, the four-star guarantee and the five-star special make.
#include "CardAlbumAtHome.h"
#include "game/config/CardTables.h"
#include "game/player/ItemData.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <iostream>
#include <set>

namespace {

using Shares = std::array<double, 6>; // by star level 1..5; [0] unused

double Choose(int n, int k) {
    if (k < 0 || k > n) return 0;
    double result = 1;
    for (int i = 1; i <= k; ++i) result = result * (n - k + i) / i;
    return result;
}

// What the rules give for a pack of `cardNum` cards drawn with `odds` into an album that holds nothing, worked out
// over every outcome of the star rolls: a four-star pack of one- and two-star cards trades its lowest for a uniform
// card of three stars or more; a five-star pack without one of the `specials` among its five-star cards trades its
// lowest for a special one.
Shares Expected(int level, int cardNum, const OrderedMap<int, int>& odds, const std::array<int, 6>& cardsOfStars,
                int specials) {
    Shares perStar{};
    int reached = 0;
    for (const auto& [stars, percent] : odds) {
        const int share = std::clamp(100 - reached, 0, percent);
        perStar[size_t(stars)] += share / 100.0;
        reached += share;
    }
    perStar[1] += std::max(0, 100 - reached) / 100.0;
    Shares expected{};
    std::vector<int> pack(size_t(cardNum), 1);
    const auto walk = [&](auto& self, size_t at, double chance) -> void {
        if (chance == 0) return;
        if (at < pack.size()) {
            for (int stars = 1; stars <= 5; ++stars) {
                pack[at] = stars;
                self(self, at + 1, chance * perStar[size_t(stars)]);
            }
            return;
        }
        std::vector<int> sorted = pack;
        std::ranges::sort(sorted, std::greater<>());
        Shares outcome{};
        for (const int stars : sorted) outcome[size_t(stars)] += 1;
        const int lowest = sorted.back();
        if (level == 4 && sorted.front() <= 2) {
            const double above = cardsOfStars[3] + cardsOfStars[4] + cardsOfStars[5];
            outcome[size_t(lowest)] -= 1;
            for (int stars = 3; stars <= 5; ++stars) outcome[size_t(stars)] += cardsOfStars[size_t(stars)] / above;
        }
        if (level == 5) {
            const int fives = int(std::ranges::count(sorted, 5));
            const double noSpecial = Choose(cardsOfStars[5] - specials, fives) / Choose(cardsOfStars[5], fives);
            outcome[size_t(lowest)] -= noSpecial;
            outcome[5] += noSpecial;
        }
        for (int stars = 1; stars <= 5; ++stars) expected[size_t(stars)] += chance * outcome[size_t(stars)] / cardNum;
    };
    walk(walk, 0, 1);
    return expected;
}

} // namespace

TEST(CardShippedPacks, TenThousandOfEachLevelDrawTheTablesStars) {
    Driver driver(CardAlbumAtHome::Start());
    CardAlbumAtHome::Open(driver);
    CardMgr& cards = *CardMgr::Instance();
    std::array<int, 6> cardsOfStars{};
    int specials = 0;
    for (const CardVo* card : cards.GetCards()) {
        ++cardsOfStars.at(size_t(card->Level));
        specials += CardMgr::IsSpecialCard(card) ? 1 : 0;
    }
    constexpr int kPacks = 10'000;
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        const CardPackVo* row = cards.GetCardPackVo(level);
        ASSERT_TRUE(row);
        OrderedMap<int, int> odds;
        CardMgr::ParseCardPackProbabilityConfig(row->ProbabilityConfig, odds);
        const Shares expected = Expected(level, row->CardNum, odds, cardsOfStars, specials);
        Shares drawn{};
        int repeats = 0, withoutThreeStars = 0, withoutSpecial = 0;
        for (int i = 0; i < kPacks; ++i) {
            PlayerData::GetItemData().GetItemInfo(60 + level).AddItemCount(1);
            const std::vector<const CardVo*> pack = cards.OpenCardPackByLevel(level, false);
            ASSERT_EQ(int(pack.size()), row->CardNum);
            std::set<int> ids;
            for (const CardVo* card : pack) {
                drawn[size_t(card->Level)] += 1;
                repeats += ids.insert(card->Id).second ? 0 : 1;
            }
            withoutThreeStars += pack.front()->Level >= 3 ? 0 : 1;
            withoutSpecial +=
                std::ranges::any_of(pack, [](const CardVo* c) { return CardMgr::IsSpecialCard(c); }) ? 0 : 1;
        }
        EXPECT_EQ(repeats, 0);
        if (level == 4) EXPECT_EQ(withoutThreeStars, 0);
        if (level == 5) EXPECT_EQ(withoutSpecial, 0);
        std::cout << "level " << level << " (" << row->ProbabilityConfig << "), stars: table / expected / drawn";
        for (int stars = 1; stars <= 5; ++stars) {
            const double share = drawn[size_t(stars)] / (double(kPacks) * row->CardNum);
            const int* percent = odds.Find(stars);
            std::cout << "  " << stars << ": " << (percent ? *percent : 0) << "% / "
                      << std::round(expected[size_t(stars)] * 1000) / 10 << "% / " << std::round(share * 1000) / 10
                      << "%";
            EXPECT_NEAR(share, expected[size_t(stars)], 0.012) << stars << " stars";
        }
        std::cout << "\n";
    }
}
