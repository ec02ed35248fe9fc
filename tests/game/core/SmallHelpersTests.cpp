/*
 * Exercises small helpers that do not depend on each other: curves, byte buffers, log lines,
 * pools, random draws and the splitting and formatting of text. Several of them keep state between
 * calls, such as the weights of RandomMaker, the lists lent by ListPoolU and the place a generator
 * has reached. Their tests therefore rely on the order of their own lines, and seed, fill or clear
 * that state before they compare. Log gaps are measured on a simulated clock, so they come out
 * exact.
 */
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/BytesU.h"
#include "game/core/BezierU.h"
#include "game/core/CollectionPools.h"
#include "game/core/NumberU.h"
#include "game/core/Pool.h"
#include "game/core/RandomU.h"
#include "game/core/SequenceCurve.h"
#include "game/core/StrU.h"
#include "game/core/StringFormatNoBoxGC.h"

#include <gmock/gmock.h>

#include <tuple>
#include <vector>

using testing::ElementsAre;

TEST(BezierU, CurvesRunFromTheFirstPointToTheLastAndBendTowardsTheirControls) {
    const Vec3 a(0, 0, 0), b(4, 8, 0), c(8, 8, 2), d(12, 0, 4);
    // The overload with three points ends at c, the one with four at d. At t = 0.5 the quadratic
    // weighs its points 1/4, 1/2, 1/4, so x = 0 + 2 + 2 = 4; the cubic weighs them 1/8, 3/8, 3/8,
    // 1/8, so x = 0 + 1.5 + 3 + 1.5 = 6.
    const struct {
        float t;
        Vec3 quadratic, cubic;
    } cases[] = {
        {0, a, a}, {1, c, d}, {0.5f, {4, 6, 0.5f}, {6, 6, 1.25f}}, {0.25f, {2, 3.5f, 0.125f}, {3, 4.5f, 0.34375f}}};
    for (const auto& [t, quadratic, cubic] : cases) {
        EXPECT_LT(glm::distance(BezierU::CalculateCubicBezierPoint(t, a, b, c), quadratic), 1e-5f) << t;
        EXPECT_LT(glm::distance(BezierU::CalculateCubicBezierPoint(t, a, b, c, d), cubic), 1e-5f) << t;
    }
}

TEST(BytesU, WritesLittleEndianAndReadsItBack) {
    BytesU::Buffer bytes;
    BytesU::WriteInt16(-2, bytes);
    BytesU::WriteInt32(1000, bytes);
    BytesU::WriteString("aéb", bytes);
    BytesU::WriteByteArr_ByteLen(std::vector{1, 300}, bytes);
    // -2 is 0xFFFE and goes out low byte first, as does 1000 = 0x3E8. The text and the array each
    // start with a length of one byte. The é becomes a single '?', so the text counts 3, and 300 =
    // 0x12C keeps only its low byte 0x2C.
    EXPECT_THAT(bytes, ElementsAre(0xFE, 0xFF, 0xE8, 3, 0, 0, 3, 'a', '?', 'b', 2, 1, 0x2C));

    // Each read moves pos past what it took, so the reads must follow the order of the writes.
    int pos = 0;
    EXPECT_EQ(BytesU::ReadInt16(bytes, pos), -2);
    EXPECT_EQ(BytesU::ReadInt32(bytes, pos), 1000);
    EXPECT_EQ(BytesU::ReadString(bytes, pos), "a?b");
    EXPECT_THAT(BytesU::ReadByteArr_ByteLen(bytes, pos), ElementsAre(1, 0x2C));
}

TEST(BytesU, RefusesWhatDoesNotFit) {
    BytesU::Buffer bytes{5, 'a'};
    // A length of one byte reaches 255 at most, so 256 characters are refused. The size checked
    // next shows that the refusal comes before anything is appended.
    EXPECT_THROW(BytesU::WriteStringUTF8(std::string(256, 'x'), bytes), std::length_error);
    EXPECT_EQ(bytes.size(), 2u);
    int pos = 0;
    // An Int32 needs four bytes and the buffer has two. Read as a text, its first byte promises
    // five characters where only one follows.
    EXPECT_THROW(BytesU::ReadInt32(bytes, pos), std::out_of_range);
    EXPECT_THROW(BytesU::ReadString(bytes, pos), std::out_of_range);
}

