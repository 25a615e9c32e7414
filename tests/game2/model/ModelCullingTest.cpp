// The view frustum, node culling with lazily made bounds, and the shadow projection.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Gm2Fixture.h"
#include "console/mtx/Mtx34.h"
#include "engine/app/DeferredCallQueue.h"
#include "game2/model/Lighting.h"
#include "game2/model/Model.h"
#include "game2/model/ShadowProjection.h"
#include "game2/model/ViewFrustum.h"
#include "libsrc2/ravav/render/GcRenderState.h"
#include "support/game2/FakeGameLinks.h"

namespace {

// A camera at the origin looking along +z, 90 degrees wide and high, near 1, far 1000.
const Matrix44 kLookAlongZ = kMatrix44Identity;
// At a right angle the view's half width equals the depth, so with aspect 1 it ends 10 to each
// side at z = 10. The sphere and box cases below are placed around that edge.
constexpr float kRightAngle = 1.5707964f;

// The one default mesh uses material 0, which Build supplies. Only the half sizes are set, so the
// local box centre keeps its default.
Gm2Writer::Node BoxNode(const char* name, float hx, float hy, float hz)
{
    Gm2Writer::Node node = Gm2Node(name);
    node.boxHalf[0] = hx;
    node.boxHalf[1] = hy;
    node.boxHalf[2] = hz;
    node.meshes = {Gm2Writer::Mesh{}};
    return node;
}

class ModelCullingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Lighting::Init();
        // The planes come from the matrix and the eye is set separately below. Both must describe
        // the same camera, since the distance limit is measured from the eye.
        ViewFrustum::Build(ViewFrustum::Current(), kRightAngle, 1.0f, kLookAlongZ, 1.0f, 1000.0f);
        GcRender.cameraEye = {0.0f, 0.0f, 0.0f};
    }
    void TearDown() override
    {
        // Runs before the fixture's members are destroyed, so each model is released while its
        // image still exists.
        for (Model* model : models)
            Model::Release(model);
        // The current planes are shared state that outlives the fixture; after a reset they cull
        // nothing, so later tests do not inherit this view.
        ViewFrustum::Reset();
    }

    Model* Build(std::vector<Gm2Writer::Node> roots)
    {
        Gm2Writer writer;
        writer.materials = {Gm2Material("M")};
        writer.roots = std::move(roots);
        // Held by pointer so that a growing vector never moves an image whose address was already
        // given to a model.
        images.emplace_back(std::make_unique<Gm2Image>(writer.Build(false)));
        Model* model = Model::CreateFromImage(images.back()->data(), images.back()->size(), 0, true, false, nullptr, 0);
        models.push_back(model);
        return model;
    }

    // Moves the model and recomputes its matrices.
    static void Place(Model* model, float x, float y, float z)
    {
        model->SetPosition(x, y, z);
        model->UpdateMatrices(nullptr, false);
    }

    // Members are destroyed in reverse order, so the queue outlives the images. The raw pointers
    // in models free nothing by themselves, which is why TearDown must release them.
    DeferredCallQueue deferred;
    std::vector<std::unique_ptr<Gm2Image>> images;
    std::vector<Model*> models;
};

