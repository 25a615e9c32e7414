#pragma once
// A published actor manager with a fake player, and actors with real models (roots A and B) and a table of
// six loaded motions of 60 frames each.
#include <memory>
#include <vector>

#include "engine/app/DeferredCallQueue.h"
#include "game2/model/Gm2Fixture.h"
#include "game2/model/Model.h"
#include "game2/system/actors/ActorManagerFixture.h"
#include "libsrc2/ravav/geom/SinTable.h"
#include "support/game2/LoadedMotion.h"
#include "support/game2/RecordingActor.h"

class ActorModelFixture : public ActorManagerFixture {
protected:
    static void SetUpTestSuite() { BuildSinTable(); }

    ActorModelFixture()
    {
        player = BuildPlayer();
        player->calls.clear();
        trace.calls.clear();
        for (int i = 0; i < 6; ++i)
            table.push_back(Load(6000));
    }
    ~ActorModelFixture() override
    {
        actors.clear();
        for (Model* model : models)
            Model::Release(model);
    }

    // Roots A and B unless other roots are given; the matrices are built.
    Model* BuildModel(std::vector<Gm2Writer::Node> roots = {})
    {
        Gm2Writer writer;
        writer.roots = roots.empty() ? std::vector<Gm2Writer::Node>{Gm2Node("A"), Gm2Node("B")} : std::move(roots);
        images.push_back(std::make_unique<Gm2Image>(writer.Build(false)));
        Gm2Image& image = *images.back();
        Model* model = Model::CreateFromImage(image.data(), image.size(), 4, true, false, nullptr, 0);
        model->UpdateMatrices(nullptr, true);
        models.push_back(model);
        return model;
    }
    // A motion of the given length (hundredths of a frame) moving root A.
    Motion* Load(uint32_t length, int16_t offsetX = 0, int16_t offsetZ = 0)
    {
        Ga2Writer w;
        w.length = length;
        w.endOffset[0] = offsetX;
        w.endOffset[2] = offsetZ;
        w.roots = {KeyedTrack("A", {Ga2Writer::List{0, {KeyBlock(kKeyLinear, 0, 2, {0, 100, 100, 100})}}},
                              length)};
        loaded.push_back(std::make_unique<LoadedMotion>(w));
        return loaded.back()->motion;
    }
    // An actor with a model and the six motions of the table.
    RecordingActor* Join(const char* name, int32_t kind)
    {
        actors.push_back(std::make_unique<RecordingActor>(name, kind, &trace));
        RecordingActor* actor = actors.back().get();
        actor->model = BuildModel();
        actor->motions = table.data();
        actor->motionCount = int16_t(table.size());
        return actor;
    }

    // A root node named name at (x, y, z).
    static Gm2Writer::Node NodeAt(const char* name, float x, float y, float z)
    {
        Gm2Writer::Node node = Gm2Node(name);
        node.translation[0] = x;
        node.translation[1] = y;
        node.translation[2] = z;
        return node;
    }

    FakeActor* player = nullptr;
    DeferredCallQueue deferred;
    std::vector<std::unique_ptr<Gm2Image>> images;
    std::vector<std::unique_ptr<LoadedMotion>> loaded;
    std::vector<Motion*> table;
    std::vector<Model*> models;
    std::vector<std::unique_ptr<RecordingActor>> actors;
};

