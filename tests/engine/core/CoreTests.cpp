#include "engine/core/Callback.h"
#include "engine/core/Frame.h"
#include "engine/core/Jobs.h"
#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "tests/fuzz/JsonTree.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <thread>

using testing::ElementsAre;

namespace {

ENUM(Petal, None = -1, Red, Blue = 1 << 3, Pink, Both = Red | Blue);

struct Tally : Object {
    void Add(int amount) { total += amount; }
    void Bump() { ++total; }
    int total = 0;
};

struct Seedling {
    int height = 3;
    RECORD(Seedling);
};

struct Garden : Seedling {
    std::string name;
    Petal petal = Petal::Red;
    uint64_t mask = 0;
    float share = 0;
    std::vector<Seedling> rows;
    OrderedMap<int, bool> watered;
    std::optional<std::vector<int>> spare;
    RECORD(Garden, Seedling);
};

FIELDS(Seedling, FIELD(height));
FIELDS(Garden, FIELD(name).Named("Name"), FIELD(petal), FIELD(mask), FIELD(share), FIELD(rows), FIELD(watered),
       FIELD(spare));

}

TEST(Ref, NeverReachesTheObjectThatReusesItsSlot) {
    auto first = std::make_unique<Tally>();
    const Ref<Tally> ref = first.get();
    first.reset();
    const Tally second;
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ref == nullptr);
    EXPECT_THROW(ref->Bump(), GameError);
}

TEST(Callback, FollowsItsOwner) {
    static_assert(!std::is_convertible_v<decltype([x = 1] { return x; }), Callback<>>);
    int calls = 0;
    auto object = std::make_unique<Tally>();
    auto shared = std::make_shared<int>();
    const std::weak_ptr<int> weak = shared;
    const Callback<> onObject{object.get(), [&] { calls += 1; }};
    const Callback<> onWeak{weak, [&] { calls += 10; }};
    Callback<> onShared{shared, [&] { calls += 100; }};
    object.reset();
    shared.reset();
    onObject(), onWeak(), onShared();
    EXPECT_EQ(calls, 110);
    onShared = nullptr;
    onWeak();
    EXPECT_EQ(calls, 110);
}

// A callback made around another ends with that one's owner, so that whoever keeps it (a listener's list) sees it end.
TEST(Callback, MadeAroundAnotherEndsWithItsOwner) {
    int calls = 0;
    auto object = std::make_unique<Tally>();
    auto shared = std::make_shared<int>();
    const std::weak_ptr<int> weak = shared;
    const Callback<int> onObject{object.get(), [&](int add) { calls += add; }};
    const Callback<int> onWeak{weak, [&](int add) { calls += 10 * add; }};
    const Callback<int> unowned = Unowned([&](int add) { calls += 100 * add; });
    const auto around = [&](const Callback<int>& inner) {
        return Callback<int>::Around(inner, [&calls, inner](int add) {
            calls += 1000;
            inner(add);
        });
    };
    const Callback<int> aroundObject = around(onObject), aroundWeak = around(onWeak), aroundUnowned = around(unowned);
    EXPECT_TRUE(aroundObject.IsAlive() && aroundWeak.IsAlive() && aroundUnowned.IsAlive());
    object.reset();
    shared.reset();
    EXPECT_FALSE(aroundObject.IsAlive());
    EXPECT_FALSE(aroundWeak.IsAlive());
    aroundObject(1), aroundWeak(1), aroundUnowned(1);
    EXPECT_EQ(calls, 1100);
    EXPECT_FALSE(around(Callback<int>()));
}

TEST(Event, RemovesByOwnerAndMethodAndCallsASnapshot) {
    Tally a, b;
    Event<int> event;
    event.Add({&a, [&] { event.Remove({&b, &Tally::Add}); }});
    event.Add({&a, &Tally::Add});
    event.Add({&b, &Tally::Add});
    event.Add({&b, &Tally::Bump});
    event(10);
    event(10);
    EXPECT_EQ(a.total, 20);
    EXPECT_EQ(b.total, 12);
}

TEST(Format, PrintsEachForm) {
    EXPECT_EQ(Format("{1}-{0:D2} {{x}} {5}", 7, "a"), "a-07 {x} {5}");
    EXPECT_EQ(Format("{:N0} {:N0} {:F1} {:0000}", -1234567, 999, 2.25f, 42), "-1,234,567 999 2.2 0042");
    EXPECT_EQ(Format("{:0.#####} {:0.##} {} {}", 1.5, -0.001, 0.1f, true), "1.5 0 0.1 True");
    EXPECT_EQ(Format("{} {} {} {}", Petal::Pink, Petal(77), int(Petal::Both), Vec2(1, 2.5f)), "Pink 77 8 1,2.5");
}

