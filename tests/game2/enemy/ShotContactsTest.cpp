// The contact test of a straight shot against a flat target: a hit needs the shot's last step to cross the
// target's plane inside the target; the hit ends the trail there and makes the contact the shot's end point.
// Also the index range of a shot's target list.
#include <gtest/gtest.h>

#include "game2/dynamics/DynShotContacts.h"
#include "game2/enemy/EnemyBullets.h"
#include "game2/system/task/TaskManager.h"
#include "EnemyAttackFixture.h"

namespace {

using ShotContacts = EnemyAttackFixture;

// A square target 20 wide across the z = 100 plane.
const Vec3 kSquareTarget[4] = {{-10, -10, 100}, {10, -10, 100}, {10, 10, 100}, {-10, 10, 100}};

TEST_F(ShotContacts, AShotHitsAFlatTargetOnlyWhereItsLastStepCrossesInsideIt)
{
    struct Case {
        const char* what;
        Vec3 previous;
        Vec3 position;
        bool finished;
        bool hits;
        Vec3 contact;
    };
    const Case cases[] = {
        {"straight through the middle", {0, 0, 0}, {0, 0, 166}, false, true, {0, 0, 100}},
        {"through from behind, off centre", {-5, 5, 150}, {-5, 5, 50}, false, true, {-5, 5, 100}},
        {"a shot that did not move", {0, 0, 100}, {0, 0, 100}, false, false, {}},
        {"short of the plane: the crossing lies past the step", {0, 0, 0}, {0, 0, 50}, false, false, {}},
        {"across the plane beside the target", {20, 0, 0}, {20, 0, 200}, false, false, {}},
        {"a finished shot", {0, 0, 0}, {0, 0, 166}, true, false, {}},
    };
    for (const Case& c : cases) {
        effectTrace.calls.clear();
        GeneralBullet* shot = GeneralBullet::Create({0, 0, 0}, {0, 0, 1000});
        ASSERT_NE(shot, nullptr);
        effectTrace.calls.clear();
        shot->previous = c.previous;
        shot->position = c.position;
        shot->finished = c.finished ? 1 : 0;
        EXPECT_EQ(ShotHitsFlatTarget(*shot, kSquareTarget), c.hits) << c.what;
        if (!c.hits) {
            EXPECT_EQ(shot->hit, 0) << c.what;
            EXPECT_NE(shot->trail, nullptr) << c.what;
            shot->Kill();
            continue;
        }
        EXPECT_EQ(effectTrace.Text(), "trail-shorten " + std::to_string(int(c.contact.x)) + " " +
                                          std::to_string(int(c.contact.y)) + " 100 trail-fade")
            << c.what;
        EXPECT_EQ(shot->trail, nullptr) << "the trail is let go";
        EXPECT_EQ(shot->hit, 1);
        EXPECT_EQ(shot->hitKind, 1);
        EXPECT_FLOAT_EQ(shot->hitPoint.z, 100.0f);
        EXPECT_FLOAT_EQ(shot->hitDistance, c.contact.x * c.contact.x + c.contact.y * c.contact.y + 100.0f * 100.0f);
        // The shot ends on its next step: a spark at the contact and no impact sound.
        effectTrace.calls.clear();
        TaskManager::UpdatePass();
        EXPECT_EQ(shot->finished, 1) << c.what;
        EXPECT_EQ(effectTrace.Count("trail-fade"), 0) << "the trail was already let go";
        EXPECT_EQ(Sounds(), "") << c.what;
        TaskManager::UpdatePass();
    }
}

TEST(ShotIndexRange, ANegativeLowerBoundTakesEveryIndexElseBothBoundsAreInclusive)
{
    struct Case {
        DynIndexRange range;
        int32_t index;
        bool inside;
    };
    const Case cases[] = {{{-1, 0}, 99, true}, {{2, 4}, 1, false}, {{2, 4}, 2, true}, {{2, 4}, 4, true},
                          {{2, 4}, 5, false}, {{3, 1}, 2, false}};
    for (const Case& c : cases)
        EXPECT_EQ(InIndexRange(c.range, c.index), c.inside) << c.range.lower << " " << c.range.upper << " " << c.index;
}

} // namespace
