#pragma once
// A hero (playable character 0) as the actor manager's player, with small models built from GM2 images the
// fixture keeps, and files in memory that the player's loaders read through the file system, one resource
// loop step per frame.
#include <memory>
#include <string>
#include <vector>

#include "engine/app/DeferredCallQueue.h"
#include "engine/files/ResourceLoader.h"
#include "game2/model/Gm2Fixture.h"
#include "game2/model/Model.h"
#include "game2/player/Player.h"
#include "game2/system/actors/ActorManagerFixture.h"
#include "support/Ga2Writer.h"
#include "support/engine/MemoryArchive.h"
#include "support/ravav/RslWriter.h"

class PlayerFixture : public ActorManagerFixture {
public:
    static Bytes SmallMotion()
    {
        Ga2Writer motion;
        Ga2Writer::Track root;
        root.name = "body";
        motion.roots = {root};
        return motion.Build(false);
    }

protected:
    PlayerFixture()
    {
        manager->playerCharacter = 0;
        manager->player = &hero;
        manager->setUpState = 2;
    }
    ~PlayerFixture() override
    {
        manager->player = nullptr;
        // What the loaders built belongs to the hero.
        if (archive)
            hero.Unload();
        for (Model* model : models)
            Model::Release(model);
        if (archive) {
            loop.Reset();
            FileSystem::Shutdown();
        }
    }

    // A model of the given roots, its matrices built; the fixture releases it.
    Model* BuildModel(std::vector<Gm2Writer::Node> roots)
    {
        Gm2Writer writer;
        writer.roots = std::move(roots);
        images.push_back(std::make_unique<Gm2Image>(writer.Build(false)));
        Model* model = Model::CreateFromImage(images.back()->data(), images.back()->size(), 4, true, false, nullptr, 0);
        model->UpdateMatrices(nullptr, true);
        models.push_back(model);
        return model;
    }
    static Gm2Writer::Node NodeAt(const char* name, float x, float y, float z)
    {
        Gm2Writer::Node node = Gm2Node(name);
        node.translation[0] = x;
        node.translation[1] = y;
        node.translation[2] = z;
        return node;
    }

    // --- files ---
    void MountFiles()
    {
        archive = MemoryArchive::MountNew();
        loop = new ResourceLoader();
    }
    void AddFile(const std::string& path, const Bytes& bytes) { archive->Add(path, std::vector<uint8_t>(bytes)); }
    // The hero's body list: a body whose nodes are the hands, the holders and the five rack cylinders, and
    // one common motion.
    static Bytes BodyList()
    {
        Gm2Writer model;
        for (const char* name : {"body", "WPN_R", "WPN_L", "HOLD", "HOLD_L", "cylindaA", "cylindaB", "cylindaC",
                                 "cylindaD", "cylindaE"})
            model.roots.push_back(Gm2Node(name));
        RslWriter motions;
        motions.stringTable = false;
        motions.Item("KEL_IDLE.ga2", SmallMotion());
        RslWriter list;
        list.Item("MODEL", model.Build(false));
        list.Table("MOTION", motions);
        return list.Build(false);
    }
    // A blade with its beam's two ends.
    static Bytes BladeModel()
    {
        Gm2Writer model;
        model.roots = {NodeAt("LASERB", 0, 0, 0), NodeAt("LASERT", 0, 10, 0)};
        return model.Build(false);
    }
    // Runs LoadResources (one loop step a call) until the body is built.
    void LoadBody()
    {
        for (int i = 0; i < 10 && hero.loadState != Actor::kLoaded; ++i) {
            hero.LoadResources();
            loop->Update();
        }
    }
    // Frames of the player's loaders, each followed by a step of the reads; false once nothing loads.
    bool Pump(int frames)
    {
        bool loading = true;
        for (int i = 0; i < frames && loading; ++i) {
            loading = hero.UpdateResourceLoading();
            loop->Update();
        }
        return loading;
    }

    DeferredCallQueue deferred;
    Player hero;
    RefPtr<MemoryArchive> archive;
    RefPtr<ResourceLoader> loop;
    std::vector<std::unique_ptr<Gm2Image>> images;
    std::vector<Model*> models;
};
