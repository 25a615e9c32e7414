#pragma once
// Real models of named nodes for the effect tests: each node sits under "ROOT" with its world matrix a
// plain translation, which a test may move; a mesh model's one node carries a small strip of triangles.
// The models and their images live as long as the holder.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "console/mtx/Mtx34.h"
#include "game2/model/Gm2Fixture.h"
#include "game2/model/Model.h"
#include "support/Gm2MeshGroups.h"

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

    // A model whose node name holds one strip of the given positions (x, y, z each): n positions make
    // n - 2 triangles, (0, 1, 2), (3, 2, 1), ... in the strip's alternating winding.
    Model* MakeMesh(const char* name, const std::vector<float>& positions)
    {
        Gm2Writer writer;
        writer.materials = {Gm2Material("M")};
        Gm2Writer::Node node = Gm2Node(name);
        node.positions = positions;
        const uint16_t count = uint16_t(positions.size() / 3);
        std::vector<CacheVertex> strip;
        for (uint16_t i = 0; i < count; ++i)
            strip.push_back({i});
        Bytes payload;
        AddGroup(payload, strip, false, false);
        node.meshes = {CacheMesh(payload, count, uint16_t(count - 2), count)};
        writer.roots = {Gm2Node("ROOT", {node})};
        images.emplace_back(std::make_unique<Gm2Image>(writer.Build(false)));
        Model* model = Model::CreateFromImage(images.back()->data(), images.back()->size(), 1, true, false, nullptr, 0);
        if (model != nullptr)
            models.push_back(model);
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