TEST(Strings, FoldsTheCaseOfEveryScript) {
    const std::pair<const char*, const char*> same[] = {{"Анна", "анна"},      {"Émile", "émile"}, {"ΣΟΦΙΑ", "σοφια"},
                                                        {"STRASSE", "straße"}, {"Đức", "đỨC"},     {"abc", "ABC"}};
    for (const auto& [a, b] : same) EXPECT_EQ(Strings::FoldCase(a), Strings::FoldCase(b)) << a << " " << b;
    EXPECT_NE(Strings::FoldCase("Анна"), Strings::FoldCase("Анне"));
    EXPECT_EQ(Strings::FoldCase("日本 1"), "日本 1");
    EXPECT_EQ(Strings::FoldCase("Mixed ASCII"), "mixed ascii");
}

// Pieces between separators, never an empty one: one separator takes its own quicker road.
TEST(Strings, WordsAreThePiecesBetweenSeparatorsAndNoEmptyOnes) {
    using Pieces = std::vector<std::string>;
    const std::tuple<std::string_view, std::string_view, Pieces> kCases[] = {
        {"", "/", {}},
        {"/", "/", {}},
        {"TeamData/7/Msg", "/", {"TeamData", "7", "Msg"}},
        {"/TeamData//7/", "/", {"TeamData", "7"}},
        {"a", "/", {"a"}},
        {"  two words\tthere \n", " \t\r\n", {"two", "words", "there"}},
        {"a,b;;c", ",;", {"a", "b", "c"}},
    };
    for (const auto& [text, separators, pieces] : kCases) EXPECT_EQ(Strings::Words(text, separators), pieces) << text;
}

TEST(Strings, ParsesWholeNumbersOnlyAndSurvivesBadUtf8) {
    EXPECT_EQ(Strings::ParseInt(" +12 "), 12);
    for (const char* bad : {"", "1x", "+-1", "2147483648", "1.0"}) EXPECT_FALSE(Strings::ParseInt(bad)) << bad;
    EXPECT_FALSE(Strings::ParseDouble("inf"));
    EXPECT_EQ(Strings::DecodeUtf8("é\xF0\x9F"
                                  "a\xC0"),
              U"é\uFFFDa\uFFFD");
    EXPECT_EQ(Strings::EncodeUtf8(U"aé花🌼"), "aé花🌼");
}

TEST(OrderedMap, KeepsInsertionOrderThroughGrowthAndErasure) {
    OrderedMap<int, int> map;
    for (int key = 100; key > 0; --key) map.Add(key, -key);
    map.erase_if([](const auto& entry) { return entry.first % 10 != 0; });
    map.erase(50);
    map[100] = 1;
    map[5] = 2;
    EXPECT_THAT(map.Keys(), ElementsAre(100, 90, 80, 70, 60, 40, 30, 20, 10, 5));
    EXPECT_EQ(map.at(40), -40);
    EXPECT_THROW(map.Add(40, 0), GameError);
    EXPECT_THROW(map.at(50), GameError);
}

// A map sent with its keys in another order is the same map, at any depth; its walk keeps each one's own order.
TEST(OrderedMap, EqualsAMapOfTheSameEntriesInAnyOrder) {
    const Value sent = Json::Parse(R"({"T":5,"C":1,"1":"Ann","box":{"b":[{"y":1,"x":2}],"a":0}})").value();
    const Value stored = Json::Parse(R"({"1":"Ann","C":1,"T":5,"box":{"a":0,"b":[{"x":2,"y":1}]}})").value();
    EXPECT_EQ(sent, stored);
    EXPECT_NE(sent, Json::Parse(R"({"1":"Ann","C":2,"T":5,"box":{"a":0,"b":[{"x":2,"y":1}]}})").value());
    EXPECT_NE(sent, Json::Parse(R"({"1":"Ann","C":1,"T":5,"box":{"a":0,"b":[{"x":2}]}})").value());
    EXPECT_NE(sent, Json::Parse(R"({"1":"Ann","C":1,"T":5,"box":{"a":0,"b":[{"x":2,"y":1}]},"Z":0})").value());
    EXPECT_EQ(Json::Print(sent).substr(0, 6), R"({"T":5)");
}
TEST(Json, WritesInDeclaredOrderAndReadsItBack) {
    const std::string text =
        R"({"height":1,"Name":"é","petal":8,"mask":18446744073709551615,"share":0.1,"rows":[{"height":2}],)"
        R"("watered":{"9":true,"2":false},"spare":null})";
    EXPECT_EQ(Json::Write(Json::Read<Garden>(text).value()), text);
}