TEST_F(ModelCullingTest, FrustumPlanesBoundTheView)
{
    const FrustumPlane* planes = ViewFrustum::Current();
    // With near 1 and far 1000, z = 1001 lies 1 past the far plane: a point there is outside, a
    // sphere of radius 1 just touches and stays inside. At z = 10 the side edge is at 10, so x =
    // 11 is out while (-9, 9) is within both edges.
    const struct {
        Vec3 centre;
        float radius;
        bool outside;
    } spheres[] = {
        {{0, 0, 10}, 0.0f, false},  {{0, 0, 0.5f}, 0.0f, true},   {{0, 0, 1001}, 0.0f, true},
        {{11, 0, 10}, 0.0f, true},  {{0, -11, 10}, 0.0f, true},   {{0, 0, 1001}, 1.0f, false},
        {{0, 0, 1002}, 1.0f, true}, {{-9, 9, 10}, 0.0f, false},
    };
    for (const auto& s : spheres)
        EXPECT_EQ(ViewFrustum::SphereOutside(planes, s.centre, s.radius), s.outside)
            << s.centre.x << "," << s.centre.y << "," << s.centre.z << " r " << s.radius;

    // Exactly its radius behind a plane is not outside: the test is strict.
    const FrustumPlane one[6] = {{0, 1, 0, 0}, {0, 1, 0, 5}, {0, 1, 0, 5}, {0, 1, 0, 5}, {0, 1, 0, 5}, {0, 1, 0, 5}};
    // Distance to the first plane is -2 + 0 = -2, which is not less than -2. The other five planes
    // give -2 + 5 = 3 and cannot decide the result.
    EXPECT_FALSE(ViewFrustum::SphereOutside(one, {0, -2, 0}, 2.0f));
    EXPECT_TRUE(ViewFrustum::SphereOutside(one, {0, -2.001f, 0}, 2.0f));

    // A box reaching across the left plane by a turned half axis is inside; moved clear of it, outside.
    OrientedBounds box = {{-12.5f, 0, 10}, {{2, 2, 0}, {0, 1, 0}, {0, 0, 1}}};
    // Against the left plane the centre lies (-12.5 + 10) / 1.414 = -1.77 behind, while the half
    // axes reach (2 + 0 + 1) / 1.414 = 2.12, so the box still crosses it. At x = -16 the distance
    // is -4.24, beyond that reach.
    EXPECT_FALSE(ViewFrustum::BoxOutside(planes, box));
    box.centre.x = -16;
    EXPECT_TRUE(ViewFrustum::BoxOutside(planes, box));

    // The planes follow the camera: turned to look along +x from (100, 0, 0).
    const Matrix44 alongX = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 100, 0, 0, 1};
    FrustumPlane turned[6];
    // The matrix holds the camera's axes in its first three rows and its position in the last.
    // Aspect is width over height: 10 ahead of this camera the view reaches 20 sideways but only
    // 10 up, so 15 fits across and not upward.
    ViewFrustum::Build(turned, kRightAngle, 2.0f, alongX, 1.0f, 1000.0f);
    EXPECT_FALSE(ViewFrustum::SphereOutside(turned, {110, 0, 15}, 0.0f)) << "aspect 2 widens the view";
    EXPECT_TRUE(ViewFrustum::SphereOutside(turned, {110, 15, 0}, 0.0f));
    EXPECT_TRUE(ViewFrustum::SphereOutside(turned, {90, 0, 0}, 0.0f));

    ViewFrustum::Reset();
    EXPECT_FALSE(ViewFrustum::SphereOutside(ViewFrustum::Current(), {0, 0, -1e30f}, 0.0f))
        << "nothing is culled before the first build";
}

TEST_F(ModelCullingTest, SmallNodesGetSpheresWithADistanceLimitAndLargeOnesBoxes)
{
    Model* model = Build({Gm2Node("ROOT", {BoxNode("SMALL", 3, 4, 0), BoxNode("LARGE", 6, 8, 0)})});
    ModelNode* small = model->FindNodeByName("SMALL");
    ModelNode* large = model->FindNodeByName("LARGE");
    // Half diagonal 5: radius 5, culled beyond 5 / 10 x 700 + 300 = 650 from the eye.
    const struct {
        float z;
        bool outside;
    } distances[] = {{100, false}, {649, false}, {651, true}};
    for (const auto& d : distances) {
        Place(model, 0, 0, d.z);
        // Despite its name, TestVisible returns true for a node that is culled, so it is compared
        // with the outside flag directly.
        EXPECT_EQ(ModelNode::TestVisible(small), d.outside) << d.z;
        EXPECT_TRUE(ModelNode::TestVisible(large) == (d.z > 1008)) << d.z;
    }
    // The tests above made the bounds on first use, and each node holds one form only: the other
    // pointer stays null.
    EXPECT_NE(small->boundsSphere, nullptr);
    EXPECT_EQ(small->boundsBox, nullptr);
    EXPECT_NE(large->boundsBox, nullptr) << "half diagonal exactly 10 makes a box";
    EXPECT_EQ(large->boundsSphere, nullptr);
    Place(model, 0, 0, 999);
    // By the small node's formula a half diagonal of 10 would end at 1000 anyway, but here only
    // the far plane counts: 999 is in front of it and 1010 is past it.
    EXPECT_FALSE(ModelNode::TestVisible(large)) << "a box has no distance limit";
    Place(model, 0, 0, 1010);
    EXPECT_TRUE(ModelNode::TestVisible(large));

    // Freeing also clears the pointer, so the node keeps no stale address.
    ModelNode::FreeBounds(small);
    EXPECT_EQ(small->boundsSphere, nullptr);
}

