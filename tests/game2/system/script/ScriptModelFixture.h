#pragma once
// What the script model tests share: a model image of ROOT with children ARM (holding HAND) and LEG, ARM
// placed at (2, 0, 0); motions that move ARM (and, for the whole-model ones, ROOT); the release queue the
// models go through; and no script model object left behind.
#include <memory>
#include <vector>

#include "engine/app/DeferredCallQueue.h"
#include "game2/model/Gm2Fixture.h"
#include "game2/model/Model.h"
#include "game2/system/script/ScriptModelObject.h"
#include "libsrc2/ravav/geom/SinTable.h"
#include "support/game2/LoadedMotion.h"

class ScriptModelParts {
public:
    ScriptModelParts() { BuildSinTable(); }
    ~ScriptModelParts()
    {
        DeleteAllScriptModels();
        for (Model* model : models)
            Model::Release(model);
    }

    // The image, drawable (one material), nodes in ascending key order as the binding walks need them.
    static Gm2Writer Writer()
    {
        Gm2Writer w;
        w.materials.resize(1);
        w.materials[0].name = "M";
        Gm2Writer::Node arm = Gm2Node("ARM", {Gm2Node("HAND")});
        arm.translation[0] = 2.0f;
        w.roots = {Gm2Node("ROOT", {arm, Gm2Node("LEG")})};
        return w;
    }
    static Bytes ImageBytes() { return Writer().Build(false); }
    Gm2Image& Image()
    {
        images.push_back(std::make_unique<Gm2Image>(ImageBytes()));
        return *images.back();
    }
    // A built model of the image with its matrices.
    Model* BuildModel()
    {
        Gm2Image& image = Image();
        Model* model = Model::CreateFromImage(image.data(), image.size(), 1, true, false, nullptr, 0);
        if (model != nullptr)
            model->UpdateMatrices(nullptr, true);
        models.push_back(model);
        return model;
    }
    // A motion of length hundredths of a frame, not looping, with a track for each named node moving its x.
    Motion* Load(std::vector<std::string> tracks, uint32_t length = 6000)
    {
        Ga2Writer w;
        w.length = length;
        for (const std::string& name : tracks)
            w.roots.push_back(
                KeyedTrack(name, {Ga2Writer::List{0, {KeyBlock(kKeyLinear, 0, 2, {0, 100, 100, 100})}}}, length));
        loaded.push_back(std::make_unique<LoadedMotion>(w));
        return loaded.back()->motion;
    }
    static ModelNode* Node(Model* model, const char* name) { return model->FindNodeByName(name); }
    static int CountObjects()
    {
        int count = 0;
        for (GcNode* node = ScriptModelList().Next(); node != nullptr; node = node->Next())
            ++count;
        return count;
    }

    DeferredCallQueue deferred;
    std::vector<std::unique_ptr<Gm2Image>> images;
    std::vector<std::unique_ptr<LoadedMotion>> loaded;
    std::vector<Model*> models;
};