TEST(Json, ForgivesNamesButNotShapes) {
    const Garden garden = Json::Read<Garden>(R"({"NAME":"a","petal":"Pink","mask":"7","other":1,"spare":[]})").value();
    EXPECT_EQ(Json::Write(garden),
              R"({"height":3,"Name":"a","petal":9,"mask":7,"share":0.0,"rows":[],"watered":{},"spare":[]})");
    for (const char* bad :
         {"", "null", "[]", "{", R"({"height":4294967296})", R"({"rows":3})", R"({"watered":{"x":1}})"}) {
        EXPECT_FALSE(Json::Read<Garden>(bad)) << bad;
    }
    EXPECT_FALSE(Json::Parse(std::string(100000, '[') + std::string(100000, ']')));
}

// The compact form is written straight from the value; it must be the text the JSON tree's own writer gives.
TEST(Json, PrintsWhatTheTreeWriterPrints) {
    const auto tree = [](const std::string& json) {
        return nlohmann::ordered_json::parse(json).dump(-1, ' ', false,
                                                        nlohmann::ordered_json::error_handler_t::replace);
    };
    for (const char* json : {R"({"a":[1,-2,18446744073709551615,-9223372036854775808,0.1,1e300,2.0,true,null]})",
                             R"({"é":"tab\t nl\n \u0001 \u001f quote\" slash\\ / \u007f 🌱"})", R"([[],{},""])"}) {
        EXPECT_EQ(Json::Print(*Json::Parse(json)), tree(json)) << json;
    }
    // Broken UTF-8 is mended the same way: a stray continuation byte, a cut sequence, an overlong form, a surrogate.
    for (const std::string broken : {"a\x80"
                                     "b",
                                     "cut\xE2\x82", "\xC0\xAF", "\xED\xA0\x80x", "\xF4\x90\x80\x80"}) {
        const nlohmann::ordered_json expected = {{broken, broken}};
        EXPECT_EQ(Json::Print(ValueMap{{broken, broken}}),
                  expected.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    }
    // Long texts are looked through eight bytes at a time: what needs more than a copy is found at every place.
    for (size_t at = 0; at < 18; ++at) {
        for (const std::string odd : {"\"", "\\", "\n", "\x01", "\x1f", "\x7f", "\xC3\xA9", "\x80", "\xE2\x82"}) {
            const std::string text = std::string(at, 'a') + odd + std::string(9, 'b');
            const nlohmann::ordered_json expected = text;
            EXPECT_EQ(Json::Print(text),
                      expected.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace))
                << at;
        }
    }
}

