// Fuzz target of the GM2 model reader: any bytes as a model file. A refused image must keep every byte; an
// accepted one builds an instance that is updated, shaped, queried, lit from its light nodes, view-tested,
// drawn mesh by mesh (at once, as a deferred shadow entry, as bare geometry and in the receiver pass) and
// as a whole model through the deferred lists, its vertex animation and the shadow pass into the render
// layer over a graphics emulation without a device, its vertex caches built, cast at, listed, drawn and
// released, its distortion tasks stepped, and released, and converts again to itself. The node matrices the
// update builds from the image's transforms are finite.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "game2/model/Distortion.h"
#include "game2/model/Lighting.h"
#include "game2/model/Model.h"
#include "game2/model/ModelDrawEntry.h"
#include "game2/model/ModelDrawList.h"
#include "game2/model/ModelDrawState.h"
#include "game2/model/ModelShadowPass.h"
#include "game2/model/VertexAnim.h"
#include "libsrc2/ravav/render/GcRenderState.h"

namespace gm2_model_fuzz {

bool Finite(const Mtx34& m)
{
    for (const auto& row : m.m) {
        for (const float value : row) {
            if (!std::isfinite(value))
                return false;
        }
    }
    return true;
}

} // namespace gm2_model_fuzz

namespace {

void DrawMeshes(Model& instance)
{
    // The render layer as the game's init starts it: the shadow pass draws 2D rectangles through it.
    static const bool started = (GcRenderInit(nullptr), true);
    (void)started;
    ModelDraw.drawing = &instance;
    for (uint8_t receiver : {0, 1}) {
        ModelDraw.receiverPass = receiver;
        ModelDraw.ClearMeshMemory();
        for (uint32_t i = 0; i < instance.nodesBuilt; ++i)
            for (uint32_t m = 0; m < instance.nodes[i].meshCount; ++m) {
                ModelMesh& mesh = instance.nodes[i].meshes[m];
                ModelMesh::Draw(&mesh, nullptr);
                ModelDrawEntry entry{};
                entry.mesh = &mesh;
                entry.flags = ModelDrawEntryFlag::kShadow | ModelDrawEntryFlag::kBillboard;
                entry.drawMode = 1;
                ModelMesh::Draw(nullptr, &entry);
                ModelMesh::DrawGeometry(&mesh, 0);
            }
    }
    ModelDraw = ModelDrawState{};
    // The whole model through the node walk and the deferred lists, its projected shadow onto itself, and
    // the shadow pass that drains the shadow-mesh queue.
    instance.Draw(false, true, nullptr);
    instance.Draw(false, false, nullptr);
    ModelDrawList::Flush(ModelDrawList::kList1 | ModelDrawList::kList2, false, false);
    // Width 0: no render target, which an emulation without a device could not make.
    instance.SetupProjectedShadow(0.0f, &instance, nullptr, 0.0f, 0, 16);
    ModelShadowPass::DrawStage(&instance);
    instance.QueueShadowReceiver();
    ModelShadowPass::Draw();
}

// Every kind the game builds, and the two kinds the triangle queries read.
void UseVertexCaches(Model& instance)
{
    for (uint32_t kind : {1u, 3u, 5u, 9u, 12u, 14u}) {
        instance.UseVertexCache(kind);
        instance.UseVertexCache(kind);
        VertexCacheList list;
        instance.ListVertexCaches(kind, list, false);
        for (VertexCache** at = list.caches; at != nullptr && *at != nullptr; ++at)
            for (uint32_t i = 0; i < (*at)->triangleCount; ++i) {
                uint32_t colours[3];
                float coords[3][2];
                (*at)->GetTriangleColors(i, colours);
                (*at)->GetTriangleTexCoords(i, coords);
                (*at)->GetTriangleArea(i);
            }
        VertexCacheList::TotalArea(list);
        instance.DrawVertexCaches(kind);
    }
    VertexCacheHit hit{};
    instance.RayTestVertexCache(hit, {0.5f, 100.0f, 0.25f}, {0.0f, -100.0f, 0.0f});
    for (uint32_t i = 0; i < instance.nodesBuilt; ++i)
        if (Task* distortion = instance.nodes[i].distortion) {
            distortion->Update();
            distortion->Draw();
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 22))
        return 0;
    // the records are read in place, so the image lies on a 16-byte boundary as loaded files do
    std::unique_ptr<uint32_t[]> words(new uint32_t[size / 4 + 4]());
    uint8_t* image = reinterpret_cast<uint8_t*>(words.get());
    memcpy(image, data, size);
    ModelData* model = reinterpret_cast<ModelData*>(image);
    if (!ModelData::Convert(model, uint32_t(size))) {
        if (memcmp(image, data, size) != 0)
            __builtin_trap();
        return 0;
    }
    const std::vector<uint8_t> converted(image, image + size);
    if (!ModelData::Convert(model, uint32_t(size)) || memcmp(image, converted.data(), size) != 0)
        __builtin_trap();

    Model* instance = Model::CreateFromImage(model, uint32_t(size), 2, true, true, nullptr, 0);
    if (instance == nullptr)
        return 0;
    instance->slots[0].layerWeight = 1.0f;
    instance->slots[1].layerWeight = 0.5f;
    for (uint32_t i = 0; i < instance->nodesBuilt; ++i) {
        ModelNode& node = instance->nodes[i];
        if (node.morph != nullptr) {
            for (ModelMorphTarget& target : node.morph->targets)
                target.weights[0] = target.weights[1] = 0.75f;
        }
        float param;
        instance->GetNodeParam(&node, int32_t(i % 8), param);
        instance->FindNodeByName(instance->GetNodeName(&node));
    }
    instance->rotation = {0.25f, 0.5f, 0.0f, 0.0f};
    instance->rootValid = 0;
    instance->UpdateMatrices(nullptr, true);
    for (uint32_t i = 0; i < instance->nodesBuilt; ++i) {
        if (!gm2_model_fuzz::Finite(instance->nodes[i].local) || !gm2_model_fuzz::Finite(instance->nodes[i].world))
            __builtin_trap();
    }
    instance->SetDestructionLevel(1);
    instance->GetNodeCount();
    Lighting::Init();
    Lighting::ApplyModelLightSet(instance);
    Lighting::UpdateLightTable();
    for (ModelNode* root = instance->firstRoot; root != nullptr; root = root->nextSibling)
        ModelNode::ComputeLightMasks(root);
    instance->shadowMesh = 1;
    for (uint32_t i = 0; i < instance->nodesBuilt; ++i) {
        ModelNode::TestVisible(&instance->nodes[i]);
        ModelNode::IsShadowOutsideView(&instance->nodes[i]);
    }
    VertexAnim::InitWaveTable(1.0f);
    instance->SetupVertexAnimation();
    DrawMeshes(*instance);
    UseVertexCaches(*instance);
    instance->ReleaseVertexCaches();
    UseVertexCaches(*instance);
    Model::Release(instance);
    return 0;
}