TEST(DebugEx, LinesCarryTheGapSinceTheLastWrittenLine) {
    std::vector<std::string> lines;
    const Log::Listener listener([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    WallClock::Simulate(1'700'000'000'000);
    // Without arguments the text is not treated as a pattern, so its braces reach the log
    // unchanged.
    DebugEx::LogErrorFormat("{0} as it stands");
    WallClock::Shift(3);
    // At level 11 the error is dropped, and a dropped line does not restart the gap: the next
    // written one shows 3 + 4 = 7 milliseconds.
    DebugEx::SetLogLevel(11);
    DebugEx::LogError("unheard");
    WallClock::Shift(4);
    DebugEx::SetLogLevel(10);
    DebugEx::LogErrorFormat("{0} {1}", 1, "b");
    EXPECT_THAT(lines, ElementsAre("[0000] Error:{0} as it stands", "[0007] Error:1 b"));
}

TEST(CollectionPools, AListComesBackEmptyWithItsMemory) {
    {
        auto list = ListPoolU::Get<int>();
        list.resize(100);
        EXPECT_EQ(ListPoolU::Get<int>().capacity(), 0u) << "a list is lent to one user at a time";
    }
    // The end of the block gave the list back. Its 100 elements are gone, but the room for them
    // stays until ClearAll.
    EXPECT_TRUE(ListPoolU::Get<int>().empty());
    EXPECT_GE(ListPoolU::Get<int>().capacity(), 100u);
    ListPoolU::ClearAll();
    EXPECT_EQ(ListPoolU::Get<int>().capacity(), 0u);
}

TEST(Pool, KeepsAnObjectOnceAndNoMoreThanItsLimit) {
    Pool<int> pool;
    const auto object = pool.Get();
    pool.Release(object);
    // The second release must not store the object again, or two later calls to Get would hand the
    // same object to two users.
    pool.Release(object);
    EXPECT_EQ(pool.Get(), object);
    EXPECT_NE(pool.Get(), object);

    // This pool starts out holding its one object, so there is no room to recycle another until
    // Spawn has taken it. Passing false keeps Spawn from making a new object, which is why the
    // second call on the emptied pool gives nothing.
    ClassObjectPool<int> limited(1);
    EXPECT_FALSE(limited.Recycle(object));
    EXPECT_TRUE(limited.Spawn(false));
    EXPECT_FALSE(limited.Spawn(false));
    EXPECT_TRUE(limited.Recycle(object));
}

TEST(RandomU, DrawsFollowTheirWeights) {
    // The answer is 0 only while RandomMaker<int> has no weights, so this line has to come before
    // the keys are added.
    EXPECT_EQ(RandomMaker<int>::randomKey(), 0);
    for (const auto [key, weight] : {std::pair{1, 0}, {2, 3}, {3, 1}}) RandomMaker<int>::addKeyWeight(key, weight);
    int byKey[4] = {}, byIndex[3] = {};
    for (int i = 0; i < 4000; ++i) {
        ++byKey[RandomMaker<int>::randomKey()];
        ++byIndex[RandomU::GetIndexByRandomWeightList(std::array{0, 3, 1})];
    }
    // Key 0 was never added, and key 1 and index 0 have weight 0, so none of them may turn up even
    // once.
    EXPECT_EQ(byKey[0] + byKey[1] + byIndex[0], 0);
    // Weight 1 out of 3 + 1 makes 4000 / 4 = 1000 expected draws. The standard deviation is about
    // 27, so a tolerance of 120 leaves more than four of them on either side.
    EXPECT_NEAR(byKey[3], 1000, 120);
    EXPECT_NEAR(byIndex[2], 1000, 120);
}

TEST(RandomU, ShufflesRepeatFromTheirSeed) {
    // The upper bound is left out: 5 and 11 give the six numbers from 5 to 10.
    const std::vector<int> values = RandomU::GetIndexRandomNum(5, 11);
    EXPECT_THAT(values, testing::UnorderedElementsAre(5, 6, 7, 8, 9, 10));
    std::vector first = values, second = values;
    RandomU::Shuffle(first, 42);
    RandomU::Shuffle(second, 42);
    EXPECT_EQ(first, second);
    // A shuffle that did nothing would repeat as well, so the order must also differ from the one
    // it started with.
    EXPECT_NE(first, values);
}

// Every draw that can change play restarts with the seed, the game's own generator and what is shuffled with it
// alike, however much was drawn before: a level dealt from a seed plays the same whatever the run did before it.
TEST(RandomU, TheGameGeneratorRestartsWithTheSeed) {
    // Draws once through each kind of call, from RandomU as well as Random, so a generator that
    // missed the seed would show in the tuple.
    const auto draws = [] {
        std::vector<int> order{1, 2, 3, 4, 5, 6, 7, 8};
        RandomU::Shuffle(order);
        return std::tuple(RandomU::randomInt(1'000'000), RandomU::RandomBool(), order, RandomU::GetIndexRandomNum(0, 8),
                          Random::Range(0, 1'000'000));
    };
    Random::SetSeed(9);
    const auto first = draws();
    for (int i = 0; i < 5; ++i) RandomU::randomInt(100);
    Random::SetSeed(9);
    EXPECT_EQ(draws(), first);
    Random::SetSeed(10);
    EXPECT_NE(draws(), first);
}

// KeepPlace takes from play's streams exactly what the draw it stands for took, and counts as drawn: the deals after it
// are those of a run that drew there.
TEST(RandomU, KeepPlaceLeavesThePlayStreamsWhereADrawLeavesThem) {
    const auto after = [](bool keepPlace) {
        Random::SetSeed(5);
        RandomU::randomInt(10);
        // RandomU and Random each have a KeepPlace of their own, so both branches take one draw
        // from each, in the same order.
        if (keepPlace) {
            RandomU::KeepPlace();
            Random::KeepPlace();
        } else {
            RandomU::RandomBool();
            Random::Range(0, 11);
        }
        return std::tuple(Random::Drawn(), RandomU::randomInt(1'000'000), Random::Range(0, 1'000'000));
    };
    EXPECT_EQ(after(true), after(false));
}

TEST(SequenceCurve, AJointBelongsToTheEarlierSegment) {
    // Evaluates to start + u, so a result tells both which segment answered and how far into it
    // the curve was.
    struct Ramp : ICurve<float> {
        Ramp(float start, float duration) : start(start), duration(duration) {}
        float Duration() const override { return duration; }
        float Evaluate(float u) const override { return start + u; }
        float start, duration;
    };
    // A negative duration counts as none, which makes the whole 1 + 0 + 3 = 4 long and skips the
    // middle segment.
    const SequenceCurve<float> curve(
        {std::make_shared<Ramp>(10, 1), std::make_shared<Ramp>(20, -5), std::make_shared<Ramp>(30, 3)});
    // 0.25 * 4 = 1 is the joint itself, and the first segment answers with 10 + 1. 0.625 * 4 = 2.5
    // lies 1.5 into the last segment's 3, hence 30.5. A position past 1 is held at the end, and a
    // curve without segments gives 0.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 11);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.625f), 30.5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(2), 31);
    EXPECT_FLOAT_EQ(SequenceCurve<float>({}).Evaluate(0.5f), 0);
}

TEST(StrU, SplitsKeepEmptyPartsAndForgiveBadNumbers) {
    // A part that is empty or not a number becomes 0 instead of being dropped, so the later
    // numbers keep their index. FloatU::Parse below is strict and throws.
    EXPECT_THAT(StrU::Split_Str2IntVec("1_x_ 3_", "_"), ElementsAre(1, 0, 3, 0));
    EXPECT_THAT(StrU::Split_Str2StrVec("a::b:c", "::"), ElementsAre("a", "b:c"));
    EXPECT_THAT(StrU::SplitByNumber("Lv.12 max"), ElementsAre("Lv", ".12", " max"));
    EXPECT_THROW(FloatU::Parse("1,5"), std::invalid_argument);
}

TEST(NumberTexts, AreFormattedWithoutRegardToCulture) {
    // Placeholders pick their argument by number and may come in any order. {3} has no argument
    // and prints 0, while {a}, {10} and the unclosed brace are left as they stand.
    EXPECT_EQ(StringFormatNoBoxGC::FormatNoBoxGC("{1}% {0} {2} {3} {a} {10}{", -42, 2.25f, "x"),
              "2.25% -42 x 0 {a} {10}{");
    EXPECT_EQ(NumberU::GetHumenReadStr(1234567), "1 234 567");
    // A bar that counts up from what it shows reads its own grouped text back.
    for (const int64_t count : {0, 7, 999, 1000, 2545, 1234567})
        EXPECT_EQ(NumberU::ReadHumenStr(NumberU::GetHumenReadStr(count)), count) << count;
    EXPECT_EQ(NumberU::ReadHumenStr("Full"), 0);
}