// The reader builds each value as it reads, and reads what the tree's reader reads: the same kinds of number, a
// repeated key at its first place with its last value, the same nesting allowed, and nothing of a broken text.
TEST(Json, ReadsWhatTheTreeReaderReads) {
    std::vector<std::string> texts = {
        R"({"b":1,"a":{"c":[1,2,{"d":null}],"e":{}},"b":{"x":[]},"f":[[],{}]})",
        " [1, -2, 18446744073709551615, -9223372036854775808, 9223372036854775808, 0.5, -0.0, 1e300, 2.0, true, "
        "false, null, \"\u00e9\\u0041\\n\"] ",
        "\"text\"", "0", "null", "1e400", "", " ", "{", "[1,]", R"({"a"})", "1 2", R"("\x")", "\"a\x80\"", "nul",
        "[1] x", "//c\n1", "007", "[\"cut\xE2\x82\"]", R"({"a":1,})",
        // Escapes and halves of a pair, raw control characters, a byte order mark, numbers at the grammar's edges.
        R"(["\ud83c\udf31", "\u00C9\u00e9", "\/\b\f\r\t", "\u0000", "x\u007f"])", R"("\udc00")", R"("\ud800x")",
        R"("\ud800\u0041")", "\"tab\tinside\"", "\"\x7f\"", "\xEF\xBB\xBF{\"a\":1}", "\xEF\xBB{}", "\t\r\n[1]\n",
        "[1e-400, -0, 1E+2, 1e2, -1.5e-3, 123456789012345678901234567890]", "-", "1.", ".5", "+1", "-01", "1e", "tru",
        "nulll", R"({"a" 1})", R"({1:2})", R"({"a":1 "b":2})", "[1 2]"};
    for (size_t at = 0; at < 18; ++at) {
        for (const std::string odd : {"\\\"", "\\n", "\n", "\x01", "\x7f", "\xC3\xA9", "\x80", "\xE2\x82", "\""})
            texts.push_back('"' + std::string(at, 'a') + odd + std::string(9, 'b') + '"');
    }
    for (const int depth : {63, 64, 65, 66}) {
        const std::string open(size_t(depth), '['), close(size_t(depth), ']');
        for (const std::string inner : {"", "1", "{}", R"({"k":1})", "[]"}) texts.push_back(open + inner + close);
        std::string maps;
        for (int level = 0; level < depth; ++level) maps += R"({"a":)";
        texts.push_back(maps + "1" + std::string(size_t(depth), '}'));
    }
    for (const std::string& text : texts) {
        const std::optional<Value> read = Json::Parse(text), expected = JsonTree::Parse(text);
        ASSERT_EQ(read.has_value(), expected.has_value()) << text.substr(0, 80);
        if (!read) continue;
        EXPECT_EQ(Json::Print(*read), Json::Print(*expected)) << text.substr(0, 80);
        EXPECT_EQ(*read, *expected) << text.substr(0, 80);
    }
}

TEST(Random, VisualDrawsLeavePlayAlone) {
    Random::SetSeed(5);
    const int expected = Random::Range(0, 1'000'000);
    Random::SetSeed(5);
    VisualRandom::Value();
    EXPECT_EQ(Random::Range(0, 1'000'000), expected);
    EXPECT_EQ(Random::Range(4, 4), 4);
}

// A wait reckoned from the game clock, as the level reckons its locks and delays, ends on the same frame after its
// start at every frame of an hour's launch at the fixed step: the float clock's rounding decides nothing. Waits of
// whole frames end on their frame; those between frames on the next one. A plain comparison of the floats lets the
// start decide.
TEST(Moment, AWaitEndsOnTheSameFrameAfterItsStartWhateverFrameOfTheLaunchItStartsAt) {
    constexpr int kFrames = 60 * 60 * 60;
    std::vector<float> clock(kFrames + 100);
    double scaled = 0; // as the clock adds its steps
    for (float& now : clock) {
        now = float(scaled);
        scaled += Frame::kFixedStep;
    }
    struct Wait {
        float seconds;
        int reachedOn, passedOn; // frames after its start: the first whose now is at its end, and past it
    };
    const Wait waits[] = {{0.1f, 6, 7},          {0.15f, 9, 10}, {0.2f, 12, 13},    {13 / 60.f, 13, 14},
                          {0.26666668f, 16, 17}, {0.5f, 30, 31}, {1.3f, 78, 79},    {0.02f, 2, 2},
                          {0.0424f, 3, 3},       {0.01f, 1, 1},  {5 / 6.0f, 50, 51}};
    for (const Wait& wait : waits) {
        int unsound = 0, rawUnsound = 0;
        for (int start = 0; start < kFrames; start += 3) {
            const Time::Moment end = clock[start] + wait.seconds;
            const auto at = [&](int later) { return Time::Moment(clock[start + later]); };
            unsound += at(wait.reachedOn - 1) >= end || !(at(wait.reachedOn) >= end) || at(wait.passedOn - 1) > end ||
                       !(at(wait.passedOn) > end);
            rawUnsound +=
                clock[start + wait.reachedOn - 1] >= end.Seconds() || !(clock[start + wait.reachedOn] >= end.Seconds());
        }
        EXPECT_EQ(unsound, 0) << wait.seconds << " s; compared as plain floats it ends on another frame from "
                              << rawUnsound << " starts";
    }
}