TEST_F(ModelCullingTest, AnUnmovedNodeReusesItsStoredBounds)
{
    Model* model = Build({BoxNode("NODE", 1, 1, 1)});
    ModelNode* node = model->firstRoot;
    Place(model, 0, 0, 10);
    EXPECT_FALSE(ModelNode::TestVisible(node));
    // A changed local box is seen only once the matrix changes.
    node->record->boxCentre[0] = -100.0f;
    // The stored bounds still describe the box at x = 0, so the edit of the record goes unnoticed.
    EXPECT_FALSE(ModelNode::TestVisible(node));
    // The position must really differ from the last one, or the matrix would be equal and the
    // stored bounds reused. At depth 11 the view ends at x = -11, far from the new centre at -100.
    Place(model, 0, 0, 11);
    EXPECT_TRUE(ModelNode::TestVisible(node));
}

TEST_F(ModelCullingTest, BoundAndChildNodesAreNeverCulled)
{
    Model* model = Build({BoxNode("FAR", 1, 1, 1)});
    Place(model, 0, 0, -50);
    EXPECT_TRUE(ModelNode::TestVisible(model->firstRoot));
    EXPECT_TRUE(model->IsTreeOutsideView());
    // Nothing else changes: the node stays 50 behind the camera, so this field alone turns both
    // answers to not outside.
    model->isChild = 1;
    EXPECT_FALSE(ModelNode::TestVisible(model->firstRoot));
    EXPECT_FALSE(model->IsTreeOutsideView());
}

TEST_F(ModelCullingTest, BoxesAroundAModelFollowItsRoot)
{
    Model* model = Build({BoxNode("NODE", 1, 1, 1)});
    // Behind the camera and turned about y to face away from the view: its Z axis points along -z, so the
    // box comes into view only when moved backward along it.
    model->SetRotation(0.0f, 3.14159265f, 0.0f);
    // UpdateMatrices inside Place also takes in the rotation set above. An offset of 10 then moves
    // the box from z = -5 to -15, and -10 moves it to z = 5, inside the view.
    Place(model, 0, 0, -5);
    EXPECT_TRUE(model->IsOutsideView({1, 1, 1, 0}, 0.0f));
    EXPECT_TRUE(model->IsOutsideView({1, 1, 1, 0}, 10.0f));
    EXPECT_FALSE(model->IsOutsideView({1, 1, 1, 0}, -10.0f));
    // The root at z = -5 is 6 behind the near plane at z = 1, so radius 4 falls short and 6.5
    // reaches it. The side planes are only 5 / 1.414 = 3.54 away and would let both spheres
    // through.
    model->shadowRadius = 4.0f;
    EXPECT_TRUE(model->IsSphereOutsideView());
    model->shadowRadius = 6.5f;
    EXPECT_FALSE(model->IsSphereOutsideView());
}

void ExpectProjects(const Mtx34& m, Vec3 p, Vec3 expected)
{
    Vec3 out;
    Mtx34MultVec(&m, &p, &out);
    EXPECT_NEAR(out.x, expected.x, 1e-4f);
    EXPECT_NEAR(out.y, expected.y, 1e-4f);
    EXPECT_NEAR(out.z, expected.z, 1e-4f);
}

TEST_F(ModelCullingTest, ShadowsProjectAlongTheLightOntoTheirPlane)
{
    Mtx34 m;
    const Vec3 down = {0, -1, 0};
    // A null normal means a level plane at the given height, here y = 2. Straight down light keeps
    // x and z.
    ASSERT_TRUE(ShadowProjection::Build(m, nullptr, 2.0f, 0, 0, 1.0f, &down));
    ExpectProjects(m, {3, 7, -4}, {3, 2, -4});

    const Vec3 slant = {1, -1, 0};
    // This light moves 1 along x for each 1 it drops, so a point 5 above the plane lands 5 along
    // x. At strength 0.5 a drop of 4 gives 2 instead of 4.
    ASSERT_TRUE(ShadowProjection::Build(m, nullptr, 0.0f, 0, 0, 1.0f, &slant));
    ExpectProjects(m, {0, 5, 0}, {5, 0, 0});
    ASSERT_TRUE(ShadowProjection::Build(m, nullptr, 0.0f, 0, 0, 0.5f, &slant)) << "strength scales x and z";
    ExpectProjects(m, {0, 4, 0}, {2, 0, 0});

    // A tilted plane through (0, 1, 0): points land on it along the light.
    const Vec3 tilt = {0, 1, 1};
    // The normal need not have unit length. The plane is y + z = 1, so at z = 2 the point lands at
    // y = -1.
    ASSERT_TRUE(ShadowProjection::Build(m, &tilt, 1.0f, 0, 0, 1.0f, &down));
    ExpectProjects(m, {0, 5, 2}, {0, -1, 2});

    const Vec3 up = {0, 1, 0}, rising = {0.3f, 0.5f, 0}, level = {1, 0, 0}, zero = {0, 0, 0};
    // Taken before the refused calls: a failed Build must leave the caller's matrix as it was,
    // byte for byte.
    Mtx34 untouched = m;
    EXPECT_FALSE(ShadowProjection::Build(m, &up, 0.0f, 0, 0, 1.0f, &rising)) << "the light must point through";
    EXPECT_FALSE(ShadowProjection::Build(m, nullptr, 0.0f, 0, 0, 1.0f, &level)) << "a level light has no shadow";
    EXPECT_FALSE(ShadowProjection::Build(m, nullptr, 0.0f, 0, 0, 1.0f, &zero));
    EXPECT_EQ(memcmp(&m, &untouched, sizeof(m)), 0);
}

