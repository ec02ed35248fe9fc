// The curves that planes fly on, their launches and their shadows.
#include "engine/core/Frame.h"
#include "engine/scene/Template.h"
#include "game/core/ElementU.h"
#include "game/core/ScreenU.h"
#include "game/level/specials/FlyPlaneShadow.h"
#include "game/level/specials/plane/FlightCurves.h"
#include "game/level/specials/plane/FlyPlane.h"
#include "game/level/specials/plane/FlyPropeller.h"
#include "game/level/specials/plane/PropellerCarryOrbit.h"
#include "game/level/specials/plane/SpecialPlaneShadow.h"

#include <gtest/gtest.h>

namespace {

// Inputs outside 0 to 1 are clamped, so a frame that overshoots a curve's end still gives its end
// value.
TEST(FlightCurves, EasingsMeetTheirEndsAndSlopes) {
    EXPECT_FLOAT_EQ(CurveEase::Apply(0.5f, CurveEaseType::InOutQuad), 0.5f);
    // An ease out runs at twice the average speed at first and comes to rest at 1, which is what
    // the slopes 2 and 0 say.
    EXPECT_FLOAT_EQ(CurveEase::GetSlope(0, CurveEaseType::OutQuad), 2);
    EXPECT_FLOAT_EQ(CurveEase::GetSlope(1, CurveEaseType::OutQuad), 0);
    for (const CurveEaseType type :
         {CurveEaseType::Linear, CurveEaseType::InQuad, CurveEaseType::OutQuad, CurveEaseType::InOutQuad}) {
        EXPECT_FLOAT_EQ(CurveEase::Apply(-1, type), 0);
        EXPECT_FLOAT_EQ(CurveEase::Apply(2, type), 1);
    }

    const V3LineCurve line({0, 0, 0}, {4, 8, 0}, 1, CurveEaseType::OutQuad);
    // Half way through an ease out the progress is 1 - 0.5 * 0.5 = 0.75, and 0.75 of (4, 8) is (3,
    // 6).
    EXPECT_LT(glm::distance(line.Evaluate(0.5f), Vec3(3, 6, 0)), 1e-5f);
    // A time past the duration holds the end point instead of running on along the line.
    EXPECT_LT(glm::distance(line.Evaluate(7), Vec3(4, 8, 0)), 1e-5f);
    // A negative duration is reported as 0, so code that adds up or compares durations never meets
    // one below zero.
    EXPECT_FLOAT_EQ(FloatLineCurve(10, 20, -1, CurveEaseType::Linear).Duration(), 0);
}

TEST(FlightCurves, ABezierTellsItsVelocitySoThatANewCourseStartsAlongIt) {
    const Vec3 p0{0, 0, 0}, p1{1, 2, 0}, p2{3, 2, 0}, p3{4, 0, 0};
    const V3CubicBezierCurve linear(p0, p1, p2, p3, 0.5f, CurveEaseType::Linear);
    // A cubic Bezier leaves its first point with 3 * (p1 - p0) per unit of progress. Divided by
    // the duration this is speed per second: 3 * (1, 2) / 0.5 = (6, 12), and (6, -12) on arrival.
    EXPECT_LT(glm::distance(linear.GetVelocity(0), 3.0f * (p1 - p0) / 0.5f), 1e-4f);
    EXPECT_LT(glm::distance(linear.GetVelocity(1), 3.0f * (p3 - p2) / 0.5f), 1e-4f);
    EXPECT_LT(glm::distance(linear.Evaluate(1), p3), 1e-5f);
    // An eased curve starts from rest, and one without length does not move.
    EXPECT_LT(glm::length(V3CubicBezierCurve(p0, p1, p2, p3, 1, CurveEaseType::InQuad).GetVelocity(0)), 1e-5f);
    // The division by the duration has no meaning at 0, so the velocity must be exactly zero
    // there, not infinite or NaN.
    EXPECT_EQ(V3CubicBezierCurve(p0, p1, p2, p3, 0, CurveEaseType::Linear).GetVelocity(0.5f), Vec3(0));
}

TEST(FlightCurves, APathPlacesItsObjectAndCallsBackOnce) {
    const Ref<Node> plane = Node::Create("Plane");
    const auto path = plane->AddComponent<LaunchThenLinePathControl>();
    int arrivals = 0;
    path->Play(std::make_shared<V3LineCurve>(Vec3(1, 2, 0), Vec3(5, 2, 0), 1, CurveEaseType::Linear),
               std::make_shared<FloatLineCurve>(180, 90, 1, CurveEaseType::Linear), Unowned([&] { ++arrivals; }));
    // No frame has been stepped yet: Play itself must put the object on the start of the curve, or
    // it would show for one frame at its old place.
    EXPECT_LT(glm::distance(plane->Position(), Vec3(1, 2, 0)), 1e-5f);
    // The picture's nose points up at rotation 0, so the rotation is the heading less 90: 180 - 90
    // = 90.
    EXPECT_NEAR(plane->EulerAngles().z, 90, 1e-3f) << "heading 180 turns the nose to the left";
    // Stopping with true reports the arrival even though the flight has hardly begun. The second
    // stop finds nothing left to report, so whoever waits for the plane is not told twice.
    path->Stop(true);
    path->Stop(true);
    EXPECT_EQ(arrivals, 1);
    EXPECT_FALSE(path->IsRunning());
}

// From rest a propeller eases in and bows to the right of the straight line. On a change of course it leaves with its
// speed, and bows, by up to 0.35 of the way, only when it has to turn back.
TEST(PropellerCourses, BowRightFromRestAndOnlyWhenTurningBack) {
    const auto propeller = Node::Create("Propeller")->AddComponent<FlyPropeller>();
    const Vec3 start{0, 0, 0}, end{10, 0, 0};
    // The flight runs along the x axis, so y is the distance from the straight line, and a
    // negative y lies to the right.
    const auto side = [](const CurvePtr<Vec3>& curve) { return curve->Evaluate(0.5f).y; };

    const CurvePtr<Vec3> fromRest = propeller->CreateFlightCurve(start, end, 10, 1.2f, Vec3(0));
    EXPECT_FLOAT_EQ(fromRest->Duration(), 1.2f);
    EXPECT_LT(side(fromRest), -0.5f) << "to the right of a flight to the right";
    // The static cast is unchecked: it holds only while CreateFlightCurve returns a cubic Bezier.
    // The last argument is the speed to leave with, here none.
    EXPECT_LT(glm::length(std::static_pointer_cast<const V3CubicBezierCurve>(fromRest)->GetVelocity(0)), 1e-4f);

    const CurvePtr<Vec3> onward = propeller->CreateFlightCurve(start, end, 10, 1.2f, Vec3(20, 0, 0));
    EXPECT_NEAR(side(onward), 0, 1e-4f);
    EXPECT_FLOAT_EQ(onward->Duration(), 0.9f) << "no longer than its speed needs";
    EXPECT_LT(glm::distance(std::static_pointer_cast<const V3CubicBezierCurve>(onward)->GetVelocity(0), Vec3(20, 0, 0)),
              1e-3f);

    // The new course is straight behind the propeller, so it has to swing wide. Either side will
    // do, hence the absolute value, but the bow stays under 0.35 * 10 = 3.5.
    const CurvePtr<Vec3> back = propeller->CreateFlightCurve(start, end, 10, 1.2f, Vec3(-20, 0, 0));
    EXPECT_GT(std::abs(side(back)), 0.5f);
    EXPECT_LT(std::abs(side(back)), 0.35f * 10);
}

// The shipped propeller leans its picture into a flight to the left and stands straight again at its end.
TEST(PropellerCourses, TheShippedPropellerLeansIntoItsFlight) {
    const Ref<Node> made =
        Instantiate(Template::Load("Assets/Res/Effects/Particle/Element/Special/Total/FlyPropeller"));
    const auto propeller = made->GetComponent<FlyPropeller>();
    const auto orbit = made->GetComponent<PropellerCarryOrbit>();
    // Stops here if the asset lacks a component or its plane root, since the lines below
    // dereference all of them.
    ASSERT_TRUE(propeller && orbit && orbit->PlaneRoot());
    // The column count is shared by the whole program, so it is kept here and put back below. Only
    // EXPECTs stand in between, as a failed ASSERT would return before the restore.
    const int columns = ElementU::MapCol;
    ElementU::MapCol = 9;
    // A tilt of one second for a flight of four tiles to the left. At 60 frames a second the
    // checks fall at 0.5 s, in mid lean, and at 1.5 s, after its end.
    propeller->StartPlaneRootTilt(1, -4 * ScreenU::ScaledTileSizeX);
    Frame::StepFrames(30);
    EXPECT_GT(orbit->PlaneRoot()->LocalAngle(), 1) << "leans left into the turn";
    Frame::StepFrames(60);
    EXPECT_FLOAT_EQ(orbit->PlaneRoot()->LocalAngle(), 0);
    ElementU::MapCol = columns;
    DestroyNow(made);
}

// One plane of a launch with what is expected of it. Angles are in degrees, and a negative index
// means a plane that flies alone.
struct LaunchCase {
    int index;
    float rotation, heading;
    Vec3 direction;
};

class PlaneLaunches : public testing::TestWithParam<LaunchCase> {};

// Three planes fan out to the upper left, the lower left and the right; one alone goes straight up, and sooner.
TEST_P(PlaneLaunches, FanOutAndTurnLongerTheFurtherTheyTurnLeft) {
    const LaunchCase& c = GetParam();
    const Vec3 start{0, 0, 0};
    const float angle = c.heading / Math::kRadToDeg;
    // The target lies exactly along the heading, so no turn is needed and the launch takes its
    // shortest time.
    const Vec3 ahead = start + 5.0f * Vec3(std::cos(angle), std::sin(angle), 0);
    const FlyPlane::Launch straight = FlyPlane::LaunchFor(c.index, start, ahead);
    EXPECT_FLOAT_EQ(straight.startRotation, c.rotation);
    EXPECT_FLOAT_EQ(straight.heading, c.heading);
    EXPECT_LT(glm::distance(straight.direction, c.direction), 1e-5f);
    // A lone plane takes two thirds of the time: 2/9 s instead of 1/3 s when it flies straight on.
    const float scale = c.index < 0 ? 2.0f / 3 : 1;
    EXPECT_NEAR(straight.time, scale / 3, 1e-5f);

    // Back the way it came: the longest launch. A turn to the right does not lengthen it.
    const float back = (c.heading + 179) / Math::kRadToDeg;
    // 179 rather than 180 degrees keeps the turn clearly a left one. The expected time counts 149
    // of them, 30 less than the turn: (1 + 149 / 180) / 3 = 0.609 s for a plane of three.
    EXPECT_NEAR(FlyPlane::LaunchFor(c.index, start, 5.0f * Vec3(std::cos(back), std::sin(back), 0)).time,
                scale * (1 + 149.0f / 180) / 3, 1e-4f);
    const float right = (c.heading - 90) / Math::kRadToDeg;
    EXPECT_NEAR(FlyPlane::LaunchFor(c.index, start, 5.0f * Vec3(std::cos(right), std::sin(right), 0)).time, scale / 3,
                1e-5f);
}

// In each row the heading is the start rotation plus 90, with 150 + 90 = 240 written as -120. The
// lone plane shares its angles with plane 0 but moves straight up, so its direction cannot be
// derived from its heading.
INSTANTIATE_TEST_SUITE_P(Each, PlaneLaunches,
                         testing::Values(LaunchCase{0, 30, 120, {-0.5f, 0.8660254f, 0}},
                                         LaunchCase{1, 150, -120, {-0.5f, -0.8660254f, 0}},
                                         LaunchCase{2, -90, 0, {1, 0, 0}}, LaunchCase{-1, 30, 120, {0, 1, 0}}));

TEST(PlaneLaunches, TheRunTakesLongerUpToTenTiles) {
    // Even a run of no length takes a quarter of a second; the far one is held at 0.8333333 s.
    EXPECT_FLOAT_EQ(FlyPlane::RunTime({0, 0, 0}, {0, 0, 0}), 0.25f);
    EXPECT_FLOAT_EQ(FlyPlane::RunTime({0, 0, 0}, {0, 100, 0}), 0.25f + 0.5833333f);
}

// The shadow lies under the plane at take-off and landing, and off to the side at full height.
TEST(FlyPlaneShadow, RisesAndSinksWithinAnEighthOfASecondOrHalfAShortFlight) {
    const Ref<Node> plane = Node::Create("Plane");
    plane->SetPosition({2, 3, 0});
    const auto shadow = Node::Create("Shadow")->AddComponent<FlyPlaneShadow>();
    const Vec3 full{0.2f, -1, 0};
    // Sets the shadow's time directly instead of stepping frames, and measures from the plane, so
    // the plane's own position drops out.
    const auto offsetAt = [&](float t) {
        shadow->UpdateT(t);
        return shadow->node->Position() - plane->Position();
    };
    // The ramp is the smaller of 0.125 and half the flight. At 0.2 s the rise ends at 0.1 just as
    // the sinking starts, so the full offset is only touched.
    for (const auto& [time, ramp] : {std::pair{0.2f, 0.1f}, {1.0f, 0.125f}}) {
        SCOPED_TRACE(time);
        shadow->SetTarget(plane, time, FlyPlaneShadow::FlyMode::NearFarNear);
        EXPECT_LT(glm::length(offsetAt(0)), 1e-5f);
        // The ramp is linear: after half of it the offset is (0.1, -0.5).
        EXPECT_LT(glm::distance(offsetAt(ramp / 2), full / 2.0f), 1e-4f);
        EXPECT_LT(glm::distance(offsetAt(ramp), full), 1e-4f);
        EXPECT_LT(glm::distance(offsetAt(time - ramp / 2), full / 2.0f), 1e-4f);
        EXPECT_LT(glm::length(offsetAt(time)), 1e-5f);
    }
    shadow->SetTarget(plane, 1, FlyPlaneShadow::FlyMode::StayFar);
    EXPECT_LT(glm::distance(offsetAt(0), full), 1e-5f);
}

// A bee's shadow drifts off to half way and back, and goes for good when its bee is hidden.
TEST(SpecialPlaneShadow, FollowsForItsTimeAndEndsWithItsTarget) {
    const Ref<Node> bee = Node::Create("Bee");
    bee->SetPosition({1, 1, 0});
    const auto shadow = Node::Create("Shadow")->AddComponent<SpecialPlaneShadow>();
    // The node is held by its own reference, because the shadow destroys itself and the reference
    // then tests false.
    const Ref<Node> shadowNode = shadow->node;
    const auto offset = [&] { return shadowNode->Position() - bee->Position(); };
    shadow->SetTarget(bee, 1);
    Frame::StepFrames(1);
    EXPECT_LT(glm::length(offset()), 0.05f);
    // Takes off the frame already stepped, so that the check falls at 0.5 s, the middle of the
    // flight.
    Frame::StepSeconds(0.5 - 1.0 / 60);
    EXPECT_LT(glm::distance(offset(), shadow->maxOffset), 0.05f);
    Frame::StepSeconds(0.48);
    EXPECT_LT(glm::length(offset()), 0.05f);
    // Three frames carry the time from 0.98 s to 1.03 s, just past the end.
    Frame::StepFrames(3);
    EXPECT_FALSE(shadowNode);

    const auto second = Node::Create("Shadow")->AddComponent<SpecialPlaneShadow>();
    const Ref<Node> secondNode = second->node;
    second->SetTarget(bee, 1);
    Frame::StepSeconds(0.3);
    bee->SetActive(false);
    Frame::StepFrames(2);
    // Only about 0.37 s of the second have passed, so it was the hiding that ended the shadow, and
    // showing the bee again does not bring it back.
    bee->SetActive(true);
    Frame::StepFrames(2);
    EXPECT_FALSE(secondNode);
}

}
