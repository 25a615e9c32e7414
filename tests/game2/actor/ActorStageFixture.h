#pragma once
// Actors with real models over a stage whose collision model the tests build from flat quads: each surface
// a mesh node of its own in the stage's wall group (2), the quads of one surface chained as front children
// in its plane tree. The stage reports its collision model and stands ready.
#include <memory>
#include <string>
#include <vector>

#include "game2/actor/ActorModelFixture.h"
#include "game2/system/flow/MainPorts.h"
#include "libsrc2/ravav/coll/GcCollModel.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"
#include "support/ByteImage.h"
#include "support/game2/FakeMainPorts.h"
#include "support/ravav/GclfWriter.h"

// The grunts' actor type, the kind the hit and contact rules single out.
constexpr int32_t kGrunt = 5;

class ActorStageFixture : public ActorModelFixture {
protected:
    // Two triangles over corner + s u + t v (s, t in 0..1); they face v x u.
    struct Quad {
        Vec3 corner, u, v;
        const char* material;
    };
    // A level floor at height over x, z in -50..50 (or from x0 on).
    static Quad Floor(float height, const char* material = "GROUND", float x0 = -50.0f)
    {
        return {{x0, height, -50.0f}, {50.0f - x0, 0.0f, 0.0f}, {0.0f, 0.0f, 100.0f}, material};
    }
    // A wall at x facing -x (toward smaller x), 20 high.
    static Quad WallFacingDown(float x, const char* material = "WALL")
    {
        return {{x, 0.0f, -50.0f}, {0.0f, 20.0f, 0.0f}, {0.0f, 0.0f, 100.0f}, material};
    }
    // A wall at z facing -z, 20 high.
    static Quad WallFacingBack(float z, const char* material = "WALL")
    {
        return {{-50.0f, 0.0f, z}, {100.0f, 0.0f, 0.0f}, {0.0f, 20.0f, 0.0f}, material};
    }

    ActorStageFixture()
    {
        StartGcCollWorld();
        stagePort.hasCollision = true;
        MainPortSet.stage = &stagePort;
    }
    ~ActorStageFixture() override
    {
        MainPortSet.stage = nullptr;
        collisions.clear();
    }

    // Each inner list is one surface (a mesh node) of a collision file, named by names where given, else
    // "S" and its index.
    static Bytes SurfaceBytes(const std::vector<std::vector<Quad>>& surfaces, const std::vector<std::string>& names = {})
    {
        GclfWriter writer;
        size_t surfaceIndex = 0;
        for (const std::vector<Quad>& quads : surfaces) {
            GclfWriter::Node node;
            node.name = surfaceIndex < names.size() ? names[surfaceIndex] : "S" + std::to_string(surfaceIndex);
            ++surfaceIndex;
            node.type = kGclfMesh;
            for (const Quad& q : quads) {
                const int group = GroupOf(writer, q.material);
                const Vec3 a = q.corner;
                const Vec3 b = {a.x + q.u.x, a.y + q.u.y, a.z + q.u.z};
                const Vec3 c = {a.x + q.v.x, a.y + q.v.y, a.z + q.v.z};
                const Vec3 d = {b.x + q.v.x, b.y + q.v.y, b.z + q.v.z};
                GclfWriter::TreeNode tree;
                tree.triangles = {int(node.mesh.triangles.size()), int(node.mesh.triangles.size()) + 1};
                node.mesh.triangles.push_back({a, b, c, group});
                node.mesh.triangles.push_back({d, c, b, group});
                if (!node.mesh.tree.empty())
                    node.mesh.tree.back().front = int(node.mesh.tree.size());
                node.mesh.tree.push_back(tree);
            }
            writer.nodes.push_back(node);
        }
        return writer.Build();
    }
    // The stage's collision model of those surfaces, attached with group mask 2 (or groups).
    void BuildStage(const std::vector<std::vector<Quad>>& surfaces, const std::vector<std::string>& names = {},
                    uint32_t groups = 2)
    {
        auto collision = std::make_unique<StageCollision>(SurfaceBytes(surfaces, names));
        ASSERT_TRUE(collision->model.Load(collision->image.data(), collision->image.size));
        ASSERT_TRUE(collision->model.Attach(g_GcCollWorld));
        collision->model.SetGroupMask(groups);
        collisions.push_back(std::move(collision));
    }

    // A joined actor placed at (home) with its capsule and model there; its collision step is the base's.
    RecordingActor* StandAt(const char* name, int32_t kind, const Vec3& at)
    {
        RecordingActor* actor = Join(name, kind);
        actor->SetPosition(at, 1, 0.0f);
        actor->positionSet = 0;
        actor->baseCollide = true;
        return actor;
    }

    struct StageCollision {
        explicit StageCollision(const Bytes& bytes) : image(bytes) {}
        AlignedImage image;
        GcCollModel model;
    };

    static int GroupOf(GclfWriter& writer, const char* material)
    {
        for (size_t i = 0; i < writer.groups.size(); ++i)
            if (writer.groups[i].name == material)
                return int(i);
        writer.groups.push_back({material, true});
        return int(writer.groups.size()) - 1;
    }

    FakeMainStage stagePort{trace};
    std::vector<std::unique_ptr<StageCollision>> collisions;
};
