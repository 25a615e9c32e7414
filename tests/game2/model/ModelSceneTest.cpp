// The game's model scene: the frustum built from the game camera record (the world's coordinates negated)
// with the record's own lens, and the emptying of the deferred lists at start-up.
#include <gtest/gtest.h>

#include "game2/camera/CameraLookAt.h"
#include "game2/model/ModelDrawEntry.h"
#include "game2/model/ModelDrawList.h"
#include "game2/model/ModelScene.h"
#include "game2/model/ViewFrustum.h"
#include "game2/system/main/ModelScenePort.h"

namespace {

// The record the game step makes of a render camera at eye looking at target, up +y.
CameraLookAt RecordOf(const Vec3& eye, const Vec3& target)
{
    CameraLookAt record = CameraLookAt::MakeDefault();
    record.Set({-eye.x, -eye.y, -eye.z, 1}, {-target.x, -target.y, -target.z, 1}, {0, -1, 0, 0});
    return record;
}

bool Visible(const Vec3& point)
{
    return !ViewFrustum::SphereOutside(ViewFrustum::Current(), point, 0.5f);
}

TEST(ModelScene, BuildsTheFrustumInTheWorldFromTheNegatedGameCameraRecordAndItsLens)
{
    const float wide = 1.5708f, narrow = 0.2f;
    struct Case {
        Vec3 eye, target, point;
        float fov;
        bool visible;
    } cases[] = {
        {{0, 0, 0}, {0, 0, -10}, {0, 0, -50}, wide, true},
        {{0, 0, 0}, {0, 0, -10}, {0, 0, 50}, wide, false}, // behind the eye
        {{100, 0, 0}, {100, 0, 10}, {100, 0, 50}, wide, true},
        {{100, 0, 0}, {100, 0, 10}, {-100, 0, 50}, wide, false},
        {{0, 0, 0}, {0, 0, -10}, {20, 0, -50}, wide, true},
        {{0, 0, 0}, {0, 0, -10}, {20, 0, -50}, narrow, false}, // the record's lens, not the render layer's
        {{0, 0, 0}, {0, 0, -10}, {0, 0, -2000}, wide, false},  // past the far distance
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "eye x " << c.eye.x << ", point " << c.point.x << "," << c.point.z
                                        << ", fov " << c.fov);
        ViewFrustum::Reset();
        GameModelScene().BuildView(RecordOf(c.eye, c.target), c.fov, 1.0f, 1.0f, 1000.0f);
        EXPECT_EQ(Visible(c.point), c.visible);
    }
    ViewFrustum::Reset();
}

TEST(ModelScene, EmptiesTheDeferredListsWithoutDrawingThem)
{
    ModelDrawEntry entry{};
    ModelDrawList::ShadowQueue().count = 3;
    ModelDrawList::List1().count = 2;
    ModelDrawList::List1().buckets[7] = &entry;
    ModelDrawList::List2().count = 1;
    ModelDrawList::SortCount() = 4;
    GameModelScene().EmptyDeferredLists();
    EXPECT_EQ(ModelDrawList::ShadowQueue().count, 0);
    EXPECT_EQ(ModelDrawList::List1().count, 0);
    EXPECT_EQ(ModelDrawList::List1().buckets[7], nullptr);
    EXPECT_EQ(ModelDrawList::List2().count, 0);
    EXPECT_EQ(ModelDrawList::SortCount(), 0);
}

} // namespace
