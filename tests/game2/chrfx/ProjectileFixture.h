#pragma once
// What the projectile tests share: the effect harness, a stage whose resource list holds the projectiles'
// named model tables (tiny real models) and whose collision is a set of spheres, an actor manager with a
// fake player for the time scale and the world hold, and a run of direct updates (a projectile is first
// made active, so that a kill keeps its block until the next flush).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game2/model/Gm2Fixture.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/task/TaskManager.h"
#include "support/game2/CharEffectHarness.h"
#include "support/game2/FakeActor.h"

// A stage list of named tables, each holding items of model (or other) images, and a collision of spheres.
class ProjectileStage {
public:
    struct Item {
        std::string name;
        Bytes data;
    };
    struct Table {
        std::string name;
        std::vector<Item> items;
    };

    ProjectileStage(const std::vector<Table>& tables, const std::vector<GclfWriter::Node>& spheres)
    {
        RslWriter list;
        for (const Table& table : tables) {
            RslWriter inner;
            for (const Item& item : table.items)
                inner.Item(item.name, item.data);
            list.Table(table.name, inner);
        }
        listBytes = std::make_unique<AlignedImage>(list.Build(false));
        outer = RslTable::Open(listBytes->data(), listBytes->size);
        EXPECT_NE(outer, nullptr);
        manager.stageList = outer;
        if (!spheres.empty()) {
            GclfWriter writer;
            writer.nodes = spheres;
            collisionBytes = std::make_unique<AlignedImage>(writer.Build());
            EXPECT_TRUE(model.Load(collisionBytes->data(), collisionBytes->size));
            model.Attach(&world.World());
            model.SetGroupMask(2);
            manager.collision = &model;
        }
    }
    ~ProjectileStage()
    {
        if (manager.collision != nullptr)
            model.Detach();
    }
    ProjectileStage(const ProjectileStage&) = delete;
    ProjectileStage& operator=(const ProjectileStage&) = delete;

    // A model image of named nodes under "ROOT".
    static Bytes ModelImage(const std::vector<const char*>& nodes = {})
    {
        Gm2Writer writer;
        writer.materials = {Gm2Material("M")};
        std::vector<Gm2Writer::Node> children;
        for (const char* name : nodes)
            children.push_back(Gm2Node(name));
        writer.roots = {Gm2Node("ROOT", children)};
        return writer.Build(false);
    }

    std::unique_ptr<AlignedImage> listBytes;
    RslTable* outer = nullptr;
    ScopedGcCollWorld world;
    FakeStageManager manager;
    std::unique_ptr<AlignedImage> collisionBytes;
    GcCollModel model;
};

class ProjectileFixture : public CharEffectFixture {
protected:
    void TearDown() override
    {
        TaskManager::Flush();
        if (manager != nullptr) {
            manager->player = nullptr;
            ActorManager::Install(nullptr);
            manager.reset();
        }
        DaRidiziVude::gameTimeScale = 1.0f;
        CharEffectFixture::TearDown();
    }

    // An actor manager with the fake player at position.
    FakeActor& UsePlayer(const Vec3& position = {0, 0, 0})
    {
        manager = std::make_unique<ActorManager>();
        ActorManager::Install(manager.get());
        player = std::make_unique<FakeActor>(0);
        player->position = position;
        manager->player = player.get();
        return *player;
    }

    // The task made active (taken out of the pending list) so that its kill keeps its block until a flush.
    template <class T>
    static T* Active(T* task)
    {
        TaskManager::Flush();
        return task;
    }

    template <class T>
    static void UpdateTimes(T* task, int times)
    {
        for (int i = 0; i < times; ++i)
            task->Update();
    }

    static float Distance(const Vec3& a, const Vec3& b)
    {
        return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
    }

    std::unique_ptr<ActorManager> manager;
    std::unique_ptr<FakeActor> player;
};
