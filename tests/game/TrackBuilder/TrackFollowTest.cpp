/*
 * Checks how a follower binds to a track, turns a travelled distance into a position and a
 * rotation, and behaves at the ends of the track. Most tests build a track node and a follower
 * node, run one frame so that the follower binds, then call Move directly and read back the
 * distance and the transform. Settings are therefore made before the frame or before the Move they
 * should affect. Expected distances at the ends come from the track's own MeasuredLength, because
 * that may differ slightly from the nominal length. Table-driven tests build a fresh world for
 * each row, so a follower finds just the track of its own row.
 */
#include "game/TrackBuilder/TrackFollow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Quat.h"
#include "engine/scene/Scenode.h"
#include "engine/scene/World.h"
#include "game/TrackBuilder/PlayerController.h"
#include "game/TrackBuilder/TrackInfo.h"
#include "tests/game/TrackBuilder/TrackTestTracks.h"

using Brevane::TrackBuilder::FollowBehaviour;
using Brevane::TrackBuilder::PlayerController;
using Brevane::TrackBuilder::Track;
using Brevane::TrackBuilder::TrackFollow;
using Brevane::TrackBuilder::TrackInfo;
using engine::Quat;
using engine::Scenode;
using engine::Vec3;

namespace {

// Without a controller in the world a frame does not advance the follower, so in most tests this
// step serves to trigger binding and its length does not matter.
constexpr float kFrame = 1.0f / 60.0f;

// The checks are non-fatal, so one failure reports each axis that is off, along with the label in
// `what`.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

bool IsFinite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A headless world with a track object and a follower object; the follower binds in the
// first frame.
class TrackFollowTest : public ::testing::Test {
protected:
    // The track is assigned after the component is added, which is early enough because the
    // follower binds in a frame. A null track is accepted and gives a track object without a
    // track.
    TrackInfo& AddTrack(std::shared_ptr<Track> track, const Vec3& at = Vec3()) {
        Scenode& node = world.CreateNode("Track");
        node.transform().setPosition(at);
        TrackInfo& info = node.AddComponent<TrackInfo>();
        info.Track = std::move(track);
        return info;
    }
    TrackFollow& AddFollower(const Vec3& at = Vec3()) {
        Scenode& node = world.CreateNode("Player");
        node.transform().setPosition(at);
        return node.AddComponent<TrackFollow>();
    }
    // Two anchors make a single segment, running from the origin to z = length.
    static std::shared_ptr<Track> Straight(float length) {
        return std::make_shared<Track>(TrackTestTracks::StraightAlongZ({0, length}));
    }
    // The 6 is the segment count, which the table size checked in the binding test relies on.
    static std::shared_ptr<Track> Wavy() {
        return std::make_shared<Track>(TrackTestTracks::Random(6, 31));
    }

