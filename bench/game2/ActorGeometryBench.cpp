// An actor's move resolved against a stage's collision model each frame (Actor::CollideWithGeometry):
// the sub-steps, the capsule's hit search in the collision world, the floors it climbs onto and the walls
// it slides along. The stage is a walled yard 400 units square: n x n floor tiles (n = 4, 8, 16: 512, 2,048
// and 8,192 floor triangles), each a mesh of its own with 4 x 4 quads, at heights 0 to 15 (all within the
// climbing radius), and four walls of 8 quads. The cost should barely grow with n where the world's search
// keeps to the meshes near the actor. The actor walks a circle of radius 215, wider than the yard's half width (200): in the
// corners it walks free over tile edges, along the sides it is pressed into the walls and slides. The
// budget beside it: one actor's share of a 16.7 ms frame, and a crowd of 32 actors' share.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "common/FrameBudget.h"
#include "common/ThreadClock.h"
#include "engine/app/DeferredCallQueue.h"
#include "game2/model/Gm2Fixture.h"
#include "game2/model/Model.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/main/GameSystem.h"
#include "libsrc2/ravav/coll/GcCollModel.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"
#include "libsrc2/ravav/geom/SinTable.h"
#include "support/ByteImage.h"
#include "support/CallTrace.h"
#include "support/game2/FakeMainPorts.h"
#include "support/game2/RecordingActor.h"
#include "support/ravav/GclfWriter.h"

namespace {

constexpr int kQuadsPerSide = 4;
constexpr float kYardHalf = 200.0f;
constexpr float kWalkRadius = 215.0f;
constexpr float kWalkSpeed = 4.0f; // units per frame

// Two triangles over corner + s u + t v (s, t in 0..1), chained as front children of the mesh's tree.
void AddQuad(GclfWriter::Node& node, const Vec3& a, const Vec3& u, const Vec3& v, int group)
{
    const Vec3 b = {a.x + u.x, a.y + u.y, a.z + u.z};
    const Vec3 c = {a.x + v.x, a.y + v.y, a.z + v.z};
    const Vec3 d = {b.x + v.x, b.y + v.y, b.z + v.z};
    GclfWriter::TreeNode tree;
    tree.triangles = {int(node.mesh.triangles.size()), int(node.mesh.triangles.size()) + 1};
    node.mesh.triangles.push_back({a, b, c, group});
    node.mesh.triangles.push_back({d, c, b, group});
    if (!node.mesh.tree.empty())
        node.mesh.tree.back().front = int(node.mesh.tree.size());
    node.mesh.tree.push_back(tree);
}

Bytes YardBytes(int tiles)
{
    const float tileSize = 2.0f * kYardHalf / float(tiles);
    GclfWriter writer;
    writer.groups = {{"GROUND", true}, {"WALL", true}};
    const float quad = tileSize / float(kQuadsPerSide);
    for (int tz = 0; tz < tiles; ++tz) {
        for (int tx = 0; tx < tiles; ++tx) {
            GclfWriter::Node node;
            node.name = "F" + std::to_string(tz * tiles + tx);
            node.type = kGclfMesh;
            const float height = float((tx * 3 + tz * 5) % 4) * 5.0f;
            for (int qz = 0; qz < kQuadsPerSide; ++qz)
                for (int qx = 0; qx < kQuadsPerSide; ++qx)
                    AddQuad(node,
                            {-kYardHalf + float(tx) * tileSize + float(qx) * quad, height,
                             -kYardHalf + float(tz) * tileSize + float(qz) * quad},
                            {quad, 0.0f, 0.0f}, {0.0f, 0.0f, quad}, 0);
            writer.nodes.push_back(node);
        }
    }
    // Each wall faces into the yard: the faces are v x u.
    const float span = 2.0f * kYardHalf / 8.0f;
    const Vec3 up = {0.0f, 60.0f, 0.0f};
    struct Wall {
        Vec3 start, along;
        bool flip;
    };
    const Wall walls[] = {{{kYardHalf, -10.0f, -kYardHalf}, {0.0f, 0.0f, span}, false},
                          {{-kYardHalf, -10.0f, -kYardHalf}, {0.0f, 0.0f, span}, true},
                          {{-kYardHalf, -10.0f, kYardHalf}, {span, 0.0f, 0.0f}, true},
                          {{-kYardHalf, -10.0f, -kYardHalf}, {span, 0.0f, 0.0f}, false}};
    for (const Wall& wall : walls) {
        GclfWriter::Node node;
        node.name = "W" + std::to_string(writer.nodes.size());
        node.type = kGclfMesh;
        for (int i = 0; i < 8; ++i) {
            const Vec3 at = {wall.start.x + wall.along.x * float(i), wall.start.y, wall.start.z + wall.along.z * float(i)};
            if (wall.flip)
                AddQuad(node, at, wall.along, up, 1);
            else
                AddQuad(node, at, up, wall.along, 1);
        }
        writer.nodes.push_back(node);
    }
    return writer.Build();
}

class Yard {
public:
    explicit Yard(int tiles) : collisionImage(YardBytes(tiles)), stagePort(trace), modelImage(ModelBytes())
    {
        BuildSinTable();
        GameFrame.frames = 1;
        GameFrame.framesAsFloat = 1.0f;
        world = StartGcCollWorld();
        stagePort.hasCollision = true;
        MainPortSet.stage = &stagePort;
        loaded = collision.Load(collisionImage.data(), collisionImage.size) && collision.Attach(world);
        collision.SetGroupMask(2);

        model = Model::CreateFromImage(modelImage.data(), modelImage.size(), 4, true, false, nullptr, 0);
        if (model == nullptr)
            return;
        model->UpdateMatrices(nullptr, true);
        actor = std::make_unique<RecordingActor>("GRUNT", 5, &trace);
        actor->model = model;
        // It starts toward a corner, where the walk is inside the yard.
        actor->SetPosition(Where(angle, 0.0f), 1, 0.0f);
        actor->positionSet = 0;
    }
    ~Yard()
    {
        actor.reset();
        Model::Release(model);
        MainPortSet.stage = nullptr;
    }
    bool Valid() const { return loaded && actor != nullptr; }