// What runs between frames is outside the watch, and a frame stepped from inside a frame is part of the outer one.
TEST(Frame, AWatchBracketsEachOutermostFrameAndNothingBetween) {
    static std::string* log = nullptr;
    std::string seen;
    log = &seen;
    Frame::Watch([] { *log += '['; }, [] { *log += ']'; });
    Jobs::Run([] {}, Unowned([&] {
                  seen += "in ";
                  Frame::Step();
                  seen += "out";
              }));
    Frame::Step();
    seen += " between ";
    Frame::Step();
    Frame::Watch(nullptr, nullptr);
    Frame::Step();
    EXPECT_EQ(seen, "[in out] between []");
}

// A job given frames to run in is waited for only on the last of them; a job of the next frame still comes in its own.
TEST(Jobs, AJobGivenFramesArrivesOnTheLastOfThemAndTheFramesBeforeDoNotWaitForIt) {
    std::atomic<bool> release = false, working = true;
    std::vector<std::string> arrived;
    Jobs::RunWithin(
        3,
        [&] {
            // Bounded, so that a loop that waits for it shows as a failure and not as a hang.
            for (int wait = 0; !release && wait < 2000; ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            working = false;
        },
        Unowned([&] { arrived.push_back("slow"); }));
    Jobs::RunWithin(3, [] {}, Unowned([&] { arrived.push_back("quick"); }));
    Jobs::Run([] {}, Unowned([&] { arrived.push_back("next"); }));
    Frame::Step();
    EXPECT_THAT(arrived, ElementsAre("next"));
    Frame::Step();
    EXPECT_TRUE(working) << "the frames before its last did not wait for it";
    EXPECT_THAT(arrived, ElementsAre("next"));
    release = true;
    Frame::Step();
    EXPECT_THAT(arrived, ElementsAre("next", "slow", "quick"));
}

// A job that ends only once the main thread has done its waiting work, which a frame that slept through the wait
// would leave to give up after five seconds.
TEST(Jobs, ARepeatableFrameDoesItsWaitingWorkOnTheMainThreadWhileAJobRuns) {
    static std::atomic<int> done;
    static std::atomic<bool> onMainThread, sawTheWork;
    done = 0;
    sawTheWork = false;
    const auto work = [] {
        onMainThread = MainThread::IsCurrent();
        return ++done <= 2; // twice, then nothing more to do
    };
    const auto before = MainThread::SetWorkWhileWaiting(work);
    Jobs::Run(
        [] {
            for (int tries = 0; tries < 500 && done < 3; ++tries)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            sawTheWork = done >= 3;
        },
        {});
    Frame::Step();
    MainThread::SetWorkWhileWaiting(before);
    EXPECT_TRUE(sawTheWork);
    EXPECT_TRUE(onMainThread);
}

// A cost within another, and both within a step, count once each: the step's phase keeps only what is left.
TEST(FrameCosts, ACostIsLeftOutOfTheCostAndThePhaseAroundIt) {
    const auto sleep = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    Frame::SetCosting(true);
    MainThread::Post(Unowned([&] {
        const Frame::CostScope upload(FrameCost::Upload);
        sleep(10);
        const Frame::CostScope decode(FrameCost::Decode);
        sleep(10);
    }));
    const FrameCosts before = Frame::CostsSoFar();
    const auto start = std::chrono::steady_clock::now();
    Frame::Step();
    const double whole = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    Frame::SetCosting(false);
    const FrameCosts after = Frame::CostsSoFar();
    const auto cost = [&](FrameCost c) { return after.costs[size_t(c)] - before.costs[size_t(c)]; };
    double phases = 0;
    for (size_t p = 0; p < size_t(FramePhase::Count); ++p) phases += after.phases[p] - before.phases[p];
    const double arrivals = after.phases[size_t(FramePhase::Arrivals)] - before.phases[size_t(FramePhase::Arrivals)];
    EXPECT_GE(cost(FrameCost::Upload), 0.010);
    EXPECT_GE(cost(FrameCost::Decode), 0.010);
    EXPECT_LT(arrivals, cost(FrameCost::Decode));
    EXPECT_LE(phases + cost(FrameCost::Upload) + cost(FrameCost::Decode), whole);
}

TEST(Jobs, ArriveInTheNextFrameInStartingOrder) {
    std::vector<int> arrived;
    for (const int sleep : {30, 0}) {
        const auto work = [sleep] { return std::this_thread::sleep_for(std::chrono::milliseconds(sleep)), sleep; };
        Jobs::Compute<int>(work, Unowned([&](int result) { arrived.push_back(result); }));
    }
    Frame::Step();
    EXPECT_THAT(arrived, ElementsAre(30, 0));
}
