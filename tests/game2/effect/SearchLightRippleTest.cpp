// The stage's search light and ripple: spotting a point that stays in the disc, the patrol routes and what
// keeps them on the route, the lights' own images, and the ripple's widening and end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game2/effect/EffectDrawFixture.h"
#include "game2/effect/Ripple.h"
#include "game2/effect/SearchLight.h"
#include "game2/effect/StageImageList.h"

namespace {

using SearchLightTest = EffectDrawFixture;
using RippleTest = EffectDrawFixture;

// The waypoint indices a light visits over updates, all waypoints on the light so each is reached at once.
std::vector<int32_t> VisitedIndices(SearchLight& light, int32_t updates)
{
    // The index is noted before each update, so the first entry is the waypoint the light starts
    // with and the last update's result is not listed.
    std::vector<int32_t> visited;
    for (int32_t i = 0; i < updates; ++i) {
        visited.push_back(light.waypointIndex);
        light.Update();
    }
    return visited;
}

// The disc that counts reaches to 0.95 of the radius, here 22.8, so a point at 22.7 is just
// inside. Five frames inside are not enough and the sixth changes the state to spotted.
TEST_F(SearchLightTest, APointInsideTheDiscIsSpottedOnTheSixthFrameWithRadiusTwentyFourAndSpeedOne)
{
    SearchLight* light = SearchLight::Create();
    light->radius = 24.0f;
    light->speed = 1.0f;
    for (int32_t frame = 1; frame <= 5; ++frame)
        EXPECT_FALSE(light->CheckSpotted({22.7f, 0, 0})) << frame;
    EXPECT_TRUE(light->CheckSpotted({22.7f, 0, 0}));
    EXPECT_EQ(light->state, SearchLight::kSpotted);

    SearchLight* other = SearchLight::Create();
    other->radius = 24.0f;
    other->speed = 1.0f;
    for (int32_t frame = 1; frame <= 5; ++frame)
        EXPECT_FALSE(other->CheckSpotted({0, 0, 1}));
    // The limit itself, 22.8, is already outside. Leaving the disc resets the count built up by
    // the five frames before, so only an unbroken stay leads to spotting.
    EXPECT_FALSE(other->CheckSpotted({0.95f * 24.0f, 0, 0})) << "on the rim, 0.95 of the radius";
    EXPECT_EQ(other->spottedTime, 0);
    other->speed = 0.0f;
    for (int32_t frame = 1; frame <= 50; ++frame)
        EXPECT_FALSE(other->CheckSpotted({0, 0, 1})) << "a light without speed never counts long enough";
    light->Kill();
    other->Kill();
}

TEST_F(SearchLightTest, BackAndForthAndLoopingRoutesVisitTheirWaypointsInOrder)
{
    // All three lie at the origin, where the light starts, so every update arrives and moves the
    // index on by one.
    const SearchLightWaypoint here[3] = {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};
    const struct {
        uint8_t loop;
        // Without looping the route turns round at its ends and does not repeat the end waypoint:
        // 0, 1, 2, 1, 0. With looping, 2 is followed by 0.
        std::vector<int32_t> visited;
    } cases[] = {{0, {0, 1, 2, 1, 0, 1, 2}}, {1, {0, 1, 2, 0, 1, 2, 0}}};
    for (const auto& c : cases) {
        SearchLight* light = SearchLight::Create();
        light->loop = c.loop;
        light->SetRoute(here, 3);
        EXPECT_EQ(VisitedIndices(*light, 7), c.visited) << int(c.loop);
        light->Kill();
    }
}

TEST_F(SearchLightTest, TheLightWalksAtItsSpeedAndPassesAPassOnWaypointWithoutMoving)
{
    // The first field marks a pass-on waypoint and the second is x, so the light walks to x 10,
    // passes the one at 50 and turns to the one at 0.
    const SearchLightWaypoint route[3] = {{0, 10, 0, 0}, {1, 50, 0, 0}, {0, 0, 0, 0}};
    SearchLight* light = SearchLight::Create();
    light->speed = 2.0f;
    light->SetRoute(route, 3);
    light->Update();
    EXPECT_FLOAT_EQ(light->position.x, 2.0f);
    light->Update();
    light->Update();
    light->Update();
    EXPECT_FLOAT_EQ(light->position.x, 8.0f);
    // Four steps of 2 bring the light to x 8, which leaves 2 units to the waypoint at 10. At x 6
    // the rest was 4, too far to count as arrived.
    EXPECT_EQ(light->waypointIndex, 1) << "within 3 units: arrived";
    light->Update();
    EXPECT_FLOAT_EQ(light->position.x, 8.0f) << "the pass-on waypoint costs no movement";
    EXPECT_EQ(light->waypointIndex, 2);
    light->Kill();
}

TEST_F(SearchLightTest, PassOnWaypointsAtTheEndsAndAnEmptyRouteKeepTheLightOnItsRoute)
{
    // The pass-on waypoint is the last one, where stepping over it could carry the index beyond
    // the route in either mode.
    const SearchLightWaypoint passing[2] = {{0, 0, 0, 0}, {1, 0, 0, 0}};
    for (const uint8_t loop : {uint8_t(0), uint8_t(1)}) {
        SearchLight* light = SearchLight::Create();
        light->loop = loop;
        light->SetRoute(passing, 2);
        for (int32_t i = 0; i < 9; ++i) {
            light->Update();
            ASSERT_GE(light->waypointIndex, 0);
            ASSERT_LT(light->waypointIndex, 2) << int(loop) << " " << i;
        }
        // A shorter route may leave the old index behind.
        light->waypointIndex = 1;
        // Index 1 does not exist in a route of one waypoint; the next update has to bring it back
        // to 0 before the route is read with it.
        light->SetRoute(passing, 1);
        light->Update();
        EXPECT_EQ(light->waypointIndex, 0);
        // With a count of 0 there is no waypoint to read, so Update must leave the position alone.
        light->SetRoute(nullptr, 0);
        light->position = {4, 5, 6};
        light->Update();
        EXPECT_FLOAT_EQ(light->position.x, 4.0f) << "no route, no patrol";
        light->Kill();
    }
}

TEST_F(SearchLightTest, TheAimFollowsATargetAheadAndApproachClosesInOnIt)
{
    SearchLight* light = SearchLight::Create();
    // Aim takes no argument and works from the point last given to CheckSpotted, so the order of
    // these two calls matters. A target at z 20 gives an aim of 10.
    light->CheckSpotted({0, 0, 20});
    light->Aim();
    EXPECT_FLOAT_EQ(light->aim.z, 10.0f);
    light->CheckSpotted({0, 0, -20});
    light->Aim();
    EXPECT_FLOAT_EQ(light->aim.z, 10.0f) << "a target only behind on every axis keeps the aim";
    light->CheckSpotted({0, 0, 20});
    light->Approach();
    // Approach heads for z 30, beyond the target at 20, and covers 0.15 of the way in one frame:
    // 4.5.
    EXPECT_FLOAT_EQ(light->position.z, 30.0f * 0.15f);
    // With the flag at 1 the light walks at the given speed, 2 units from 4.5 to 6.5. With 0 it
    // covers 0.15 of the rest, and the result tells whether it is now within 3 units.
    EXPECT_FALSE(light->MoveToward({0, 0, 100}, 1, 2.0f));
    EXPECT_FLOAT_EQ(light->position.z, 4.5f + 2.0f);
    EXPECT_TRUE(light->MoveToward({0, 0, 8}, 0, 0.0f)) << "0.15 of the rest: within 3 units";
    light->Kill();
}

// The pull toward the aimed point and the pull of MoveToward without the unit flag cover, in a tick of many
// frames, what that many single frames of 0.15 of the rest would: near the point, never past it.
TEST_F(SearchLightTest, ATickOfManyFramesPullsTheLightTowardItsPointWithoutPassingIt)
{
    // The lambdas capture nothing, so they convert to plain function pointers and both movements
    // run through the same checks.
    struct Pull {
        const char* name;
        float goal;
        void (*step)(SearchLight&);
    };
    const Pull pulls[] = {
        {"Approach", 30.0f, [](SearchLight& light) { light.Approach(); }},
        {"MoveToward", 100.0f, [](SearchLight& light) { light.MoveToward({0, 0, 100}, 0, 0.0f); }},
    };
    for (const Pull& pull : pulls) {
        for (int32_t frames : {1, 4, 8, 25, 60}) {
            SCOPED_TRACE(::testing::Message() << pull.name << ", " << frames << " frames a tick");
            SetFrameStep(frames);
            SearchLight* light = SearchLight::Create();
            // Approach needs a target and then an aim before its first step; MoveToward is given
            // its own point and does not depend on them.
            light->CheckSpotted({0, 0, 20});
            light->Aim();
            pull.step(*light);
            const float first = light->position.z;
            // Each frame leaves 0.85 of the distance, so n frames leave 0.85 to the power n. For 4
            // frames that is 0.522, which puts Approach at about 14.3 of 30. Multiplying 0.15 by
            // the frames instead would pass the point from 7 frames on.
            EXPECT_NEAR(first, pull.goal * (1.0f - std::pow(0.85f, float(frames))), 1e-3f * pull.goal);
            float before = first;
            for (int32_t tick = 0; tick < 80; ++tick) {
                pull.step(*light);
                ASSERT_LE(light->position.z, pull.goal + 1e-4f) << "tick " << tick;
                // Together with the upper bound this rules out swinging back and forth around the
                // point.
                ASSERT_GE(light->position.z, before - 1e-4f) << "tick " << tick;
                before = light->position.z;
            }
            EXPECT_NEAR(light->position.z, pull.goal, 0.01f) << "the point is reached and kept";
            light->Kill();
        }
    }
}

// A slow host gives ticks of many frames: a walk at speed that would carry the light past its waypoint stops
// on it instead, so the light still comes within its 3 units of each waypoint in turn and keeps patrolling.
TEST_F(SearchLightTest, ATickOfManyFramesWalksTheLightOntoEachWaypointInTurn)
{
    const SearchLightWaypoint route[3] = {{0, 37, 0, 0}, {0, 37, 0, 29}, {0, 0, 0, 0}};
    for (int32_t frames : {1, 4, 8, 25, 60}) {
        SCOPED_TRACE(::testing::Message() << frames << " frames a tick");
        SetFrameStep(frames);
        SearchLight* light = SearchLight::Create();
        light->speed = 1.0f;
        light->loop = 1;
        light->SetRoute(route, 3);
        std::vector<int32_t> reached;
        // Four arrivals show the full loop and its return to the first waypoint; the tick limit
        // ends the test if the light gets stuck.
        for (int32_t tick = 0; tick < 600 && reached.size() < 4; ++tick) {
            // The waypoint and its index are taken before Update, which may move on to the next
            // one; both distances must refer to the same waypoint.
            const SearchLightWaypoint& w = route[light->waypointIndex];
            const float before = std::hypot(w.x - light->position.x, w.z - light->position.z);
            const int32_t index = light->waypointIndex;
            light->Update();
            const float after = std::hypot(w.x - light->position.x, w.z - light->position.z);
            ASSERT_LE(after, before) << "tick " << tick << ": the step passed waypoint " << index;
            if (light->waypointIndex != index)
                reached.push_back(index);
        }
        EXPECT_EQ(reached, (std::vector<int32_t>{0, 1, 2, 0}));

        // MoveToward's walk at speed stops on its point in the same way.
        light->position = {0, 0, 0};
        // At speed 2, 49 frames cover 98 of the 100 units and leave 2. Of the steps tried only 60
        // is long enough, and its 120 units are cut to 100.
        EXPECT_EQ(light->MoveToward({0, 0, 100}, 1, 2.0f), frames >= 49) << "within 3 units after one tick";
        EXPECT_FLOAT_EQ(light->position.z, std::min(2.0f * float(frames), 100.0f));
        light->Kill();
    }
}

TEST_F(SearchLightTest, EachLightKeepsItsOwnImageWhenAnotherIsKilled)
{
    // The list supplies the stage's images for as long as this object is in scope, so it comes
    // before the lights are created.
    const StageImageList stage("EFFECT", {"searchlight.BIN"});
    SearchLight* first = SearchLight::Create();
    SearchLight* second = SearchLight::Create();
    ASSERT_EQ(second->texture.width, 4);
    first->Kill();
    // Killing the first light must not release or empty the image the second one draws with.
    EXPECT_EQ(second->texture.width, 4);
    EXPECT_NE(second->texture.image, nullptr);
    second->radius = 5.0f;
    second->lightIndex = 2;
    second->Draw();
    ASSERT_EQ(Begun().size(), 1u);
    // Light 2 lies at 0.1 + 2 * 0.02 = 0.14, so lights with different indices are drawn at
    // different heights.
    EXPECT_NEAR(VertexOf(Begun()[0], 0, true).y, 0.14f, 1e-5f) << "lifted 0.1 and 0.02 a light";
    second->Kill();
}

TEST_F(RippleTest, ARippleWidensAndFadesOverFiftySixUpdatesAndEndsOnTheLast)
{
    const StageImageList stage("EFFECT_STAGE", {"ring.BIN"});
    Ripple* ripple = Ripple::Spawn({1, 2, 3});
    EXPECT_EQ(ripple->texture.width, 4);
    // The ripple ends itself in Update, so its end is checked through a handle and not through the
    // raw pointer.
    const TaskHandle handle(ripple);
    ripple->Draw();
    EXPECT_TRUE(Begun().empty()) << "drawn from its first update on";
    for (int32_t i = 0; i < 55; ++i)
        ripple->Update();
    EXPECT_NEAR(ripple->size.value, 29.518f, 1e-3f);
    EXPECT_NEAR(ripple->alpha.value, 4.55f, 1e-2f);
    ripple->Draw();
    ASSERT_EQ(Begun().size(), 1u);
    // The alpha of about 4.55 is cut to 4 for the colour's last byte.
    EXPECT_EQ(VertexOf(Begun()[0], 0, true).colour, 0xffffff04u);
    ripple->Update();
    // A killed task may stay reachable in the dying state for a while, so either an invalid handle
    // or that state counts as ended.
    EXPECT_FALSE(handle.IsValid() && handle.task->state != kTaskDying) << "killed at step 56";
}

TEST_F(RippleTest, WithoutAStageListTheRingHasNoImage)
{
    Ripple* ripple = Ripple::Spawn({0, 0, 0});
    // Spawn still gives a ripple when there is no image to load; its texture is just empty.
    EXPECT_EQ(ripple->texture.width, 0);
    ripple->Kill();
}

} // namespace