    // The actor's model: two root nodes, the rest of it plays no part in the move.
    static Bytes ModelBytes()
    {
        Gm2Writer writer;
        writer.roots = {Gm2Node("A"), Gm2Node("B")};
        return writer.Build(false);
    }

    static Vec3 Where(float angle, float y) { return {kWalkRadius * std::cos(angle), y, kWalkRadius * std::sin(angle)}; }

    // One frame: the walk's next point at the height reached, then the move resolved.
    void Frame()
    {
        angle += kWalkSpeed / kWalkRadius;
        actor->position = Where(angle, actor->resolvedPosition.y);
        actor->CollideWithGeometry(20.0f);
        benchmark::DoNotOptimize(actor->position);
        wallFrames += (actor->flags & kActorWallTouched) != 0 ? 1 : 0;
        inside = inside && std::fabs(actor->position.x) < kYardHalf && std::fabs(actor->position.z) < kYardHalf &&
                 actor->position.y > -1.0f;
    }

    int64_t wallFrames = 0;
    bool inside = true;

private:
    CallTrace trace;
    DeferredCallQueue deferred;
    AlignedImage collisionImage;
    GcCollModel collision;
    GcCollWorld* world = nullptr;
    FakeMainStage stagePort;
    Gm2Image modelImage;
    Model* model = nullptr;
    std::unique_ptr<RecordingActor> actor;
    float angle = 0.785398f;
    bool loaded = false;
};

void ActorCollideWithStageMesh(benchmark::State& state)
{
    Yard yard(int(state.range(0)));
    if (!yard.Valid()) {
        state.SkipWithError("the yard did not build");
        return;
    }
    bench::ThreadTimer timer;
    for (auto _ : state)
        timer.Time([&] { yard.Frame(); });
    if (!yard.inside)
        state.SkipWithError("the actor left the yard: the walls or floors did not hold it");
    const double perFrame = timer.Seconds() / double(state.iterations());
    state.counters["triangles"] = double(2 * kQuadsPerSide * kQuadsPerSide * state.range(0) * state.range(0) + 64);
    state.counters["us_per_actor"] = perFrame * 1e6;
    state.counters["share_of_frame"] = perFrame / bench::kFrameSeconds;
    state.counters["share_of_frame_32"] = 32.0 * perFrame / bench::kFrameSeconds;
    state.counters["wall_frames"] = double(yard.wallFrames) / double(state.iterations());
}
BENCHMARK(ActorCollideWithStageMesh)->Arg(4)->Arg(8)->Arg(16)->ArgName("tiles")->Unit(benchmark::kMicrosecond);

} // namespace