TEST_F(ModelCullingTest, CutSceneLightsAreSteepenedOutOfTheLevelBand)
{
    const struct {
        Vec3 light;
        Vec3 chosen;
    } cases[] = {
        {{1, 0, 0}, {0.1f, 0.9f, 0}},
        {{0.8f, -0.6f, 0}, {-0.7f, -0.9f, 0}},
        {{0, -0.95f, 0.3f}, {0, -0.95f, 0.3f}},
        {{0, 0.5f, 0}, {0, 0.9f, 0}},
    };
    for (const auto& c : cases) {
        LightEntry scene{};
        scene.enabled = 1;
        scene.direction = c.light;
        // A running scene of kind 1 takes its light from entry 3, whereas the stage light sits in
        // entry 0.
        Lighting::SetLightEntry(0, 3, &scene);
        FakeDemo demo(1);
        const Vec3 got = ShadowProjection::ChooseLight();
        const Vec3& e = c.chosen;
        const float length = std::sqrt(e.x * e.x + e.y * e.y + e.z * e.z);
        // A light that is already steep comes back as given, without being scaled to unit length.
        // A steepened one is normalized: (0.1, 0.9, 0) has length 0.906 and becomes about (0.110,
        // 0.994, 0).
        const float scale = e.y == c.light.y ? 1.0f : 1.0f / length;
        EXPECT_NEAR(got.x, e.x * scale, 1e-5f) << c.light.x << "," << c.light.y;
        EXPECT_NEAR(got.y, e.y * scale, 1e-5f) << c.light.x << "," << c.light.y;
        EXPECT_NEAR(got.z, e.z * scale, 1e-5f) << c.light.x << "," << c.light.y;
    }
    // Kind 13 and no scene use the stage light.
    LightEntry stage{};
    stage.enabled = 1;
    stage.direction = {0, -1, 0};
    Lighting::SetLightEntry(0, 0, &stage);
    FakeDemo stageScene(13);
    // The last scene light in the loop gave y = 1, so -1 can only come from the stage entry.
    EXPECT_EQ(ShadowProjection::ChooseLight().y, -1.0f);
}

TEST_F(ModelCullingTest, ShadowCullingTestsTheFlattenedBox)
{
    LightEntry stage{};
    stage.enabled = 1;
    stage.direction = {0, -1, 0};
    Lighting::SetLightEntry(0, 0, &stage);
    // Hanging 100 above the view, its shadow falls on the ground in front of the camera.
    Model* model = Build({BoxNode("NODE", 1, 1, 1)});
    // At depth 20 the view ends at y = 20, so the node itself is culled although its shadow may
    // not be.
    Place(model, 0, 100, 20);
    EXPECT_TRUE(ModelNode::TestVisible(model->firstRoot));
    model->shadowMesh = 1;
    model->SetShadowPlane(0.0f, true);
    EXPECT_FALSE(ModelNode::IsShadowOutsideView(model->firstRoot));
    // The shadow now lies at y = -50, below the lower edge of -20 at that depth.
    model->SetShadowPlane(-50.0f, true);
    EXPECT_TRUE(ModelNode::IsShadowOutsideView(model->firstRoot));
    const float normal[3] = {0, 1, 0};
    model->SetShadowPlaneNormal(true, normal);
    // An upward light does not pass through a plane whose normal also points up, so the projection
    // is refused and the shadow counts as outside.
    stage.direction = {0, 1, 0};
    Lighting::SetLightEntry(0, 0, &stage);
    EXPECT_TRUE(ModelNode::IsShadowOutsideView(model->firstRoot)) << "no projection, nothing to show";
}

} // namespace