    engine::World world;
};

// The lookup table holds 1024 rows for each segment plus one: 6 * 1024 + 1 = 6145.
TEST_F(TrackFollowTest, BindsToTheScenesTrackBeforeItsFirstFrame) {
    TrackInfo& info = AddTrack(Wavy());
    TrackFollow& follow = AddFollower();
    world.Frame(kFrame);
    EXPECT_TRUE(follow.TrackInfo == &info);
    EXPECT_EQ(info.Track->LUT.size(), 6u * 1024u + 1u) << "and the closing row";
    EXPECT_EQ(follow.CurrentDist(), 0.0f);
    // The step is far longer than the track, so the default rule stops at the end. EXPECT_EQ asks
    // for exactly the measured length, not a value close to it.
    follow.Move(1e9f);
    EXPECT_EQ(follow.CurrentDist(), info.Track->MeasuredLength());
}

TEST_F(TrackFollowTest, WithoutATrackNothingHappensAndNothingIsLogged) {
    // The capture starts before the follower exists, so messages from the binding frame would be
    // caught as well.
    engine::Log::Capture log;
    TrackFollow& follow = AddFollower(Vec3(1, 2, 3));
    world.Frame(kFrame);
    follow.Move(5.0f);
    follow.SnapToTrack();
    EXPECT_EQ(follow.transform().position(), Vec3(1, 2, 3));
    EXPECT_EQ(follow.CurrentDist(), 0.0f);
    EXPECT_FALSE(follow.TrackInfo);

    AddTrack(nullptr);  // a track object whose track was never made
    // Binding has to be asked for again here, because the first frame has already passed. This
    // time a TrackInfo can be found but its track is null, a second way of having nothing to
    // follow.
    follow.InitTrack();
    follow.Move(5.0f);
    EXPECT_EQ(follow.transform().position(), Vec3(1, 2, 3));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(TrackFollowTest, EndRulesKeepTheDistanceOnTheTrack) {
    struct Case {
        const char* what;
        FollowBehaviour rule;
        float first, second;  // two steps
        float expected;       // as a function of the measured length L: a + b * L
        float timesLength;
        bool reachedEnd;
    };
    // Worked rows: clamp 9 + 5 = 14 is cut to L, written as 0 + 1 * L. Warp 9 + 2 = 11 becomes 11
    // - L, about 1, and warp 0 - 3 becomes L - 3, about 7. The end counts as reached in the row
    // where clamp stops there, but not in the warp row that passes it.
    const Case cases[] = {
        {"clamp: backwards at the start stays at 0", FollowBehaviour::Clamp, 0, -1, 0, 0, false},
        {"clamp: past the end stops at the end", FollowBehaviour::Clamp, 9, 5, 0, 1, true},
        {"clamp: inside", FollowBehaviour::Clamp, 2, 3, 5, 0, false},
        {"warp: 9 then 2 wraps past the end", FollowBehaviour::Warp, 9, 2, 11, -1, false},
        {"warp: -3 from the start", FollowBehaviour::Warp, 0, -3, -3, 1, false},
        {"warp: exactly the length is the start", FollowBehaviour::Warp, 0, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        engine::World fresh;
        Scenode& trackNode = fresh.CreateNode("Track");
        trackNode.AddComponent<TrackInfo>().Track = Straight(10.0f);
        TrackFollow& follow = fresh.CreateNode("Player").AddComponent<TrackFollow>();
        follow.Behaviour = c.rule;
        fresh.Frame(kFrame);
        const float length = trackNode.GetComponent<TrackInfo>()->Track->MeasuredLength();
        // The rows need a length between 9 and 11, so that 9 stays inside and 11 wraps once. A
        // wrong length aborts the test here instead of failing each row.
        ASSERT_NEAR(length, 10.0f, 0.01f);
        follow.Move(c.first);
        follow.Move(c.second);
        EXPECT_NEAR(follow.CurrentDist(), c.expected + c.timesLength * length, 1e-5f) << c.what;
        EXPECT_EQ(follow.HasReachedEnd(), c.reachedEnd) << c.what;
        // The track starts at the origin and runs along +z, so the distance is also the z
        // coordinate.
        ExpectNear(follow.transform().position(), Vec3(0, 0, follow.CurrentDist()), 1e-3f, c.what);
    }
}

TEST_F(TrackFollowTest, FollowsTheCurveByDistance) {
    std::shared_ptr<Track> track = Wavy();
    AddTrack(track);
    TrackFollow& follow = AddFollower();
    follow.PositionOffset = Vec3(0, 1, 0);
    world.Frame(kFrame);
    for (int step = 0; step < 40; ++step) {
        follow.Move(0.37f);
        // This repeats the follower's own route from distance to time to point, which is why the
        // positions can be compared exactly. The offset is added along the world axes and does not
        // turn with the curve.
        const float t = track->GetTimeFromDistance(follow.CurrentDist());
        EXPECT_EQ(follow.transform().position(), track->EvaluateTime(t) + Vec3(0, 1, 0)) << step;
    }
}

TEST_F(TrackFollowTest, RelativeFollowAddsTheTrackObjectsPosition) {
    for (bool relative : {false, true}) {
        engine::World fresh;
        Scenode& trackNode = fresh.CreateNode("Track");
        // The track's own points have x = 0, so an x of 5 can come only from the position of the
        // track object.
        trackNode.transform().setPosition(Vec3(5, 0, 0));
        trackNode.AddComponent<TrackInfo>().Track = Straight(10.0f);
        TrackFollow& follow = fresh.CreateNode("Player").AddComponent<TrackFollow>();
        follow.RelativeFollow = relative;
        fresh.Frame(kFrame);
        follow.Move(2.0f);
        EXPECT_NEAR(follow.transform().position().x, relative ? 5.0f : 0.0f, 1e-6f) << relative;
    }
}

TEST_F(TrackFollowTest, LookForwardFacesTheMotionThenAddsTheRotation) {
    std::shared_ptr<Track> track = Wavy();
    AddTrack(track);
    TrackFollow& follow = AddFollower();
    follow.LookForward = true;
    world.Frame(kFrame);

    follow.Move(3.0f);
    // The direction is taken between the positions before and after a Move, so the old position
    // must be copied before the second step.
    const Vec3 before = follow.transform().position();
    follow.Move(0.5f);
    const Vec3 motion = (follow.transform().position() - before).Normalized();
    ExpectNear(follow.transform().forward(), motion, 1e-4f, "faces the motion");

    follow.Rotation = Vec3(0, 90, 0);
    follow.Move(0.0f);
    ExpectNear(follow.transform().forward(), Vec3(1, 0, 0), 1e-5f,
               "no motion faces +z, then the yaw turns it to +x");
    // If the yaw were added to the previous rotation, the second still step would turn +x on to
    // -z. Looking forward rebuilds the rotation on each Move.
    follow.Move(0.0f);
    ExpectNear(follow.transform().forward(), Vec3(1, 0, 0), 1e-5f, "the offset does not add up");
}

TEST_F(TrackFollowTest, WithoutLookForwardTheRotationAddsUp) {
    AddTrack(Straight(10.0f));
    TrackFollow& follow = AddFollower();
    follow.Rotation = Vec3(0, 90, 0);
    world.Frame(kFrame);
    follow.Move(0.1f);
    ExpectNear(follow.transform().forward(), Vec3(1, 0, 0), 1e-5f, "a quarter turn");
    // Here each Move turns the object by Rotation on top of its current rotation, so three more
    // moves bring 90 degrees to 360.
    for (int i = 0; i < 3; ++i) {
        follow.Move(0.1f);
    }
    // A full turn can end in a quaternion with all signs flipped that still means the same
    // orientation, so the angle is checked rather than the components.
    EXPECT_NEAR(Quat::Angle(follow.transform().rotation(), Quat::Identity()), 0.0f, 0.05f)
        << "four quarter turns make a full turn";
}

TEST_F(TrackFollowTest, SnapToCurveJumpsToTheNearestSampleButStartsFromTheStart) {
    AddTrack(Straight(12.0f), Vec3(0, 0, 0));
    TrackFollow& follow = AddFollower(Vec3(3, 0, 4.1f));
    follow.SnapToCurve = true;
    world.Frame(kFrame);
    const Vec3 snapped = follow.transform().position();
    EXPECT_EQ(snapped.x, 0.0f);
    // Samples lie 12 / 64 = 0.1875 apart. 4.1 / 0.1875 is about 21.9, so sample 22 is nearest, at
    // 22 * 0.1875 = 4.125.
    EXPECT_NEAR(snapped.z, 4.125f, 1e-5f) << "the nearest of 64 samples a segment";
    EXPECT_EQ(follow.CurrentDist(), 0.0f);
    // Snapping while binding moves the object but leaves the distance at 0, so even an empty step
    // takes it back to the start.
    follow.Move(0.0f);
    EXPECT_EQ(follow.transform().position(), Vec3(0, 0, 0));

    follow.transform().setPosition(Vec3(-2, 0, 6.0f));
    // An explicit snap also sets the distance, so later moves go on from there. z = 6 falls
    // exactly on sample 32.
    follow.SnapToTrack();
    EXPECT_NEAR(follow.CurrentDist(), 6.0f, 1e-4f);
    EXPECT_NEAR(follow.transform().position().z, 6.0f, 1e-4f);
}

TEST_F(TrackFollowTest, RebindsOnlyWhenAskedTo) {
    AddTrack(Straight(10.0f));
    TrackFollow& follow = AddFollower();
    world.Frame(kFrame);
    TrackInfo& next = AddTrack(Straight(30.0f), Vec3(0, 0, 0));
    // Changing the reference does not change the bound track: the step of 20 is still clamped to
    // the first track's 10 units.
    follow.TrackInfo = &next;
    follow.Move(20.0f);
    EXPECT_NEAR(follow.CurrentDist(), 10.0f, 0.01f) << "still the first track";
    // Binding again keeps the reference that was set and restarts at 0. A distance of 20 fits only
    // on the 30-unit track.
    follow.InitTrack();
    EXPECT_EQ(follow.CurrentDist(), 0.0f);
    follow.Move(20.0f);
    EXPECT_NEAR(follow.CurrentDist(), 20.0f, 1e-5f);
}

TEST_F(TrackFollowTest, EditorHookFillsOnlyAnEmptyTrackInfo) {
    TrackInfo& first = AddTrack(Straight(10.0f));
    TrackInfo& second = AddTrack(Straight(20.0f));
    TrackFollow& unset = AddFollower();
    TrackFollow& chosen = AddFollower();
    chosen.TrackInfo = &second;
    // No frame has run, so the hook alone fills the reference, and it takes the first of the two
    // tracks.
    unset.OnEdited();
    chosen.OnEdited();
    EXPECT_TRUE(unset.TrackInfo == &first);
    EXPECT_TRUE(chosen.TrackInfo == &second);
}

// Tracks that measure no length, or whose table starts with a zero-width pair, still give the
// follower a time the track can evaluate and finite positions.
TEST_F(TrackFollowTest, DegenerateTracksNeverGiveNaN) {
    struct Case {
        const char* what;
        std::vector<Vec3> points;
        FollowBehaviour rule;
    };
    // Four points at the origin, then a straight run on from there.
    const Track run = TrackTestTracks::StraightAlongZ({0, 10});
    std::vector<Vec3> stopThenRun(4, Vec3());
    // The run's first point is skipped because the fourth point at the origin already serves as
    // the shared anchor. That leaves 4 + 3 = 7 points, which is two segments.
    stopThenRun.insert(stopThenRun.end(), run.Points().begin() + 1, run.Points().end());
    const Case cases[] = {
        {"four equal points, warp", std::vector<Vec3>(4, Vec3(1, 0, 1)), FollowBehaviour::Warp},
        {"four equal points, clamp", std::vector<Vec3>(4, Vec3(1, 0, 1)), FollowBehaviour::Clamp},
        {"a standing first segment, warp", stopThenRun, FollowBehaviour::Warp},
        {"a standing first segment, clamp", stopThenRun, FollowBehaviour::Clamp},
    };
    for (const Case& c : cases) {
        engine::World fresh;
        fresh.CreateNode("Track").AddComponent<TrackInfo>().Track =
            std::make_shared<Track>(TrackTestTracks::FromPoints(c.points));
        TrackFollow& follow = fresh.CreateNode("Player").AddComponent<TrackFollow>();
        follow.Behaviour = c.rule;
        // Facing the motion needs a direction, which a step without movement cannot give, so this
        // brings that case into the test.
        follow.LookForward = true;
        fresh.Frame(kFrame);
        // The steps stand still, go forward, go back past the start, overshoot the end and stand
        // still again.
        for (float step : {0.0f, 1.0f, -2.5f, 30.0f, 0.0f}) {
            follow.Move(step);
            EXPECT_FALSE(std::isnan(follow.CurrentDist())) << c.what;
            EXPECT_TRUE(IsFinite(follow.transform().position())) << c.what;
            EXPECT_TRUE(IsFinite(follow.transform().forward())) << c.what;
        }
    }
}

TEST_F(TrackFollowTest, PlayerControllerMovesAtItsSpeedInScaledTime) {
    AddTrack(Straight(100.0f));
    TrackFollow& follow = AddFollower();
    PlayerController& controller = follow.node().AddComponent<PlayerController>();
    controller.Speed = 4.0f;
    // Four frames of 0.25 s at speed 4 give 4 units only if the first frame counts too, so the
    // follower must be bound before the controller moves it.
    for (int i = 0; i < 4; ++i) {
        world.Frame(0.25f);
    }
    EXPECT_NEAR(follow.CurrentDist(), 4.0f, 1e-6f);
    world.time().setTimeScale(0.0f);
    world.Frame(0.25f);
    EXPECT_NEAR(follow.CurrentDist(), 4.0f, 1e-6f) << "paused";
}

}  // namespace
