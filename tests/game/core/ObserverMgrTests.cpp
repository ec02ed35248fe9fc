/*
 * Checks the message bus, on which listeners register under a text key and a notification hands
 * them a payload of loosely typed items. A listener's own parameters decide how many items it
 * reads and how they are converted. Listeners run in the order they were added, and those bound to
 * an owner end with it. BusEar writes down what it hears, so one string shows both the values and
 * the order of the calls.
 */
#include "game/core/ObserverMgr.h"

#include "engine/core/Fault.h"
#include "game/core/DirectionType.h"

#include <gtest/gtest.h>

namespace {

// Each method takes a different share of the payload, from nothing to the whole. OnMany writes -1
// for an amount that was not sent.
struct BusEar : Object {
    void OnPlain() { heard += "plain "; }
    void OnNumber(int number) { heard += Format("{0} ", number); }
    void OnMany(DirectionType direction, const std::string& text, std::optional<float> amount) {
        heard += Format("{0}/{1}/{2} ", direction, text, amount.value_or(-1));
    }
    void OnWhole(const Payload& payload) { heard += Format("{0} items ", payload.size()); }

    std::string heard;
};

} // namespace

TEST(ObserverMgr, ListenersTakeAsMuchOfThePayloadAsTheyWant) {
    BusEar ear;
    ObserverMgr::addObserver("Key", {&ear, &BusEar::OnPlain});
    ObserverMgr::addObserver("Key", {&ear, &BusEar::OnNumber});
    ObserverMgr::addObserver("Key", {&ear, &BusEar::OnMany});
    ObserverMgr::addObserver("Key", {&ear, &BusEar::OnWhole});

    // Keys are case-sensitive, so nobody hears this one.
    ObserverMgr::notifyObserver("key");
    ObserverMgr::notifyObserver("Key", DirectionType::Left, "a");
    // Items convert to what the listener asks for: 1 becomes Up for OnMany, as Left became 3 for
    // OnNumber before, and the integer 7 becomes a float.
    ObserverMgr::notifyObserver("Key", 1, std::string("b"), 7);
    EXPECT_EQ(ear.heard, "plain 3 Left/a/-1 2 items plain 1 Up/b/7 3 items ");

    ear.heard.clear();
    // OnPlain has already run when OnNumber fails on the text, and the two listeners after it are
    // not called.
    EXPECT_THROW(ObserverMgr::notifyObserver("Key", "no number"), GameError);
    EXPECT_EQ(ear.heard, "plain ") << "a failure ends the notification";
}

TEST(ObserverMgr, ObjectsTravelAsRefs) {
    BusEar ear;
    ObserverMgr::addObserver("Key", [](Ref<BusEar> sent, Vec2 place) { sent->OnNumber(static_cast<int>(place.y)); });
    ObserverMgr::notifyObserver("Key", &ear, Vec2(0, 1));
    // Sent as a Ref to the base type, the object still arrives as the BusEar the listener asks
    // for.
    ObserverMgr::notifyObserver("Key", Ref<Object>(&ear), Vec2(0, 2));
    EXPECT_EQ(ear.heard, "1 2 ");
}

TEST(ObserverMgr, AnOptionalTheSenderHoldsTravelsAsItsValueOrAsAMissingItem) {
    BusEar ear;
    ObserverMgr::addObserver("Key", [](const Payload& payload) {
        const Ref<BusEar> sent = payload.Get<std::optional<Ref<BusEar>>>(0).value_or(nullptr);
        if (sent) sent->OnNumber(payload.Get<std::optional<int>>(1).value_or(-1));
    });
    ObserverMgr::notifyObserver("Key", std::optional<Ref<Object>>(&ear), std::optional<int>(4));
    ObserverMgr::notifyObserver("Key", std::optional<Ref<BusEar>>(&ear), std::optional<int>());
    // An empty Ref reads as null, so the listener skips the 5 that comes with it.
    ObserverMgr::notifyObserver("Key", std::optional<Ref<BusEar>>(), 5);
    EXPECT_EQ(ear.heard, "4 -1 ");
    ObserverMgr::addObserver("Other", [](int) {});
    EXPECT_THROW(ObserverMgr::notifyObserver("Other", std::optional<int>()), GameError) << "what must come is missing";
}

TEST(ObserverMgr, RemovalTakesTheLastEqualListenerFromTheNextNotificationOn) {
    BusEar ear, other;
    // This listener runs first in each round, but a round under way still calls what it removes.
    // Round 1 hears both OnNumber entries and loses the later one, round 2 hears "2 plain" and
    // loses the other, and round 3 has only OnPlain left, with nothing to remove. The same method
    // on another owner is not equal, so other hears all three.
    ObserverMgr::addObserver("Key", {&ear, [&] { ObserverMgr::RemoveObserver("Key", {&ear, &BusEar::OnNumber}); }});
    ObserverMgr::addObserver("Key", {&ear, &BusEar::OnNumber});
    ObserverMgr::addObserver("Key", {&ear, &BusEar::OnPlain});
    ObserverMgr::addObserver("Key", {&ear, &BusEar::OnNumber});
    ObserverMgr::addObserver("Key", {&other, &BusEar::OnNumber});

    for (int round = 1; round <= 3; ++round) ObserverMgr::notifyObserver("Key", round);
    EXPECT_EQ(ear.heard, "1 plain 1 2 plain plain ");
    EXPECT_EQ(other.heard, "1 2 3 ");
}

TEST(ObserverMgr, AListenerEndsWithItsOwner) {
    auto ear = std::make_unique<BusEar>();
    int calls = 0;
    // The first listener destroys the owner of both, and the second is skipped even though the
    // notification has already begun.
    ObserverMgr::addObserver("Key", {ear.get(), [&] { ear.reset(); }});
    ObserverMgr::addObserver("Key", {ear.get(), [&] { ++calls; }});
    ObserverMgr::notifyObserver("Key");
    EXPECT_EQ(calls, 0);
}

TEST(ObserverMgr, AComponentStartsAndStopsHearingItsWholeTableAtOnce) {
    BusEar ear, other;
    ObserverMgr::addObserver("A", {&other, &BusEar::OnPlain});
    const auto listen = [&](bool listening) {
        // The table is built anew on each call, so stopping finds the listeners by equality of
        // key, owner and method.
        ObserverMgr::Listen(listening, {{"A", {&ear, &BusEar::OnPlain}}, {"B", {&ear, &BusEar::OnNumber}}});
    };
    listen(true);
    ObserverMgr::notifyObserver("A");
    ObserverMgr::notifyObserver("B", 2);
    listen(false);
    ObserverMgr::notifyObserver("A");
    ObserverMgr::notifyObserver("B", 3);
    EXPECT_EQ(ear.heard, "plain 2 ");
    EXPECT_EQ(other.heard, "plain plain ") << "another's listener on the same key stays";
}
