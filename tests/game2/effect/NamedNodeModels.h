#pragma once
// Real models of named nodes for the effect tests: each node sits under "ROOT" with its world matrix a
// plain translation, which a test may move. The models and their images live as long as the holder.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "console/mtx/Mtx34.h"
#include "game2/model/Gm2Fixture.h"
#include "game2/model/Model.h"

class NamedNodeModels {
public:
    NamedNodeModels() = default;
    NamedNodeModels(const NamedNodeModels&) = delete;
    NamedNodeModels& operator=(const NamedNodeModels&) = delete;
    ~NamedNodeModels()
    {
        for (Model* model : models)
            Model::Release(model);
    }

    Model* Make(const std::vector<std::pair<const char*, Vec3>>& nodes)
    {
        Gm2Writer writer;
        writer.materials = {Gm2Material("M")};
        std::vector<Gm2Writer::Node> children;
        for (const auto& [name, at] : nodes)
            children.push_back(Gm2Node(name));
        writer.roots = {Gm2Node("ROOT", children)};
        images.emplace_back(std::make_unique<Gm2Image>(writer.Build(false)));
        Model* model = Model::CreateFromImage(images.back()->data(), images.back()->size(), 1, true, false, nullptr, 0);
        if (model == nullptr)
            return nullptr;
        models.push_back(model);
        for (const auto& [name, at] : nodes)
            Place(model, name, at);
        return model;
    }

    static void Place(Model* model, const char* name, const Vec3& at)
    {
        if (ModelNode* node = model->FindNodeByName(name))
            Mtx34MakeTranslation(&node->world, at.x, at.y, at.z);
    }

private:
    std::vector<std::unique_ptr<Gm2Image>> images;
    std::vector<Model*> models;
};
