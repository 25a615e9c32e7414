#pragma once
// Models built for the drawing tests over the started render layer: a "BODY" node under "ROOT" with meshes
// of given materials, the test's own texture objects (identities 100, 101 ...) on the model's textures,
// and a camera looking down -z from (1, 2, 10); models of mesh nodes, and the deferred lists.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Gm2Fixture.h"
#include "console/gx/GxContext.h"
#include "console/gx/GxTexObject.h"
#include "engine/app/DeferredCallQueue.h"
#include "game2/model/Lighting.h"
#include "game2/model/Model.h"
#include "game2/model/ModelDrawList.h"
#include "game2/model/ModelDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "libsrc2/ravav/render/GcRenderFixture.h"
#include "support/engine/GxCallRecorder.h"

// A float as the big-endian word the model files store (and the draw state keeps) it as.
inline uint32_t BigEndianBits(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    return __builtin_bswap32(bits);
}

inline Gm2Writer::Layer TexturedLayer(int texture, uint32_t flags = 0)
{
    Gm2Writer::Layer layer;
    layer.texture = texture;
    layer.flags = flags;
    return layer;
}

inline Gm2Writer::Material MaterialOf(std::vector<Gm2Writer::Layer> layers, uint16_t flags = 0)
{
    Gm2Writer::Material material = Gm2Material("MAT");
    material.layers = std::move(layers);
    material.flags = flags;
    return material;
}

// A "BODY" node under "ROOT", with one mesh of material 0 unless meshes are given.
inline Gm2Writer MeshModel(std::vector<Gm2Writer::Material> materials, Gm2Writer::Node body = Gm2Node("BODY"))
{
    Gm2Writer writer;
    for (const char* name : {"T0", "T1", "T2", "T3", "T4"})
        writer.textures.push_back({name});
    writer.materials = std::move(materials);
    if (body.meshes.empty())
        body.meshes = {Gm2Writer::Mesh{}};
    body.translation[0] = 3.0f;
    body.translation[2] = -2.0f;
    writer.roots = {Gm2Node("ROOT", {body})};
    return writer;
}

// A node named name at (x, y, z) with one mesh.
inline Gm2Writer::Node MeshNode(const char* name, float x, float y, float z)
{
    Gm2Writer::Node node = Gm2Node(name);
    node.translation[0] = x;
    node.translation[1] = y;
    node.translation[2] = z;
    node.meshes = {Gm2Writer::Mesh{}};
    return node;
}

// The three deferred queues and the sort array, empty.
inline void EmptyDrawLists()
{
    for (ModelDrawList::Queue* q : {&ModelDrawList::ShadowQueue(), &ModelDrawList::List1(), &ModelDrawList::List2()}) {
        q->count = 0;
        for (ModelDrawEntry*& head : q->buckets)
            head = nullptr;
    }
    ModelDrawList::SortCount() = 0;
}

// The meshes of model drawn, in order, named by the node of each recorded list.
inline std::vector<std::string> DrawnNodes(const GxCallRecorder& recorder, Model* model)
{
    std::vector<std::string> names;
    for (const GxCallRecorder::Call& call : recorder.calls)
        for (uint32_t i = 0; i < model->nodesBuilt; ++i)
            for (uint32_t m = 0; m < model->nodes[i].meshCount; ++m)
                if (call.list == model->nodes[i].meshes[m].record->firstBlock + 32)
                    names.push_back(model->GetNodeName(&model->nodes[i]));
    return names;
}

class ModelDrawFixture : public GcRenderFixture {
protected:
    void SetUp() override
    {
        GcRenderFixture::SetUp();
        StopForcing();
        Lighting::Init();
        ModelDraw = ModelDrawState{};
        for (uint32_t i = 0; i < 8; ++i) {
            objects[i] = RefPtr<GxTexObject>(new GxTexObject());
            objects[i]->identity = 100 + i;
        }
        const Vec3 eye = {1.0f, 2.0f, 10.0f}, target = {0.0f, 1.0f, 0.0f};
        GcSetCamera(&eye, &target, nullptr);
    }
    void TearDown() override
    {
        for (Model* model : models)
            Model::Release(model);
        ModelDraw = ModelDrawState{};
        GcRenderFixture::TearDown();
    }

    // Builds the model now; its textures get the test's texture objects 100, 101 ... in order.
    Model* Build(const Gm2Writer& writer)
    {
        images.emplace_back(std::make_unique<Gm2Image>(writer.Build(false)));
        Model* model = Model::CreateFromImage(images.back()->data(), images.back()->size(), 0, true, false, nullptr, 0);
        EXPECT_NE(model, nullptr);
        models.push_back(model);
        for (uint32_t t = 0; t < model->textureCount && t < 8; ++t)
            model->textures[t].entry.textureObject = objects[t].Get();
        return model;
    }

    // A model of nodes under "ROOT", all with meshes of one material; its textures have no alpha.
    Model* Nodes(std::vector<Gm2Writer::Node> nodes, Gm2Writer::Material material = MaterialOf({TexturedLayer(0)}))
    {
        Gm2Writer writer = MeshModel({material});
        for (Gm2Writer::Texture& texture : writer.textures)
            texture.format = 4;
        writer.roots[0].children = std::move(nodes);
        return Build(writer);
    }

    static ModelMesh* Mesh(Model* model, const char* node = "BODY", uint32_t index = 0)
    {
        return &model->FindNodeByName(node)->meshes[index];
    }
    static uint32_t Bound(uint32_t map) { return GxCtx().textureIds[map]; }

    // Draws the mesh as the first of its model, recording its display lists.
    GxCallRecorder::Call DrawFirst(ModelMesh* mesh, size_t expectedCalls = 1)
    {
        ModelDraw.ClearMeshMemory();
        GxCallRecorder recorder;
        ModelMesh::Draw(mesh, nullptr);
        EXPECT_EQ(recorder.calls.size(), expectedCalls);
        return recorder.calls.empty() ? GxCallRecorder::Call{} : recorder.calls.front();
    }

    DeferredCallQueue deferred;
    std::vector<std::unique_ptr<Gm2Image>> images;
    std::vector<Model*> models;
    RefPtr<GxTexObject> objects[8];
};
