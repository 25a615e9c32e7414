#pragma once
// The harness of the fights' effect tests, over the effect tests' own (recording draw, a fresh task system
// whose passes a tick runs, the frame step, a camera): a logging sound layer; an effect table of tiny
// "GCT0" images, installed as the global effect table (no stage manager) and served by the scripted stage;
// a scripted stage whose collision is a model of sphere nodes in a collision world of the test's own; and
// owner nodes with a world matrix. The game generator starts from 0 in every test.
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/gx/GxTexCache.h"
#include "console/mtx/Mtx34.h"
#include "game2/effect/EffectDrawFixture.h"
#include "game2/effect/EffectTask.h"
#include "game2/model/ModelNode.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/util/GameRandom.h"
#include "libsrc2/ravav/coll/GcCollModel.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "support/ByteImage.h"
#include "support/Gct0Writer.h"
#include "support/game2/FakeGameLinks.h"
#include "support/game2/FakeGameSoundSlots.h"
#include "support/ravav/GclfWriter.h"
#include "support/ravav/RslWriter.h"
#include "support/ravav/ScopedGcCollWorld.h"

// A resource list holding an "EFFECT" table of images by name; image i is 4 texels wide and 4 << i high
// (4 x (i + 1) high for a table of many images), so a bound texture tells which image it took.
class EffectImageTable {
public:
    explicit EffectImageTable(std::initializer_list<const char*> names, bool linearHeights = false)
    {
        RslWriter effect;
        uint16_t height = 4;
        for (const char* name : names) {
            Gct0Writer image;
            image.width = 4;
            image.height = height;
            height = linearHeights ? uint16_t(height + 4) : uint16_t(height * 2);
            effect.Item(name, image.Build());
        }
        RslWriter list;
        list.Table("EFFECT", effect);
        bytes = std::make_unique<AlignedImage>(list.Build(false));
        outer = RslTable::Open(bytes->data(), bytes->size);
        EXPECT_NE(outer, nullptr);
        effectTable = outer != nullptr ? outer->FindTableDeep("EFFECT") : nullptr;
        GxRegisterTextureMemory(bytes->data(), bytes->size);
    }
    ~EffectImageTable() { GxUnregisterTextureMemory(bytes->data()); }
    EffectImageTable(const EffectImageTable&) = delete;
    EffectImageTable& operator=(const EffectImageTable&) = delete;

    std::unique_ptr<AlignedImage> bytes;
    RslTable* outer = nullptr;       // what a stage manager's stage list is
    RslTable* effectTable = nullptr; // its "EFFECT" table
};

// A loaded stage: a stage manager whose stage list holds the effect table and whose stage collision is a
// model of spheres (name, centre, radius; children nest) attached to a collision world of the test's own.
class ScriptedStage {
public:
    ScriptedStage(const EffectImageTable& images, const std::vector<GclfWriter::Node>& spheres)
    {
        GclfWriter writer;
        writer.nodes = spheres;
        file = std::make_unique<AlignedImage>(writer.Build());
        EXPECT_TRUE(model.Load(file->data(), file->size));
        model.Attach(&world.World());
        // The stage ray skips every group but the stage walls'.
        model.SetGroupMask(2);
        manager.stageList = images.outer;
        manager.collision = &model;
    }
    ~ScriptedStage() { model.Detach(); }
    ScriptedStage(const ScriptedStage&) = delete;
    ScriptedStage& operator=(const ScriptedStage&) = delete;

    static GclfWriter::Node Sphere(const char* name, const Vec3& centre, float radius,
                                   std::vector<GclfWriter::Node> children = {})
    {
        GclfWriter::Node node;
        node.name = name;
        node.type = kGclfSphere;
        node.translation = centre;
        node.radius = radius;
        node.children = std::move(children);
        return node;
    }

    ScopedGcCollWorld world;
    FakeStageManager manager;
    std::unique_ptr<AlignedImage> file;
    GcCollModel model;
};

// A model node standing alone, its world matrix a turn about Y by yaw (radians) placed at position.
inline ModelNode OwnerNodeAt(const Vec3& position, float yaw = 0.0f)
{
    ModelNode node{};
    Mtx34MakeAxisRotation(&node.world, 'Y', yaw);
    node.world.m[0][3] = position.x;
    node.world.m[1][3] = position.y;
    node.world.m[2][3] = position.z;
    return node;
}

class CharEffectFixture : public EffectDrawFixture {
protected:
    void SetUp() override
    {
        EffectDrawFixture::SetUp();
        GameRandSeed = 0;
        SetGameSoundSlots(&sounds);
        savedList = EffectResources::frontEndList;
    }
    void TearDown() override
    {
        TaskManager::Flush();
        EffectResources::frontEndList = savedList;
        images.reset();
        SetGameSoundSlots(nullptr);
        EffectDrawFixture::TearDown();
    }

    // The images by name as the global effect table (used while no stage manager exists).
    void UseEffectImages(std::initializer_list<const char*> names, bool linearHeights = false)
    {
        images = std::make_unique<EffectImageTable>(names, linearHeights);
        EffectResources::frontEndList = images->effectTable;
    }

    // The sound calls whose text starts with prefix.
    std::vector<std::string> SoundCalls(const std::string& prefix) const
    {
        std::vector<std::string> found;
        for (const std::string& call : sounds.calls)
            if (call.rfind(prefix, 0) == 0)
                found.push_back(call);
        return found;
    }

    FakeGameSoundSlots sounds;
    std::unique_ptr<EffectImageTable> images;

private:
    RslTable* savedList = nullptr;
};
